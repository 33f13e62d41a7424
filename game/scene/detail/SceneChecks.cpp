/*
 * Checks that the parts of a loaded scene fit together, which no single field can show: places
 * against the ground and the buildings, links between waypoints, and lists against the number of
 * leaders and bots. CheckScene builds one Ground from the city and runs the checks one after
 * another. The first fault throws a FieldError with the path of the entry to blame, so one run
 * reports one fault. A scene that passes is left unchanged.
 */
#include "game/scene/detail/SceneChecks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/platform/JsonReader.h"

namespace game::scene_detail {

using eng::FieldError;
using eng::NumberText;

namespace {

// How far a leader's start or a waypoint must keep from a wall, units (a person's radius and a bit).
constexpr float CLEARANCE = 0.6f;
// Team colours closer than this (RGB distance) are hard to tell apart on the boards.
constexpr float MIN_COLOR_DISTANCE = 0.25f;

// Throws in the same form as a JSON node does, but the path is put together by hand because only
// the loaded data is at hand here.
[[noreturn]] void Fail(std::string path, std::string reason) {
    throw FieldError{std::move(path), std::move(reason)};
}

std::string Indexed(const char* list, std::size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

std::string PointText(float x, float z) {
    return "(" + NumberText(x) + ", " + NumberText(z) + ")";
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Answers questions about places in the plane seen from above: the y of a 2D point is the world's
// z. It keeps a reference to the city, so it must not outlive the scene.
class Ground {
public:
    explicit Ground(const CityData& city) : half_(city.groundSize * 0.5f), city_(city) {}

    // The ground is centred on the origin. On one 100 wide, a margin of 0.6 lets x run from -49.4
    // to 49.4, both ends included.
    bool Contains(const glm::vec2& p, float margin = 0.0f) const {
        return std::abs(p.x) <= half_.x - margin && std::abs(p.y) <= half_.y - margin;
    }
    // Two opposite corners are enough, since the rectangle and the ground both lie along the axes.
    bool ContainsRect(const glm::vec2& center, const glm::vec2& size) const {
        return Contains(center + size * 0.5f) && Contains(center - size * 0.5f);
    }
    std::string Extent() const {
        return "outside the ground (" + NumberText(-half_.x) + ".." + NumberText(half_.x) + " on x, " +
               NumberText(-half_.y) + ".." + NumberText(half_.y) + " on z)";
    }
    // Index of a building whose footprint (grown by CLEARANCE) holds P, or -1.
    int BuildingAt(const glm::vec2& p) const {
        for (std::size_t i = 0; i < city_.buildings.size(); ++i) {
            const BuildingData& b = city_.buildings[i];
            // This is the distance past the building's edge on each axis, negative inside. For a
            // building centred at x 10 and 8 wide, a point at x 14.5 gives 0.5, which is under
            // 0.6, so it is held if z is close enough as well. The first such building is
            // returned.
            const glm::vec2 d = glm::abs(p - b.center) - b.size * 0.5f;
            if (d.x < CLEARANCE && d.y < CLEARANCE) return static_cast<int>(i);
        }
        return -1;
    }

private:
    glm::vec2 half_;
    const CityData& city_;
};

void CheckCity(const Ground& ground, const CityData& city) {
    for (std::size_t i = 0; i < city.streets.size(); ++i) {
        if (!ground.Contains(city.streets[i].from)) Fail(Indexed("streets", i) + ".from", ground.Extent());
        if (!ground.Contains(city.streets[i].to)) Fail(Indexed("streets", i) + ".to", ground.Extent());
    }
    for (std::size_t i = 0; i < city.squares.size(); ++i)
        if (!ground.ContainsRect(city.squares[i].center, city.squares[i].size))
            Fail(Indexed("squares", i), "reaches " + ground.Extent());
    for (std::size_t i = 0; i < city.buildings.size(); ++i)
        if (!ground.ContainsRect(city.buildings[i].center, city.buildings[i].size))
            Fail(Indexed("buildings", i), "reaches " + ground.Extent());
}

// A car arriving at a waypoint drives on to any next point but the one it came from.
void CheckWayPoints(const Ground& ground, const std::vector<WayPointData>& points) {
    // The first pass looks at each point alone, the second at pairs. Refusing an empty next list
    // here means that a failure in the second pass can only come from a list that leads back to
    // where the car came from.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const WayPointData& w = points[i];
        const std::string path = Indexed("wayPoints", i);
        const glm::vec2 p{w.position.x, w.position.z};
        if (!ground.Contains(p)) Fail(path + ".position", ground.Extent());
        if (int b = ground.BuildingAt(p); b >= 0)
            Fail(path + ".position", "inside buildings[" + std::to_string(b) + "]");
        if (w.nexPoints.empty())
            Fail(path + ".nexPoints", "no way on: a car arriving at " + Quoted(w.id) + " has nowhere to go");
    }
    for (std::size_t from = 0; from < points.size(); ++from)
        for (int to : points[from].nexPoints) {
            // The index is used as it stands, so links must already be known to lie within the
            // list.
            const auto& next = points[static_cast<std::size_t>(to)].nexPoints;
            // If point 0 leads to 1 and 1 leads only to 0, a car from 0 is stuck at 1. Adding
            // point 2 to the list of 1 gives it a way on.
            const bool wayOn =
                std::any_of(next.begin(), next.end(), [&](int n) { return n != static_cast<int>(from); });
            if (!wayOn)
                Fail(Indexed("wayPoints", static_cast<std::size_t>(to)) + ".nexPoints",
                     "no way on for a car coming from " + Quoted(points[from].id) + " (its only next point)");
        }
}

void CheckCars(const SceneData& scene) {
    for (std::size_t i = 0; i < scene.cars.size(); ++i) {
        const CarData& car = scene.cars[i];
        // Both of a car's point indices must be valid before this check runs, as neither is tested
        // here.
        const WayPointData& last = scene.wayPoints[static_cast<std::size_t>(car.lastPoint)];
        // Links have a direction: the link must lead from lastPoint to currentWayPoint, and one
        // the other way round does not count.
        if (std::find(last.nexPoints.begin(), last.nexPoints.end(), car.currentWayPoint) == last.nexPoints.end())
            Fail(Indexed("cars", i) + ".lastPoint",
                 Quoted(last.id) + " has no link to currentWayPoint " +
                     Quoted(scene.wayPoints[static_cast<std::size_t>(car.currentWayPoint)].id));
    }
}

void CheckLeaders(const std::vector<LeaderData>& leaders) {
    int player = -1;
    for (std::size_t i = 0; i < leaders.size(); ++i) {
        const LeaderData& l = leaders[i];
        // Comparing only with earlier leaders puts the blame on the later of two equal names.
        for (std::size_t k = 0; k < i; ++k)
            if (leaders[k].name == l.name)
                Fail(Indexed("leaders", i) + ".name", Quoted(l.name) + " is also leaders[" + std::to_string(k) + "]");
        if (l.tag != "Player") continue;
        if (l.isBot) Fail(Indexed("leaders", i) + ".tag", "a bot cannot carry the tag \"Player\"");
        if (player >= 0)
            Fail(Indexed("leaders", i) + ".tag",
                 "a second \"Player\" (leaders[" + std::to_string(player) + "] is one)");
        player = static_cast<int>(i);
    }
    // Together with the test for a second one in the loop, this leaves exactly one leader tagged
    // "Player".
    if (player < 0) Fail("leaders", "no leader carries the tag \"Player\"");
}

// Leaders start one unit apart in x and z from the chosen point, so each point needs room for all.
void CheckSpawnPoints(const Ground& ground, const SceneData& scene) {
    for (std::size_t i = 0; i < scene.leadersSpawnPoints.size(); ++i) {
        const glm::vec3& s = scene.leadersSpawnPoints[i];
        for (std::size_t o = 0; o < scene.leaders.size(); ++o) {
            // With three leaders, a point at (10, 5) must have room at (10, 5), (11, 6) and (12,
            // 7).
            const glm::vec2 p{s.x + static_cast<float>(o), s.z + static_cast<float>(o)};
            // The first leader stands on the point itself, so the message needs no explanation;
            // later ones are named, counted from 1, with the place they would get.
            const std::string where =
                o == 0 ? "" : "leader " + std::to_string(o + 1) + " would start at " + PointText(p.x, p.y) + ", ";
            // Unlike waypoints, starting places must also keep CLEARANCE from the ground's edge.
            if (!ground.Contains(p, CLEARANCE)) Fail(Indexed("leadersSpawnPoints", i), where + ground.Extent());
            if (int b = ground.BuildingAt(p); b >= 0)
                Fail(Indexed("leadersSpawnPoints", i), where + "inside buildings[" + std::to_string(b) + "]");
        }
    }
}

void CheckColors(const SceneData& scene) {
    const auto& colors = scene.teamColors;
    if (colors.size() < scene.leaders.size())
        Fail("teamColors",
             std::to_string(colors.size()) + " colours for " + std::to_string(scene.leaders.size()) + " leaders");
    // Spare colours beyond the number of leaders are compared too. The conversion to three
    // components drops alpha, so colours that differ only in alpha are refused. Reds of 1.0 and
    // 0.8 with equal green and blue are 0.2 apart, which is also too close.
    for (std::size_t i = 0; i < colors.size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            if (glm::distance(glm::vec3(colors[i]), glm::vec3(colors[k])) < MIN_COLOR_DISTANCE)
                Fail(Indexed("teamColors", i),
                     "too close to teamColors[" + std::to_string(k) + "] to tell the teams apart");
}

// Bots draw distinct skins other than the player's, so there must be one more skin than bots.
void CheckSkinsAndNames(const SceneData& scene) {
    const std::vector<std::string> known = KnownSkinNames();
    for (std::size_t i = 0; i < scene.skins.size(); ++i)
        if (std::find(known.begin(), known.end(), scene.skins[i]) == known.end())
            Fail(Indexed("skins", i), "unknown skin " + Quoted(scene.skins[i]));
    const std::size_t bots = static_cast<std::size_t>(
        std::count_if(scene.leaders.begin(), scene.leaders.end(), [](const LeaderData& l) { return l.isBot; }));
    // Seven bots need at least eight skins; extra ones are allowed.
    if (scene.skins.size() < bots + 1)
        Fail("skins", std::to_string(scene.skins.size()) + " skins for " + std::to_string(bots) +
                          " bots: one more than the bots is needed");
    // An empty name list is accepted, but one that is given must have a name for each bot.
    if (!scene.botNames.empty() && scene.botNames.size() < bots)
        Fail("botNames", std::to_string(scene.botNames.size()) + " names for " + std::to_string(bots) + " bots");
}

}  // namespace

// Expects the indices of waypoints and cars to be in range already, because the checks use them to
// look up entries directly.
void CheckScene(const SceneData& scene) {
    const Ground ground(scene.city);
    CheckCity(ground, scene.city);
    CheckWayPoints(ground, scene.wayPoints);
    CheckCars(scene);
    CheckLeaders(scene.leaders);
    CheckSpawnPoints(ground, scene);
    CheckColors(scene);
    CheckSkinsAndNames(scene);
}

}  // namespace game::scene_detail
