#include "engine/skeletal/Armature.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace eng {

namespace {

// Events a frame may report before the list has to grow; a steady armature never reaches it.
constexpr std::size_t EVENTS_RESERVED = 32;
constexpr std::size_t STATES_RESERVED = 8;

Affine2 LocalPlacement(const glm::vec2& position, float degrees, const glm::vec2& scale) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    return {glm::vec2(c, s) * scale.x, glm::vec2(-s, c) * scale.y, position};
}

// Which of a bone's three channels (rotation, translation, scale) an animation keys.
glm::vec3 Keyed(const BoneTimelines& t) {
    return {t.rotate.Empty() ? 0.0f : 1.0f, t.translate.Empty() ? 0.0f : 1.0f, t.scale.Empty() ? 0.0f : 1.0f};
}

}  // namespace

float AnimationState::PassTime() const {
    const float d = animation_->duration;
    if (complete_ || d <= 0) return complete_ ? d : 0.0f;
    return std::fmod(time_, d);
}

int AnimationState::CompletedPasses() const {
    const float d = animation_->duration;
    if (d <= 0) return complete_ ? playTimes_ : 0;
    return static_cast<int>(time_ / d);
}

float AnimationState::Weight() const {
    const float progress = fadeTime_ <= 0 ? 1.0f : std::min(1.0f, fadeElapsed_ / fadeTime_);
    return fadingOut_ ? fadeOutFrom_ * (1.0f - progress) : progress;
}

void ArmatureComponent::SetArmature(std::shared_ptr<const SkeletalData> data, const ArmatureData& armature,
                                    const SkinData* skin) {
    data_ = std::move(data);
    armature_ = &armature;
    states_.clear();
    states_.reserve(STATES_RESERVED);
    events_.reserve(EVENTS_RESERVED);
    reporting_.reserve(EVENTS_RESERVED);
    const std::size_t bones = armature.bones.size(), slots = armature.slots.size();
    rotation_.assign(bones, 0);
    leftover_.assign(bones, glm::vec3(1));
    layerWeight_.assign(bones, glm::vec3(0));
    translation_.assign(bones, glm::vec2(0));
    scaling_.assign(bones, glm::vec2(0));
    boneWorld_.assign(bones, Affine2{});
    slotArt_.assign(slots, nullptr);
    slotColour_.assign(slots, glm::vec4(1));
    slotShown_.assign(slots, 1);
    const SkinData* fallback = armature.skins.empty() ? nullptr : &armature.skins.front();
    for (std::size_t i = 0; i < slots; ++i) {
        const std::string& wanted = armature.slots[i].attachment;
        if (wanted.empty()) continue;
        for (const SkinData* from : {skin, fallback}) {
            if (!from || slotArt_[i]) continue;
            for (const AttachmentData& art : from->slots[i])
                if (art.name == wanted) slotArt_[i] = &art;
        }
    }
    Pose();
}

AnimationState* ArmatureComponent::Play(std::string_view name, float fadeInTime, int playTimes, int layer,
                                        std::string_view group) {
    assert(armature_);
    const int index = armature_->FindAnimation(name);
    if (index < 0) {
        Log::Warning("skeletal",
                     "armature \"" + armature_->name + "\" has no animation \"" + std::string(name) + "\" to play");
        return nullptr;
    }
    fadeInTime = std::max(0.0f, fadeInTime);
    // What plays on the same layer and group gives way: at once, or over the new one's fade-in.
    std::erase_if(states_, [&](const AnimationState& s) {
        return s.layer_ == layer && s.group_ == group && (fadeInTime <= 0 || s.Weight() <= 0);
    });
    for (AnimationState& s : states_) {
        if (s.layer_ != layer || s.group_ != group || s.fadingOut_) continue;
        s.fadeOutFrom_ = s.Weight();
        s.fadingOut_ = true;
        s.fadeTime_ = fadeInTime;
        s.fadeElapsed_ = 0;
    }
    AnimationState state;
    state.animation_ = &armature_->animations[static_cast<std::size_t>(index)];
    state.group_ = std::string(group);
    state.layer_ = layer;
    state.playTimes_ = playTimes < 0 ? state.animation_->playTimes : playTimes;
    state.fadeTime_ = fadeInTime;
    const auto after =
        std::find_if(states_.begin(), states_.end(), [&](const AnimationState& s) { return s.layer_ > layer; });
    return &*states_.insert(after, std::move(state));
}

void ArmatureComponent::Stop() {
    states_.clear();
}

const AnimationState* ArmatureComponent::Current(int layer, std::string_view group) const {
    for (auto it = states_.rbegin(); it != states_.rend(); ++it)
        if (it->layer_ == layer && it->group_ == group && !it->fadingOut_) return &*it;
    return nullptr;
}

void ArmatureComponent::OnFrame() {
    if (armature_) Advance(Time::DeltaTime() * timeScale);
}

void ArmatureComponent::Report(enArmatureEventType type, const AnimationData& animation, const EventData* data) {
    events_.push_back({type, &animation, data});
}

