/*
 * Turns the interface's two JSON files, the screens' tree and the texts' table, into one checked
 * ScreensData, or into a single error line with no data. The readers build plain structs node by
 * node and check what can be judged from one node or one table, while CheckNodes and
 * CheckRateStars then walk the finished tree for rules that span nodes or both files. The texts
 * come first because the labels in the tree are checked against their table. A broken rule travels
 * as a thrown FieldError up to ParseScreensData, which puts the file's name in front of it.
 * Reading stops at the first problem, so one run reports one error.
 */
#include "game/scene/ScreenData.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonReader.h"
#include "game/scene/SceneData.h"

namespace game {

using eng::FieldError;
using eng::JsonNode;

namespace {

// The bound applies in both directions: "position", "size" and "step" are read between -4000 and
// 4000 on each axis.
constexpr float MAX_UNITS = 4000.0f;  // canvas units: a few screens' worth
constexpr int MAX_REPEAT = 16;

// Maps a JSON string to an enum value by exact, case-sensitive comparison with the names listed.
// Callers spell out E, as in Choice<A>, since it can't be deduced from the nested braces.
template <class E>
E Choice(const JsonNode& node, std::initializer_list<std::pair<std::string_view, E>> choices) {
    // The string is copied once, both for the comparisons and for quoting in the error.
    const std::string value = node.String();
    std::string names;
    // The names passed over are gathered on the way, so when nothing matches the message can list
    // the whole choice: for "panel" and "timer" it ends in "is not one of panel, timer".
    for (const auto& [name, e] : choices) {
        if (value == name) return e;
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    // Nothing is returned after this line, so the function relies on Fail not coming back.
    node.Fail("\"" + value + "\" is not one of " + names);
}

// Starts from TextData's defaults and overwrites just the fields the JSON gives, so an empty
// "text" object is a centred white label of size 48 with no key.
UiNodeData::TextData ReadText(const JsonNode& t) {
    // A field added to the label needs its name here as well as a read below.
    t.AllowOnly({"key", "size", "align", "color", "shadow", "wrap"});
    UiNodeData::TextData text;
    if (auto key = t.OptionalField("key")) text.key = key->String();
    // Between the bounds 0 and 400; without the field the size stays 48.
    if (auto size = t.OptionalField("size")) text.size = size->Above(0.0f, 400.0f);
    using A = eng::enTextAnchor;
    if (auto align = t.OptionalField("align"))
        text.alignment = Choice<A>(*align, {{"upperLeft", A::UPPER_LEFT},
                                            {"upperCenter", A::UPPER_CENTER},
                                            {"upperRight", A::UPPER_RIGHT},
                                            {"middleLeft", A::MIDDLE_LEFT},
                                            {"middleCenter", A::MIDDLE_CENTER},
                                            {"middleRight", A::MIDDLE_RIGHT},
                                            {"lowerLeft", A::LOWER_LEFT},
                                            {"lowerCenter", A::LOWER_CENTER},
                                            {"lowerRight", A::LOWER_RIGHT}});
    if (auto colour = t.OptionalField("color")) text.color = colour->Color();
    if (auto shadow = t.OptionalField("shadow")) text.shadow = shadow->Bool();
    if (auto wrap = t.OptionalField("wrap")) text.wrap = wrap->Bool();
    return text;
}

// Reads one node and, by recursion, its whole subtree. Rules that need nothing beyond the node are
// checked here, where the JSON is still at hand to name the faulty field. Unique roles and label
// keys wait for CheckNodes, which sees the complete tree.
UiNodeData ReadNode(const JsonNode& n) {
    // The full vocabulary of a node. A new field has to be added to this list and read below.
    n.AllowOnly({"name", "role", "anchorMin", "anchorMax", "anchor", "pivot", "position", "size", "active", "look",
                 "color", "text", "button", "restart", "motion", "repeat", "step", "characterLimit", "children"});
    UiNodeData node;
    node.name = n.Field("name").String();
    if (auto role = n.OptionalField("role")) node.role = role->String();
    if (auto anchor = n.OptionalField("anchor")) {
        // Both spellings set the same two members, so giving them together is refused instead of
        // letting one silently win.
        if (n.OptionalField("anchorMin") || n.OptionalField("anchorMax"))
            anchor->Fail("give either anchor or anchorMin and anchorMax");
        // One point for both corners: an anchor of (0.5, 1) makes anchorMin and anchorMax equal,
        // the span is zero, and "size" is then the node's full size.
        node.anchorMin = node.anchorMax = anchor->Vec2(0.0f, 1.0f);
    }
    // After the check above, these two find nothing when "anchor" was given, so they can't
    // overwrite it. If just one is present, the other corner keeps its default of 0.5.
    if (auto a = n.OptionalField("anchorMin")) node.anchorMin = a->Vec2(0.0f, 1.0f);
    if (auto a = n.OptionalField("anchorMax")) node.anchorMax = a->Vec2(0.0f, 1.0f);
    // Compared once both corners are settled, defaults included. Equal corners pass, as they do
    // for a single "anchor".
    if (node.anchorMax.x < node.anchorMin.x || node.anchorMax.y < node.anchorMin.y)
        n.Field("anchorMax").Fail("lies below or left of anchorMin");
    if (auto p = n.OptionalField("pivot")) node.pivot = p->Vec2(0.0f, 1.0f);
    if (auto p = n.OptionalField("position")) node.position = p->Vec2(-MAX_UNITS, MAX_UNITS);
    // Negative sizes are legal because the size is added to the anchors' span: with anchors from 0
    // to 1, a width of -40 leaves the node 40 units narrower than its parent.
    if (auto s = n.OptionalField("size")) node.size = s->Vec2(-MAX_UNITS, MAX_UNITS);
    if (auto a = n.OptionalField("active")) node.active = a->Bool();
    using L = UiNodeData::enLook;
    if (auto look = n.OptionalField("look"))
        node.look = Choice<L>(*look, {{"plain", L::PLAIN},
                                      {"rounded", L::ROUNDED},
                                      {"disc", L::DISC},
                                      {"ring", L::RING},
                                      {"arrow", L::ARROW},
                                      {"bar", L::BAR},
                                      {"picture", L::PICTURE},
                                      {"star", L::STAR}});
    if (auto c = n.OptionalField("color")) node.color = c->Color();
    if (auto t = n.OptionalField("text")) node.text = ReadText(*t);
    if (auto b = n.OptionalField("button")) node.button = b->Bool();
    if (auto r = n.OptionalField("restart")) node.restart = r->Bool();
    // Has to follow the read of "button", whose default is false: "restart": true without
    // "button": true is an error.
    if (node.restart && !node.button) n.Field("restart").Fail("only a button can restart");
    using M = UiNodeData::enMotion;
    if (auto m = n.OptionalField("motion"))
        node.motion = Choice<M>(
            *m, {{"panel", M::PANEL}, {"showFlag", M::FLAG_SHOW}, {"hideFlag", M::FLAG_HIDE}, {"timer", M::TIMER}});
    // 1 is the default and means a single node, so 0 is not a way to leave a node out.
    if (auto r = n.OptionalField("repeat")) node.repeat = r->Integer(1, MAX_REPEAT);
    if (auto limit = n.OptionalField("characterLimit")) node.characterLimit = limit->Integer(1, 64);
    // The offset from one copy to the next: with "repeat" 3 and a step of (0, -90), the copies lie
    // 0, -90 and -180 units from the node's own position.
    if (auto s = n.OptionalField("step")) node.step = s->Vec2(-MAX_UNITS, MAX_UNITS);
    // The screens' code looks a role up as one object, and several copies would share it.
    if (node.repeat > 1 && !node.role.empty()) n.Field("repeat").Fail("a node with a role is made once");
    // The children keep the file's order, which carries meaning: CheckRateStars reaches the stars
    // by index.
    if (auto children = n.OptionalField("children"))
        for (std::size_t i = 0, count = children->Count(); i < count; ++i)
            node.children.push_back(ReadNode(children->At(i)));
    return node;
}

// Reads the table in file order and refuses a key that appears twice, since a lookup by key could
// then mean either entry.
std::vector<LocElement> ReadTexts(const JsonNode& root) {
    root.AllowOnly({"texts"});
    const JsonNode list = root.Field("texts");
    std::vector<LocElement> texts;
    // Maps each key to the index where it first appeared, for the duplicate's message.
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0, n = list.Count(1); i < n; ++i) {
        const JsonNode e = list.At(i);
        e.AllowOnly({"key", "ru", "en"});
        LocElement element{e.Field("key").String(), e.Field("ru").AnyString(), e.Field("en").AnyString()};
        // emplace leaves an existing entry alone, so on a repeat at->second is still the first
        // index: the same key at 0 and 3 fails on entry 3 with "is also texts[0]".
        if (auto [at, fresh] = seen.emplace(element.key, i); !fresh)
            e.Field("key").Fail("\"" + element.key + "\" is also texts[" + std::to_string(at->second) + "]");
        texts.push_back(std::move(element));
    }
    return texts;
}

// Walks the tree: counts the roles and checks each label's key against the table.
void CheckNodes(const std::vector<UiNodeData>& nodes, const std::string& path, const std::vector<LocElement>& texts,
                std::map<std::string, std::string>& roles) {
    // Each node is checked before its children, and the one roles map is shared by the whole
    // recursion, so a role repeated in a different screen is caught too.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const UiNodeData& node = nodes[i];
        // Rebuilds the field's place in the JSON, such as screens[0].children[2], because
        // UiNodeData doesn't keep where it was read from.
        const std::string here = path + "[" + std::to_string(i) + "]";
        if (!node.role.empty()) {
            bool known = false;
            // Catches a misspelt role here, by name, instead of as a missing role later on.
            for (std::string_view role : ScreenRoles()) known = known || role == node.role;
            if (!known) throw FieldError{here + ".role", "\"" + node.role + "\" is not a role the screens use"};
            // The map's value is the path of the first holder, so the message names both places.
            if (auto [at, fresh] = roles.emplace(node.role, here); !fresh)
                throw FieldError{here + ".role", "\"" + node.role + "\" is also " + at->second};
        }
        // A label with an empty key gets its text from code and needs no entry in the table.
        if (node.text && !node.text->key.empty()) {
            bool found = false;
            for (const LocElement& e : texts) found = found || e.key == node.text->key;
            if (!found) throw FieldError{here + ".text.key", "\"" + node.text->key + "\" is not in the texts' table"};
        }
        CheckNodes(node.children, here + ".children", texts, roles);
    }
}

// The rate prompt finds its stars as the buttons under child 1 of its child 0.
bool CheckRateStars(const std::vector<UiNodeData>& nodes, const std::string& path) {
    // Searches depth first for the node with the role "ratePanel" and checks it alone. True means
    // it was found and its stars passed, which ends the search at every level above; a wrong
    // layout throws.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const UiNodeData& node = nodes[i];
        const std::string here = path + "[" + std::to_string(i) + "]";
        if (node.role != "ratePanel") {
            if (CheckRateStars(node.children, here + ".children")) return true;
            continue;
        }
        // The order of the tests matters: each one makes the index used by the next valid. Child 0
        // must have at least two children, and the second of them must hold at least one star.
        const bool starsThere = !node.children.empty() && node.children[0].children.size() > 1 &&
                                !node.children[0].children[1].children.empty();
        if (!starsThere) throw FieldError{here, "the rate panel keeps its stars under children[0].children[1]"};
        const std::vector<UiNodeData>& stars = node.children[0].children[1].children;
        // Every child there counts as a star, so a decoration placed among them is refused as
        // well.
        for (std::size_t s = 0; s < stars.size(); ++s)
            if (!stars[s].button)
                throw FieldError{here + ".children[0].children[1].children[" + std::to_string(s) + "]",
                                 "a star of the rate panel must be a button"};
        return true;
    }
    return false;
}

