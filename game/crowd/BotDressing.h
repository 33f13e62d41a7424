#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/DataContainer.h"

namespace game {

class Team;

// Dresses every bot leader of `leaders`, in list order, in the skin `skins` draws next for it:
// its team's look (what joining people wear) and its own model. A bot for which there is no skin
// keeps its scene look.
void DressBotLeaders(const std::vector<eng::Ref<Team>>& leaders, DataContainer::BotSkins& skins);

}  // namespace game
