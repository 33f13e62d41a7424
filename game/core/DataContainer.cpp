/*
 * Loads and stores the player's profile and hands out skins to the bot leaders. OnCreate fills the
 * fields from the store, OnStart then passes the name on and hides the roulette button when no
 * skin is left to win, and the setters change the field and the stored key together. BotSkins
 * works directly on the profile's preset list, so dressing the bots changes that list.
 */
#include "game/core/DataContainer.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/FieldText.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"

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
    if (onPlayerName) onPlayerName(value);
    SaveManager::SetKey("PlayerName", value);
}

void DataContainer::OnCreate() {
    saveDay = SaveManager::GetKey("SaveDay", int32_t{0});
    skinIndex = SaveManager::GetKey("SkinIndex", int32_t{0});
    const std::string stored = SaveManager::GetKey("PlayerName", "You");
    playerName = eng::CleanFieldText(stored, MAX_NICKNAME_CHARACTERS);
    if (playerName != stored)
        eng::Log::Warning("profile", "the stored nickname held " + std::to_string(stored.size() - playerName.size()) +
                                         " bytes a name cannot hold (malformed text, control or direction "
                                         "characters, or more than " +
                                         std::to_string(MAX_NICKNAME_CHARACTERS) + " characters); it reads as \"" +
                                         playerName + "\"");
    firstDay = SaveManager::GetKey("FirstDay", int32_t{1});
}

void DataContainer::OnStart() {
    if (onPlayerName) onPlayerName(playerName);
    // One missing "Item" key is enough to keep the button; with no icons the loop checks nothing
    // and the button is hidden.
    for (std::size_t n = 0; n < icons.size(); ++n)
        if (!SaveManager::HasKey("Item" + std::to_string(n))) return;
    // Every skin is owned: nothing is left to win.
    if (IMatchScreens* ui = GameManager::Instance()->screens.Get()) ui->HideRouleteButton();
}

void DataContainer::SetNPCSkin() {
    if (!dressBots) return;
    // Built on the stack and lent to dressBots, so the callback must not keep a reference to it
    // after returning.
    BotSkins skins(presets, skinIndex);
    dressBots(skins);
}

// When there are more bots than skins, the pool is refilled, so skins repeat only once every one
// is worn.
DataContainer::BotSkins::BotSkins(std::vector<CharacterPreset>& presets, int32_t playerSkin)
    : pool_(presets), catalogue_(presets) {
    // pool_ refers to this same vector, so the erase also takes the player's skin out of the pool,
    // and catalogue_ must be copied again to match. With 5 presets and player skin 2, both hold 4
    // entries and old skin 3 moves to index 2. An index outside the list removes nothing.
    if (playerSkin >= 0 && static_cast<std::size_t>(playerSkin) < presets.size()) {
        presets.erase(presets.begin() + playerSkin);
        catalogue_ = presets;
    }
}

std::optional<DataContainer::CharacterPreset> DataContainer::BotSkins::Next() {
    // With 4 skins in the catalogue, the fifth draw finds the pool empty and refills it here.
    if (pool_.empty()) pool_ = catalogue_;
    if (pool_.empty()) return std::nullopt;  // no skin but the player's: the bot keeps its scene look
    const int i = eng::Random::Range(0, static_cast<int>(pool_.size()));
    // Taken as a copy because the erase below shifts or ends the element a reference would point
    // to.
    const CharacterPreset skin = pool_[static_cast<std::size_t>(i)];
    pool_.erase(pool_.begin() + i);
    return skin;
}

}  // namespace game
