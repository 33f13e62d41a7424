/*
 * Gives each bot leader the next drawn skin, recording it on the team as well as on the leader's
 * own figure.
 */
#include "game/crowd/BotDressing.h"

#include "game/crowd/CharacterLook.h"
#include "game/crowd/Team.h"

namespace game {

void DressBotLeaders(const std::vector<eng::Ref<Team>>& leaders, DataContainer::BotSkins& skins) {
    for (const eng::Ref<Team>& ref : leaders) {
        Team* leader = ref.Get();
        if (!leader || !leader->isBot) continue;
        // Drawn after the checks above, so destroyed teams and the player use up no skin.
        const std::optional<DataContainer::CharacterPreset> skin = skins.Next();
        if (!skin) continue;
        leader->teamMaterial = skin->material;
        leader->teamMesh = skin->mesh;
        DressCharacter(leader->Object(), skin->mesh, skin->material);
    }
}

}  // namespace game
