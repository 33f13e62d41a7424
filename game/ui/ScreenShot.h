#pragma once
#include <cstdint>
#include <string>

#include "engine/platform/LocalClock.h"
#include "engine/scene/Component.h"

namespace game {

// Developer key: Space writes the scene, drawn at twice the window's resolution, as
// "screenshot<hash>.png" into the screenshots folder (<data folder>/screenshots), the hash being
// that of the local date and time, so two pictures taken apart get different names.
class ScreenShot : public eng::Component {
public:
    static constexpr int SCALE = 2;  // the picture's size in window sizes

    void OnFrame() override;

    // Takes a screenshot now, as the key does.
    void Take();
    // Screenshots asked for so far.
    int32_t Taken() const { return i; }

    // The date and time as a tick count: 100 ns units since 1 January of the year 1 (proleptic
    // Gregorian calendar), no time zone applied.
    static int64_t Ticks(const eng::LocalDateTime& time);
    // The low 32 bits of the tick count exclusive-or the bits above them, read as a signed number.
    static int32_t DateTimeHash(const eng::LocalDateTime& time);
    // "screenshot" + the hash in signed decimal + ".png", e.g. "screenshot-12345.png".
    static std::string FileName(const eng::LocalDateTime& time);

private:
    int32_t i = 0;
};

}  // namespace game
