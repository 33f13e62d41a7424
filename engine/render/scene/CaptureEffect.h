#pragma once
// The capture burst on a scene object: Emit throws a puff of team-coloured bits that fall and fade.

#include "engine/render/procedural/Effects.h"
#include "engine/render/scene/RenderComponent.h"

namespace eng {

class CaptureEffect : public RenderComponent {
public:
    // capacity: particles alive at once; a one-shot burst needs one Emit's worth.
    explicit CaptureEffect(size_t capacity = 512) : burst_(capacity) {}

    void Emit(const glm::vec3& at, const glm::vec4& colour, int count = 16);

    void OnCreate() override;
    void Submit(DrawContext& context) override;

private:
    // The burst's clock is the world's since this was made: no frame hook, so the thousands of
    // puffs a match makes cost nothing between their throw and their draw.
    void SetBurstClock();

    CaptureBurst burst_;
    double madeAt_ = 0.0;
    uint32_t emitted_ = 0;
};

}  // namespace eng
