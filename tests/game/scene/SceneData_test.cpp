#include "game/scene/SceneData.h"

#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

const std::string CITY = THRONG_DATA_DIR "/city.json";

// The city alone: the screens' files it names are read relative to the real file.
json DefaultCity() {
    std::ifstream in(CITY);
    json doc = json::parse(in);
    doc.erase("interface");
    return doc;
}

game::SceneDataResult Parse(const json& doc) {
    return game::ParseSceneData(doc.dump(1), "test.json");
}

TEST(SceneData, DefaultCityLoads) {
    const game::SceneDataResult result = game::LoadSceneData(CITY);
    ASSERT_TRUE(result) << result.error;
    const game::SceneData& scene = *result.data;
    EXPECT_EQ(scene.file, CITY);
    EXPECT_EQ(scene.leaders.size(), 8u);
    ASSERT_GE(scene.PlayerLeader(), 0);
    EXPECT_FALSE(scene.leaders[static_cast<std::size_t>(scene.PlayerLeader())].isBot);
    EXPECT_GE(scene.teamColors.size(), 8u);
    EXPECT_GE(scene.skins.size(), 12u);
    EXPECT_GE(scene.city.buildings.size(), 30u);
    EXPECT_FALSE(scene.city.squares.empty());
    EXPECT_FALSE(scene.cars.empty());
    EXPECT_GT(scene.match.invulnerabilityTime, 0.0f);
    // Links are resolved to indices: a car's last point leads to its current one.
    for (const game::CarData& car : scene.cars) {
        const auto& next = scene.wayPoints[static_cast<std::size_t>(car.lastPoint)].nexPoints;
        EXPECT_NE(std::find(next.begin(), next.end(), car.currentWayPoint), next.end()) << car.name;
    }
}

TEST(SceneData, EveryListedSkinIsDrawn) {
    const game::SceneDataResult result = game::LoadSceneData(CITY);
    ASSERT_TRUE(result) << result.error;
    const std::vector<std::string> known = game::KnownSkinNames();
    for (const std::string& skin : result.data->skins)
        EXPECT_NE(std::find(known.begin(), known.end(), skin), known.end()) << skin;
}

TEST(SceneData, UnreadableFileIsRefused) {
    const game::SceneDataResult result = game::LoadSceneData("/nonexistent/city.json");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, "/nonexistent/city.json: cannot be read (No such file or directory)");
}

struct SyntaxCase {
    const char* text;
    const char* error;
};

TEST(SceneData, SyntaxErrorsGiveLineAndColumn) {
    const SyntaxCase cases[] = {
        {"{\n  \"ground\": {\"size\": [200, 200],}\n}",
         "test.json: line 2, column 33: JSON syntax error: syntax error while parsing object key - unexpected '}'; "
         "expected string literal"},
        {"{\n  \"isBanSave\": tru\n}",
         "test.json: line 2, column 19: JSON syntax error: syntax error while parsing value - invalid literal; last "
         "read: '\"isBanSave\": tru<U+000A>'"},
        {"",
         "test.json: line 1, column 1: JSON syntax error: syntax error while parsing value - unexpected end of "
         "input; expected '[', '{', or a literal"},
    };
    for (const SyntaxCase& c : cases) {
        const game::SceneDataResult result = game::ParseSceneData(c.text, "test.json");
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error, c.error) << c.text;
    }
}

// Each case makes one change to the default city; the file must be refused with exactly this message.
struct MalformedCase {
    const char* name;
    std::function<void(json&)> change;
    const char* error;
};