// A screens or texts file, through the loaders' one bounded read of a regular file.
std::optional<std::string> ReadFile(const std::string& path, std::string& error) {
    // The three texts are worded for someone editing the interface's files. On failure the reason
    // goes out through error and the result is empty; on success error is left as it was.
    eng::Result<std::string> text =
        eng::ReadBoundedFile(path, SceneLimits::FILE_BYTES,
                             {.folder = "a folder, not an interface file",
                              .notRegular = "not a regular file (a device, pipe or socket); "
                                            "the interface is read from a file",
                              .tooLarge = "larger than the " + std::to_string(SceneLimits::FILE_BYTES) +
                                          " bytes an interface file may have"});
    if (!text) {
        error = text.ErrorMessage();
        return std::nullopt;
    }
    // Moves the text out of the result, sparing a copy of the whole file.
    return std::move(text).Value();
}

// Parses one file's JSON; a syntax error names the file and the parser's reason.
std::optional<nlohmann::json> Parse(std::string_view text, std::string_view file, std::string& error) {
    // A syntax error has no field path, so it is worded here and not sent through FieldError. Only
    // parse_error is caught.
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = std::string(file) + ": JSON syntax error: " + e.what();
        return std::nullopt;
    }
}

}  // namespace

// This list works both ways: CheckNodes refuses a role that is not in it, and ParseScreensData
// demands a node for each one that is. Adding or removing a name therefore means changing the
// screens' file as well. The vector is built on the first call, and its views point at literals,
// so they stay valid for the whole run.
const std::vector<std::string_view>& ScreenRoles() {
    static const std::vector<std::string_view> roles = {"menuPanel",
                                                        "gamePanel",
                                                        "loadingPanel",
                                                        "winPanel",
                                                        "gameOverPanel",
                                                        "TimeOutPanel",
                                                        "soloTimeOutPanel",
                                                        "shopPanel",
                                                        "rouletePanel",
                                                        "ratePanel",
                                                        "privacyPolicyButton",
                                                        "moreGamesButton",
                                                        "shopButton",
                                                        "rouleteButton",
                                                        "freeSpin",
                                                        "startButton",
                                                        "startSolo",
                                                        "shopBack",
                                                        "rouleteBack",
                                                        "rateLater",
                                                        "privacyPanel",
                                                        "privacyRead",
                                                        "privacyAccept",
                                                        "characterImage",
                                                        "characterView",
                                                        "loadingBar",
                                                        "inputField",
                                                        "DieInformation",
                                                        "dieInformationKillerName",
                                                        "finalTextScore",
                                                        "timerText",
                                                        "timerAnimator",
                                                        "bestScoreText",
                                                        "timeOutLeaderBoard",
                                                        "soloFinishTeamCount",
                                                        "shieldTimerPanel",
                                                        "shieldTimerText",
                                                        "playerKilled",
                                                        "dieDescription",
                                                        "winLeaderTable",
                                                        "leaderTable",
                                                        "shopSwipe",
                                                        "shopView",
                                                        "shopCarousel",
                                                        "shopSelect",
                                                        "shopCharacterView",
                                                        "panelQuestionRewardsAds",
                                                        "panelLoad",
                                                        "panelFinish",
                                                        "panelNoFinish",
                                                        "panelVideoNoLoaded",
                                                        "tutorial",
                                                        "tutorialObjects",
                                                        "dialoguePanel",
                                                        "tutorialHand",
                                                        "tutorView",

                                                        "rouleteStrip",
                                                        "rouleteItems",
                                                        "rouleteArrow",
                                                        "rouleteStart",
                                                        "rouleteStartText",
                                                        "rouleteAdsImg",
                                                        "rouleteStop",
                                                        "rouleteAllOwned",
                                                        "rouleteReward",
                                                        "rouleteRewardModel",
                                                        "rouleteRewardIcon",
                                                        "rouletePlay",
                                                        "rouleteAgain",
                                                        "rouleteNext"};
    return roles;
}

