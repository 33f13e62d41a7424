// The calls from the match manager, the profile and the camera that reach the crowd: those three
// sit below the crowd and know nothing of it, so the scene, which knows both, connects them.
#include "game/core/DataContainer.h"
#include "game/core/GameManager.h"
#include "game/crowd/BotDressing.h"
#include "game/crowd/NPCManager.h"
#include "game/crowd/Team.h"
#include "game/scene/detail/SceneParts.h"

namespace game::scene_detail {

void WireCrowd(const SceneManagers& managers, Team* player, NPCManager* crowd) {
    const eng::Ref<Team> team(player);
    // People who join the player's team later wear the chosen skin.
    managers.match->onPlayerSkin = [team](SkinMesh mesh, const SkinMaterial& material) {
        if (!team) return;
        team->teamMaterial = material;
        team->teamMesh = mesh;
    };
    managers.profile->onPlayerName = [team](const std::string& name) {
        if (team) team->nick = name;
    };
    managers.profile->dressBots = [leaders = eng::Ref<NPCManager>(crowd)](DataContainer::BotSkins& skins) {
        if (leaders) DressBotLeaders(leaders->teamLeaders, skins);
    };
}

}  // namespace game::scene_detail