const MalformedCase MALFORMED[] = {
    {"root is not an object", [](json& d) { d = json::array(); }, "test.json: expected an object, found an array"},
    {"missing field", [](json& d) { d["population"].erase("carsSpeed"); }, "test.json: population.carsSpeed: missing"},
    {"missing section", [](json& d) { d.erase("camera"); }, "test.json: camera: missing"},
    {"unknown field", [](json& d) { d["buildings"][3]["heigth"] = 4; },
     "test.json: buildings[3].heigth: unknown field"},
    {"string for a number", [](json& d) { d["population"]["maxNeutralOnScene"] = "many"; },
     "test.json: population.maxNeutralOnScene: expected a whole number, found a string"},
    {"fraction for a whole number", [](json& d) { d["teamOptions"]["maxCountInCircle"] = 5.5; },
     "test.json: teamOptions.maxCountInCircle: expected a whole number, found a number"},
    {"number for a flag", [](json& d) { d["leaders"][1]["isBot"] = 1; },
     "test.json: leaders[1].isBot: expected true or false, found a number"},
    {"object for a list", [](json& d) { d["cars"] = json::object(); },
     "test.json: cars: expected an array, found an object"},
    {"short vector",
     [](json& d) {
         d["camera"]["offset"] = {0, 26};
     },
     "test.json: camera.offset: expected 3 numbers, found 2"},
    {"colour channel out of range", [](json& d) { d["ground"]["color"][1] = 1.5; },
     "test.json: ground.color[1]: 1.5 is out of range 0..1"},
    {"seconds out of range", [](json& d) { d["match"]["timerSeconds"] = 75; },
     "test.json: match.timerSeconds: 75 is out of range 0..59"},
    {"no peace time", [](json& d) { d["match"]["invulnerabilityTime"] = 0; },
     "test.json: match.invulnerabilityTime: 0 is out of range: must be above 0 and at most 600"},
    {"zero countdown", [](json& d) { d["match"]["timerMinuts"] = 0, d["match"]["timerSeconds"] = 0; },
     "test.json: match: the countdown is zero: give timerMinuts or timerSeconds a value"},
    {"negative car speed", [](json& d) { d["population"]["carsSpeed"] = -5; },
     "test.json: population.carsSpeed: -5 is out of range: must be above 0 and at most 50"},
    {"empty name", [](json& d) { d["leaders"][2]["name"] = ""; }, "test.json: leaders[2].name: empty"},
    {"car to an unknown waypoint", [](json& d) { d["cars"][2]["currentWayPoint"] = "nowhere"; },
     "test.json: cars[2].currentWayPoint: unknown waypoint \"nowhere\""},
    {"link to an unknown waypoint", [](json& d) { d["wayPoints"][4]["nexPoints"][0] = "x9z9"; },
     "test.json: wayPoints[4].nexPoints[0]: unknown waypoint \"x9z9\""},
    {"link to itself", [](json& d) { d["wayPoints"][4]["nexPoints"][0] = d["wayPoints"][4]["id"]; },
     "test.json: wayPoints[4].nexPoints[0]: \"x4z0\" links the waypoint to itself"},
    {"duplicate waypoint id", [](json& d) { d["wayPoints"][3]["id"] = "x1z0"; },
     "test.json: wayPoints[3].id: \"x1z0\" is also the id of wayPoints[1]"},
    {"dead-end waypoint", [](json& d) { d["wayPoints"][0]["nexPoints"] = json::array(); },
     "test.json: wayPoints[0].nexPoints: no way on: a car arriving at \"x0z0\" has nowhere to go"},
    {"waypoint whose only way on is back", [](json& d) { d["wayPoints"][12]["nexPoints"] = {"x1z2"}; },
     "test.json: wayPoints[12].nexPoints: no way on for a car coming from \"x1z2\" (its only next point)"},
    {"waypoint inside a building",
     [](json& d) {
         d["wayPoints"][6]["position"] = {d["buildings"][0]["center"][0], 0, d["buildings"][0]["center"][1]};
     },
     "test.json: wayPoints[6].position: inside buildings[0]"},
    {"nine leaders",
     [](json& d) {
         d["leaders"].push_back({{"name", "Bot8"}, {"isBot", true}, {"speed", 6.5}});
     },
     "test.json: leaders: 9 entries, at most 8 allowed"},
    {"no player", [](json& d) { d["leaders"][0].erase("tag"); },
     "test.json: leaders: no leader carries the tag \"Player\""},
    {"two players", [](json& d) { d["leaders"][5]["tag"] = "Player", d["leaders"][5]["isBot"] = false; },
     "test.json: leaders[5].tag: a second \"Player\" (leaders[0] is one)"},
    {"bot tagged as the player", [](json& d) { d["leaders"][0]["isBot"] = true; },
     "test.json: leaders[0].tag: a bot cannot carry the tag \"Player\""},
    {"duplicate leader name", [](json& d) { d["leaders"][3]["name"] = "Bot1"; },
     "test.json: leaders[3].name: \"Bot1\" is also leaders[1]"},
    {"spawn point inside a building",
     [](json& d) {
         d["leadersSpawnPoints"][1] = {d["buildings"][2]["center"][0], 0, d["buildings"][2]["center"][1]};
     },
     "test.json: leadersSpawnPoints[1]: inside buildings[2]"},
    {"spawn point with no room for all leaders",
     [](json& d) {
         d["leadersSpawnPoints"][0] = {95, 0, 90};
     },
     "test.json: leadersSpawnPoints[0]: leader 6 would start at (100, 95), outside the ground (-100..100 on x, "
     "-100..100 on z)"},
    {"no spawn points", [](json& d) { d["leadersSpawnPoints"] = json::array(); },
     "test.json: leadersSpawnPoints: 0 entries, at least 1 needed"},
    {"building off the ground",
     [](json& d) {
         d["buildings"][0]["center"] = {99, 0};
     },
     "test.json: buildings[0]: reaches outside the ground (-100..100 on x, -100..100 on z)"},
    {"fewer colours than leaders",
     [](json& d) { d["teamColors"].erase(d["teamColors"].begin() + 3, d["teamColors"].end()); },
     "test.json: teamColors: 3 colours for 8 leaders"},
    {"indistinct colours", [](json& d) { d["teamColors"][5] = d["teamColors"][1]; },
     "test.json: teamColors[5]: too close to teamColors[1] to tell the teams apart"},
    {"unknown skin", [](json& d) { d["skins"][3] = "Astronaut"; }, "test.json: skins[3]: unknown skin \"Astronaut\""},
    {"too few skins", [](json& d) { d["skins"].erase(d["skins"].begin() + 5, d["skins"].end()); },
     "test.json: skins: 5 skins for 7 bots: one more than the bots is needed"},
    {"too few bot names",
     [](json& d) {
         d["botNames"] = {"Ann", "Bob"};
     },
     "test.json: botNames: 2 names for 7 bots"},
};

