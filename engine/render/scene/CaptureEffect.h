#pragma once
// The capture burst on a scene object: Emit throws a puff of team-coloured bits that fall and fade.

#include "engine/render/procedural/Effects.h"
#include "engine/render/scene/RenderComponent.h"

namespace eng {

class CaptureEffect : public RenderComponent {
 public:
  // capacity: particles alive at once; a one-shot burst needs one Emit's worth.
  explicit CaptureEffect(size_t capacity = 512) : burst(capacity) {}

  void Emit(const glm::vec3& at, const glm::vec4& colour, int count = 16);
  size_t LiveParticles() const { return burst.LiveCount(); }

  void OnFrame() override;
  void Submit(DrawContext& context) override;

 private:
  CaptureBurst burst;
  uint32_t emitted = 0;
};

}  // namespace eng
