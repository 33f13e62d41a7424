/*
 * Reads skeletal JSON into plain data, and samples the keyed values in it. Text passes a size
 * check and the JSON parser, then nested readers turn each object into its struct, replacing bone
 * and slot names by indices. The order matters: bones come first, then slots, skins and
 * animations, because each stage looks names up in the lists already filled. A fault in a field
 * ends the whole read and comes back as one message with its path. At run time Timeline::Sample
 * picks the two keys around a time and Curve::Ease shapes the blend between them.
 */
#include "engine/skeletal/SkeletalData.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <sstream>
#include <unordered_set>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/platform/JsonReader.h"

namespace eng {

namespace {

// This format's own words for the faults where they differ from the reader's plain ones.
constexpr JsonWording SKELETAL_WORDING{
    .outside = " is outside ",
    .countTooMany = false,
    .emptyString = "empty; a name is needed",
    .colour = "four numbers (red, green, blue, alpha)",
};

// Used as a bound in both directions, and for rotations, curve heights and event floats as well as
// positions.
constexpr float C = SkeletalLimits::COORDINATE;

// The cubic's coordinate at parameter S with inner control values P1 and P2 (ends at 0 and 1).
float Bezier(float s, float p1, float p2) {
    const float r = 1.0f - s;
    return 3.0f * r * r * s * p1 + 3.0f * r * s * s * p2 + s * s * s;
}

// The derivative of Bezier with respect to s. It is 3 * p1 at s = 0 and 3 * (1 - p2) at s = 1, so
// a curve with x1 = 0 or x2 = 1 is flat at that end, which Ease has to handle.
float BezierSlope(float s, float p1, float p2) {
    const float r = 1.0f - s;
    return 3.0f * r * r * p1 + 6.0f * r * s * (p2 - p1) + 3.0f * s * s * (1.0f - p2);
}

// Gives the index of the first match, or -1. Callers must test for -1 before they use it as an
// index.
template <class T>
int FindByName(const std::vector<T>& list, std::string_view name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

// Names in one list must differ: a second "arm" could never be found.
class UniqueNames {
public:
    // Keeps the pointer and not a copy, so WHAT must outlive this object; the callers pass string
    // literals. One instance serves one list, which is why two bones cannot share a name but a
    // bone and a slot can.
    explicit UniqueNames(const char* what) : what_(what) {}
    std::string Take(const JsonNode& field) {
        std::string name = field.String();
        if (!seen_.insert(name).second) field.Fail("a second " + std::string(what_) + " named \"" + name + "\"");
        return name;
    }

private:
    const char* what_;
    std::unordered_set<std::string> seen_;
};

// An absent field means linear. The x values are held to 0..1 so that x never runs backwards along
// the curve, which the search in Ease depends on; the y values may leave 0..1 to overshoot a key's
// value.
Curve ReadCurve(const std::optional<JsonNode>& field) {
    Curve curve;
    if (!field) return curve;
    if (field->IsString()) {
        const std::string name = field->AnyString();
        if (name == "linear") return curve;
        if (name == "step") {
            curve.type = enCurveType::STEP;
            return curve;
        }
        field->Fail("\"" + name + "\" is not a curve: \"linear\", \"step\" or [x1, y1, x2, y2]");
    }
    if (!field->IsArray() || field->Count(0, 4) != 4) field->Fail("expected \"linear\", \"step\" or [x1, y1, x2, y2]");
    curve.type = enCurveType::BEZIER;
    curve.x1 = field->At(0).Number(0, 1);
    curve.y1 = field->At(1).Number(-C, C);
    curve.x2 = field->At(2).Number(0, 1);
    curve.y2 = field->At(3).Number(-C, C);
    return curve;
}

// Reads a list of keys whose own values READVALUE takes; times ascend within 0..DURATION.
template <class ReadValue>
Timeline ReadTimeline(const std::optional<JsonNode>& field, float duration,
                      std::initializer_list<std::string_view> keys, ReadValue readValue) {
    // An absent field gives an empty timeline, which must not be sampled. With a DURATION of 0 the
    // only time allowed is 0, so such a timeline holds at most one key.
    Timeline timeline;
    if (!field) return timeline;
    const std::size_t count = field->Count(0, SkeletalLimits::KEYS);
    timeline.keys.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const JsonNode k = field->At(i);
        k.AllowOnly(keys);
        TimelineKey key;
        key.time = k.Field("time").Number(0, duration);
        // Equal times are refused too: Sample divides by the gap between two neighbouring keys,
        // and a gap of 0 would break it.
        if (!timeline.keys.empty() && key.time <= timeline.keys.back().time)
            k.Field("time").Fail("keys must be in order of time, each later than the one before");
        key.value = readValue(k);
        // KEYS decides whether this kind of timeline can be eased. Where it does not list "curve",
        // AllowOnly has the field refused and the key keeps the default curve.
        if (std::find(keys.begin(), keys.end(), "curve") != keys.end()) key.curve = ReadCurve(k.OptionalField("curve"));
        timeline.keys.push_back(key);
    }
    return timeline;
}

// FALLBACK is the value that changes nothing: 0 for an offset that is added, 1 for a scale that
// multiplies. A scale key with only x = 2 therefore becomes (2, 1).
glm::vec2 ReadPair(const JsonNode& k, float fallback) {
    return {k.Number("x", -C, C, fallback), k.Number("y", -C, C, fallback)};
}

// ARMATURE holds only the bones read before this one, since the caller appends each bone after
// reading it. A parent's index is therefore always lower than its child's, which rules out cycles
// and a bone that is its own parent, and lets one forward pass place parents first.
BoneData ReadBone(const JsonNode& b, const ArmatureData& armature, UniqueNames& names) {
    b.AllowOnly({"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"});
    BoneData bone;
    bone.name = names.Take(b.Field("name"));
    if (std::optional<JsonNode> parent = b.OptionalField("parent")) {
        const std::string name = parent->String();
        bone.parent = armature.FindBone(name);
        if (bone.parent < 0)
            parent->Fail("no earlier bone named \"" + name + "\" (a parent comes before its children)");
    }
    bone.rest.position = {b.Number("x", -C, C, 0), b.Number("y", -C, C, 0)};
    bone.rest.rotation = b.Number("rotation", -C, C, 0);
    bone.rest.scale = {b.Number("scaleX", -C, C, 1), b.Number("scaleY", -C, C, 1)};
    return bone;
}

SlotData ReadSlot(const JsonNode& s, const ArmatureData& armature, UniqueNames& names) {
    s.AllowOnly({"name", "bone", "attachment", "colour"});
    SlotData slot;
    slot.name = names.Take(s.Field("name"));
    const JsonNode bone = s.Field("bone");
    slot.bone = armature.FindBone(bone.String());
    if (slot.bone < 0) bone.Fail("no bone named \"" + bone.AnyString() + "\"");
    // The name is not checked here, because the skins have not been read yet; ReadArmature does
    // that once they are.
    if (std::optional<JsonNode> a = s.OptionalField("attachment")) slot.attachment = a->AnyString();
    if (std::optional<JsonNode> c = s.OptionalField("colour")) slot.colour = c->Color();
    return slot;
}

// Both forms end as vertices plus triangle indices, so code that only wants triangles can treat a
// quad like other art. The quad flag marks the vertices as four corners in a fixed order.
AttachmentData ReadAttachment(const JsonNode& a, UniqueNames& names) {
    a.AllowOnly({"name", "colour", "quad", "vertices", "triangles"});
    AttachmentData art;
    art.name = names.Take(a.Field("name"));
    if (std::optional<JsonNode> c = a.OptionalField("colour")) art.colour = c->Color();
    if (std::optional<JsonNode> q = a.OptionalField("quad")) {
        if (a.OptionalField("vertices") || a.OptionalField("triangles"))
            a.Fail("a piece of art is either a quad or vertices with triangles, not both");
        q->AllowOnly({"x", "y", "width", "height", "rotation"});
        const glm::vec2 centre{q->Number("x", -C, C, 0), q->Number("y", -C, C, 0)};
        const glm::vec2 half = 0.5f * glm::vec2(q->Field("width").Number(0, C), q->Field("height").Number(0, C));
        const float turn = glm::radians(q->Number("rotation", -C, C, 0));
        // The rotated x and y axes of the quad. A quad 4 wide and 2 high at the origin, turned by
        // 90 degrees, has half = (2, 1), along = (0, 1) and up = (-1, 0), so its bottom-left
        // corner goes from (-2, -1) to (1, -2), give or take rounding.
        const glm::vec2 along{std::cos(turn), std::sin(turn)}, up{-along.y, along.x};
        for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
            art.vertices.push_back(centre + along * (corner.x * half.x) + up * (corner.y * half.y));
        // Two triangles that share the diagonal from corner 0 to corner 2. Both run
        // counter-clockwise, like the corners.
        art.triangles = {0, 1, 2, 0, 2, 3};
        art.quad = true;
        return art;
    }
    const JsonNode vertices = a.Field("vertices");
    const std::size_t numbers = vertices.Count(0, 2 * SkeletalLimits::VERTICES);
    // Three points take six numbers, and an odd count would leave the last x without its y.
    if (numbers < 6 || numbers % 2 != 0) vertices.Fail("expected x, y pairs of at least three points");
    for (std::size_t i = 0; i < numbers; i += 2)
        art.vertices.push_back({vertices.At(i).Number(-C, C), vertices.At(i + 1).Number(-C, C)});
    const JsonNode triangles = a.Field("triangles");
    // Allows two triangles for each vertex at the limit: 6 * 4096 corners make 8192 triangles.
    const std::size_t corners = triangles.Count(0, 6 * SkeletalLimits::VERTICES);
    if (corners == 0 || corners % 3 != 0) triangles.Fail("expected three vertex numbers for each triangle");
    // The highest valid index. With at most 4096 vertices it is at most 4095, so the cast to
    // uint16_t below loses nothing.
    const int last = static_cast<int>(art.vertices.size()) - 1;
    for (std::size_t i = 0; i < corners; ++i)
        art.triangles.push_back(static_cast<uint16_t>(triangles.At(i).Integer(0, last)));
    return art;
}

SkinData ReadSkin(const JsonNode& s, const ArmatureData& armature, UniqueNames& names) {
    s.AllowOnly({"name", "slots"});
    SkinData skin;
    skin.name = names.Take(s.Field("name"));
    // One list for each of the armature's slots, so an index from FindSlot fits here too. The
    // slots must be complete by now. A slot that the skin does not mention keeps an empty list.
    skin.slots.resize(armature.slots.size());
    const JsonNode slots = s.Field("slots");
    UniqueNames slotNames("entry for the slot");
    for (std::size_t i = 0, n = slots.Count(0, SkeletalLimits::SLOTS); i < n; ++i) {
        const JsonNode entry = slots.At(i);
        entry.AllowOnly({"slot", "attachments"});
        const JsonNode slotField = entry.Field("slot");
        const int slot = armature.FindSlot(slotNames.Take(slotField));
        if (slot < 0) slotField.Fail("no slot named \"" + slotField.AnyString() + "\"");
        const JsonNode list = entry.Field("attachments");
        // Made afresh for each slot entry: art names must differ within a slot, but two slots may
        // use the same name.
        UniqueNames artNames("piece of art");
        // The slot limit also caps how many pieces of art one slot may have.
        for (std::size_t j = 0, m = list.Count(0, SkeletalLimits::SLOTS); j < m; ++j)
            skin.slots[static_cast<std::size_t>(slot)].push_back(ReadAttachment(list.At(j), artNames));
    }
    return skin;
}

// Runs after the bones and slots are read, so the timelines can store indices in place of names.
AnimationData ReadAnimation(const JsonNode& a, const ArmatureData& armature, UniqueNames& names) {
    a.AllowOnly({"name", "duration", "playTimes", "bones", "slots", "events"});
    AnimationData anim;
    anim.name = names.Take(a.Field("name"));
    const JsonNode duration = a.Field("duration");
    anim.duration = duration.Number(0, 3600);
    // A pass shorter than this would pass many times in one frame, each with its events.
    if (anim.duration > 0 && anim.duration < SkeletalLimits::SHORTEST_PASS)
        duration.Fail("a pass lasts 0 (a single pose) or at least " + NumberText(SkeletalLimits::SHORTEST_PASS) + " s");
    if (std::optional<JsonNode> times = a.OptionalField("playTimes")) anim.playTimes = times->Integer(0, 1000000);
    // The upper bound for the times of keys and events, which is why the duration has to be read
    // before them.
    const float d = anim.duration;
    if (std::optional<JsonNode> bones = a.OptionalField("bones")) {
        // Refuses a second entry for a bone, so one animation never has two sets of timelines for
        // the same bone.
        UniqueNames boneNames("timeline for the bone");
        for (std::size_t i = 0, n = bones->Count(0, SkeletalLimits::BONES); i < n; ++i) {
            const JsonNode b = bones->At(i);
            b.AllowOnly({"bone", "rotate", "translate", "scale"});
            BoneTimelines t;
            const JsonNode bone = b.Field("bone");
            t.bone = armature.FindBone(boneNames.Take(bone));
            if (t.bone < 0) bone.Fail("no bone named \"" + bone.AnyString() + "\"");
            t.rotate = ReadTimeline(b.OptionalField("rotate"), d, {"time", "angle", "curve"}, [](const JsonNode& k) {
                return glm::vec4(k.Field("angle").Number(-C, C), 0, 0, 0);
            });
            t.translate = ReadTimeline(b.OptionalField("translate"), d, {"time", "x", "y", "curve"},
                                       [](const JsonNode& k) { return glm::vec4(ReadPair(k, 0), 0, 0); });
            t.scale = ReadTimeline(b.OptionalField("scale"), d, {"time", "x", "y", "curve"},
                                   [](const JsonNode& k) { return glm::vec4(ReadPair(k, 1), 0, 0); });
            anim.bones.push_back(std::move(t));
        }
    }
    if (std::optional<JsonNode> slots = a.OptionalField("slots")) {
        UniqueNames slotNames("timeline for the slot");
        for (std::size_t i = 0, n = slots->Count(0, SkeletalLimits::SLOTS); i < n; ++i) {
            const JsonNode s = slots->At(i);
            s.AllowOnly({"slot", "colour", "visible"});
            SlotTimelines t;
            const JsonNode slot = s.Field("slot");
            t.slot = armature.FindSlot(slotNames.Take(slot));
            if (t.slot < 0) slot.Fail("no slot named \"" + slot.AnyString() + "\"");
            t.colour = ReadTimeline(s.OptionalField("colour"), d, {"time", "colour", "curve"},
                                    [](const JsonNode& k) { return k.Field("colour").Color(); });
            t.visible = ReadTimeline(s.OptionalField("visible"), d, {"time", "shown"}, [](const JsonNode& k) {
                return glm::vec4(k.Field("shown").Bool() ? 1.0f : 0.0f, 0, 0, 0);
            });
            // ReadTimeline left these keys linear. Without this, a slot going from 1 to 0 would
            // sample as 0.5 halfway, which is neither shown nor hidden.
            for (TimelineKey& key : t.visible.keys) key.curve.type = enCurveType::STEP;
            anim.slots.push_back(std::move(t));
        }
    }
    if (std::optional<JsonNode> events = a.OptionalField("events")) {
        for (std::size_t i = 0, n = events->Count(0, SkeletalLimits::EVENTS); i < n; ++i) {
            const JsonNode e = events->At(i);
            e.AllowOnly({"time", "name", "int", "float", "string"});
            EventData event;
            event.time = e.Field("time").Number(0, d);
            // Unlike keys, events may share a time, because nothing divides by the gap between
            // them; they stay in file order.
            if (!anim.events.empty() && event.time < anim.events.back().time)
                e.Field("time").Fail("events must be in order of time");
            event.name = e.Field("name").String();
            if (std::optional<JsonNode> v = e.OptionalField("int")) event.intValue = v->Integer(INT32_MIN, INT32_MAX);
            event.floatValue = e.Number("float", -C, C, 0);
            if (std::optional<JsonNode> v = e.OptionalField("string")) event.stringValue = v->AnyString();
            anim.events.push_back(std::move(event));
        }
    }
    return anim;
}

// Each stage hands the partly filled armature to the next reader, so moving a stage up would make
// its name lookups fail or size a skin's slot list wrongly.
ArmatureData ReadArmature(const JsonNode& a, UniqueNames& names) {
    a.AllowOnly({"name", "bones", "slots", "skins", "animations"});
    ArmatureData armature;
    armature.name = names.Take(a.Field("name"));
    const JsonNode bones = a.Field("bones");
    const std::size_t boneCount = bones.Count(0, SkeletalLimits::BONES);
    if (boneCount == 0) bones.Fail("an armature needs at least one bone");
    UniqueNames boneNames("bone");
    for (std::size_t i = 0; i < boneCount; ++i) armature.bones.push_back(ReadBone(bones.At(i), armature, boneNames));
    if (std::optional<JsonNode> slots = a.OptionalField("slots")) {
        UniqueNames slotNames("slot");
        for (std::size_t i = 0, n = slots->Count(0, SkeletalLimits::SLOTS); i < n; ++i)
            armature.slots.push_back(ReadSlot(slots->At(i), armature, slotNames));
    }
    if (std::optional<JsonNode> skins = a.OptionalField("skins")) {
        UniqueNames skinNames("skin");
        for (std::size_t i = 0, n = skins->Count(0, SkeletalLimits::SKINS); i < n; ++i)
            armature.skins.push_back(ReadSkin(skins->At(i), armature, skinNames));
    }
    // What a slot shows at rest must be in the default skin: other skins fall back to it.
    for (std::size_t i = 0; i < armature.slots.size(); ++i) {
        const SlotData& slot = armature.slots[i];
        if (slot.attachment.empty()) continue;
        // ReadSkin gave every skin one list per slot, so index i is valid here. With no skins at
        // all, a slot that names art is refused.
        const bool found = !armature.skins.empty() && FindByName(armature.skins[0].slots[i], slot.attachment) >= 0;
        if (!found)
            a.Field("slots")
                .At(i)
                .Field("attachment")
                .Fail("the default skin has no art named \"" + slot.attachment + "\" for this slot");
    }
    if (std::optional<JsonNode> animations = a.OptionalField("animations")) {
        UniqueNames animationNames("animation");
        for (std::size_t i = 0, n = animations->Count(0, SkeletalLimits::ANIMATIONS); i < n; ++i)
            armature.animations.push_back(ReadAnimation(animations->At(i), armature, animationNames));
    }
    return armature;
}

SkeletalData ReadFile(const JsonNode& root) {
    root.AllowOnly({"name", "armatures"});
    SkeletalData data;
    data.name = root.Field("name").String();
    const JsonNode armatures = root.Field("armatures");
    const std::size_t count = armatures.Count(0, SkeletalLimits::ARMATURES);
    if (count == 0) armatures.Fail("a skeletal file needs at least one armature");
    UniqueNames names("armature");
    for (std::size_t i = 0; i < count; ++i) data.armatures.push_back(ReadArmature(armatures.At(i), names));
    return data;
}

// FILE_BYTES is 4 << 20, so shifting back by 20 gives the "4" in the message.
std::string TooLarge() {
    return "larger than the " + std::to_string(SkeletalLimits::FILE_BYTES >> 20) + " MB a skeletal file may have";
}

}  // namespace

// Expects PROGRESS in 0..1. The result may fall outside that range when y1 or y2 does, and Sample
// then goes past the key's value.
float Curve::Ease(float progress) const {
    // The old value holds for the whole gap; the new one starts when Sample moves on to the next
    // key.
    if (type == enCurveType::STEP) return 0.0f;
    if (type == enCurveType::LINEAR) return progress;
    // The parameter whose x is PROGRESS: a few Newton steps find it on any ordinary curve; where
    // the slope flattens (x1 or x2 at an end) halving the range, as x rises with the parameter.
    float s = progress;
    // Each step moves s by the error over the slope. For x1 = 0.42, x2 = 1 and progress 0.5, the
    // first s of 0.5 gives x = 0.6575 and slope 1.185, so the next s is 0.5 - 0.1575 / 1.185,
    // about 0.367.
    for (int i = 0; i < 6; ++i) {
        const float error = Bezier(s, x1, x2) - progress;
        if (std::abs(error) < 1e-6f) return Bezier(s, y1, y2);
        const float slope = BezierSlope(s, x1, x2);
        // Dividing by a slope near 0 would throw s far off, so the halving below takes over.
        if (slope < 1e-3f) break;
        // The curve is only used for s in 0..1, and a step from a shallow part could leave that
        // range.
        s = std::clamp(s - error / slope, 0.0f, 1.0f);
    }
    // Reached on a flat slope or when six steps were not enough. The answer stays between lo and
    // hi, and 24 halvings narrow the range to about 0.00000006.
    float lo = 0.0f, hi = 1.0f;
    for (int i = 0; i < 24; ++i) {
        const float mid = 0.5f * (lo + hi);
        (Bezier(mid, x1, x2) < progress ? lo : hi) = mid;
    }
    return Bezier(0.5f * (lo + hi), y1, y2);
}

// The timeline must have a key, so callers check Empty() first. The search finds the first key
// later than TIME: with keys at 0, 1 and 2 and a time of 1, that is the key at 2, and the blend
// starts from the key at 1 with progress 0.
glm::vec4 Timeline::Sample(float time) const {
    assert(!keys.empty());
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const TimelineKey& key) { return t < key.time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    // A key exists on both sides here, as the two returns above took the times before the first
    // key and from the last key on.
    const TimelineKey& from = *std::prev(next);
    const float progress = (time - from.time) / (next->time - from.time);
    // The curve belongs to the earlier key, so the curve of the last key is never used.
    return glm::mix(from.value, next->value, from.curve.Ease(progress));
}

int ArmatureData::FindBone(std::string_view name) const {
    return FindByName(bones, name);
}
int ArmatureData::FindSlot(std::string_view name) const {
    return FindByName(slots, name);
}
int ArmatureData::FindAnimation(std::string_view name) const {
    return FindByName(animations, name);
}
// The pointer refers into the skins vector and is valid only while that vector is neither changed
// nor destroyed.
const SkinData* ArmatureData::FindSkin(std::string_view name) const {
    const int i = FindByName(skins, name);
    return i < 0 ? nullptr : &skins[static_cast<std::size_t>(i)];
}

const ArmatureData* SkeletalData::FindArmature(std::string_view armatureName) const {
    const int i = FindByName(armatures, armatureName);
    return i < 0 ? nullptr : &armatures[static_cast<std::size_t>(i)];
}

// Works in place, so a second call multiplies on top of the first. With an armature scale of 2 and
// a texture scale of 0.5, bone offsets double while the art keeps its size. Rotations and bone
// scales have no length in them and stay as they are.
void SkeletalData::Scale(float armatureScale, float textureScale) {
    const float art = armatureScale * textureScale;
    for (ArmatureData& armature : armatures) {
        for (BoneData& bone : armature.bones) bone.rest.position *= armatureScale;
        for (SkinData& skin : armature.skins)
            for (std::vector<AttachmentData>& slot : skin.slots)
                for (AttachmentData& piece : slot)
                    for (glm::vec2& v : piece.vertices) v *= art;
        // Offsets keyed over time are added to the rest position, so they must grow by the same
        // factor or the motion would no longer fit the bones.
        for (AnimationData& anim : armature.animations)
            for (BoneTimelines& t : anim.bones)
                for (TimelineKey& key : t.translate.keys) key.value *= armatureScale;
    }
}

// The size is checked before parsing, so an oversized text costs no parsing work. Every failure
// begins with FILE, followed by the path of the field where there is one.
Result<SkeletalData> ParseSkeletalData(std::string_view text, std::string_view file) {
    const std::string prefix = std::string(file) + ": ";
    if (text.size() > SkeletalLimits::FILE_BYTES) return Fail(prefix + TooLarge());
    Result<nlohmann::json> parsed = ParseJsonDocument(text, SkeletalLimits::NESTING);
    if (!parsed) return Fail(prefix + parsed.ErrorMessage());
    const nlohmann::json& doc = *parsed;
    // The readers report faults by throwing; here they become a failed Result, so half-read data
    // never reaches the caller.
    try {
        return ReadFile(JsonNode(doc, "", SKELETAL_WORDING));
    } catch (const FieldError& e) {
        return Fail(prefix + (e.path.empty() ? "" : e.path + ": ") + e.reason);
    } catch (const std::exception& e) {
        return Fail(prefix + "cannot be loaded: " + e.what());
    }
}

// The size limit is applied while reading the file, and ParseSkeletalData tests it again for
// callers that bring their own text.
Result<SkeletalData> LoadSkeletalData(const std::string& path) {
    Result<std::string> text =
        ReadBoundedFile(path, SkeletalLimits::FILE_BYTES,
                        {.folder = "not a regular file", .notRegular = "not a regular file", .tooLarge = TooLarge()});
    if (!text) return Fail(text.ErrorMessage());
    return ParseSkeletalData(*text, path);
}

}  // namespace eng
