#pragma once
// A person drawn from a skin preset, playing one of the procedural clips. All people of one skin are
// drawn as one instanced batch, each with a soft blob shadow under it.

#include "engine/render/procedural/PersonClips.h"
#include "engine/render/scene/RenderComponent.h"

namespace eng {

class SkinnedCharacter : public RenderComponent {
 public:
  static constexpr int NEUTRAL_SKIN = -1;

  int skin = NEUTRAL_SKIN;  // index into PersonSkins(); NEUTRAL_SKIN (or out of range) is the neutral look
  glm::vec4 tint{1};
  float clipSpeed = 1.0f;
  bool castShadow = true;
  float shadowRadius = 0.45f;

  enPersonClip Clip() const { return clip; }
  // Switching to another clip starts it from its beginning; setting the same clip changes nothing.
  void SetClip(enPersonClip next);
  // Seconds into the current clip.
  float ClipTime() const;
  PersonPose CurrentPose() const;

  void OnCreate() override;
  void Submit(DrawContext& context) override;

 private:
  enPersonClip clip = enPersonClip::IDLE;
  double clipStart = 0;
  float phase = 0;  // per person, so a crowd does not move in lock step
};

}  // namespace eng
