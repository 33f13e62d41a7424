/*
 * Delays a call by running it in a coroutine on the singleton instance.
 */
#include "game/ui/Instruments.h"

namespace game {
namespace {
// The function is taken by value so that the coroutine owns it during the wait.
eng::Routine InvokeRoutine(std::function<void()> func, float time) {
    co_await eng::WaitForRealSeconds(time);
    func();
    co_await eng::WaitForNextFrame();
}
}  // namespace

void Instruments::Invoke(std::function<void()> _func, float _time) {
    Instance()->StartRoutine(InvokeRoutine(std::move(_func), _time));
}

}  // namespace game