// Moves one animation on, reporting each event whose time it passes: an event at time t of pass k
// fires when k × duration + t lies in [from, to), and at the very end of the last pass also when
// it lies on `to`, so each event fires once in every pass.
void ArmatureComponent::Step(AnimationState& state, float seconds) {
    state.fadeElapsed_ += seconds;
    if (state.complete_) return;
    const AnimationData& anim = *state.animation_;
    const float d = anim.duration;
    const float from = state.time_;
    if (d <= 0) {  // a single pose: its events fire once, when it starts
        if (from == 0 && seconds > 0) {
            for (const EventData& e : anim.events) Report(enArmatureEventType::FRAME, anim, &e);
            state.time_ = seconds;
            if (state.playTimes_ > 0) {
                state.complete_ = true;
                Report(enArmatureEventType::COMPLETE, anim);
            }
        }
        return;
    }
    // All in the float the time is kept in, so that one step's end is exactly the next one's start.
    const float total = state.playTimes_ > 0 ? d * static_cast<float>(state.playTimes_) : INFINITY;
    float to = from + seconds;
    const bool completes = to >= total;
    if (completes) to = total;
    const int firstPass = static_cast<int>(from / d);
    const int lastPass = completes ? state.playTimes_ - 1 : static_cast<int>(to / d);
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        const float start = static_cast<float>(pass) * d;
        if (pass > firstPass) Report(enArmatureEventType::LOOP_COMPLETE, anim);
        for (const EventData& e : anim.events) {
            const float at = start + e.time;
            if ((at >= from && at < to) || (completes && pass == lastPass && at >= to))
                Report(enArmatureEventType::FRAME, anim, &e);
        }
    }
    state.time_ = to;
    if (completes) {
        state.complete_ = true;
        Report(enArmatureEventType::COMPLETE, anim);
    }
}

void ArmatureComponent::Advance(float seconds) {
    assert(armature_);
    for (AnimationState& state : states_) Step(state, seconds);
    std::erase_if(states_, [](const AnimationState& s) { return s.fadingOut_ && s.Weight() <= 0; });
    Pose();
    if (events_.empty()) return;
    // Listeners may play animations, which may report more events at the next step: hand them a
    // list of their own.
    std::swap(events_, reporting_);
    if (onEvent)
        for (const ArmatureEvent& e : reporting_) onEvent(e);
    reporting_.clear();
}

// The pose: each bone's rest transform plus the weighted offsets of the animations that key it.
// Layers are taken from the highest down; on each channel of each bone a layer gets what weight
// the layers above it left, shared out among its animations when they ask for more, and the rest
// stays at rest.
void ArmatureComponent::Pose() {
    const std::size_t bones = armature_->bones.size();
    std::fill(rotation_.begin(), rotation_.end(), 0.0f);
    std::fill(leftover_.begin(), leftover_.end(), glm::vec3(1));
    std::fill(translation_.begin(), translation_.end(), glm::vec2(0));
    std::fill(scaling_.begin(), scaling_.end(), glm::vec2(0));
    std::size_t end = states_.size();
    while (end > 0) {
        std::size_t begin = end - 1;
        while (begin > 0 && states_[begin - 1].layer_ == states_[end - 1].layer_) --begin;
        for (std::size_t i = begin; i < end; ++i)
            for (const BoneTimelines& t : states_[i].animation_->bones)
                layerWeight_[t.bone] += states_[i].Weight() * Keyed(t);
        for (std::size_t i = begin; i < end; ++i) {
            const AnimationState& s = states_[i];
            const float weight = s.Weight(), at = s.PassTime();
            for (const BoneTimelines& t : s.animation_->bones) {
                const std::size_t b = static_cast<std::size_t>(t.bone);
                const glm::vec3 asked = layerWeight_[b], left = leftover_[b];
                const glm::vec3 w = weight * glm::vec3(asked.x > left.x ? left.x / asked.x : 1.0f,
                                                       asked.y > left.y ? left.y / asked.y : 1.0f,
                                                       asked.z > left.z ? left.z / asked.z : 1.0f);
                if (!t.rotate.Empty()) rotation_[b] += w.x * t.rotate.Sample(at).x;
                if (!t.translate.Empty()) translation_[b] += w.y * glm::vec2(t.translate.Sample(at));
                if (!t.scale.Empty()) scaling_[b] += w.z * (glm::vec2(t.scale.Sample(at)) - glm::vec2(1));
            }
        }
        for (std::size_t i = begin; i < end; ++i)
            for (const BoneTimelines& t : states_[i].animation_->bones) {
                const std::size_t b = static_cast<std::size_t>(t.bone);
                leftover_[b] = glm::max(glm::vec3(0), leftover_[b] - layerWeight_[b]);
                layerWeight_[b] = glm::vec3(0);
            }
        end = begin;
    }
    for (std::size_t b = 0; b < bones; ++b) {
        const BoneData& bone = armature_->bones[b];
        const Affine2 local = LocalPlacement(bone.rest.position + translation_[b], bone.rest.rotation + rotation_[b],
                                             bone.rest.scale * (glm::vec2(1) + scaling_[b]));
        boneWorld_[b] = bone.parent < 0 ? local : boneWorld_[static_cast<std::size_t>(bone.parent)].Then(local);
    }
    // Slots: lower layers first, so the higher and newer animations have the last word.
    for (std::size_t i = 0; i < armature_->slots.size(); ++i) {
        slotColour_[i] = armature_->slots[i].colour;
        slotShown_[i] = 1;
    }
    for (const AnimationState& s : states_) {
        const float weight = s.Weight(), at = s.PassTime();
        for (const SlotTimelines& t : s.animation_->slots) {
            const std::size_t i = static_cast<std::size_t>(t.slot);
            if (!t.colour.Empty()) slotColour_[i] = glm::mix(slotColour_[i], t.colour.Sample(at), weight);
            if (!t.visible.Empty() && weight >= 0.5f) slotShown_[i] = t.visible.Sample(at).x > 0.5f ? 1 : 0;
        }
    }
}

}  // namespace eng
