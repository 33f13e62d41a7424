#pragma once
// The armature component: one built armature on its object. It plays animations by name, each on
// a layer and in a group: a new animation fades out whatever plays on its layer and group over its
// own fade-in time, higher layers are laid over lower ones, and the bones nobody animates keep
// their rest pose. Every frame it moves the animations on, poses the bones, and reports the events
// its animations pass. Drawing is left to ArmatureRenderer (in the world) and ArmatureGraphic (on a
// canvas), which read the pose.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/skeletal/SkeletalData.h"

namespace eng {

// A bone's place in the armature's space: where its x and y axes point (scaled) and its origin.
struct Affine2 {
    glm::vec2 xAxis{1, 0};
    glm::vec2 yAxis{0, 1};
    glm::vec2 origin{0};

    glm::vec2 Apply(const glm::vec2& p) const { return xAxis * p.x + yAxis * p.y + origin; }
    Affine2 Then(const Affine2& local) const {  // LOCAL placed inside this one
        return {xAxis * local.xAxis.x + yAxis * local.xAxis.y, xAxis * local.yAxis.x + yAxis * local.yAxis.y,
                Apply(local.origin)};
    }
};

// One animation being played.
class AnimationState {
public:
    const AnimationData& Animation() const { return *animation_; }
    const std::string& Name() const { return animation_->name; }
    int Layer() const { return layer_; }
    const std::string& Group() const { return group_; }
    int PlayTimes() const { return playTimes_; }  // 0: for ever
    // Seconds played since it started, all passes together.
    float TotalTime() const { return time_; }
    // Where in the current pass it is; the end of the last pass once complete.
    float PassTime() const;
    int CompletedPasses() const;
    bool Complete() const { return complete_; }
    bool FadingOut() const { return fadingOut_; }
    // How much of the pose it gives: rising to 1 over the fade-in, falling to 0 over a fade-out.
    float Weight() const;

private:
    friend class ArmatureComponent;

    const AnimationData* animation_ = nullptr;
    std::string group_;
    int layer_ = 0;
    int playTimes_ = 1;
    float time_ = 0;
    float fadeTime_ = 0;     // of the fade under way
    float fadeElapsed_ = 0;  // since that fade began
    float fadeOutFrom_ = 1;  // the weight when the fade-out began
    bool fadingOut_ = false;
    bool complete_ = false;
};

enum class enArmatureEventType : uint8_t {
    FRAME,          // an event of the animation's data, once each pass that passes its time
    LOOP_COMPLETE,  // a pass ended and another begins
    COMPLETE,       // the last pass ended; the animation holds its last pose
};

struct ArmatureEvent {
    enArmatureEventType type = enArmatureEventType::FRAME;
    const AnimationData* animation = nullptr;
    const EventData* data = nullptr;  // FRAME only
};

class ArmatureComponent : public Component {
public:
    // Seconds of animation per second of game time.
    float timeScale = 1.0f;
    // Told of every event in the order they happened, after the frame's pose is made. It may play
    // or stop animations; those take effect from the next pose.
    std::function<void(const ArmatureEvent&)> onEvent;

    // Shows ARMATURE (from DATA, which this component keeps alive) in SKIN at its rest pose. Art a
    // skin lacks comes from the default skin; a null SKIN is the default skin.
    void SetArmature(std::shared_ptr<const SkeletalData> data, const ArmatureData& armature,
                     const SkinData* skin = nullptr);
    bool HasArmature() const { return armature_ != nullptr; }
    const ArmatureData& Armature() const { return *armature_; }

    // Plays the animation NAME for PLAYTIMES passes (negative: its own count; 0: for ever), fading
    // it in over FADEINTIME seconds, and fades out over the same time what plays on LAYER in GROUP
    // (at once when FADEINTIME is 0). Null, with a warning in the log, for an unknown name. The
    // state returned is valid until the next Play or Stop.
    AnimationState* Play(std::string_view name, float fadeInTime = 0.0f, int playTimes = -1, int layer = 0,
                         std::string_view group = {});
    // Stops everything: the bones go back to rest at the next pose.
    void Stop();
    const std::vector<AnimationState>& States() const { return states_; }
    // The newest animation on LAYER in GROUP that is not fading out; null when none.
    const AnimationState* Current(int layer = 0, std::string_view group = {}) const;

    // Moves the animations on by SECONDS, poses the bones and reports the events. The frame hook
    // calls it with the frame's duration times timeScale.
    void Advance(float seconds);

    // The pose, in the armature's own space.
    const std::vector<Affine2>& BoneWorld() const { return boneWorld_; }
    // What each slot shows in this pose: its art (null for none), colour and whether it is shown.
    const AttachmentData* SlotArt(std::size_t slot) const { return slotArt_[slot]; }
    const glm::vec4& SlotColour(std::size_t slot) const { return slotColour_[slot]; }
    bool SlotShown(std::size_t slot) const { return slotShown_[slot] != 0 && slotArt_[slot] != nullptr; }

    void OnFrame() override;

private:
    void Step(AnimationState& state, float seconds);
    void Report(enArmatureEventType type, const AnimationData& animation, const EventData* data = nullptr);
    void Pose();

    std::shared_ptr<const SkeletalData> data_;
    const ArmatureData* armature_ = nullptr;
    std::vector<AnimationState> states_;  // by layer, lowest first; newer after older within a layer
    std::vector<ArmatureEvent> events_, reporting_;
    // Per bone: the offsets the animations add to the rest pose, and per channel (rotation,
    // translation, scale) the weight the layers above left and the weight this layer asks.
    std::vector<float> rotation_;
    std::vector<glm::vec3> leftover_, layerWeight_;
    std::vector<glm::vec2> translation_, scaling_;
    std::vector<Affine2> boneWorld_;
    std::vector<const AttachmentData*> slotArt_;
    std::vector<glm::vec4> slotColour_;
    std::vector<uint8_t> slotShown_;
};

}  // namespace eng
