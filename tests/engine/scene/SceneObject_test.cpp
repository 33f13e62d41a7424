#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/scene/World.h"

namespace {

struct Bulky : eng::Component {
    char payload[600] = {};
};

// The passes over thousands of people read each one's pose; every object keeps it in one cache
// line, however many objects of whatever kinds were made and dropped before.
TEST(SceneObject, EveryObjectsPoseSitsInOneCacheLine) {
    eng::World world;
    std::vector<eng::SceneObject*> objects;
    auto make = [&](int count) {
        for (int i = 0; i < count; ++i) {
            eng::SceneObject* o = world.CreateObject("person");
            if (i % 3 == 0) o->AddComponent<Bulky>();
            objects.push_back(o);
        }
    };
    make(3000);
    std::vector<eng::SceneObject*> kept;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (i % 2 == 0)
            world.Destroy(objects[i]);  // at once: outside a frame
        else
            kept.push_back(objects[i]);
    }
    objects = kept;
    make(2000);  // into the freed blocks, then new ones
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto pose = reinterpret_cast<std::uintptr_t>(&objects[i]->transform);
        ASSERT_EQ(pose / 64, (pose + eng::Transform::POSE_BYTES - 1) / 64) << "object " << i;
    }
}

}  // namespace
