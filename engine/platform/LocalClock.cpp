/*
 * Reads the system clock as local calendar fields, unless a pinned value is set, which Now then
 * returns unchanged. The pin is one unsynchronised static shared by the whole process.
 */
#include "engine/platform/LocalClock.h"

#include <chrono>
#include <ctime>

namespace eng {

std::optional<LocalDateTime>& LocalClock::fixed() {
    static std::optional<LocalDateTime> value;
    return value;
}

LocalDateTime LocalClock::Now() {
    if (fixed()) return *fixed();
    using namespace std::chrono;
    const auto since = system_clock::now().time_since_epoch();
    const std::time_t now = static_cast<std::time_t>(floor<seconds>(since).count());
    // Taken from the same clock reading as the seconds, so the two agree; a fraction of 0.25 s
    // gives 2,500,000.
    const auto ticks = duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(since - floor<seconds>(since));
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900,           local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
            static_cast<int>(ticks.count())};
}

void LocalClock::Set(const LocalDateTime& value) {
    fixed() = value;
}
void LocalClock::Reset() {
    fixed().reset();
}

}  // namespace eng
