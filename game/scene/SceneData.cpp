/*
 * Turns the text of a scene file into a SceneData, or into a refusal that names the file and the
 * place at fault. LoadSceneData reads the file and hands its text to ParseSceneData, which checks
 * size and nesting, parses the JSON and has ReadScene walk it section by section. The section
 * readers check values as they copy them and report faults by throwing, which ParseSceneData turns
 * into a failed result. Waypoints are read before cars, which refer to them by id. Files named
 * under the interface key are loaded last, from the scene file's folder.
 */
#include "game/scene/SceneData.h"

#include <filesystem>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonReader.h"
#include "engine/render/procedural/PersonBuilder.h"
#include "game/scene/detail/SceneChecks.h"

namespace game {

using eng::FieldError;
using eng::JsonNode;

namespace {

constexpr float MAX_COORD = 10000.0f;

// A missing key gives the fallback without a range check; a key that is there goes through the
// check, so a bad value is not replaced by the fallback.
float OptionalNumber(const JsonNode& parent, std::string_view key, float fallback, float min, float max) {
    auto f = parent.OptionalField(key);
    return f ? f->Number(min, max) : fallback;
}

glm::vec4 OptionalColor(const JsonNode& parent, std::string_view key, const glm::vec4& fallback) {
    auto f = parent.OptionalField(key);
    return f ? f->Color() : fallback;
}

// Each entry starts from its struct's own defaults, which are then passed back as fallbacks, so an
// optional colour or pavement that the file leaves out keeps the value its data type declares.
CityData ReadCity(const JsonNode& root) {
    CityData city;
    const JsonNode ground = root.Field("ground");
    // A misspelt optional key would otherwise go unnoticed and leave the default in place, so each
    // object lists the keys it takes.
    ground.AllowOnly({"size", "color"});
    city.groundSize = ground.Field("size").Vec2(10.0f, 2000.0f);
    city.groundColor = OptionalColor(ground, "color", city.groundColor);

    const JsonNode streets = root.Field("streets");
    for (std::size_t i = 0, n = streets.Count(0, SceneLimits::STREETS); i < n; ++i) {
        const JsonNode s = streets.At(i);
        s.AllowOnly({"from", "to", "width", "pavement"});
        StreetData street;
        street.from = s.Field("from").Vec2(-MAX_COORD, MAX_COORD);
        street.to = s.Field("to").Vec2(-MAX_COORD, MAX_COORD);
        street.width = s.Field("width").Number(1.0f, 50.0f);
        street.pavement = OptionalNumber(s, "pavement", street.pavement, 0.0f, 10.0f);
        city.streets.push_back(street);
    }

    const JsonNode squares = root.Field("squares");
    for (std::size_t i = 0, n = squares.Count(0, SceneLimits::SQUARES); i < n; ++i) {
        const JsonNode s = squares.At(i);
        s.AllowOnly({"center", "size"});
        city.squares.push_back({s.Field("center").Vec2(-MAX_COORD, MAX_COORD), s.Field("size").Vec2(1.0f, 2000.0f)});
    }

    const JsonNode buildings = root.Field("buildings");
    for (std::size_t i = 0, n = buildings.Count(0, SceneLimits::BUILDINGS); i < n; ++i) {
        const JsonNode b = buildings.At(i);
        b.AllowOnly({"center", "size", "height", "wallColor", "roofColor"});
        BuildingData building;
        building.center = b.Field("center").Vec2(-MAX_COORD, MAX_COORD);
        building.size = b.Field("size").Vec2(0.5f, 1000.0f);
        building.height = b.Field("height").Number(0.5f, 500.0f);
        building.wallColor = OptionalColor(b, "wallColor", building.wallColor);
        building.roofColor = OptionalColor(b, "roofColor", building.roofColor);
        city.buildings.push_back(building);
    }
    return city;
}

std::vector<glm::vec3> ReadSpawnPoints(const JsonNode& root) {
    std::vector<glm::vec3> points;
    const JsonNode list = root.Field("leadersSpawnPoints");
    for (std::size_t i = 0, n = list.Count(1, SceneLimits::SPAWN_POINTS); i < n; ++i)
        points.push_back(list.At(i).Vec3(-MAX_COORD, MAX_COORD));
    return points;
}

// Indices by name, to find a name's earlier entry or a reference's target in one look-up.
using NameIndex = std::unordered_map<std::string, std::size_t>;

// Adds NAME, the entry at INDEX of LIST; refuses it at NODE when an earlier entry has it, naming
// that entry ("is also " ALSO LIST[k]).
void AddUnique(NameIndex& names, const std::string& name, std::size_t index, const JsonNode& node, const char* list,
               const char* also) {
    // emplace leaves an existing entry alone, so on a duplicate the iterator points at the earlier
    // one and its index goes into the message: a second car named "Taxi", after one at index 0, is
    // refused with "Taxi" is also cars[0].
    const auto [it, added] = names.emplace(name, index);
    if (!added) node.Fail("\"" + name + "\" is also " + also + list + "[" + std::to_string(it->second) + "]");
}

// Waypoints by id; links are resolved to indices once every id is known.
std::vector<WayPointData> ReadWayPoints(const JsonNode& root, NameIndex& ids) {
    const JsonNode list = root.Field("wayPoints");
    std::vector<WayPointData> points;
    // Link names wait here with their nodes, because a waypoint may link to one further down the
    // list whose index is not known yet. The node lets a bad link still be reported at its own
    // place.
    std::vector<std::vector<std::pair<std::string, JsonNode>>> links;
    for (std::size_t i = 0, n = list.Count(0, SceneLimits::WAYPOINTS); i < n; ++i) {
        const JsonNode w = list.At(i);
        w.AllowOnly({"id", "position", "nexPoints"});
        WayPointData point;
        const JsonNode id = w.Field("id");
        point.id = id.String();
        AddUnique(ids, point.id, i, id, "wayPoints", "the id of ");
        point.position = w.Field("position").Vec3(-MAX_COORD, MAX_COORD);
        const JsonNode next = w.Field("nexPoints");
        // One list is added per waypoint even when it has no links, which keeps links[i] in step
        // with points[i] for the second pass.
        auto& own = links.emplace_back();
        for (std::size_t k = 0, m = next.Count(0, SceneLimits::LINKS); k < m; ++k)
            own.emplace_back(next.At(k).String(), next.At(k));
        points.push_back(std::move(point));
    }
    for (std::size_t i = 0; i < points.size(); ++i)
        for (const auto& [id, node] : links[i]) {
            // With the ids a, b and c at 0, 1 and 2, a link from a to c stores 2 in
            // points[0].nexPoints; BuildWayPoints later uses that number to pick the waypoint's
            // component.
            const auto target = ids.find(id);
            if (target == ids.end()) node.Fail("unknown waypoint \"" + id + "\"");
            if (target->second == i) node.Fail("\"" + id + "\" links the waypoint to itself");
            points[i].nexPoints.push_back(static_cast<int>(target->second));
        }
    return points;
}

// Cars name waypoints by id, and one shared look-up turns both references into positions in the
// waypoint list. It needs the index already filled by ReadWayPoints; an id absent from it is
// refused at the field that holds it.
std::vector<CarData> ReadCars(const JsonNode& root, const NameIndex& wayPoints) {
    const JsonNode list = root.Field("cars");
    std::vector<CarData> cars;
    auto reference = [&](const JsonNode& node) {
        const std::string id = node.String();
        const auto index = wayPoints.find(id);
        if (index == wayPoints.end()) node.Fail("unknown waypoint \"" + id + "\"");
        return static_cast<int>(index->second);
    };
    NameIndex names;
    for (std::size_t i = 0, n = list.Count(0, SceneLimits::CARS); i < n; ++i) {
        const JsonNode c = list.At(i);
        c.AllowOnly({"name", "currentWayPoint", "lastPoint", "progress", "color"});
        CarData car;
        const JsonNode name = c.Field("name");
        car.name = name.String();
        AddUnique(names, car.name, i, name, "cars", "");
        car.currentWayPoint = reference(c.Field("currentWayPoint"));
        const JsonNode last = c.Field("lastPoint");
        car.lastPoint = reference(last);
        car.progress = OptionalNumber(c, "progress", 0.0f, 0.0f, 1.0f);
        car.color = OptionalColor(c, "color", car.color);
        cars.push_back(car);
    }
    return cars;
}

std::vector<LeaderData> ReadLeaders(const JsonNode& root) {
    const JsonNode list = root.Field("leaders");
    std::vector<LeaderData> leaders;
    for (std::size_t i = 0, n = list.Count(1, SceneData::MAX_LEADERS); i < n; ++i) {
        const JsonNode l = list.At(i);
        l.AllowOnly({"name", "tag", "isBot", "speed", "accessForInviteMember"});
        LeaderData leader;
        leader.name = l.Field("name").String();
        // The tag is what PlayerLeader searches for; a leader without one keeps the default from
        // LeaderData.
        if (auto tag = l.OptionalField("tag")) leader.tag = tag->String();
        leader.isBot = l.Field("isBot").Bool();
        leader.speed = l.Field("speed").Above(0.0f, 50.0f);
        if (auto access = l.OptionalField("accessForInviteMember")) leader.accessForInviteMember = access->Bool();
        leaders.push_back(leader);
    }
    return leaders;
}

MatchTuningData ReadMatch(const JsonNode& root) {
    const JsonNode m = root.Field("match");
    m.AllowOnly({"timerMinuts", "timerSeconds", "invulnerabilityTime"});
    MatchTuningData match;
    match.timerMinuts = static_cast<float>(m.Field("timerMinuts").Integer(0, 99));
    match.timerSeconds = m.Field("timerSeconds").Number(0.0f, 59.0f);
    // Zero is allowed in either field alone, so only the pair can show an empty countdown: 0
    // minutes with 30 seconds passes, 0 with 0 is refused. The fault is placed on the match
    // object, since neither field is wrong by itself.
    if (match.timerMinuts == 0 && match.timerSeconds == 0)
        m.Fail("the countdown is zero: give timerMinuts or timerSeconds a value");
    match.invulnerabilityTime = m.Field("invulnerabilityTime").Above(0.0f, 600.0f);
    return match;
}

std::vector<glm::vec4> ReadColors(const JsonNode& root) {
    const JsonNode list = root.Field("teamColors");
    std::vector<glm::vec4> colors;
    for (std::size_t i = 0, n = list.Count(1, SceneLimits::TEAM_COLORS); i < n; ++i)
        colors.push_back(list.At(i).Color());
    return colors;
}

PopulationData ReadPopulation(const JsonNode& root) {
    const JsonNode p = root.Field("population");
    p.AllowOnly({"maxNeutralOnScene", "carsSpeed", "neutralSpeed"});
    PopulationData population;
    population.maxNeutralOnScene = p.Field("maxNeutralOnScene").Integer(0, SceneLimits::NEUTRAL_PEOPLE);
    population.carsSpeed = p.Field("carsSpeed").Above(0.0f, 50.0f);
    population.neutralSpeed = p.Field("neutralSpeed").Above(0.0f, 50.0f);
    return population;
}

TeamOptionsData ReadTeamOptions(const JsonNode& root) {
    const JsonNode t = root.Field("teamOptions");
    t.AllowOnly({"addDistance", "maxCountInCircle", "Distance", "Angle", "distanceToCapture"});
    TeamOptionsData options;
    options.addDistance = t.Field("addDistance").Above(0.0f, 20.0f);
    options.maxCountInCircle = t.Field("maxCountInCircle").Integer(1, 1000);
    options.Distance = t.Field("Distance").Above(0.0f, 20.0f);
    options.Angle = t.Field("Angle").Above(0.0f, 360.0f);
    options.distanceToCapture = t.Field("distanceToCapture").Above(0.0f, 50.0f);
    return options;
}

CameraData ReadCamera(const JsonNode& root) {
    const JsonNode c = root.Field("camera");
    c.AllowOnly({"offset", "rotation", "smooth", "sizeOffset", "fieldOfView"});
    CameraData camera;
    camera.offset = c.Field("offset").Vec3(-500.0f, 500.0f);
    camera.rotation = c.Field("rotation").Vec3(-360.0f, 360.0f);
    camera.smooth = c.Field("smooth").Above(0.0f, 100.0f);
    camera.sizeOffset = c.Field("sizeOffset").Above(0.0f, 10.0f);
    camera.fieldOfView = c.Field("fieldOfView").Above(1.0f, 170.0f);
    return camera;
}

// Reads a list of distinct names in file order, for both the skins and the bot names. WHAT is the
// list's key and serves only the duplicate message, as in skins[0].
std::vector<std::string> ReadNames(const JsonNode& list, std::size_t minCount, std::size_t maxCount, const char* what) {
    std::vector<std::string> names;
    NameIndex seen;
    for (std::size_t i = 0, n = list.Count(minCount, maxCount); i < n; ++i) {
        const JsonNode entry = list.At(i);
        std::string name = entry.String();
        AddUnique(seen, name, i, entry, what, "");
        names.push_back(std::move(name));
    }
    return names;
}

SceneData ReadScene(const JsonNode& root) {
    // The interface key is accepted here but read by ParseSceneData, because the files it names
    // are loaded only after the scene itself has passed.
    root.AllowOnly({"nameProject", "isBanSave", "ground", "streets", "squares", "buildings", "leadersSpawnPoints",
                    "wayPoints", "cars", "leaders", "match", "teamColors", "population", "teamOptions", "camera",
                    "skins", "botNames", "interface"});
    SceneData scene;
    if (auto name = root.OptionalField("nameProject")) scene.nameProject = name->String();
    if (auto ban = root.OptionalField("isBanSave")) scene.isBanSave = ban->Bool();
    scene.city = ReadCity(root);
    scene.leadersSpawnPoints = ReadSpawnPoints(root);
    // Filled by ReadWayPoints and then searched by ReadCars, so these two calls must stay in this
    // order.
    NameIndex wayPointIds;
    scene.wayPoints = ReadWayPoints(root, wayPointIds);
    scene.cars = ReadCars(root, wayPointIds);
    scene.leaders = ReadLeaders(root);
    scene.match = ReadMatch(root);
    scene.teamColors = ReadColors(root);
    scene.population = ReadPopulation(root);
    scene.teamOptions = ReadTeamOptions(root);
    scene.camera = ReadCamera(root);
    // Skins are required, with at least one name; bot names may be left out, but a list that is
    // given needs at least one too.
    scene.skins = ReadNames(root.Field("skins"), 1, SceneLimits::SKINS, "skins");
    if (auto bots = root.OptionalField("botNames"))
        scene.botNames = ReadNames(*bots, 1, SceneLimits::BOT_NAMES, "botNames");
    scene_detail::CheckScene(scene);
    return scene;
}

// Finds where and why a text that is not JSON fails, by parsing it once more with a handler that
// keeps nothing: the parser then reports every fault with its position (a number too large for a
// double too, which a parse into a document throws without one).
class JsonFaultFinder : public nlohmann::json_sax<nlohmann::json> {
public:
    // Keeps only a view, so the text must outlive the finder.
    explicit JsonFaultFinder(std::string_view text) : text_(text) {}

