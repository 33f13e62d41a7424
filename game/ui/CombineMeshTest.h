#pragma once
#include "engine/scene/Component.h"

namespace game {

// Spins its own object about its local up axis by one degree a frame (so the speed follows the
// frame rate): a turning decoration.
class CombineMeshTest : public eng::Component {
public:
    static constexpr float DEGREES_PER_FRAME = 1.0f;

    void OnFrame() override;
};

}  // namespace game
