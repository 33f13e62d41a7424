#pragma once
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/platform/FloatLanes.h"
#include "engine/platform/Prefetch.h"

namespace eng {

class SceneObject;

// Position, rotation and scale of a scene object, relative to its parent, and its place in the
// hierarchy. World axes: +X right, +Y up, +Z forward (a left-handed frame, as the renderer draws it).
// Angles in Euler form are degrees, applied yaw (Y), then pitch (X), then roll (Z).
class Transform {
    // What reading and setting the pose touches, held first: its object keeps it within one
    // cache line (see POSE_BYTES).
    struct Pose {
        // The nearest ancestor that is not an identity: the chain of these is all that world-space
        // conversions apply, so a person under identity holders reads its world pose directly.
        Transform* solidAncestor = nullptr;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        bool identity = true;
    };

public:
    explicit Transform(SceneObject& owner) : object_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return object_; }

    glm::vec3 LocalPosition() const { return pose_.position; }
    void SetLocalPosition(const glm::vec3& p) {
        pose_.position = p;
        RefreshIdentity();
    }
    glm::quat LocalRotation() const { return pose_.rotation; }
    void SetLocalRotation(const glm::quat& r) {
        pose_.rotation = r;
        RefreshIdentity();
    }
    glm::vec3 LocalScale() const { return pose_.scale; }
    void SetLocalScale(const glm::vec3& s) {
        pose_.scale = s;
        RefreshIdentity();
    }

    // Under identity ancestors only, as the people are, the world pose is the local one.
    glm::vec3 Position() const { return pose_.solidAncestor ? PositionThroughAncestors() : pose_.position; }
    void SetPosition(const glm::vec3& world) {
        SetLocalPosition(pose_.solidAncestor ? pose_.solidAncestor->InverseTransformPoint(world) : world);
    }
    glm::quat Rotation() const { return pose_.solidAncestor ? RotationThroughAncestors() : pose_.rotation; }
    void SetRotation(const glm::quat& world) {
        if (pose_.solidAncestor)
            SetRotationThroughAncestors(world);
        else
            SetLocalRotation(world);
    }
    // SetPosition, then SetRotation, as one change.
    void SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation) {
        if (pose_.solidAncestor) {
            SetPosition(world);
            SetRotation(rotation);
            return;
        }
        pose_.position = world;
        pose_.rotation = rotation;
        RefreshIdentity();
    }
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    // LocalToWorldMatrix() * (local, 1), bit for bit (what physics bodies are placed by), without
    // building the matrix for a transform that no ancestor moves.
    glm::vec3 MatrixTransformPoint(const glm::vec3& local) const;
    glm::vec3 TransformPoint(const glm::vec3& local) const {
        if (pose_.solidAncestor) return TransformPointThroughAncestors(local);
        return pose_.identity ? local : ApplyLocal(local);
    }
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    // Turns the forward axis toward a world point; nothing happens when the point is here.
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    Transform* Parent() const { return parent_; }
    // Re-parents; with keepWorld the world pose is kept, otherwise the local values are.
    void SetParent(Transform* parent, bool keepWorld = true);
    int ChildCount() const { return static_cast<int>(children_.size() - holes_); }
    // Children in the order they were added.
    Transform* GetChild(int index) const {
        if (holes_ != 0) CloseHoles();
        return children_[static_cast<std::size_t>(index)];
    }
    // Finds a direct child by name; "a/b" walks down one name per level. Null when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // The turn about +Y that points forward (+Z) along the ground direction (x, z), not both zero:
    // a yaw of atan2(x, z), without the trigonometry.
    static glm::quat FacingGround(float x, float z);
    // The rotation LookAt gives with the world's up for the direction d: a turn about +Y toward
    // d, then a tilt up or down along it, with no roll. False, and `facing` untouched, when d is
    // too short to look along or so steep that the turn is undefined (LookAt builds a basis then).
    static bool FacingAlong(const glm::vec3& d, glm::quat& facing) {
        float w, x, y, z;
        if (!FacingAlongParts(d.x, d.y, d.z, w, x, y, z)) return false;
        facing = glm::quat(w, x, y, z);
        return true;
    }
    // FacingAlong for the direction (dx, dy, dz), written without branches so that a loop facing
    // thousands of people works on several at once: the facing's w, x, y and z parts, and whether
    // they are defined (when not, the parts are meaningless). Written over the number type: as
    // FloatLanes it faces four directions side by side, each as float would, and tells per lane.
    template <class V>
    static auto FacingAlongLanes(V dx, V dy, V dz, V& w, V& x, V& y, V& z) {
        const V lengthSquared = (dx * dx + dy * dy) + dz * dz;
        const V ground = dx * dx + dz * dz;
        const V h = Sqrt(ground);
        const WY<V> turn = HalfTurn(dx, dz, h);
        const V turnW = turn.w, turnY = turn.y;
        const V c = Sqrt(lengthSquared) + h;
        const V s = -dy;
        const V unit = Uniform<V>(1.0f) / (Sqrt(turnW * turnW + turnY * turnY) * Sqrt(c * c + s * s));
        w = turnW * c * unit;
        x = turnW * s * unit;
        y = turnY * c * unit;
        z = -turnY * s * unit;
        const V tiny = Uniform<V>(1e-12f);
        return (lengthSquared >= tiny) & (ground >= tiny * lengthSquared);
    }
    static bool FacingAlongParts(float dx, float dy, float dz, float& w, float& x, float& y, float& z) {
        return FacingAlongLanes(dx, dy, dz, w, x, y, z);
    }
    static glm::quat FromEuler(const glm::vec3& degrees);

    // The bytes at the transform's start that reading and setting its pose touch.
    static constexpr std::size_t POSE_BYTES = sizeof(Pose);
    // Starts loading what reading and setting the world pose touches (one cache line), for loops
    // over thousands of scattered people; only a hint.
    void PrefetchPose() const { PrefetchLine(this); }
    static glm::vec3 ToEuler(const glm::quat& rotation);

