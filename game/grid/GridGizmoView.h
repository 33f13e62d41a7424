#pragma once
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderQueue.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/scene/RenderComponent.h"
#include "game/grid/GridGizmos.h"

namespace game {

// Draws the debug view of the GridDataBase on the same object while its isGizmos is on: the box
// as thin white lines, each ray hit as a wire sphere (three circles), green on ground, red else.
// The spheres are copies of one mesh drawn in a single batch, each tinted its colour: a city
// holds thousands of cells, and one line strip a circle would cost the frame rate.
class GridGizmoView : public eng::RenderComponent {
public:
    static constexpr float LINE_WIDTH = 0.05f;  // world units
    static constexpr int CIRCLE_SEGMENTS = 16;

    void Submit(eng::DrawContext& context) override;
    void OnDestroy() override;

private:
    GridGizmos gizmos_;  // refilled on every draw; keeps its capacity
    eng::MeshHandle sphereMesh_;
    eng::RenderService* meshOwner_ = nullptr;  // the service whose renderer made the mesh
};

// A wire sphere of radius 1 around the origin, white: three circles (around y, x and z) of
// CIRCLE_SEGMENTS straight bars, each LINE_WIDTH thick.
eng::MeshData WireSphereMesh();

// The six planes that bound what a camera sees, for leaving out of the picture what lies wholly
// outside it.
class ViewVolume {
public:
    explicit ViewVolume(const glm::mat4& viewProjection);
    // False when the sphere lies wholly outside.
    bool Touches(const glm::vec3& center, float radius) const;

private:
    std::array<glm::vec4, 6> planes_{};  // normal and offset, the normal pointing inwards
};

// Adds the draw items of GIZMOS to QUEUE, the spheres that VIEW sees as copies of SPHERE
// (WireSphereMesh): nothing when it is not visible.
void AddGizmoDraws(const GridGizmos& gizmos, eng::MeshHandle sphere, const ViewVolume& view, eng::RenderQueue& queue);

}  // namespace game