// ParseScreensData demands an entry for each of these. Labels in the tree name their keys
// themselves and are checked separately, so a key used only there doesn't belong here.
const std::vector<std::string_view>& CodeTextKeys() {
    static const std::vector<std::string_view> keys = {
        "BestScore", "SoloBestScore", "Score",  "Dead",   "Kill",   "Peacetime", "CarDie", "Tutor1", "Tutor2",
        "Tutor3",    "Tutor4",        "Tutor5", "Tutor6", "Tutor7", "Tutor8",    "Select", "Open"};
    return keys;
}

// Works on text already in memory; the two file names serve only the error messages. The result
// holds either complete data or an error, never a half-read tree.
ScreensDataResult ParseScreensData(std::string_view screensJson, std::string_view screensFile,
                                   std::string_view textsJson, std::string_view textsFile) {
    ScreensDataResult result;
    // Both files must be valid JSON before any field is read, so a syntax error in the screens is
    // reported ahead of a wrong field in the texts.
    std::optional<nlohmann::json> texts = Parse(textsJson, textsFile, result.error);
    if (!texts) return result;
    std::optional<nlohmann::json> screens = Parse(screensJson, screensFile, result.error);
    if (!screens) return result;
    ScreensData data;
    // Names the file being checked, for the catch below. It has to change when the work moves on
    // to the screens, or their errors would be blamed on the texts.
    std::string_view file = textsFile;
    try {
        data.texts = ReadTexts(JsonNode(*texts, ""));
        // Done while file still names the texts, since that is where the missing entry has to be
        // added.
        for (std::string_view key : CodeTextKeys()) {
            bool found = false;
            for (const LocElement& e : data.texts) found = found || e.key == key;
            if (!found) throw FieldError{"texts", "has no entry \"" + std::string(key) + "\", which the game asks for"};
        }
        file = screensFile;
        const JsonNode root(*screens, "");
        root.AllowOnly({"privacyPolicy", "moreGames", "storePage", "screens"});
        // Pairs each field's name with the member it fills, so the three addresses share one read
        // and one check.
        for (const auto& [field, address] : {std::pair{"privacyPolicy", &data.privacyPolicy},
                                             {"moreGames", &data.moreGames},
                                             {"storePage", &data.storePage}}) {
            *address = root.Field(field).String();
            // rfind with position 0 can match only at the very start, which makes it a prefix
            // test. It is case-sensitive and looks at nothing after the scheme.
            if (address->rfind("https://", 0) != 0 && address->rfind("http://", 0) != 0)
                root.Field(field).Fail("must be an http or https address");
        }
        const JsonNode list = root.Field("screens");
        for (std::size_t i = 0, n = list.Count(1); i < n; ++i) data.roots.push_back(ReadNode(list.At(i)));
        std::map<std::string, std::string> roles;
        // Has to run before the two checks below: it fills the roles map and rules out duplicates.
        CheckNodes(data.roots, "screens", data.texts, roles);
        // CheckNodes has shown that no role appears twice; this shows that none is absent, and
        // together they give exactly one node per role.
        for (std::string_view role : ScreenRoles())
            if (!roles.count(std::string(role)))
                throw FieldError{"screens", "no node has the role \"" + std::string(role) + "\""};
        // The returned flag can be ignored, because the loop above has already made sure that a
        // node with the role "ratePanel" exists.
        CheckRateStars(data.roots, "screens");
    } catch (const FieldError& e) {
        // The root nodes are made with an empty path, so an error on the root itself leaves the
        // path and its colon out.
        result.error = std::string(file) + ": " + (e.path.empty() ? "" : e.path + ": ") + e.reason;
        return result;
    }
    // Handed over only after the last check, which is what lets the result's bool stand for fully
    // checked data.
    result.data = std::move(data);
    return result;
}

// Reads both files before parsing either, the screens first, so an unreadable file is reported
// before any mistake inside the other. The paths double as the names in later error messages.
ScreensDataResult LoadScreensData(const std::string& screensPath, const std::string& textsPath) {
    ScreensDataResult result;
    std::optional<std::string> screens = ReadFile(screensPath, result.error);
    if (!screens) return result;
    std::optional<std::string> texts = ReadFile(textsPath, result.error);
    if (!texts) return result;
    return ParseScreensData(*screens, screensPath, *texts, textsPath);
}

}  // namespace game
