// The analytics start and the match events it reports: the scene's AnalyticsBackground starts the
// service, and the match's four events each add a line (start with the mode; end with the mode,
// the outcome and the player's team size). The listeners only read, so where they stand among the
// others changes nothing.
#include "engine/analytics/AnalyticsSink.h"
#include "engine/scene/World.h"
#include "game/ads/AnalyticsBackground.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/crowd/Team.h"
#include "game/scene/detail/SceneParts.h"

namespace game::scene_detail {
namespace {

std::string_view ModeName() {
    return GameStatManager::Instance()->currentGameType == enGameType::SOLO ? "solo" : "classic";
}

void ReportEnd(GameManager& match, std::string_view outcome) {
    const Team* player = match.playerTeam.Get();
    eng::analytics::Report(
        "match_end",
        {{"mode", ModeName()}, {"outcome", outcome}, {"size", static_cast<int64_t>(player ? player->TeamCount() : 0)}});
}

}  // namespace

void BuildAnalytics(BuildContext& ctx, const SceneManagers& managers) {
    ctx.world.CreateObject("AnalyticsBackground")->AddComponent<AnalyticsBackground>();
    GameEventManager::Instance()->startGame().AddListener([] {
        eng::analytics::Report("match_start", {{"mode", ModeName()}});
    });
    GameManager& match = *managers.match;
    match.playerWin().AddListener([&match] { ReportEnd(match, "win"); });
    match.playerDie().AddListener([&match] { ReportEnd(match, "game_over"); });
    match.timeOut().AddListener([&match] { ReportEnd(match, "time_out"); });
}

}  // namespace game::scene_detail
