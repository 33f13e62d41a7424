#pragma once
#include <functional>

namespace eng {

// The screen's sleep time-out as the game asks for it. NEVER_SLEEP holds the screen saver and the
// display's sleep off; SYSTEM_SETTING leaves both to the desktop. The window carries the value out
// through a handler, so game code sets it without knowing about the window.
class ScreenSleep {
public:
    static constexpr int NEVER_SLEEP = -1;
    static constexpr int SYSTEM_SETTING = -2;

    static int Timeout();  // SYSTEM_SETTING until someone sets it
    static void SetTimeout(int timeout);

    // Who carries the time-out out: called at once with the current value, then on every change.
    // An empty handler detaches (the window does so when it closes).
    using Handler = std::function<void(int timeout)>;
    static void SetHandler(Handler handler);

private:
    struct State {
        int timeout = SYSTEM_SETTING;
        Handler handler;
    };
    static State& state();
};

}  // namespace eng
