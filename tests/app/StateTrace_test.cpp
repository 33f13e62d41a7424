#include "app/StateTrace.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace {

// The lines a trace writes while WORLD runs FRAMES frames of DURATION.
std::vector<std::string> TraceLines(eng::World& world, int frames, float duration) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    {
        app::StateTrace trace(out);
        for (int f = 0; f < frames; ++f) {
            world.Step(duration);
            trace.AfterFrame(world);
        }
    }
    std::fclose(out);
    std::vector<std::string> lines;
    std::istringstream text(std::string(buffer, size));
    std::free(buffer);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

// One line after each frame that completes a simulated second, whatever the frame length: the
// second, the frame it ended on, sixteen hex digits.
TEST(StateTrace, OneLinePerSimulatedSecondNamingItsFrame) {
    {
        eng::World world;
        const std::vector<std::string> lines = TraceLines(world, 150, 1.0f / 60.0f);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_TRUE(std::regex_match(lines[0], std::regex("state 1 60 [0-9a-f]{16}"))) << lines[0];
        EXPECT_TRUE(std::regex_match(lines[1], std::regex("state 2 120 [0-9a-f]{16}"))) << lines[1];
    }
    {
        eng::World world;
        const std::vector<std::string> lines = TraceLines(world, 5, 0.3f);  // 1.5 s
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("state 1 4 ", 0), 0u) << lines[0];
    }
}

}  // namespace
