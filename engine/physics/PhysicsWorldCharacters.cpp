// Character controllers: capsules moved by collide-and-slide sweeps against the world.
#include <algorithm>
#include <cmath>

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Validate.h"
#include "engine/physics/detail/WorldState.h"
#include "engine/platform/Log.h"

namespace eng {

using namespace physics_detail;

namespace physics_detail {

Character::Character(const CharacterDesc& desc)
    : shape(desc.radius, std::max(0.0f, desc.height - 2.0f * desc.radius)),
      info{enBodyKind::CHARACTER, desc.userId, desc.layer},
      position(desc.position),
      radius(desc.radius),
      halfHeight(std::max(desc.height * 0.5f, desc.radius)),
      stepOffset(desc.stepOffset),
      minGroundNormalY(std::cos(glm::radians(desc.slopeLimitDegrees))),
      skin(desc.skinWidth),
      collideMask(desc.collideMask) {
    object.setCollisionShape(&shape);
    object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
}

}  // namespace physics_detail

namespace {

// Hits of a capsule sweep, ignoring the capsule itself and surfaces the motion runs along or
// leaves: resting on the floor must not stop a walk.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const Character& character, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self_(&character.object), direction_((to - from).normalized()) {
        m_collisionFilterGroup = int(LayerBit(character.info.layer));
        m_collisionFilterMask = int(character.collideMask);
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self_ && ClosestConvexResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(direction_) > btScalar(-0.01)) return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const btCollisionObject* self_;
    btVector3 direction_;
};

struct Sweep {
    bool hit = false;
    float fraction = 1.0f;
    glm::vec3 normal{0.0f};
};

// Whether some object on the character's layers has its tree box near the bounds of the capsule
// swept from A to B. Bullet's sweep tests only the objects whose tree boxes the swept capsule's
// box reaches, so with none near it finds nothing; the bounds are padded well past the rounding
// of its own test.
bool AnythingNear(WorldState& state, const Character& character, const btVector3& a, const btVector3& b) {
    btVector3 shapeMin, shapeMax;
    character.shape.getAabb(btTransform::getIdentity(), shapeMin, shapeMax);
    btScalar reach = 0;
    for (int i = 0; i < 3; ++i) reach = std::max({reach, btFabs(a[i]), btFabs(b[i])});
    const btScalar pad = btScalar(1e-3) + btScalar(1e-5) * reach;
    btVector3 low = a, high = a;
    low.setMin(b);
    high.setMax(b);
    GatherNearby(state, low + shapeMin - btVector3(pad, pad, pad), high + shapeMax + btVector3(pad, pad, pad),
                 character.collideMask, &character.object);
    return !state.nearby.empty();
}

Sweep Cast(WorldState& state, const Character& character, const glm::vec3& from, const glm::vec3& to) {
    const btVector3 a = ToBt(from), b = ToBt(to);
    if (!AnythingNear(state, character, a, b)) return {};
    SweepCallback callback(character, a, b);
    const btQuaternion identity = btQuaternion::getIdentity();
    state.world.convexSweepTest(&character.shape, btTransform(identity, a), btTransform(identity, b), callback);
    if (!callback.hasHit()) return {};
    return {true, float(callback.m_closestHitFraction), glm::normalize(ToGlm(callback.m_hitNormalWorld))};
}

