#pragma once
// A person drawn from a skin preset, playing one of the procedural clips. All people of one skin are
// drawn as one instanced batch, each with a soft blob shadow under it.

#include "engine/render/procedural/PersonClips.h"
#include "engine/render/scene/RenderComponent.h"

namespace eng {

// Decides a character's clip from state kept elsewhere (its animation state, say). The character
// asks it each time it is drawn, so a run that draws nothing asks nothing.
class PersonClipSource {
public:
    // The clip to show, given the one showing now.
    virtual enPersonClip DrawnClip(enPersonClip showing) const = 0;

protected:
    ~PersonClipSource() = default;
};

class SkinnedCharacter : public RenderComponent {
public:
    static constexpr int NEUTRAL_SKIN = -1;

    int skin = NEUTRAL_SKIN;  // index into PersonSkins(); NEUTRAL_SKIN (or out of range) is the neutral look
    glm::vec4 tint{1};
    float clipSpeed = 1.0f;
    bool castShadow = true;
    float shadowRadius = 0.45f;

    enPersonClip Clip() const { return clip_; }
    // Switching to another clip starts it from its beginning; setting the same clip changes nothing.
    void SetClip(enPersonClip next);
    // Seconds into the current clip.
    float ClipTime() const;
    // Poses the current clip CYCLE passes from its start, the character's own phase aside: a
    // model whose animator keeps the time (a stand's dance) is drawn at that time.
    void SetClipCycle(double cycle);
    // While set, every draw first switches to the clip the source names (as SetClip). The source
    // unsets itself before it goes.
    void SetClipSource(const PersonClipSource* source) { clipSource_ = source; }
    PersonPose CurrentPose() const;

    void OnCreate() override;
    void Submit(DrawContext& context) override;

private:
    enPersonClip clip_ = enPersonClip::IDLE;
    double clipStart_ = 0;
    float phase_ = 0;  // per person, so a crowd does not move in lock step
    const PersonClipSource* clipSource_ = nullptr;
};

}  // namespace eng
