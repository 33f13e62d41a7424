#include "engine/platform/LocalClock.h"

#include <ctime>

namespace eng {

std::optional<LocalDateTime>& LocalClock::fixed() {
    static std::optional<LocalDateTime> value;
    return value;
}

LocalDateTime LocalClock::Now() {
    if (fixed()) return *fixed();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void LocalClock::Set(const LocalDateTime& value) { fixed() = value; }
void LocalClock::Reset() { fixed().reset(); }

}  // namespace eng
