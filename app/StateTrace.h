#pragma once
#include <cstdint>
#include <cstdio>

namespace eng {
class World;
}

namespace app {

// --trace-state: after each frame that completes a simulated second, one line
// "state <second> <frame> <hash>" with the digest of the whole simulation state (sixteen hex
// digits). Two runs of one seed print the same lines; the first line where they part is the first
// second where their matches differ.
class StateTrace {
public:
    explicit StateTrace(std::FILE* out) : out_(out) {}

    void AfterFrame(const eng::World& world);

private:
    std::FILE* out_;
    int64_t second_ = 0;  // the last second written
};

}  // namespace app
