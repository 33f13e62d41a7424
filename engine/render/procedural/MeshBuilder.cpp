/*
 * Turns simple solids into vertices and triangle indices at the end of the caller's mesh. The box
 * shapes are split into quads that go through AddQuad, which picks the winding from the normal,
 * while cylinder tips, caps and discs write their own triangles. Vertices pass through AddVertex,
 * which stamps them with the current part and pivot, so SetPart has to come before the shapes it
 * is meant for. Indices count from the mesh's size at the time, so several builders can add to one
 * mesh in turn.
 */
#include "engine/render/procedural/MeshBuilder.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace eng {

void MeshBuilder::SetPart(enBodyPart p, const glm::vec3& jointPivot) {
    part_ = p;
    pivot_ = jointPivot;
}

void MeshBuilder::AddVertex(const glm::vec3& p, const glm::vec3& n, const glm::vec4& c) {
    Vertex v;
    v.position = p;
    v.normal = n;
    v.colour = c;
    v.pivot = pivot_;
    v.part = static_cast<float>(part_);
    mesh_.vertices.push_back(v);
}

void MeshBuilder::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                          const glm::vec3& normal, const glm::vec4& colour) {
    // The normal may have any length but zero, which cannot be normalised.
    const glm::vec3 n = glm::normalize(normal);
    const auto base = static_cast<uint32_t>(mesh_.vertices.size());
    // The four corners are not shared with neighbouring quads, so each face keeps its own flat
    // normal and hard edges.
    for (const glm::vec3& p : {a, b, c, d}) AddVertex(p, n, colour);
    // Compares the turn of a, b, c with the wanted normal. For a = (0,0,0), b = (1,0,0), c =
    // (1,0,1) the cross product is (0,-1,0); with an upward normal the dot product is -1, so the
    // flipped index order is used.
    const bool outward = glm::dot(glm::cross(b - a, c - a), n) > 0;
    if (outward)
        mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
        mesh_.indices.insert(mesh_.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

void MeshBuilder::AddBox(const glm::vec3& centre, const glm::vec3& size, const glm::vec4& colour) {
    AddTaperedBox(centre, size, glm::vec2(1), colour);
}

void MeshBuilder::AddTaperedBox(const glm::vec3& c, const glm::vec3& size, const glm::vec2& topScale,
                                const glm::vec4& colour) {
    const glm::vec3 h = size * 0.5f;
    const float tx = h.x * topScale.x, tz = h.z * topScale.y;
    // Bottom corners b*, top corners t*, counted around from -x -z.
    const glm::vec3 b0{c.x - h.x, c.y - h.y, c.z - h.z}, b1{c.x + h.x, c.y - h.y, c.z - h.z},
        b2{c.x + h.x, c.y - h.y, c.z + h.z}, b3{c.x - h.x, c.y - h.y, c.z + h.z};
    const glm::vec3 t0{c.x - tx, c.y + h.y, c.z - tz}, t1{c.x + tx, c.y + h.y, c.z - tz},
        t2{c.x + tx, c.y + h.y, c.z + tz}, t3{c.x - tx, c.y + h.y, c.z + tz};
    const auto side = [&](const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& q0,
                          glm::vec3 out) {
        // Tapered sides lean, so take the true face normal and keep it pointing out.
        glm::vec3 n = glm::cross(p1 - p0, q0 - p0);
        // The cross product's sign depends on the corner order, so it is checked against the rough
        // outward axis. AddQuad trusts the normal it gets, and an inward one would turn the face
        // inside out.
        if (glm::dot(n, out) < 0) n = -n;
        AddQuad(p0, p1, q1, q0, n, colour);
    };
    side(b0, b1, t1, t0, {0, 0, -1});
    side(b1, b2, t2, t1, {1, 0, 0});
    side(b2, b3, t3, t2, {0, 0, 1});
    side(b3, b0, t0, t3, {-1, 0, 0});
    AddQuad(t0, t1, t2, t3, {0, 1, 0}, colour);
    if (!skipBottoms_) AddQuad(b0, b1, b2, b3, {0, -1, 0}, colour);
}

void MeshBuilder::AddBox(const glm::mat4& m, const glm::vec4& colour) {
    const auto p = [&](float x, float y, float z) { return glm::vec3(m * glm::vec4(x, y, z, 1)); };
    // The inverse transpose keeps normals square to their faces under uneven scaling, where the
    // plain matrix would tilt them. It needs a matrix that can be inverted, so no axis may be
    // scaled to zero. AddQuad restores unit length and checks the winding on the moved corners, so
    // mirrored boxes also face outward.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    const auto face = [&](glm::vec3 n, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        AddQuad(p(a.x, a.y, a.z), p(b.x, b.y, b.z), p(c.x, c.y, c.z), p(d.x, d.y, d.z), nm * n, colour);
    };
    constexpr float H = 0.5f;
    face({1, 0, 0}, {H, -H, -H}, {H, H, -H}, {H, H, H}, {H, -H, H});
    face({-1, 0, 0}, {-H, -H, -H}, {-H, H, -H}, {-H, H, H}, {-H, -H, H});
    face({0, 1, 0}, {-H, H, -H}, {H, H, -H}, {H, H, H}, {-H, H, H});
    if (!skipBottoms_) face({0, -1, 0}, {-H, -H, -H}, {H, -H, -H}, {H, -H, H}, {-H, -H, H});
    face({0, 0, 1}, {-H, -H, H}, {H, -H, H}, {H, H, H}, {-H, H, H});
    face({0, 0, -1}, {-H, -H, -H}, {H, -H, -H}, {H, H, -H}, {-H, H, -H});
}

void MeshBuilder::AddCylinder(const glm::vec3& base, float radius, float radiusTop, float height, int segments,
                              const glm::vec4& colour) {
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    const glm::vec3 top = base + glm::vec3(0, height, 0);
    for (int i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = a0 + step;
        const glm::vec3 d0{std::sin(a0), 0, std::cos(a0)}, d1{std::sin(a1), 0, std::cos(a1)};
        const glm::vec3 mid = glm::normalize(d0 + d1);
        // The side normal leans up as the prism narrows: with height 4 and a radius going from 3
        // to 0 it is 0.8 outward and 0.6 up. Equal radii leave it level.
        const glm::vec3 slope = glm::normalize(mid * height + glm::vec3(0, radius - radiusTop, 0));
        if (radiusTop > 0)
            AddQuad(base + d0 * radius, base + d1 * radius, top + d1 * radiusTop, top + d0 * radiusTop, slope, colour);
        else {
            // At a tip the two top corners of a quad would coincide and leave one triangle empty,
            // so a single triangle is written instead.
            const glm::vec3 a = base + d0 * radius, b = base + d1 * radius;
            const auto first = static_cast<uint32_t>(mesh_.vertices.size());
            for (const glm::vec3& q : {a, b, top}) AddVertex(q, slope, colour);
            const bool outward = glm::dot(glm::cross(b - a, top - a), slope) > 0;
            if (outward)
                mesh_.indices.insert(mesh_.indices.end(), {first, first + 1, first + 2});
            else
                mesh_.indices.insert(mesh_.indices.end(), {first, first + 2, first + 1});
        }
    }
    // Caps as fans around their centres.
    const auto cap = [&](const glm::vec3& centre, float r, const glm::vec3& n) {
        // A cone has no top to close, so its cap is left out.
        if (r <= 0) return;
        const auto first = static_cast<uint32_t>(mesh_.vertices.size());
        AddVertex(centre, n, colour);
        for (int i = 0; i < segments; ++i) {
            const float a = step * static_cast<float>(i);
            AddVertex(centre + glm::vec3(std::sin(a), 0, std::cos(a)) * r, n, colour);
        }
        for (int i = 0; i < segments; ++i) {
            // The modulo joins the last rim vertex to the first: with 8 segments, i = 7 pairs rim
            // vertex 7 with rim vertex 0.
            const uint32_t a = first + 1 + static_cast<uint32_t>(i),
                           b = first + 1 + static_cast<uint32_t>((i + 1) % segments);
            const bool outward =
                glm::dot(glm::cross(mesh_.vertices[a].position - centre, mesh_.vertices[b].position - centre), n) > 0;
            if (outward)
                mesh_.indices.insert(mesh_.indices.end(), {first, a, b});
            else
                mesh_.indices.insert(mesh_.indices.end(), {first, b, a});
        }
    };
    cap(top, radiusTop, {0, 1, 0});
    if (!skipBottoms_) cap(base, radius, {0, -1, 0});
}

void MeshBuilder::AddDisc(const glm::vec3& centre, float radius, int segments, const glm::vec4& centreColour,
                          const glm::vec4& rimColour) {
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    const auto first = static_cast<uint32_t>(mesh_.vertices.size());
    AddVertex(centre, {0, 1, 0}, centreColour);
    // Rim vertices are shared between neighbouring triangles, as the whole disc has one normal: 12
    // segments give 13 vertices and 36 indices.
    for (int i = 0; i < segments; ++i) {
        const float a = step * static_cast<float>(i);
        AddVertex(centre + glm::vec3(std::sin(a), 0, std::cos(a)) * radius, {0, 1, 0}, rimColour);
    }
    for (int i = 0; i < segments; ++i) {
        const uint32_t a = first + 1 + static_cast<uint32_t>(i),
                       b = first + 1 + static_cast<uint32_t>((i + 1) % segments);
        // Angles grow from +z towards +x, so (centre, a, b) winds outward (up).
        mesh_.indices.insert(mesh_.indices.end(), {first, a, b});
    }
}

}  // namespace eng
