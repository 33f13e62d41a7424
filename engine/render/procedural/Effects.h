#pragma once
// Small effect meshes and the capture burst: a puff of coloured bits where a person joins a team.

#include <span>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace eng {

// A soft dark disc of radius 1 lying on the ground, drawn under each character as its shadow. Draw it
// with ShadowMaterial().
MeshData BuildBlobShadow();
Material ShadowMaterial();
// A small cube of size 1 for particles; drawn instanced with a tint per particle.
MeshData BuildParticleCube();

// A burst of particles thrown up and out, falling back and shrinking. Fixed capacity: bursts beyond
// it replace the oldest particles, so a busy frame never allocates.
class CaptureBurst {
 public:
  explicit CaptureBurst(size_t capacity = 512);

  // Throws `count` particles from `at` in `colour`; `seed` varies the pattern.
  void Emit(const glm::vec3& at, const glm::vec4& colour, int count = 16, uint32_t seed = 0);
  void Update(float dt);
  // Live particles as instances of the particle cube (valid until the next Update or Emit).
  std::span<const InstanceData> Instances();
  size_t LiveCount() const;

  static constexpr float LIFETIME = 0.8f;  // seconds a particle lives
  static constexpr float GRAVITY = 9.0f;   // units per second squared

 private:
  struct Particle {
    glm::vec3 position{0}, velocity{0};
    glm::vec4 colour{1};
    float age = LIFETIME;  // dead once it reaches LIFETIME
    float spin = 0;
  };
  std::vector<Particle> particles;
  std::vector<InstanceData> instances;
  size_t next = 0;
  size_t used = 0;  // particles ever thrown, up to the capacity: the rest of the pool is untouched
  float sinceLastEmit = LIFETIME;  // once it reaches LIFETIME every particle is dead
};

}  // namespace eng
