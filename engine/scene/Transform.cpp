#include "engine/scene/Transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/SceneObject.h"

namespace eng {

// After the object's handle (8 bytes), the pose fills no more than the rest of its first line.
static_assert(Transform::POSE_BYTES <= 56);

void Transform::OnIdentityChanged(bool identity) {
    pose_.identity = identity;
    for (Transform* child : children_)
        if (child) child->RefreshSolidAncestor();
}

void Transform::RefreshSolidAncestor() {
    Transform* now = !parent_ ? nullptr : parent_->pose_.identity ? parent_->pose_.solidAncestor : parent_;
    if (now == pose_.solidAncestor) return;
    pose_.solidAncestor = now;
    // A child of a non-identity transform names this one, which has not changed.
    if (pose_.identity)
        for (Transform* child : children_)
            if (child) child->RefreshSolidAncestor();
}

glm::vec3 Transform::PositionThroughAncestors() const {
    glm::vec3 p = pose_.position;
    for (const Transform* t = pose_.solidAncestor; t; t = t->pose_.solidAncestor) p = t->ApplyLocal(p);
    return p;
}

glm::quat Transform::RotationThroughAncestors() const {
    glm::quat r = pose_.rotation;
    for (const Transform* t = pose_.solidAncestor; t; t = t->pose_.solidAncestor) r = t->pose_.rotation * r;
    return r;
}

void Transform::SetRotationThroughAncestors(const glm::quat& world) {
    const glm::quat parentRotation = parent_->Rotation();
    SetLocalRotation(parentRotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) ? world
                                                                         : glm::inverse(parentRotation) * world);
}

glm::vec3 Transform::EulerAngles() const {
    return ToEuler(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(FromEuler(degrees));
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    glm::mat4 m(1.0f);
    for (const Transform* t = pose_.identity ? pose_.solidAncestor : this; t; t = t->pose_.solidAncestor)
        m = glm::translate(glm::mat4(1.0f), t->pose_.position) * glm::mat4_cast(t->pose_.rotation) *
            glm::scale(glm::mat4(1.0f), t->pose_.scale) * m;
    return m;
}

glm::vec3 Transform::MatrixTransformPoint(const glm::vec3& local) const {
    if (!pose_.solidAncestor && !pose_.identity) {
        // The matrix is the translation times the rotation times the scale; each of its entries
        // is the one product that matters plus products with zero, and the point is summed in
        // pairs as a matrix times a vector sums. Adding zeros changes a sum only when the sum is
        // a zero (its sign), so any coordinate that comes out zero, or not finite, is left to
        // the matrix itself.
        const glm::mat3 r = glm::mat3_cast(pose_.rotation);
        const glm::vec3& s = pose_.scale;
        glm::vec3 p;
        for (int j = 0; j < 3; ++j)
            p[j] = ((r[0][j] * s.x) * local.x + (r[1][j] * s.y) * local.y) +
                   ((r[2][j] * s.z) * local.z + pose_.position[j]);
        if (p.x != 0.0f && p.y != 0.0f && p.z != 0.0f && std::isfinite(p.x + p.y + p.z)) return p;
    }
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::TransformPointThroughAncestors(const glm::vec3& local) const {
    glm::vec3 p = local;
    for (const Transform* t = pose_.identity ? pose_.solidAncestor : this; t; t = t->pose_.solidAncestor)
        p = t->ApplyLocal(p);
    return p;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    glm::vec3 inParent = pose_.solidAncestor ? pose_.solidAncestor->InverseTransformPoint(world) : world;
    if (pose_.identity) return inParent;
    glm::vec3 unrotated = glm::inverse(pose_.rotation) * (inParent - pose_.position);
    return unrotated / pose_.scale;
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 forward = worldTarget - Position();
    if (glm::dot(forward, forward) < 1e-12f) return;
    // With the world's up the look is a turn and a tilt, made directly: crowds look at their
    // slots every frame. Nearly straight up or down the turn is undefined and a basis picks one.
    if (glm::quat facing; worldUp == glm::vec3(0.0f, 1.0f, 0.0f) && FacingAlong(forward, facing)) {
        SetRotation(facing);
        return;
    }
    forward = glm::normalize(forward);
    glm::vec3 right = glm::cross(worldUp, forward);
    if (glm::dot(right, right) < 1e-12f) right = glm::cross(glm::vec3(0, 0, 1), forward);
    right = glm::normalize(right);
    glm::vec3 up = glm::cross(forward, right);
    glm::mat3 basis(right, up, forward);  // columns: where local X, Y, Z point in the world
    SetRotation(glm::quat_cast(basis));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    assert(parent != this && !(parent && parent->IsChildOf(*this)) && "a transform cannot be put under itself");
    const glm::vec3 worldPos = keepWorld ? Position() : glm::vec3(0.0f);
    const glm::quat worldRot = keepWorld ? Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (parent_) parent_->RemoveChild(*this);
    parent_ = parent;
    if (parent_) {
        indexInParent_ = static_cast<uint32_t>(parent_->children_.size());
        parent_->children_.push_back(this);
    }
    RefreshSolidAncestor();
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    object_.OnParentChanged();
}

void Transform::RemoveChild(Transform& child) {
    assert(children_[child.indexInParent_] == &child);
    children_[child.indexInParent_] = nullptr;
    ++holes_;
    // Leaving from the end (as a holder's children are destroyed) shortens the list instead.
    while (!children_.empty() && !children_.back()) {
        children_.pop_back();
        --holes_;
    }
    if (holes_ * 2 > children_.size()) CloseHoles();
}

void Transform::CloseHoles() const {
    uint32_t kept = 0;
    for (Transform* child : children_) {
        if (!child) continue;
        child->indexInParent_ = kept;
        children_[kept++] = child;
    }
    children_.resize(kept);
    holes_ = 0;
}

Transform* Transform::Find(std::string_view path) const {
    std::string_view head = path.substr(0, path.find('/'));
    for (Transform* child : children_) {
        if (!child || child->object_.Name() != head) continue;
        if (head.size() == path.size()) return child;
        return child->Find(path.substr(head.size() + 1));
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = parent_; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

glm::quat Transform::FacingGround(float x, float z) {
    const auto [w, y] = HalfTurn(x, z, std::sqrt(x * x + z * z));
    const float unit = 1.0f / std::sqrt(w * w + y * y);
    return {w * unit, 0.0f, y * unit, 0.0f};
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // Inverse of FromEuler's yaw-pitch-roll order, each angle in [0, 360).
    glm::mat3 m = glm::mat3_cast(q);
    float pitch = std::asin(std::clamp(-m[2][1], -1.0f, 1.0f));
    float yaw, roll;
    if (std::abs(m[2][1]) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    auto wrap = [](float deg) { return deg < 0.0f ? deg + 360.0f : deg; };
    return {wrap(glm::degrees(pitch)), wrap(glm::degrees(yaw)), wrap(glm::degrees(roll))};
}

}  // namespace eng