TEST(SceneData, MalformedFilesAreRefusedWithTheirMessage) {
    const json city = DefaultCity();
    for (const MalformedCase& c : MALFORMED) {
        json doc = city;
        c.change(doc);
        const game::SceneDataResult result = Parse(doc);
        EXPECT_FALSE(result.data.has_value()) << c.name;
        EXPECT_EQ(result.error, c.error) << c.name;
    }
}

TEST(SceneData, CarOffItsLinkNamesBothPoints) {
    json doc = DefaultCity();
    doc["cars"][0]["currentWayPoint"] = "x2z2";
    doc["cars"][0]["lastPoint"] = "x0z0";
    EXPECT_EQ(Parse(doc).error, "test.json: cars[0].lastPoint: \"x0z0\" has no link to currentWayPoint \"x2z2\"");
}

TEST(SceneData, SkinListedTwiceNamesTheFirst) {
    json doc = DefaultCity();
    doc["skins"][4] = doc["skins"][0];
    EXPECT_EQ(Parse(doc).error, "test.json: skins[4]: \"" + doc["skins"][0].get<std::string>() + "\" is also skins[0]");
}

TEST(SceneData, OptionalFieldsTakeTheirDefaults) {
    json doc = DefaultCity();
    doc.erase("nameProject");
    doc.erase("isBanSave");
    doc["buildings"][0].erase("wallColor");
    doc["cars"][0].erase("progress");
    const game::SceneDataResult result = Parse(doc);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.data->nameProject, "");
    EXPECT_FALSE(result.data->isBanSave);
    EXPECT_EQ(result.data->city.buildings[0].wallColor, game::BuildingData{}.wallColor);
    EXPECT_EQ(result.data->cars[0].progress, 0.0f);
}

}  // namespace
