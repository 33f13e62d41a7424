#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include "game/scene/ScreenData.h"
#include "game/scene/TutorialData.h"

#include "engine/platform/Result.h"

namespace game {

// The match scene as the data files describe it: plain values, no components. Positions are world
// units on the ground plane (x, z) unless a y is given; colours are RGBA in 0..1; times in seconds.
// LoadSceneData checks every field, so a SceneData that exists is complete and consistent:
// references resolve, every waypoint has a way on, every spawn point has room for the leaders.

struct StreetData {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    float width = 8.0f;     // carriageway
    float pavement = 2.0f;  // each side
};

struct SquareData {
    glm::vec2 center{0.0f};
    glm::vec2 size{20.0f};
};

struct BuildingData {
    glm::vec2 center{0.0f};
    glm::vec2 size{10.0f};  // footprint along x and z
    float height = 10.0f;
    glm::vec4 wallColor{0.9f, 0.8f, 0.6f, 1.0f};
    glm::vec4 roofColor{0.55f, 0.3f, 0.25f, 1.0f};
};

struct CityData {
    glm::vec2 groundSize{200.0f};  // centred on the origin
    glm::vec4 groundColor{0.55f, 0.72f, 0.42f, 1.0f};
    std::vector<StreetData> streets;
    std::vector<SquareData> squares;
    std::vector<BuildingData> buildings;
};

// A car waypoint; nexPoints are indices into SceneData::wayPoints (one-way links).
struct WayPointData {
    std::string id;
    glm::vec3 position{0.0f};
    std::vector<int> nexPoints;
};

// A car starts on the link lastPoint → currentWayPoint, `progress` of the way along it.
struct CarData {
    std::string name;
    int currentWayPoint = 0;  // index into SceneData::wayPoints
    int lastPoint = 0;        // index into SceneData::wayPoints; links to currentWayPoint
    float progress = 0.0f;    // 0 at lastPoint, 1 at currentWayPoint
    glm::vec4 color{0.85f, 0.12f, 0.12f, 1.0f};
};

// A leader placed in the scene; exactly one is the player's (tag "Player", not a bot).
struct LeaderData {
    std::string name;
    std::string tag = "Untagged";
    bool isBot = true;
    float speed = 6.5f;  // the player's movement speed or a bot's agent speed, units per second
    bool accessForInviteMember = true;
};

struct MatchTuningData {
    float timerMinuts = 2.0f;           // countdown: whole minutes
    float timerSeconds = 0.0f;          // countdown: seconds within the minute
    float invulnerabilityTime = 10.0f;  // peace time of a classic match, above 0
};

struct PopulationData {
    int32_t maxNeutralOnScene = 300;
    float carsSpeed = 5.0f;     // every car, units per second
    float neutralSpeed = 2.5f;  // a wandering person's agent speed, units per second
};

struct TeamOptionsData {
    float addDistance = 2.0f;
    int32_t maxCountInCircle = 5;
    float Distance = 2.0f;
    float Angle = 360.0f;
    float distanceToCapture = 4.0f;
};

struct CameraData {
    glm::vec3 offset{0.0f, 26.0f, -16.0f};  // from the followed point, world axes
    glm::vec3 rotation{58.0f, 0.0f, 0.0f};  // fixed Euler angles, degrees
    float smooth = 5.0f;
    float sizeOffset = 1.25f;
    float fieldOfView = 60.0f;  // vertical, degrees
};

struct SceneData {
    std::string file;  // where it was read from, for messages
    std::string nameProject;
    bool isBanSave = false;
    CityData city;
    std::vector<glm::vec3> leadersSpawnPoints;
    std::vector<WayPointData> wayPoints;
    std::vector<CarData> cars;
    std::vector<LeaderData> leaders;
    MatchTuningData match;
    std::vector<glm::vec4> teamColors;
    PopulationData population;
    TeamOptionsData teamOptions;
    CameraData camera;
    std::vector<std::string> skins;     // names of the drawn skins, index = skin number
    std::vector<std::string> botNames;  // empty: the profile's own list
    // The screens and their texts, from the files the scene names under "interface" (paths
    // relative to the scene file); a scene without them has no screens.
    std::optional<ScreensData> screens;
    // The first-start tutorial over the menu, from the file named "tutorial" under "interface";
    // a scene without it has no tutorial.
    std::optional<TutorialData> tutorial;

    static constexpr int MAX_LEADERS = 8;
    int PlayerLeader() const;  // index into leaders
};

// The most a scene file may hold. A real city uses a small part of each (the default city: 17 KB,
// 39 buildings, 25 waypoints, 300 people at a time); the caps keep a file that is wrong or
// hostile from taking the machine's memory or time, and a refusal names the cap it passed.
struct SceneLimits {
    static constexpr std::size_t FILE_BYTES = 4u << 20;
    static constexpr int NESTING = 32;  // arrays and objects within one another
    static constexpr std::size_t STREETS = 500;
    static constexpr std::size_t SQUARES = 500;
    static constexpr std::size_t BUILDINGS = 1000;
    static constexpr std::size_t SPAWN_POINTS = 100;
    static constexpr std::size_t WAYPOINTS = 1000;
    static constexpr std::size_t LINKS = 16;  // next points of one waypoint
    static constexpr std::size_t CARS = 200;
    static constexpr std::size_t TEAM_COLORS = 64;
    static constexpr std::size_t SKINS = 64;
    static constexpr std::size_t BOT_NAMES = 1000;
    static constexpr int NEUTRAL_PEOPLE = 2000;  // maxNeutralOnScene
};

// Reads and checks a scene file: the data, or one message naming the file, the field path (or
// line and column) and the reason, e.g.
// "data/city.json: cars[2].currentWayPoint: unknown waypoint \"x9z9\"". Never throws. Only a
// regular file is read, so a device or a pipe named by mistake is refused, not waited on.
eng::Result<SceneData> LoadSceneData(const std::string& path);
// Checks JSON text as if read from FILE (the name only appears in messages).
eng::Result<SceneData> ParseSceneData(std::string_view json, std::string_view file);

// The skin names the scene may list: the drawn skins' own names, index = skin number.
std::vector<std::string> KnownSkinNames();

}  // namespace game