private:
    template <class V>
    struct WY {
        V w, y;
    };
    // The half-angle turn toward the ground direction (x, z), h = |(x, z)| > 0, before it is made
    // unit: its w and y parts. (h + z, x) halves the angle; facing backward, where h + z cancels,
    // (x, h - z) is the same turn, signed so that w keeps its sign.
    // Both are worked out and one is picked, so that loops over many directions need no branch.
    template <class V>
    static WY<V> HalfTurn(V x, V z, V h) {
        const V ahead = h + z, behind = CopySign(h - z, x), across = Abs(x);
        const auto forward = z >= Uniform<V>(0.0f);
        return {Select(forward, ahead, across), Select(forward, x, behind)};
    }

    // Holders such as the people's parent sit at the origin unturned and unscaled; world-space
    // conversions step over them instead of multiplying by one.
    void RefreshIdentity() {
        const bool identity = pose_.position == glm::vec3(0.0f) &&
                              pose_.rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) && pose_.scale == glm::vec3(1.0f);
        if (identity != pose_.identity) OnIdentityChanged(identity);
    }
    void OnIdentityChanged(bool identity);
    glm::vec3 PositionThroughAncestors() const;
    glm::quat RotationThroughAncestors() const;
    glm::vec3 TransformPointThroughAncestors(const glm::vec3& local) const;
    void SetRotationThroughAncestors(const glm::quat& world);
    // Recomputes pose_.solidAncestor and hands a change down through identity children.
    void RefreshSolidAncestor();
    // A leaving child leaves a null in its slot, so a parent of thousands loses one without
    // shifting the rest; the nulls go when a child is next read by index, or once they are half
    // the list. Order is the order of adding either way.
    void RemoveChild(Transform& child);
    void CloseHoles() const;
    // This transform's local values applied to a point in its own space.
    glm::vec3 ApplyLocal(const glm::vec3& p) const { return pose_.rotation * (p * pose_.scale) + pose_.position; }

    Pose pose_;
    SceneObject& object_;
    Transform* parent_ = nullptr;
    mutable std::vector<Transform*> children_;  // null where a child left
    mutable uint32_t holes_ = 0;                // nulls in children_
    uint32_t indexInParent_ = 0;                // slot in the parent's children_
};

}  // namespace eng