    std::string fault = "not JSON";

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }

    bool parse_error(std::size_t byte, const std::string& token, const nlohmann::json::exception& e) override {
        // The parser's own text, without its "[json.exception...] parse error at line 2, column 3: ".
        std::string reason = e.what();
        // Where a marker is not found, nothing is cut. A syntax error loses its bracketed tag and
        // then everything through the colon after the column; an overflow message has no column,
        // so it loses the tag alone.
        const std::size_t tag = reason.find("] ");
        if (tag != std::string::npos) reason.erase(0, tag + 2);
        const std::size_t column = reason.find("column ");
        const std::size_t colon = column == std::string::npos ? column : reason.find(": ", column);
        if (colon != std::string::npos) reason.erase(0, colon + 2);
        // A syntax error is placed where the parser stopped; a number too large at its first digit.
        const bool syntax = dynamic_cast<const nlohmann::json::parse_error*>(&e) != nullptr;
        // The parser counts bytes from one, so byte 10 means offset 9; zero stays zero, because
        // subtracting from it would wrap.
        const std::size_t end = byte == 0 ? 0 : byte - 1;
        // For a number, the token's length leads back to its first character: "1e999" ending at
        // offset 9 starts at 9 + 1 - 5 = 5. A token longer than the text read so far would wrap
        // the subtraction, so end is used instead.
        const std::size_t at = syntax || token.size() > end + 1 ? end : end + 1 - token.size();
        fault = eng::LineAndColumn(text_, at) + (syntax ? ": JSON syntax error: " : ": number out of range: ") + reason;
        // Stops the parse, so the first fault is the one reported.
        return false;
    }

private:
    std::string_view text_;
};

std::string JsonFault(std::string_view text) {
    JsonFaultFinder finder(text);
    nlohmann::json::sax_parse(text, &finder);
    return finder.fault;
}

std::string TooLarge() {
    // Shifting by 20 divides by 1048576 and drops the remainder, so 4194304 bytes would read as 4
    // MB.
    return "larger than the " + std::to_string(SceneLimits::FILE_BYTES >> 20) + " MB a scene file may have";
}

}  // namespace

