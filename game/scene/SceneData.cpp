#include "game/scene/SceneData.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/render/procedural/PersonBuilder.h"
#include "game/scene/detail/JsonNode.h"
#include "game/scene/detail/SceneChecks.h"

namespace game {

using scene_detail::FieldError;
using scene_detail::JsonNode;

namespace {

constexpr float MAX_COORD = 10000.0f;

float OptionalNumber(const JsonNode& parent, std::string_view key, float fallback, float min, float max) {
    auto f = parent.OptionalField(key);
    return f ? f->Number(min, max) : fallback;
}

glm::vec4 OptionalColor(const JsonNode& parent, std::string_view key, const glm::vec4& fallback) {
    auto f = parent.OptionalField(key);
    return f ? f->Color() : fallback;
}

CityData ReadCity(const JsonNode& root) {
    CityData city;
    const JsonNode ground = root.Field("ground");
    ground.AllowOnly({"size", "color"});
    city.groundSize = ground.Field("size").Vec2(10.0f, 2000.0f);
    city.groundColor = OptionalColor(ground, "color", city.groundColor);

    const JsonNode streets = root.Field("streets");
    for (std::size_t i = 0, n = streets.Count(); i < n; ++i) {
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
    for (std::size_t i = 0, n = squares.Count(); i < n; ++i) {
        const JsonNode s = squares.At(i);
        s.AllowOnly({"center", "size"});
        city.squares.push_back({s.Field("center").Vec2(-MAX_COORD, MAX_COORD), s.Field("size").Vec2(1.0f, 2000.0f)});
    }

    const JsonNode buildings = root.Field("buildings");
    for (std::size_t i = 0, n = buildings.Count(); i < n; ++i) {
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
    for (std::size_t i = 0, n = list.Count(1); i < n; ++i) points.push_back(list.At(i).Vec3(-MAX_COORD, MAX_COORD));
    return points;
}

// Waypoints by id; links are resolved to indices once every id is known.
std::vector<WayPointData> ReadWayPoints(const JsonNode& root) {
    const JsonNode list = root.Field("wayPoints");
    std::vector<WayPointData> points;
    std::vector<std::vector<std::pair<std::string, JsonNode>>> links;
    for (std::size_t i = 0, n = list.Count(); i < n; ++i) {
        const JsonNode w = list.At(i);
        w.AllowOnly({"id", "position", "nexPoints"});
        WayPointData point;
        const JsonNode id = w.Field("id");
        point.id = id.String();
        for (std::size_t k = 0; k < points.size(); ++k)
            if (points[k].id == point.id)
                id.Fail("\"" + point.id + "\" is also the id of wayPoints[" + std::to_string(k) + "]");
        point.position = w.Field("position").Vec3(-MAX_COORD, MAX_COORD);
        const JsonNode next = w.Field("nexPoints");
        auto& own = links.emplace_back();
        for (std::size_t k = 0, m = next.Count(); k < m; ++k) own.emplace_back(next.At(k).String(), next.At(k));
        points.push_back(std::move(point));
    }
    for (std::size_t i = 0; i < points.size(); ++i)
        for (const auto& [id, node] : links[i]) {
            const int target = scene_detail::FindWayPoint(points, id);
            if (target < 0) node.Fail("unknown waypoint \"" + id + "\"");
            if (target == static_cast<int>(i)) node.Fail("\"" + id + "\" links the waypoint to itself");
            points[i].nexPoints.push_back(target);
        }
    return points;
}

std::vector<CarData> ReadCars(const JsonNode& root, const std::vector<WayPointData>& points) {
    const JsonNode list = root.Field("cars");
    std::vector<CarData> cars;
    auto reference = [&](const JsonNode& node) {
        const std::string id = node.String();
        const int index = scene_detail::FindWayPoint(points, id);
        if (index < 0) node.Fail("unknown waypoint \"" + id + "\"");
        return index;
    };
    for (std::size_t i = 0, n = list.Count(); i < n; ++i) {
        const JsonNode c = list.At(i);
        c.AllowOnly({"name", "currentWayPoint", "lastPoint", "progress", "color"});
        CarData car;
        car.name = c.Field("name").String();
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
    if (match.timerMinuts == 0 && match.timerSeconds == 0)
        m.Fail("the countdown is zero: give timerMinuts or timerSeconds a value");
    match.invulnerabilityTime = m.Field("invulnerabilityTime").Above(0.0f, 600.0f);
    return match;
}

std::vector<glm::vec4> ReadColors(const JsonNode& root) {
    const JsonNode list = root.Field("teamColors");
    std::vector<glm::vec4> colors;
    for (std::size_t i = 0, n = list.Count(1); i < n; ++i) colors.push_back(list.At(i).Color());
    return colors;
}

PopulationData ReadPopulation(const JsonNode& root) {
    const JsonNode p = root.Field("population");
    p.AllowOnly({"maxNeutralOnScene", "carsSpeed", "neutralSpeed"});
    PopulationData population;
    population.maxNeutralOnScene = p.Field("maxNeutralOnScene").Integer(0, 20000);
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

std::vector<std::string> ReadNames(const JsonNode& list, std::size_t minCount, const char* what) {
    std::vector<std::string> names;
    for (std::size_t i = 0, n = list.Count(minCount); i < n; ++i) {
        const JsonNode entry = list.At(i);
        std::string name = entry.String();
        for (std::size_t k = 0; k < names.size(); ++k)
            if (names[k] == name) entry.Fail("\"" + name + "\" is also " + what + "[" + std::to_string(k) + "]");
        names.push_back(std::move(name));
    }
    return names;
}

SceneData ReadScene(const JsonNode& root) {
    root.AllowOnly({"nameProject", "isBanSave", "ground", "streets", "squares", "buildings", "leadersSpawnPoints",
                    "wayPoints", "cars", "leaders", "match", "teamColors", "population", "teamOptions", "camera",
                    "skins", "botNames", "interface"});
    SceneData scene;
    if (auto name = root.OptionalField("nameProject")) scene.nameProject = name->String();
    if (auto ban = root.OptionalField("isBanSave")) scene.isBanSave = ban->Bool();
    scene.city = ReadCity(root);
    scene.leadersSpawnPoints = ReadSpawnPoints(root);
    scene.wayPoints = ReadWayPoints(root);
    scene.cars = ReadCars(root, scene.wayPoints);
    scene.leaders = ReadLeaders(root);
    scene.match = ReadMatch(root);
    scene.teamColors = ReadColors(root);
    scene.population = ReadPopulation(root);
    scene.teamOptions = ReadTeamOptions(root);
    scene.camera = ReadCamera(root);
    scene.skins = ReadNames(root.Field("skins"), 1, "skins");
    if (auto bots = root.OptionalField("botNames")) scene.botNames = ReadNames(*bots, 1, "botNames");
    scene_detail::CheckScene(scene);
    return scene;
}

// "line 3, column 7: syntax error while parsing object - unexpected '}'" from the parser's
// message and the byte where it stopped.
std::string SyntaxErrorText(std::string_view text, const nlohmann::json::parse_error& e) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    std::string reason = e.what();
    const std::size_t colon = reason.find(": ", reason.find("column"));
    if (colon != std::string::npos) reason = reason.substr(colon + 2);
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": JSON syntax error: " + reason;
}

}  // namespace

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

SceneDataResult ParseSceneData(std::string_view text, std::string_view file) {
    SceneDataResult result;
    const std::string prefix = std::string(file) + ": ";
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        result.error = prefix + SyntaxErrorText(text, e);
        return result;
    }
    std::optional<std::pair<std::string, std::string>> interfaceFiles;
    try {
        SceneData scene = ReadScene(JsonNode(doc, ""));
        scene.file = std::string(file);
        if (auto ui = JsonNode(doc, "").OptionalField("interface")) {
            ui->AllowOnly({"screens", "texts"});
            interfaceFiles.emplace(ui->Field("screens").String(), ui->Field("texts").String());
        }
        result.data = std::move(scene);
    } catch (const FieldError& e) {
        result.error = prefix + (e.path.empty() ? "" : e.path + ": ") + e.reason;
        return result;
    }
    if (interfaceFiles) {
        const std::filesystem::path dir = std::filesystem::path(file).parent_path();
        ScreensDataResult screens =
            LoadScreensData((dir / interfaceFiles->first).string(), (dir / interfaceFiles->second).string());
        if (!screens) return {std::nullopt, screens.error};
        result.data->screens = std::move(screens.data);
    }
    return result;
}

SceneDataResult LoadSceneData(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, path + ": cannot be read (" + std::strerror(errno) + ")"};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return {std::nullopt, path + ": cannot be read (" + std::strerror(errno) + ")"};
    return ParseSceneData(text.str(), path);
}

}  // namespace game
