/*
 * Formats the numbers and names of the match display as plain strings, with no state kept between
 * calls.
 */
#include "game/ui/HudText.h"

namespace game::hud {

std::string TwoDigits(float value) {
    const auto whole = static_cast<int32_t>(value);
    return whole > 9 ? std::to_string(whole) : "0" + std::to_string(whole);
}

std::string TimerText(float minutes, float seconds) {
    // Each part is truncated by itself, so 59.9 seconds shows as "59" and is not rounded up to
    // "60".
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

bool LastSeconds(float minutes, float seconds) {
    // The minutes must be tested too: at 1:15 the seconds are 15, yet 75 are left.
    return minutes <= 0.0f && seconds <= 20.0f;
}

std::string PeaceText(const std::string& label, float secondsLeft) {
    return label + "\n" + std::to_string(static_cast<int32_t>(secondsLeft));
}

std::string LiveRow(int32_t count, const std::string& nick) {
    return " " + std::to_string(count) + " " + nick;
}

std::string LiveEmptyRow(const std::string& dead) {
    return " " + dead;
}

std::string TimeOutRow(int place, const std::string& nick, int32_t count) {
    return std::to_string(place) + " - " + nick + " : " + std::to_string(count);
}

}  // namespace game::hud