// Collide and slide: moves POS by MOTION, stopping a skin short of each obstacle and sliding the
// rest along it. With FLATTENSTEEP, surfaces too steep to stand on act as vertical walls, so
// walking never lifts the capsule over them.
void Slide(WorldState& state, const Character& character, glm::vec3& pos, glm::vec3 motion, bool flattenSteep) {
    const glm::vec3 original = motion;
    for (int i = 0; i < 4; ++i) {
        const float distance = glm::length(motion);
        if (distance < 1e-5f) return;
        const Sweep sweep = Cast(state, character, pos, pos + motion);
        if (!sweep.hit) {
            pos += motion;
            return;
        }
        const glm::vec3 direction = motion / distance;
        const float travel = std::max(0.0f, distance * sweep.fraction - character.skin);
        pos += direction * travel;

        glm::vec3 normal = sweep.normal;
        if (flattenSteep && normal.y < character.minGroundNormalY) {
            normal.y = 0.0f;
            if (glm::length(normal) < 1e-4f) return;
            normal = glm::normalize(normal);
        }
        const glm::vec3 rest = direction * (distance - travel);
        motion = rest - normal * glm::dot(rest, normal);
        // In a corner the slide can turn back; stopping there avoids jitter.
        if (glm::dot(motion, original) <= 0.0f) return;
    }
}

// Whether the capsule at POS stands more than a millimetre clear of OTHER when that is an upright
// box (the ground and the buildings), so that the contact test could find no overlap to push
// out of; any other shape is left to the test. The box with its margin lies within its half
// extents, and the capsule is its upright segment grown by its radius.
bool ClearOfUprightBox(const Character& character, const glm::vec3& pos, const btCollisionObject& other) {
    const btCollisionShape* shape = other.getCollisionShape();
    const btTransform& placed = other.getWorldTransform();
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE || !(placed.getBasis() == btMatrix3x3::getIdentity()))
        return false;
    const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    const btVector3& at = placed.getOrigin();
    const float dx = std::max(0.0f, std::abs(pos.x - float(at.x())) - float(half.x()));
    const float dy =
        std::max(0.0f, std::abs(pos.y - float(at.y())) - float(half.y()) - float(character.shape.getHalfHeight()));
    const float dz = std::max(0.0f, std::abs(pos.z - float(at.z())) - float(half.z()));
    const float clear = float(character.shape.getRadius()) + 1e-3f;
    return dx * dx + dy * dy + dz * dz > clear * clear;
}

// Pushes the capsule out of whatever it overlaps (a teleport into a wall, a body moved into it).
void Recover(WorldState& state, Character& character, glm::vec3& pos) {
    struct Deepest : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* self;
        btVector3 push{0, 0, 0};
        btScalar depth = 0;
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            const btScalar distance = point.getDistance();
            if (distance < -depth) {
                depth = -distance;
                // The normal points from the second object towards the first.
                const btVector3 away =
                    a->getCollisionObject() == self ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
                push = away * depth;
            }
            return 0;
        }
    };
    const btVector3 extent(character.radius + character.skin, character.halfHeight + character.skin,
                           character.radius + character.skin);
    for (int i = 0; i < 4; ++i) {
        character.object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
        GatherNearby(state, ToBt(pos) - extent, ToBt(pos) + extent, character.collideMask, &character.object);
        btVector3 correction(0, 0, 0);
        for (btCollisionObject* other : state.nearby) {
            if (ClearOfUprightBox(character, pos, *other)) continue;
            Deepest deepest;
            deepest.self = &character.object;
            state.world.contactPairTest(&character.object, other, deepest);
            if (deepest.depth > btScalar(1e-4)) correction += deepest.push;
        }
        if (correction.length2() == 0) return;
        // A skin beyond the surface, so the next sweep starts free.
        pos += ToGlm(correction) + glm::normalize(ToGlm(correction)) * character.skin;
    }
}

}  // namespace

Result<CharacterId> PhysicsWorld::AddCharacter(const CharacterDesc& desc) {
    if (Status bad = FirstFailure(CheckLayer(desc.layer, "character controller"),
                                  CheckFinite(desc.position, "character controller position"),
                                  CheckPositive(glm::vec3(desc.radius, desc.height, desc.skinWidth),
                                                "character controller radius, height, skin"));
        !bad)
        return Fail(bad.ErrorMessage());
    if (!(desc.stepOffset >= 0.0f) || !(desc.slopeLimitDegrees > 0.0f && desc.slopeLimitDegrees <= 90.0f) ||
        !(desc.skinWidth < desc.radius))
        return Fail(
            "character controller: step offset must be >= 0, slope limit in (0, 90] degrees "
            "and skin width below the radius; body not added");
    auto character = std::make_unique<Character>(desc);
    state_->Link(character->object, character->info, desc.layer);
    return state_->characters.Add(std::move(character));
}

