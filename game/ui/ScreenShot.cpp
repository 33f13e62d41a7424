/*
 * Saves a picture of the scene when Space goes down, under a name made from the local clock. The
 * date and time become one count of ticks, its two 32-bit halves are folded into a hash, and the
 * hash goes into the file name. Each failure ends in one error line in the log, and the game goes
 * on.
 */
#include "game/ui/ScreenShot.h"

#include <filesystem>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/ScreenshotFolder.h"
#include "engine/render/scene/RenderService.h"
#include "engine/scene/World.h"

namespace game {

namespace {

constexpr int64_t TICKS_PER_SECOND = 10'000'000;
constexpr int64_t SECONDS_PER_DAY = 86'400;

// Days from 1 January of the year 1 to the given date, proleptic Gregorian calendar.
int64_t DaysSinceYearOne(int year, int month, int day) {
    // Days before each month in a common year; the index is month - 1, so the month must be 1 to
    // 12.
    static constexpr int DAYS_BEFORE_MONTH[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int64_t y = year - 1;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + DAYS_BEFORE_MONTH[month - 1] + (day - 1);
    // The leap day of the year itself counts only from March on. For 1 March 2024 the sum is
    // 738395 + 505 - 20 + 5 + 59 = 738944, and this makes it 738945.
    if (leap && month > 2) ++days;
    return days;
}

}  // namespace

int64_t ScreenShot::Ticks(const eng::LocalDateTime& t) {
    const int64_t seconds =
        DaysSinceYearOne(t.year, t.month, t.day) * SECONDS_PER_DAY + t.hour * 3600 + t.minute * 60 + t.second;
    // The tick field adds the part below a full second, so two times within one second still
    // differ.
    return seconds * TICKS_PER_SECOND + t.tick;
}

int32_t ScreenShot::DateTimeHash(const eng::LocalDateTime& time) {
    // Unsigned, so that the shift below fills with zeros. A count of 2^32 + 5 has the halves 5 and
    // 1, which give the hash 4.
    const auto ticks = static_cast<uint64_t>(Ticks(time));
    const auto low = static_cast<uint32_t>(ticks);
    const auto high = static_cast<uint32_t>(ticks >> 32);
    return static_cast<int32_t>(low ^ high);  // two's complement, as a signed 32-bit number
}

std::string ScreenShot::FileName(const eng::LocalDateTime& time) {
    return "screenshot" + std::to_string(DateTimeHash(time)) + ".png";
}

void ScreenShot::OnFrame() {
    if (eng::Input::GetKeyDown(eng::enKey::SPACE)) Take();
}

void ScreenShot::Take() {
    // Counted before the checks, so attempts that fail are included in Taken.
    ++i;
    const eng::Result<std::filesystem::path> folder = eng::ScreenshotFolder::Ensure();
    eng::RenderService* render = GetWorld().GetService<eng::RenderService>();
    if (!folder) {
        eng::Log::Error("ui", "screenshot not taken: " + folder.ErrorMessage());
        return;
    }
    if (render == nullptr) {
        eng::Log::Error("ui", "screenshot not taken: nothing draws the scene");
        return;
    }
    const std::string path = (*folder / FileName(eng::LocalClock::Now())).string();
    if (const eng::Status written = render->CaptureScreenshot(path, SCALE))
        eng::Log::Info("ui", "screenshot written to " + path);
    else
        eng::Log::Error("ui", "screenshot not taken: " + written.ErrorMessage());
}

}  // namespace game
