/*
 * Turns a tutorial's JSON text into an animation controller and the file names that go with it.
 * LoadTutorialData reads the file and hands its text to ParseTutorialData, which checks the
 * nesting, parses, and lets ReadTutorial build the data step by step. Faults found while reading
 * the fields travel as FieldError exceptions and become a failed result in ParseTutorialData. Only
 * then does LoadTutorialData resolve the two skeletal paths and open those files to check their
 * contents.
 */
#include "game/scene/TutorialData.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/platform/JsonReader.h"
#include "engine/skeletal/SkeletalData.h"
#include "game/scene/SceneData.h"
#include "game/scene/ScreenData.h"

namespace game {

using eng::FieldError;
using eng::JsonNode;

namespace {

constexpr float MAX_STEP_SECONDS = 60.0f;

// The tutorial's step callbacks and the hand's, and what their integer argument means.
enum class enArgument : uint8_t { NONE, TEXT, HAND };
struct StepCall {
    std::string_view method;
    enArgument argument;
};
// ReadStep accepts only the methods listed here and passes the name on unchanged as the event's
// callback. A new callback needs a row here with the right kind of argument, or files that use it
// are refused.
constexpr StepCall STEP_CALLS[] = {
    {"ApplyClick", enArgument::NONE},
    {"SetStrtAnim", enArgument::NONE},
    {"SetDialogueText", enArgument::TEXT},
    {"PastClick", enArgument::NONE},
    {"ChangeInputFieldAccess", enArgument::NONE},
    {"UnAnableHand", enArgument::NONE},
    {"EndTutor", enArgument::NONE},
    {"PointHand", enArgument::HAND},
};

// The result points into the constant table, so it stays valid; null means the name is unknown.
const StepCall* FindCall(const std::string& method) {
    for (const StepCall& c : STEP_CALLS)
        if (c.method == method) return &c;
    return nullptr;
}

std::string CallNames() {
    std::string names;
    for (const StepCall& c : STEP_CALLS) names += (names.empty() ? "" : ", ") + std::string(c.method);
    return names;
}

// The order of the list is kept because a "PointHand" argument is an index into it: with three
// roles, argument 2 points at the third.
std::vector<std::string> ReadTargets(const JsonNode& list) {
    std::vector<std::string> targets;
    for (std::size_t i = 0, n = list.Count(0, 16); i < n; ++i) {
        const JsonNode t = list.At(i);
        std::string role = t.String();
        bool known = false;
        for (std::string_view r : ScreenRoles()) known = known || r == role;
        if (!known) t.Fail("\"" + role + "\" is not a role the screens use");
        // The role is moved only here, after the failure message above has had its chance to use
        // it.
        targets.push_back(std::move(role));
    }
    return targets;
}

// One step: its state, its clip's length and the callbacks its events make; the last step must
// end the tutorial, and no other may.
void ReadStep(const JsonNode& s, bool last, int targets, std::vector<std::string>& names,
              eng::AnimatorControllerBuilder& b) {
    // Besides filling the builder, the step leaves its name in the shared list, which serves both
    // the duplicate check and the transitions made later.
    s.AllowOnly({"name", "seconds", "events"});
    const JsonNode nameNode = s.Field("name");
    const std::string name = nameNode.String();
    // The search runs before the name is added, so a step is compared only with earlier ones: a
    // third step named like the first is reported as "also steps[0]".
    if (auto same = std::find(names.begin(), names.end(), name); same != names.end())
        nameNode.Fail("\"" + name + "\" is also steps[" + std::to_string(same - names.begin()) + "]");
    names.push_back(name);
    const float seconds = s.Number("seconds", 0.01f, MAX_STEP_SECONDS, 1.0f);
    b.State(name, eng::AnimationClip::Once(name, seconds));
    bool ends = false;
    if (auto events = s.OptionalField("events")) {
        for (std::size_t i = 0, n = events->Count(0, TutorialData::MAX_EVENTS); i < n; ++i) {
            const JsonNode e = events->At(i);
            e.AllowOnly({"time", "call", "argument"});
            const float time = e.Number("time", 0.0f, 1.0f, 0.0f);
            const JsonNode callNode = e.Field("call");
            const std::string method = callNode.String();
            const StepCall* call = FindCall(method);
            // Fail must leave by throwing, since the pointer is used right after it.
            if (!call) callNode.Fail("\"" + method + "\" is not one of " + CallNames());
            int argument = 0;
            if (call->argument == enArgument::NONE) {
                if (e.OptionalField("argument")) e.Field("argument").Fail(method + " takes no argument");
            } else if (call->argument == enArgument::TEXT) {
                argument = e.Field("argument").Integer(1, TutorialData::MAX_TEXT);
            } else {
                // Tested first because an empty list would make the allowed range 0..-1, and the
                // message would then blame the number and not the missing targets.
                if (targets == 0) callNode.Fail("the hand has no targets to point at");
                argument = e.Field("argument").Integer(0, targets - 1);
            }
            if (method == "EndTutor") {
                if (!last) callNode.Fail("only the last step may end the tutorial");
                ends = true;
            }
            // Event takes no state name, so it has to follow this step's State call and come
            // before the next step's.
            b.Event(time, method, argument);
        }
    }
    // Checked after the loop, so a last step with no events at all is refused as well.
    if (last && !ends) s.Fail("the last step must call EndTutor");
}

TutorialData ReadTutorial(const JsonNode& root) {
    root.AllowOnly({"tutor", "hand", "handTargets", "steps"});
    TutorialData data;
    data.tutorFile = root.Field("tutor").String();
    data.handFile = root.Field("hand").String();
    // The targets are read before the steps because their number bounds the "PointHand" arguments.
    // Without the field the list stays empty and a step that calls "PointHand" is refused.
    if (auto targets = root.OptionalField("handTargets")) data.handTargets = ReadTargets(*targets);
    const JsonNode steps = root.Field("steps");
    const std::size_t count = steps.Count(2, TutorialData::MAX_STEPS);
    eng::AnimatorControllerBuilder b("tutorial");
    b.Trigger("Next");
    std::vector<std::string> names;
    // All states are added before any transition names them. With three steps, only index 2 is
    // read as the last, and the transitions made afterwards are 0 to 1 and 1 to 2.
    for (std::size_t i = 0; i < count; ++i)
        ReadStep(steps.At(i), i + 1 == count, static_cast<int>(data.handTargets.size()), names, b);
    // The steps follow each other in the file's order; the first waits for the tutorial's start.
    for (std::size_t i = 0; i + 1 < count; ++i) b.Transition(names[i], names[i + 1]).WhenTrigger("Next");
    eng::AnimatorControllerBuildResult built = b.Build();
    // A fault the builder finds is reported against the "steps" field as a whole.
    if (!built) root.Field("steps").Fail(built.ErrorMessage());
    data.steps = std::move(built).Value();
    return data;
}

// Loads the skeletal file only to look inside it; the loaded data is dropped on return. The first
// missing animation ends the check, and a negative index from FindAnimation means not found.
eng::Status CheckArmature(const std::string& path, std::string_view armature,
                          std::initializer_list<std::string_view> animations) {
    eng::Result<eng::SkeletalData> data = eng::LoadSkeletalData(path);
    if (!data) return eng::Fail(data.ErrorMessage());
    const eng::ArmatureData* found = data->FindArmature(armature);
    if (!found)
        return eng::Fail(path + ": has no armature \"" + std::string(armature) + "\", which the tutorial shows");
    for (std::string_view animation : animations)
        if (found->FindAnimation(animation) < 0)
            return eng::Fail(path + ": armature \"" + std::string(armature) + "\" has no animation \"" +
                             std::string(animation) + "\", which the tutorial plays");
    return {};
}

}  // namespace

eng::Result<TutorialData> ParseTutorialData(std::string_view text, std::string_view file) {
    const std::string prefix = std::string(file) + ": ";
    // The depth is limited before parsing, so text nested too deeply is turned away before a
    // document is built from it.
    if (eng::Status nesting = eng::CheckNesting(text, SceneLimits::NESTING); !nesting)
        return eng::Fail(prefix + nesting.ErrorMessage());
    try {
        const nlohmann::json doc = nlohmann::json::parse(text);
        return ReadTutorial(JsonNode(doc, ""));
    } catch (const nlohmann::json::parse_error& e) {
        return eng::Fail(prefix + "JSON syntax error: " + e.what());
    } catch (const FieldError& e) {
        // A fault at the root has an empty path, and then the path and its colon are left out.
        // With the file "t.json" and the path "steps[1].name" the message starts "t.json:
        // steps[1].name: ".
        return eng::Fail(prefix + (e.path.empty() ? "" : e.path + ": ") + e.reason);
    }
}

eng::Result<TutorialData> LoadTutorialData(const std::string& path) {
    eng::Result<std::string> text = eng::ReadBoundedFile(
        path, SceneLimits::FILE_BYTES,
        {.folder = "a folder, not a tutorial file",
         .notRegular = "not a regular file (a device, pipe or socket); "
                       "the tutorial is read from a file",
         .tooLarge = "larger than the " + std::to_string(SceneLimits::FILE_BYTES) + " bytes a tutorial file may have"});
    if (!text) return eng::Fail(text.ErrorMessage());
    eng::Result<TutorialData> data = ParseTutorialData(*text, path);
    if (!data) return data;
    const std::filesystem::path dir = std::filesystem::path(path).parent_path();
    // A relative name is taken from the tutorial's own folder: "data/tutorial.json" naming
    // "../anim/boy.json" gives "anim/boy.json". An absolute name replaces the folder. This has to
    // come before the checks below, which open the resolved paths.
    data->tutorFile = (dir / data->tutorFile).lexically_normal().string();
    data->handFile = (dir / data->handFile).lexically_normal().string();
    if (eng::Status tutor = CheckArmature(data->tutorFile, "DragonBoy", {"stand", "newAnimation", "newAnimation_3"});
        !tutor)
        return eng::Fail(tutor.ErrorMessage());
    if (eng::Status hand = CheckArmature(data->handFile, "hand", {"point"}); !hand)
        return eng::Fail(hand.ErrorMessage());
    return data;
}

}  // namespace game