void PhysicsWorld::RemoveCharacter(CharacterId id) {
    if (auto* character = state_->characters.Get(id)) {
        state_->Unlink((*character)->object);
        state_->characters.Remove(id);
    }
}

void PhysicsWorld::MoveCharacter(CharacterId id, const glm::vec3& displacement) {
    auto* slot = state_->characters.Get(id);
    if (!slot || !std::isfinite(displacement.x + displacement.y + displacement.z)) return;
    Character& c = **slot;
    WorldState& state = *state_;

    glm::vec3 pos = c.position;
    Recover(state, c, pos);

    const glm::vec3 walk(displacement.x, 0.0f, displacement.z);
    const bool walking = glm::length(walk) > 1e-6f;
    const float rise = std::max(displacement.y, 0.0f);
    const float fall = std::max(-displacement.y, 0.0f);
    const glm::vec3 down(0.0f, -1.0f, 0.0f);

    // 1. Up by the step offset (and any upward motion), as far as the ceiling lets it.
    const float wantedUp = rise + (walking ? c.stepOffset : 0.0f);
    float risen = 0.0f;
    if (wantedUp > 0.0f) {
        const Sweep up = Cast(state, c, pos, pos - down * wantedUp);
        risen = up.hit ? std::max(0.0f, wantedUp * up.fraction - c.skin) : wantedUp;
        pos.y += risen;
    }
    const float stepRisen = std::max(0.0f, risen - rise);

    // 2. Across, sliding along walls.
    if (walking) Slide(state, c, pos, walk, true);

    // 3. Down: give the step back, fall, and probe a little further for ground. A character that
    //    stood on the ground probes a step further, so it walks down stairs and ramps grounded.
    const float drop = stepRisen + fall;
    const float probe = 2.0f * c.skin + (c.grounded && displacement.y <= 0.0f ? c.stepOffset : 0.0f);
    const Sweep ground = Cast(state, c, pos, pos + down * (drop + probe));
    c.grounded = false;
    if (ground.hit && ground.normal.y >= c.minGroundNormalY) {
        pos.y -= std::max(0.0f, (drop + probe) * ground.fraction - c.skin);
        c.grounded = true;
    } else if (ground.hit && (drop + probe) * ground.fraction < drop) {
        // Steep ground under the capsule: the rest of the fall slides down along it.
        const float reached = std::max(0.0f, (drop + probe) * ground.fraction - c.skin);
        pos.y -= reached;
        const glm::vec3 rest = down * (drop - reached);
        Slide(state, c, pos, rest - ground.normal * glm::dot(rest, ground.normal), false);
    } else {
        pos.y -= drop;
    }

    c.position = pos;
    c.object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
    state.world.updateSingleAabb(&c.object);
}

bool PhysicsWorld::IsCharacterGrounded(CharacterId id) const {
    const auto* character = state_->characters.Get(id);
    return character && (*character)->grounded;
}

glm::vec3 PhysicsWorld::CharacterPosition(CharacterId id) const {
    const auto* character = state_->characters.Get(id);
    return character ? (*character)->position : glm::vec3(0.0f);
}

void PhysicsWorld::SetCharacterPosition(CharacterId id, const glm::vec3& position) {
    auto* slot = state_->characters.Get(id);
    if (!slot || !std::isfinite(position.x + position.y + position.z)) return;
    Character& c = **slot;
    c.position = position;
    c.grounded = false;
    c.object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    state_->world.updateSingleAabb(&c.object);
}

}  // namespace eng
