#include "game/ads/AdsTimer.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace game {

void AdsTimer::OnCreate() {
    if (singleton && singleton != this) {
        GetWorld().Destroy(&Object());
        return;
    }
    singleton = this;
}

void AdsTimer::OnStart() {
    if (singleton != this) return;
    Object().KeepAcrossLoads();
    StartRoutine(SendAds());
}

void AdsTimer::OnDestroy() {
    // The timer goes only with its world; a later world starts a timer of its own.
    if (singleton == this) singleton = nullptr;
}

eng::Routine AdsTimer::SendAds() {
    co_await eng::WaitForEndOfFrame();
    for (;;) {
        currentTime += eng::Time::DeltaTime();
        co_await eng::WaitForEndOfFrame();
    }
}

}  // namespace game
