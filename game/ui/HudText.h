#pragma once
#include <cstdint>
#include <string>

namespace game::hud {

// Two digits at least: 7 -> "07", 12 -> "12"; the value is truncated toward zero first.
std::string TwoDigits(float value);
// The countdown "MM:SS" (9 min 5.9 s -> "09:05").
std::string TimerText(float minutes, float seconds);
// Whether the countdown has reached its last 20 seconds.
bool LastSeconds(float minutes, float seconds);
// The peace-time counter: the label, a line break, the whole seconds left (9.7 -> 9).
std::string PeaceText(const std::string& label, float secondsLeft);
// A live leaderboard row: " 27 Helma"; an empty row: " " + the "Dead" label.
std::string LiveRow(int32_t count, const std::string& nick);
std::string LiveEmptyRow(const std::string& dead);
// A time-out ranking row: "1 - Helma : 27".
std::string TimeOutRow(int place, const std::string& nick, int32_t count);

}  // namespace game::hud
