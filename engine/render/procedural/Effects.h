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
// it replace the oldest particles, so a busy frame never allocates. A particle's flight is a
// function of its age, worked out only when the burst is drawn: the clock is only set, and
// Emit only notes the throw; the particles are made when the burst is first drawn or counted (or
// when more throws wait than the burst keeps notes of), and a particle's direction is drawn from
// the seed the first time it is drawn. Thousands of bursts in a headless match cost next to
// nothing: a one-puff burst that is never drawn never makes its particles.
class CaptureBurst {
public:
    explicit CaptureBurst(size_t capacity = 512);

    // Throws `count` particles from `at` in `colour`; `seed` varies the pattern.
    void Emit(const glm::vec3& at, const glm::vec4& colour, int count = 16, uint32_t seed = 0);
    // Where the burst's clock stands: seconds since the burst was made. Particles age with it.
    void SetClock(double seconds) { clock_ = seconds; }
    // Live particles as instances of the particle cube (valid until the next SetClock or Emit).
    std::span<const InstanceData> Instances();
    size_t LiveCount();  // not const: it makes the particles of the throws still waiting

    static constexpr float LIFETIME = 0.8f;   // seconds a particle lives
    static constexpr float GRAVITY = 9.0f;    // units per second squared
    static constexpr float FLOOR = 0.05f;     // particles come to rest this high above the ground
    static constexpr float SPIN_RATE = 8.0f;  // radians per second

private:
    struct Particle {
        glm::vec3 start{0}, velocity{0};
        glm::vec4 colour{1};
        double born = -1e9;  // on the burst's clock; long dead until thrown
        float spin = 0;      // at the throw
        // The throw as emitted: the random state its draws start from, its place in the burst and the
        // burst's size. Velocity and spin are worked out from them when first drawn.
        uint32_t draws = 0;
        int index = 0, count = 1;
        bool thrown = false;  // velocity and spin are worked out
    };
    // An Emit not yet written into the particles.
    struct PendingEmit {
        glm::vec3 at{0};
        glm::vec4 colour{1};
        double born = 0.0;
        uint32_t seed = 0;
        int count = 0;
    };
    static constexpr int PENDING_EMITS = 2;

    float Age(const Particle& p) const { return static_cast<float>(clock_ - p.born); }
    static void Throw(Particle& p);
    // Writes the waiting emits into the particles, in order, making the particles the first time.
    void MakeParticles();
    void WriteEmit(const PendingEmit& emit);

    size_t capacity_;
    std::vector<Particle> particles_;  // empty until first made
    PendingEmit pending_[PENDING_EMITS];
    int pendingCount_ = 0;
    size_t next_ = 0;
    std::vector<InstanceData> instances_;
    double clock_ = 0.0;  // seconds of updates since the burst was made
};

}  // namespace eng
