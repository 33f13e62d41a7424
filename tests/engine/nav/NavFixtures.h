#pragma once
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavMesh.h"

namespace eng::test {

// A 40 × 40 square of ground centred on the origin with one 10 × 10 building, 8 high, in the
// middle: the smallest city where a path has to go around something.
inline NavBuildInput OneBuilding() {
    NavBuildInput input;
    input.AddGroundRect(-20.0f, -20.0f, 20.0f, 20.0f);
    input.AddBox({-5.0f, 0.0f, -5.0f}, {5.0f, 8.0f, 5.0f});
    return input;
}

// Two squares of ground with a gap between them wider than any step.
inline NavBuildInput TwoIslands() {
    NavBuildInput input;
    input.AddGroundRect(-20.0f, -5.0f, -5.0f, 5.0f);
    input.AddGroundRect(5.0f, -5.0f, 20.0f, 5.0f);
    return input;
}

inline bool InsideFootprint(const glm::vec3& p, float half) {
    return p.x > -half && p.x < half && p.z > -half && p.z < half;
}

}  // namespace eng::test
