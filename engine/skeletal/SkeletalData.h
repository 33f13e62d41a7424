#pragma once
// Skeletal animation data: armatures made of a bone tree, slots that hang pieces of art on bones in
// draw order, skins that say which art each slot shows, and animations that key the bones' rotation,
// translation and scale and the slots' colour and visibility over time. Read from our own JSON
// format (data/skeletal/*.json); a file is taken whole or refused with the field and the reason.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/platform/Result.h"

namespace eng {

// How a value moves from one keyframe to the next.
enum class enCurveType : uint8_t { LINEAR, STEP, BEZIER };

// The easing of one keyframe toward the next: a cubic from (0, 0) to (1, 1) through the control
// points (x1, y1) and (x2, y2), with x1 and x2 in 0..1 so the time always runs forward.
struct Curve {
    enCurveType type = enCurveType::LINEAR;
    float x1 = 0, y1 = 0, x2 = 1, y2 = 1;

    // The share of the way to the next value at PROGRESS (0..1) of the time between the keys.
    float Ease(float progress) const;
};

// A keyframe of one to four numbers: an angle (degrees), an offset or scale (x, y), or a colour.
struct TimelineKey {
    float time = 0;
    glm::vec4 value{0};
    Curve curve;
};

// Keyframes in order of time. Before the first key the first value holds, after the last the last.
struct Timeline {
    std::vector<TimelineKey> keys;

    bool Empty() const { return keys.empty(); }
    glm::vec4 Sample(float time) const;
};

// The rest transform of a bone relative to its parent: position, rotation in degrees (counter-
// clockwise, y up), and scale.
struct BoneTransform {
    glm::vec2 position{0};
    float rotation = 0;
    glm::vec2 scale{1};
};

struct BoneData {
    std::string name;
    int parent = -1;  // an earlier bone, or -1 for a root
    BoneTransform rest;
};

// A piece of art: triangles of one colour. A quad is four corners in the order bottom-left,
// bottom-right, top-right, top-left, in its bone's space.
struct AttachmentData {
    std::string name;
    std::vector<glm::vec2> vertices;
    std::vector<uint16_t> triangles;  // three vertex indices each
    glm::vec4 colour{1};
    bool quad = false;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown at rest; empty shows nothing
    glm::vec4 colour{1};
};

// For each slot, the pieces of art it may show under this skin.
struct SkinData {
    std::string name;
    std::vector<std::vector<AttachmentData>> slots;  // indexed like ArmatureData::slots
};

struct BoneTimelines {
    int bone = 0;
    Timeline rotate;     // degrees added to the rest rotation
    Timeline translate;  // added to the rest position
    Timeline scale;      // multiplies the rest scale
};

struct SlotTimelines {
    int slot = 0;
    Timeline colour;   // replaces the slot's colour
    Timeline visible;  // x: 1 shown, 0 hidden; never eased
};

struct EventData {
    float time = 0;
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct AnimationData {
    std::string name;
    float duration = 0;  // seconds of one pass
    int playTimes = 1;   // passes when played with its own count; 0 repeats for ever
    std::vector<BoneTimelines> bones;
    std::vector<SlotTimelines> slots;
    std::vector<EventData> events;  // in order of time
};

struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;  // parents before children
    std::vector<SlotData> slots;  // in draw order, back to front
    std::vector<SkinData> skins;  // the first is the default skin
    std::vector<AnimationData> animations;

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    int FindAnimation(std::string_view name) const;
    const SkinData* FindSkin(std::string_view name) const;
};

// What a skeletal file may hold at most: enough for any character, small enough that a bad file
// cannot make the loader take much time or memory.
struct SkeletalLimits {
    static constexpr std::size_t FILE_BYTES = 4u << 20;
    static constexpr int NESTING = 16;
    static constexpr std::size_t ARMATURES = 64;
    static constexpr std::size_t BONES = 256;
    static constexpr std::size_t SLOTS = 256;
    static constexpr std::size_t SKINS = 64;
    static constexpr std::size_t ANIMATIONS = 256;
    static constexpr std::size_t KEYS = 4096;      // per timeline
    static constexpr std::size_t VERTICES = 4096;  // per piece of art
    static constexpr std::size_t EVENTS = 1024;    // per animation
    static constexpr float COORDINATE = 1e6f;      // largest position, size or scale
    static constexpr float SHORTEST_PASS = 0.01f;  // seconds, for an animation that is not a single pose
};

// One skeletal file: a named set of armatures.
struct SkeletalData {
    std::string name;
    std::vector<ArmatureData> armatures;

    const ArmatureData* FindArmature(std::string_view name) const;
    // Positions and sizes multiplied: the bones' offsets by ARMATURESCALE, the art by ARMATURESCALE
    // × TEXTURESCALE (the art is drawn at TEXTURESCALE of the size it was authored at).
    void Scale(float armatureScale, float textureScale);
};

// Reads a skeletal file's text; FILE names it in messages ("data/skeletal/tutor.json: ...").
Result<SkeletalData> ParseSkeletalData(std::string_view text, std::string_view file);
// Reads a skeletal file of at most SkeletalLimits::FILE_BYTES.
Result<SkeletalData> LoadSkeletalData(const std::string& path);

}  // namespace eng
