/*
 * Makes the meshes and material for blob shadows and particle cubes, and runs the capture burst.
 * Emit notes a throw with the current clock, and MakeParticles later writes the waiting notes into
 * a ring of particles. Instances works out where a living particle is from its age, so nothing is
 * stepped from frame to frame, and Throw fills in velocity and spin just before their first use.
 */
#include "engine/render/procedural/Effects.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/procedural/MeshBuilder.h"

namespace eng {

MeshData BuildBlobShadow() {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.AddDisc({0, 0, 0}, 1.0f, 12, {0, 0, 0, 0.38f}, {0, 0, 0, 0});
    return mesh;
}

Material ShadowMaterial() {
    return {glm::vec4(1), enMaterialFlag::UNLIT | enMaterialFlag::TRANSPARENT};
}

MeshData BuildParticleCube() {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.AddBox(glm::vec3(0), glm::vec3(1), glm::vec4(1));
    return mesh;
}

CaptureBurst::CaptureBurst(size_t capacity) : capacity_(std::max<size_t>(capacity, 1)) {}

namespace {
// The burst's random draws: each particle takes four in a row from the seed's sequence.
constexpr int DRAWS_PER_PARTICLE = 4;
uint32_t NextDraw(uint32_t s) {
    return s * 1664525u + 1013904223u;
}
}  // namespace

void CaptureBurst::Emit(const glm::vec3& at, const glm::vec4& colour, int count, uint32_t seed) {
    // With both notes taken, the waiting throws are written out first, so the ring still fills in
    // the order of the Emit calls.
    if (pendingCount_ == PENDING_EMITS) MakeParticles();
    pending_[pendingCount_++] = {at, colour, clock_, seed, count};
}

void CaptureBurst::MakeParticles() {
    if (pendingCount_ == 0) return;
    if (particles_.empty()) particles_.resize(capacity_);
    for (int e = 0; e < pendingCount_; ++e) WriteEmit(pending_[e]);
    pendingCount_ = 0;
}

void CaptureBurst::WriteEmit(const PendingEmit& emit) {
    uint32_t s = emit.seed * 2654435761u + 12345u;
    for (int i = 0; i < emit.count; ++i) {
        Particle& p = particles_[next_];
        next_ = (next_ + 1) % particles_.size();
        p.start = emit.at + glm::vec3(0, 0.8f, 0);
        p.colour = emit.colour;
        p.born = emit.born;
        p.draws = s;
        p.index = i;
        p.count = emit.count;
        p.thrown = false;
        // Steps past the four numbers Throw will draw for this particle, so the next one starts
        // further along the sequence. A further draw in Throw needs DRAWS_PER_PARTICLE raised to
        // match.
        for (int d = 0; d < DRAWS_PER_PARTICLE; ++d) s = NextDraw(s);
    }
}

void CaptureBurst::Throw(Particle& p) {
    uint32_t s = p.draws;
    const auto rand01 = [&] {
        s = NextDraw(s);
        return static_cast<float>(s >> 8) / 16777216.0f;
    };
    // Each particle has its own slice of the circle and a random place in it: index 4 of 16 with a
    // draw of 0.5 lands at 4.5/16 of a turn, about 101 degrees.
    const float angle =
        6.2831853f * (static_cast<float>(p.index) + rand01()) / static_cast<float>(std::max(p.count, 1));
    const float out = 1.5f + 2.0f * rand01();
    p.velocity = {std::sin(angle) * out, 3.5f + 2.5f * rand01(), std::cos(angle) * out};
    p.spin = rand01() * 6.28f;
    p.thrown = true;
}

std::span<const InstanceData> CaptureBurst::Instances() {
    // Room for every particle, made on the first draw: a burst never drawn (headless) never asks.
    MakeParticles();
    instances_.reserve(particles_.size());
    instances_.clear();
    for (Particle& p : particles_) {
        const float age = Age(p);
        // Slots not yet thrown hold born = -1e9 and drop out here as well.
        if (age >= LIFETIME) continue;
        if (!p.thrown) Throw(p);
        glm::vec3 position = p.start + p.velocity * age;
        position.y = std::max(position.y - 0.5f * GRAVITY * age * age, FLOOR);
        const float size = 0.22f * (1.0f - age / LIFETIME);
        InstanceData inst;
        inst.model = glm::scale(
            glm::rotate(glm::translate(glm::mat4(1), position), p.spin + SPIN_RATE * age, glm::vec3(0.3f, 1, 0.2f)),
            glm::vec3(size));
        inst.tint = p.colour;
        instances_.push_back(inst);
    }
    return instances_;
}

size_t CaptureBurst::LiveCount() {
    MakeParticles();
    return static_cast<size_t>(
        std::count_if(particles_.begin(), particles_.end(), [this](const Particle& p) { return Age(p) < LIFETIME; }));
}

}  // namespace eng
