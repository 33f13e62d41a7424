/*
 * Turns the screen's sleep timeout off once, when the component starts.
 */
#include "game/ui/DontSleepMode.h"

#include "engine/platform/ScreenSleep.h"

namespace game {

void DontSleepMode::OnStart() {
    eng::ScreenSleep::SetTimeout(eng::ScreenSleep::NEVER_SLEEP);
}

}  // namespace game
