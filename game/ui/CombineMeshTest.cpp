/*
 * Multiplies a fixed turn onto the right of the local rotation, which makes the axis the object's
 * own.
 */
#include "game/ui/CombineMeshTest.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"

namespace game {

void CombineMeshTest::OnFrame() {
    eng::Transform& t = GetTransform();
    const glm::quat turn = glm::angleAxis(glm::radians(DEGREES_PER_FRAME), glm::vec3(0.0f, 1.0f, 0.0f));
    t.SetLocalRotation(t.LocalRotation() * turn);
}

}  // namespace game
