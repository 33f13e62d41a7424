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

Material ShadowMaterial() { return {glm::vec4(1), enMaterialFlag::UNLIT | enMaterialFlag::TRANSPARENT}; }

MeshData BuildParticleCube() {
  MeshData mesh;
  MeshBuilder b(mesh);
  b.AddBox(glm::vec3(0), glm::vec3(1), glm::vec4(1));
  return mesh;
}

CaptureBurst::CaptureBurst(size_t capacity) : particles(std::max<size_t>(capacity, 1)) {
  instances.reserve(particles.size());
}

void CaptureBurst::Emit(const glm::vec3& at, const glm::vec4& colour, int count, uint32_t seed) {
  uint32_t s = seed * 2654435761u + 12345u;
  const auto rand01 = [&] {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / 16777216.0f;
  };
  if (count > 0) sinceLastEmit = 0.0f;
  for (int i = 0; i < count; ++i) {
    Particle& p = particles[next];
    next = (next + 1) % particles.size();
    used = std::max(used, next == 0 ? particles.size() : next);
    const float angle = 6.2831853f * (static_cast<float>(i) + rand01()) / static_cast<float>(std::max(count, 1));
    const float out = 1.5f + 2.0f * rand01();
    p.position = at + glm::vec3(0, 0.8f, 0);
    p.velocity = {std::sin(angle) * out, 3.5f + 2.5f * rand01(), std::cos(angle) * out};
    p.colour = colour;
    p.age = 0;
    p.spin = rand01() * 6.28f;
  }
}

void CaptureBurst::Update(float dt) {
  // Most frames nobody joined a crowd lately: nothing to move.
  if (sinceLastEmit >= LIFETIME) return;
  sinceLastEmit += dt;
  for (size_t i = 0; i < used; ++i) {
    Particle& p = particles[i];
    if (p.age >= LIFETIME) continue;
    p.age += dt;
    p.velocity.y -= GRAVITY * dt;
    p.position += p.velocity * dt;
    p.position.y = std::max(p.position.y, 0.05f);
    p.spin += dt * 8.0f;
  }
}

std::span<const InstanceData> CaptureBurst::Instances() {
  instances.clear();
  for (const Particle& p : particles) {
    if (p.age >= LIFETIME) continue;
    const float size = 0.22f * (1.0f - p.age / LIFETIME);
    InstanceData inst;
    inst.model = glm::scale(glm::rotate(glm::translate(glm::mat4(1), p.position), p.spin, glm::vec3(0.3f, 1, 0.2f)), glm::vec3(size));
    inst.tint = p.colour;
    instances.push_back(inst);
  }
  return instances;
}

size_t CaptureBurst::LiveCount() const {
  return static_cast<size_t>(std::count_if(particles.begin(), particles.end(), [](const Particle& p) { return p.age < LIFETIME; }));
}

}  // namespace eng
