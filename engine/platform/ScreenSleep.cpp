/*
 * Keeps one process-wide time-out and one handler in a function-local static, so a value set
 * before a handler is attached still reaches it on attachment.
 */
#include "engine/platform/ScreenSleep.h"

#include <utility>

namespace eng {

ScreenSleep::State& ScreenSleep::state() {
    static State value;
    return value;
}

int ScreenSleep::Timeout() {
    return state().timeout;
}

void ScreenSleep::SetTimeout(int timeout) {
    state().timeout = timeout;
    if (state().handler) state().handler(timeout);
}

void ScreenSleep::SetHandler(Handler handler) {
    state().handler = std::move(handler);
    if (state().handler) state().handler(state().timeout);
}

}  // namespace eng
