#include "game/core/DataContainer.h"

#include "engine/platform/Random.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/crowd/NPCManager.h"
#include "game/crowd/Team.h"

namespace game {

std::vector<std::string> DataContainer::DefaultBotNames() {
    return {"Jeepe",     "Jan",       "Qurmban",   "Mazila",   "Cixiff",    "Erorleea",  "Zit",      "Lentjo",
            "Alidrnand", "Freseseth", "Helma",     "Qicedien", "Fringav",   "Kelennahe", "Etthie",   "Pafitesia",
            "Olylli",    "Leviak",    "Mahevied",  "Querowyn", "Umispalen", "Are",       "Ndallyae", "Seriles",
            "Zisste87",  "Ylon54",    "Tenjous65", "Kitala45", "Gihisa78"};
}

void DataContainer::SetSkinIndex(int32_t value) {
    SaveManager::WriteThrough(skinIndex, "SkinIndex", value);
}

void DataContainer::SetAcceptRoulete(int32_t value) {
    SaveManager::WriteThrough(acceptRoulete, "AcceptRoulete", value);
}

void DataContainer::SetFirstDay(int32_t value) {
    SaveManager::WriteThrough(firstDay, "FirstDay", value);
}

void DataContainer::SetSaveDay(int32_t value) {
    SaveManager::WriteThrough(saveDay, "SaveDay", value);
}

void DataContainer::SetPlayerName(const std::string& value) {
    playerName = value;
    if (playerTeam) playerTeam->nick = value;
    SaveManager::SetKey("PlayerName", value);
}

void DataContainer::OnCreate() {
    saveDay = SaveManager::GetKey("SaveDay", int32_t{0});
    npcManager = GetWorld().FindFirstOfType<NPCManager>();
    skinIndex = SaveManager::GetKey("SkinIndex", int32_t{0});
    playerName = SaveManager::GetKey("PlayerName", "You");
    firstDay = SaveManager::GetKey("FirstDay", int32_t{1});
}

void DataContainer::OnStart() {
    if (playerTeam) playerTeam->nick = playerName;
    for (std::size_t n = 0; n < icons.size(); ++n)
        if (!SaveManager::HasKey("Item" + std::to_string(n))) return;
    // Every skin is owned: nothing is left to win.
    if (IMatchScreens* ui = GameManager::Instance()->screens.Get()) ui->HideRouleteButton();
}

void DataContainer::SetNPCSkin() {
    if (!npcManager) return;
    // Skins the bots may wear: every one but the player's. When there are more bots than skins,
    // the pool is refilled, so skins repeat only once every one is worn.
    std::vector<CharacterPreset> catalogue = presets;
    if (skinIndex >= 0 && static_cast<std::size_t>(skinIndex) < presets.size()) {
        presets.erase(presets.begin() + skinIndex);
        catalogue = presets;
    }
    for (auto& ref : npcManager->teamLeaders) {
        Team* leader = ref.Get();
        if (!leader || !leader->isBot) continue;
        if (presets.empty()) presets = catalogue;
        if (presets.empty()) continue;  // no skin but the player's: the bot keeps its scene look
        const int i = eng::Random::Range(0, static_cast<int>(presets.size()));
        const CharacterPreset& skin = presets[static_cast<std::size_t>(i)];
        leader->teamMaterial = skin.material;
        leader->teamMesh = skin.mesh;
        DressCharacter(leader->Object(), skin.mesh, skin.material);
        presets.erase(presets.begin() + i);
    }
}

}  // namespace game
