/*
 * Initializes the analytics service from the component's start callback.
 */
#include "game/ads/AnalyticsBackground.h"

#include "engine/analytics/AnalyticsSink.h"

namespace game {

void AnalyticsBackground::OnStart() {
    eng::analytics::Initialize();
}

}  // namespace game
