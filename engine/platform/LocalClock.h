#pragma once
#include <optional>

namespace eng {

// The device's local date and time. Tests pin it with Set so date rules are checked for any day.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // day of the month, 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int tick = 0;  // within the second, in 100 ns units: 0..9,999,999
};

class LocalClock {
public:
    static LocalDateTime Now();
    static void Set(const LocalDateTime& fixed);  // every Now() returns this until Reset
    static void Reset();

private:
    static std::optional<LocalDateTime>& fixed();
};

}  // namespace eng
