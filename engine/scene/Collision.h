#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Ref.h"

namespace eng {

class SceneObject;

// A new contact between two bodies, as delivered to the components of one of them.
struct Collision {
    Ref<SceneObject> other;           // the object touched
    std::vector<glm::vec3> contacts;  // contact points in world units
};

}  // namespace eng
