#include "game/core/DataContainer.h"

#include "game/core/SaveManager.h"

namespace game {

std::vector<std::string> DataContainer::DefaultBotNames() {
    return {"Jeepe",     "Jan",      "Qurmban",  "Mazila",    "Cixiff",    "Erorleea", "Zit",      "Lentjo",
            "Alidrnand", "Freseseth", "Helma",   "Qicedien",  "Fringav",   "Kelennahe", "Etthie",  "Pafitesia",
            "Olylli",    "Leviak",   "Mahevied", "Querowyn",  "Umispalen", "Are",      "Ndallyae", "Seriles",
            "Zisste87",  "Ylon54",   "Tenjous65", "Kitala45", "Gihisa78"};
}

void DataContainer::SetSkinIndex(int32_t value) {
    skinIndex = value;
    SaveManager::SetKey("SkinIndex", value);
}

void DataContainer::SetAcceptRoulete(int32_t value) {
    acceptRoulete = value;
    SaveManager::SetKey("AcceptRoulete", value);
}

void DataContainer::SetFirstDay(int32_t value) {
    firstDay = value;
    SaveManager::SetKey("FirstDay", value);
}

void DataContainer::SetSaveDay(int32_t value) {
    saveDay = value;
    SaveManager::SetKey("SaveDay", value);
}

void DataContainer::SetPlayerName(const std::string& value) {
    playerName = value;
    SaveManager::SetKey("PlayerName", value);
}

void DataContainer::OnCreate() {
    saveDay = SaveManager::GetKey("SaveDay", int32_t{0});
    skinIndex = SaveManager::GetKey("SkinIndex", int32_t{0});
    playerName = SaveManager::GetKey("PlayerName", "You");
    firstDay = SaveManager::GetKey("FirstDay", int32_t{1});
}

}  // namespace game
