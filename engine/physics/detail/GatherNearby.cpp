#include "engine/physics/detail/WorldState.h"

namespace eng::physics_detail {

namespace {

struct Collect : btDbvt::ICollide {
    Collect(std::vector<btCollisionObject*>* out_, LayerMask mask_, const btCollisionObject* self_)
        : out(out_), mask(mask_), self(self_) {}

    std::vector<btCollisionObject*>* out;
    LayerMask mask;
    const btCollisionObject* self;

    void Process(const btDbvtNode* leaf) override {
        auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object != self && (LayerMask(proxy->m_collisionFilterGroup) & mask) != 0) out->push_back(object);
    }
};

}  // namespace

void GatherNearby(WorldState& state, const btVector3& min, const btVector3& max, LayerMask mask,
                  const btCollisionObject* self) {
    state.nearby.clear();
    Collect collect(&state.nearby, mask, self);
    const btDbvtVolume volume = btDbvtVolume::FromMM(min, max);
    // Both trees of the broadphase, walked with a kept stack: Bullet's own aabb query
    // allocates a fresh stack on every call.
    for (const btDbvt& tree : state.broadphase.m_sets)
        tree.collideTVNoStackAlloc(tree.m_root, volume, state.nodeStack, collect);
}

}  // namespace eng::physics_detail
