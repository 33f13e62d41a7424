#pragma once
// Appends simple solids to a MeshData with outward winding and flat normals: the vocabulary the
// people, car and city builders are written in.

#include "engine/render/RenderTypes.h"

namespace eng {

class MeshBuilder {
public:
    explicit MeshBuilder(MeshData& out) : mesh_(out) {}

    // Vertices added from now on move with this body part, turning about `pivot`.
    void SetPart(enBodyPart part, const glm::vec3& pivot = glm::vec3(0));
    // Leaves out the downward faces of boxes and prisms: never seen on things viewed from above,
    // and a sixth fewer vertices on every person in a crowd.
    void SetSkipBottoms(bool skip) { skipBottoms_ = skip; }

    // A flat quad; corners in order around the edge, either direction (the normal decides the front).
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                 const glm::vec3& normal, const glm::vec4& colour);
    // Axis-aligned box from its centre and full size.
    void AddBox(const glm::vec3& centre, const glm::vec3& size, const glm::vec4& colour);
    // A box whose top face is scaled by `topScale` in x and z (torsos, roofs).
    void AddTaperedBox(const glm::vec3& centre, const glm::vec3& size, const glm::vec2& topScale,
                       const glm::vec4& colour);
    // A unit cube (-0.5..0.5) moved by `transform`, e.g. a turned wheel or a tilted visor.
    void AddBox(const glm::mat4& transform, const glm::vec4& colour);
    // Upright prism with `segments` sides from the base centre; radiusTop 0 makes a cone.
    void AddCylinder(const glm::vec3& base, float radius, float radiusTop, float height, int segments,
                     const glm::vec4& colour);
    // A disc facing up with colours blending from centre to rim (blob shadows, water).
    void AddDisc(const glm::vec3& centre, float radius, int segments, const glm::vec4& centreColour,
                 const glm::vec4& rimColour);

private:
    void AddVertex(const glm::vec3& p, const glm::vec3& n, const glm::vec4& c);

    MeshData& mesh_;
    enBodyPart part_ = enBodyPart::RIGID;
    glm::vec3 pivot_{0};
    bool skipBottoms_ = false;
};

}  // namespace eng
