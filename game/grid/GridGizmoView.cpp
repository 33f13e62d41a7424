/*
 * Draws the grid's debug view: the box as lines and the ray hits as wire spheres. Submit collects
 * the gizmos anew for each draw, and AddGizmoDraws queues them, leaving out spheres that
 * ViewVolume finds outside the view. The spheres share one unit mesh, made on the first draw that
 * needs it and released in OnDestroy.
 */
#include "game/grid/GridGizmoView.h"

#include <cmath>

#include <glm/ext/matrix_transform.hpp>
#include <glm/ext/scalar_constants.hpp>
#include <glm/geometric.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/procedural/MeshBuilder.h"
#include "engine/render/scene/RenderService.h"
#include "game/grid/GridDataBase.h"

namespace game {

// Three unit circles built from thin boxes, one per chord. Instances scale the mesh by their
// radius, so the bars thicken along with the sphere.
eng::MeshData WireSphereMesh() {
    eng::MeshData mesh;
    eng::MeshBuilder b(mesh);
    constexpr int N = GridGizmoView::CIRCLE_SEGMENTS;
    auto onCircle = [](int plane, int k) {
        // k may equal N: the angle is then a full turn, which closes the circle at its starting
        // point.
        const float a = 2.0f * glm::pi<float>() * static_cast<float>(k) / static_cast<float>(N);
        const float c = std::cos(a), s = std::sin(a);
        return plane == 0 ? glm::vec3(c, 0, s) : plane == 1 ? glm::vec3(0, c, s) : glm::vec3(c, s, 0);
    };
    for (int plane = 0; plane < 3; ++plane) {  // around y, around x, around z
        for (int k = 0; k < N; ++k) {
            const glm::vec3 from = onCircle(plane, k), to = onCircle(plane, k + 1);
            // A unit cube stretched along the chord, squared off across it.
            const glm::vec3 along = to - from;
            // Both ends are equally far from the centre, so their sum points through the chord's
            // middle at a right angle to it.
            const glm::vec3 out = glm::normalize(from + to);
            const glm::vec3 across = glm::cross(glm::normalize(along), out);
            glm::mat4 bar(1.0f);
            bar[0] = glm::vec4(along, 0.0f);
            bar[1] = glm::vec4(out * GridGizmoView::LINE_WIDTH, 0.0f);
            bar[2] = glm::vec4(across * GridGizmoView::LINE_WIDTH, 0.0f);
            bar[3] = glm::vec4((from + to) * 0.5f, 1.0f);
            b.AddBox(bar, glm::vec4(1.0f));
        }
    }
    return mesh;
}

ViewVolume::ViewVolume(const glm::mat4& viewProjection) {
    // Each plane is the fourth row of the matrix plus or minus one of the others, normalised so
    // that a point's dot product with it is its distance, positive inside.
    const glm::mat4 m = glm::transpose(viewProjection);
    // Planes come in opposite pairs. For i 0, m[3] + m[0] is zero where clip x equals -w, and m[3]
    // - m[0] where it equals w.
    for (int i = 0; i < 3; ++i) {
        planes_[2 * i] = m[3] + m[i];
        planes_[2 * i + 1] = m[3] - m[i];
    }
    // Divides by the length of the normal alone, but scales w along with it, so the plane stays
    // where it was.
    for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
}

// A sphere of radius 1 whose centre is 0.5 outside a plane still touches; at 1.5 it does not. Near
// a corner of the view, a sphere outside may still pass, which costs a needless draw but loses
// nothing visible.
bool ViewVolume::Touches(const glm::vec3& center, float radius) const {
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    return true;
}

void AddGizmoDraws(const GridGizmos& gizmos, eng::MeshHandle sphere, const ViewVolume& view, eng::RenderQueue& queue) {
    if (!gizmos.visible) return;
    // The edge points come in pairs, two to a line, so their number must be even.
    for (std::size_t i = 0; i < gizmos.boxEdges.size(); i += 2)
        queue.AddLine(std::span(&gizmos.boxEdges[i], 2), GridGizmoView::LINE_WIDTH, GridGizmos::BOX_COLOUR);
    // Counted first because the queue is asked for all the copies at once. The loop below must use
    // the same test, or it would leave copies unfilled or run past the span.
    std::size_t seen = 0;
    for (const GridGizmoSphere& s : gizmos.spheres) seen += view.Touches(s.center, s.radius);
    if (seen == 0) return;
    const std::span<eng::InstanceData> copies =
        queue.AddInstances(sphere, eng::Material{glm::vec4(1.0f), eng::enMaterialFlag::UNLIT}, seen);
    std::size_t n = 0;
    for (const GridGizmoSphere& s : gizmos.spheres) {
        if (!view.Touches(s.center, s.radius)) continue;
        eng::InstanceData& copy = copies[n++];
        copy = eng::InstanceData{};
        // Scales first and moves after, so the radius does not stretch the centre's position.
        copy.model = glm::scale(glm::translate(glm::mat4(1.0f), s.center), glm::vec3(s.radius));
        copy.tint = s.colour;
    }
}

void GridGizmoView::Submit(eng::DrawContext& context) {
    const GridDataBase* grid = GetComponent<GridDataBase>();
    if (grid == nullptr || !grid->isGizmos) return;
    if (!sphereMesh_) {
        sphereMesh_ = context.service.GetRenderer().CreateMesh(WireSphereMesh());
        // Kept because OnDestroy gets no draw context, yet must give the mesh back to the renderer
        // that made it.
        meshOwner_ = &context.service;
    }
    grid->CollectGizmos(gizmos_);
    AddGizmoDraws(gizmos_, sphereMesh_, ViewVolume(context.camera.ViewProjection()), context.queue);
}

void GridGizmoView::OnDestroy() {
    if (sphereMesh_ && meshOwner_) meshOwner_->GetRenderer().DestroyMesh(sphereMesh_);
    // An empty handle keeps a second call from destroying the mesh again.
    sphereMesh_ = {};
    RenderComponent::OnDestroy();
}

}  // namespace game