// Gives the first leader whose tag is exactly "Player", or -1 when there is none. BuildMatchScene
// uses the result as an index into the built leaders, so those have to keep the data's order.
int SceneData::PlayerLeader() const {
    for (std::size_t i = 0; i < leaders.size(); ++i)
        if (leaders[i].tag == "Player") return static_cast<int>(i);
    return -1;
}

std::vector<std::string> KnownSkinNames() {
    std::vector<std::string> names;
    for (const eng::PersonStyle& style : eng::PersonSkins()) names.push_back(style.name);
    return names;
}

eng::Result<SceneData> ParseSceneData(std::string_view text, std::string_view file) {
    const std::string prefix = std::string(file) + ": ";
    // Size and nesting are judged on the raw text, before a document is built from it.
    if (text.size() > SceneLimits::FILE_BYTES) return eng::Fail(prefix + TooLarge());
    if (eng::Status nesting = eng::CheckNesting(text, SceneLimits::NESTING); !nesting)
        return eng::Fail(prefix + nesting.ErrorMessage());
    // With exceptions off, a bad text gives a discarded document that carries no reason, so only
    // then is the text parsed a second time to find one.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return eng::Fail(prefix + JsonFault(text));
    SceneData scene;
    // File names are set aside here, so that none of those files is opened until the scene has
    // passed its own checks.
    std::optional<std::pair<std::string, std::string>> interfaceFiles;
    std::optional<std::string> tutorialFile;
    try {
        scene = ReadScene(JsonNode(doc, ""));
        // Set after ReadScene, whose result replaces the whole object; the navigation mesh error
        // quotes this name.
        scene.file = std::string(file);
        if (auto ui = JsonNode(doc, "").OptionalField("interface")) {
            ui->AllowOnly({"screens", "texts", "tutorial"});
            interfaceFiles.emplace(ui->Field("screens").String(), ui->Field("texts").String());
            if (auto tutorial = ui->OptionalField("tutorial")) tutorialFile = tutorial->String();
        }
    } catch (const FieldError& e) {
        // The root node has an empty path, so a fault of the document as a whole goes from the
        // file name straight to the reason.
        return eng::Fail(prefix + (e.path.empty() ? "" : e.path + ": ") + e.reason);
    } catch (const std::exception& e) {
        // Not a fault the checks know of; still a refusal, never an escape.
        return eng::Fail(prefix + "cannot be loaded: " + e.what());
    }
    // The screens' files sit beside the scene file; a bad one refuses the scene with its own path.
    if (interfaceFiles) {
        // A scene at "data/match.json" that names "screens.json" gives "data/screens.json"; a
        // scene path without a folder leaves the name relative to the working directory.
        const std::filesystem::path dir = std::filesystem::path(file).parent_path();
        ScreensDataResult screens =
            LoadScreensData((dir / interfaceFiles->first).string(), (dir / interfaceFiles->second).string());
        if (!screens) return eng::Fail(screens.error);
        scene.screens = std::move(screens.data);
        if (tutorialFile) {
            eng::Result<TutorialData> tutorial = LoadTutorialData((dir / *tutorialFile).string());
            if (!tutorial) return eng::Fail(tutorial.ErrorMessage());
            scene.tutorial = std::move(tutorial).Value();
        }
    }
    return scene;
}

// The path serves twice: to open the file, and in ParseSceneData as the prefix of messages and the
// source of the folder for the interface files.
eng::Result<SceneData> LoadSceneData(const std::string& path) {
    eng::Result<std::string> text =
        eng::ReadBoundedFile(path, SceneLimits::FILE_BYTES,
                             {.folder = "a folder, not a scene file",
                              .notRegular = "not a regular file (a device, pipe or socket); "
                                            "a scene is read from a file",
                              .tooLarge = TooLarge()});
    if (!text) return eng::Fail(text.ErrorMessage());
    return ParseSceneData(*text, path);
}

}  // namespace game
