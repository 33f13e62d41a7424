/*
 * Checks the scene file loader from both sides: the default city must load, and damaged input must
 * be refused with one exact message that names the place. The malformed cases take the real city
 * as JSON, change one thing and send it back through text, so the whole parser runs. Cases about
 * the text itself, such as syntax, nesting and huge numbers, pass strings directly, and cases
 * about files go through LoadSceneData. Many messages quote indices and ids of the default city,
 * so editing that file can mean editing the expectations here.
 */
#include "game/scene/SceneData.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// The unnamed namespace keeps this name local, so another test file can have a CITY of its own.
const std::string CITY = THRONG_DATA_DIR "/city.json";

// The city alone: the screens' files it names are read relative to the real file.
json DefaultCity() {
    // A city that is missing or broken makes json::parse throw, which gtest reports as a failure
    // of the calling test.
    std::ifstream in(CITY);
    json doc = json::parse(in);
    doc.erase("interface");
    return doc;
}

// The name is only a label for the messages; no such file is opened. Dumping sorts the keys and
// changes the line breaks, which does no harm because these refusals give a field path and not a
// line.
eng::Result<game::SceneData> Parse(const json& doc) {
    return game::ParseSceneData(doc.dump(1), "test.json");
}

TEST(SceneData, DefaultCityLoads) {
    const eng::Result<game::SceneData> result = game::LoadSceneData(CITY);
    ASSERT_TRUE(result) << result.ErrorMessage();
    const game::SceneData& scene = *result;
    EXPECT_EQ(scene.file, CITY);
    // The leaders are counted exactly, and eight is also the most a file may hold. The other lists
    // have lower bounds only, so the city can grow.
    EXPECT_EQ(scene.leaders.size(), 8u);
    // Must hold before the next line, which uses the result as an index.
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
        // A car drives from lastPoint to currentWayPoint, so the second must be among the points
        // that the first one leads to.
        const auto& next = scene.wayPoints[static_cast<std::size_t>(car.lastPoint)].nexPoints;
        EXPECT_NE(std::find(next.begin(), next.end(), car.currentWayPoint), next.end()) << car.name;
    }
}

TEST(SceneData, EveryListedSkinIsDrawn) {
    const eng::Result<game::SceneData> result = game::LoadSceneData(CITY);
    ASSERT_TRUE(result) << result.ErrorMessage();
    // A name in the city file that the drawing code does not know would otherwise show up only
    // when that skin is needed.
    const std::vector<std::string> known = game::KnownSkinNames();
    for (const std::string& skin : result->skins)
        EXPECT_NE(std::find(known.begin(), known.end(), skin), known.end()) << skin;
}

TEST(SceneData, UnreadableFileIsRefused) {
    const eng::Result<game::SceneData> result = game::LoadSceneData("/nonexistent/city.json");
    EXPECT_FALSE(result);
    // The words in brackets are the system's text for the failed open, so the message tells a
    // missing file from one without permission.
    EXPECT_EQ(result.ErrorMessage(), "/nonexistent/city.json: cannot be read (No such file or directory)");
}

// The input is raw text, because a json value cannot hold broken syntax. Also used for the numbers
// that are too large.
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
        const eng::Result<game::SceneData> result = game::ParseSceneData(c.text, "test.json");
        EXPECT_FALSE(result);
        EXPECT_EQ(result.ErrorMessage(), c.error) << c.text;
    }
}

// Each case makes one change to the default city; the file must be refused with exactly this message.
struct MalformedCase {
    const char* name;
    // Works on a copy made for this case alone, so a change cannot leak into the next one.
    std::function<void(json&)> change;
    const char* error;
};

// Each change must trip the intended check before any other, so the table also fixes the order of
// the checks. The oversized lists, for example, are copies of one entry: 1001 waypoints with the
// same id must be refused for their number, not for the duplicate id. When a check is added or
// moved in the loader, a case here may begin to report a different message.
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
         // A braced list of plain values becomes a JSON array, here with two numbers where three
         // are needed.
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
         // A building's centre is a pair of x and z, so its second number goes into the third
         // place of the position, with height 0 between them.
         d["wayPoints"][6]["position"] = {d["buildings"][0]["center"][0], 0, d["buildings"][0]["center"][1]};
     },
     "test.json: wayPoints[6].position: inside buildings[0]"},
    {"nine leaders",
     [](json& d) {
         // Braced pairs that begin with a string become a JSON object. It is complete apart from
         // being the ninth leader, so only the cap can refuse it.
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
         // Leaders line up one unit apart in x and z from the spawn point. The point itself is on
         // the ground, but five steps from (95, 90) lead to (100, 95), and standing exactly on the
         // edge already counts as outside.
         d["leadersSpawnPoints"][0] = {95, 0, 90};
     },
     "test.json: leadersSpawnPoints[0]: leader 6 would start at (100, 95), outside the ground (-100..100 on x, "
     "-100..100 on z)"},
    {"no spawn points", [](json& d) { d["leadersSpawnPoints"] = json::array(); },
     "test.json: leadersSpawnPoints: 0 entries, at least 1 needed"},
    {"building off the ground",
     [](json& d) {
         // The centre at x = 99 is still on the ground; it is half the building's width that
         // crosses the edge at 100.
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
         // The two names differ, so nothing but their number can be refused.
         d["botNames"] = {"Ann", "Bob"};
     },
     "test.json: botNames: 2 names for 7 bots"},
    {"bot name listed three times names the first",
     [](json& d) {
         // Four names are also too few for seven bots, so the search for duplicates has to come
         // before the count. The first repeat, index 2, is the one reported, and it is matched
         // with index 0.
         d["botNames"] = {"Ann", "Bob", "Ann", "Ann"};
     },
     "test.json: botNames[2]: \"Ann\" is also botNames[0]"},
    {"duplicate car name", [](json& d) { d["cars"][4]["name"] = d["cars"][1]["name"]; },
     "test.json: cars[4].name: \"Car2\" is also cars[1]"},
    {"whole number beyond the signed range",
     [](json& d) { d["population"]["maxNeutralOnScene"] = 18446744073709551615ull; },
     "test.json: population.maxNeutralOnScene: 18446744073709551615 is out of range 0..2000"},
    // The caps on what a file may hold: each refusal names the cap.
    {"too many people", [](json& d) { d["population"]["maxNeutralOnScene"] = 2001; },
     "test.json: population.maxNeutralOnScene: 2001 is out of range 0..2000"},
    {"too many buildings", [](json& d) { d["buildings"] = json(1001, d["buildings"][0]); },
     "test.json: buildings: 1001 entries, at most 1000 allowed"},
    {"too many streets", [](json& d) { d["streets"] = json(501, d["streets"][0]); },
     "test.json: streets: 501 entries, at most 500 allowed"},
    {"too many squares", [](json& d) { d["squares"] = json(501, d["squares"][0]); },
     "test.json: squares: 501 entries, at most 500 allowed"},
    {"too many waypoints", [](json& d) { d["wayPoints"] = json(1001, d["wayPoints"][0]); },
     "test.json: wayPoints: 1001 entries, at most 1000 allowed"},
    {"too many links from one waypoint", [](json& d) { d["wayPoints"][2]["nexPoints"] = json(17, "x0z0"); },
     "test.json: wayPoints[2].nexPoints: 17 entries, at most 16 allowed"},
    {"too many cars", [](json& d) { d["cars"] = json(201, d["cars"][0]); },
     "test.json: cars: 201 entries, at most 200 allowed"},
    {"too many spawn points", [](json& d) { d["leadersSpawnPoints"] = json(101, d["leadersSpawnPoints"][0]); },
     "test.json: leadersSpawnPoints: 101 entries, at most 100 allowed"},
    {"too many team colours", [](json& d) { d["teamColors"] = json(65, d["teamColors"][0]); },
     "test.json: teamColors: 65 entries, at most 64 allowed"},
    {"too many skins", [](json& d) { d["skins"] = json(65, d["skins"][0]); },
     "test.json: skins: 65 entries, at most 64 allowed"},
    {"too many bot names", [](json& d) { d["botNames"] = json(1001, "Ann"); },
     "test.json: botNames: 1001 entries, at most 1000 allowed"},
};

TEST(SceneData, MalformedFilesAreRefusedWithTheirMessage) {
    // Read from disk once; the loop below copies it for each case.
    const json city = DefaultCity();
    for (const MalformedCase& c : MALFORMED) {
        json doc = city;
        c.change(doc);
        const eng::Result<game::SceneData> result = Parse(doc);
        EXPECT_FALSE(result.Ok()) << c.name;
        // The case name is printed on failure, since all the cases share this one line.
        EXPECT_EQ(result.ErrorMessage(), c.error) << c.name;
    }
}

TEST(SceneData, CarOffItsLinkNamesBothPoints) {
    json doc = DefaultCity();
    // Both ids exist in the city, so the lookup of each succeeds and only the missing link between
    // them is left to refuse.
    doc["cars"][0]["currentWayPoint"] = "x2z2";
    doc["cars"][0]["lastPoint"] = "x0z0";
    EXPECT_EQ(Parse(doc).ErrorMessage(),
              "test.json: cars[0].lastPoint: \"x0z0\" has no link to currentWayPoint \"x2z2\"");
}

TEST(SceneData, SkinListedTwiceNamesTheFirst) {
    json doc = DefaultCity();
    // The name is read back from the document for the expected message, so the test holds
    // whichever skin the city lists first.
    doc["skins"][4] = doc["skins"][0];
    EXPECT_EQ(Parse(doc).ErrorMessage(),
              "test.json: skins[4]: \"" + doc["skins"][0].get<std::string>() + "\" is also skins[0]");
}

// A number no double holds is refused with its place, like a syntax error, wherever it stands.
TEST(SceneData, NumbersTooLargeForADoubleAreRefusedWithTheirPlace) {
    // A double ends near 1.8e308, so 1e309 is just too large, and 123456789e305 is about 1.2e313
    // although its exponent alone would fit. The column is where the number starts: the seventh
    // character in the first case.
    const SyntaxCase cases[] = {
        {"{\"a\": 1e309}", "test.json: line 1, column 7: number out of range: number overflow parsing '1e309'"},
        {"[\n  1,\n  -1e309\n]", "test.json: line 3, column 3: number out of range: number overflow parsing '-1e309'"},
        {"{\"a\": {\"b\": [0, 123456789e305]}}",
         "test.json: line 1, column 17: number out of range: number overflow parsing '123456789e305'"},
    };
    for (const SyntaxCase& c : cases) {
        const eng::Result<game::SceneData> result = game::ParseSceneData(c.text, "test.json");
        EXPECT_FALSE(result.Ok()) << c.text;
        EXPECT_EQ(result.ErrorMessage(), c.error) << c.text;
    }
    // Edited as text, because a json value cannot carry 1e309 as a number.
    std::string city = DefaultCity().dump(1);
    // 13 is the length of the searched text, quotes, colon and space included, so this is where
    // the value starts.
    const std::size_t at = city.find("\"carsSpeed\": ") + 13;
    // Replaces up to the next comma, which works because the sorted keys put maxNeutralOnScene
    // after carsSpeed in the same object.
    city.replace(at, city.find(',', at) - at, "1e309");
    // Looks for a part of the message only, since the line and column depend on how the city was
    // dumped.
    EXPECT_NE(game::ParseSceneData(city, "test.json").ErrorMessage().find("number overflow parsing '1e309'"),
              std::string::npos);
}

// Arrays and objects deeper than a scene needs are refused before the parser builds them; brackets
// inside strings are text, not nesting.
TEST(SceneData, DeepNestingIsRefusedWithItsPlace) {
    const std::string deep = "{\"a\":\n" + std::string(40, '[') + std::string(40, ']') + "}";
    EXPECT_EQ(game::ParseSceneData(deep, "test.json").ErrorMessage(),
              "test.json: line 2, column 32: nested more than 32 levels deep");
    // Exactly 32 levels are allowed. The complaint about the root type shows that the text got
    // past the depth check and was parsed.
    const std::string justDeepEnough = std::string(32, '[') + std::string(32, ']');
    EXPECT_EQ(game::ParseSceneData(justDeepEnough, "test.json").ErrorMessage(),
              "test.json: expected an object, found an array");
    json city = DefaultCity();
    // The value ends in a backslash, a quote and an opening brace, which the dump writes with
    // escapes. A scan that took the escaped quote for the end of the string would count what
    // follows as nesting.
    city["nameProject"] = std::string(100, '[') + "\\\"{";
    EXPECT_TRUE(Parse(city).Ok()) << Parse(city).ErrorMessage();
}

// Only a regular file of at most the size cap is read: a device or a pipe named by mistake is
// refused at once instead of being read without end or waited on.
TEST(SceneData, OnlyRegularFilesWithinTheSizeCapAreRead) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "throng_scene_files_test";
    // Clears what an interrupted run may have left behind: mkfifo fails when the name already
    // exists.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string fifo = (dir / "pipe.json").string();
    // Nobody writes to this pipe, so a plain open for reading would wait without end. If this test
    // hangs, the file's type is no longer checked first.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = (dir / "big.json").string();
    // One byte over the cap: 4 * 1024 * 1024 + 1 = 4194305, the figure in the message. The content
    // is blank, so the size must be refused before any syntax error is found.
    std::ofstream(big) << std::string(game::SceneLimits::FILE_BYTES + 1, ' ');
    const std::string dirName = dir.string();
    const struct {
        std::string path, error;
    } cases[] = {
        {"/dev/zero", "/dev/zero: not a regular file (a device, pipe or socket); a scene is read from a file"},
        {fifo, fifo + ": not a regular file (a device, pipe or socket); a scene is read from a file"},
        {dirName, dirName + ": a folder, not a scene file"},
        {big, big + ": 4194305 bytes, larger than the 4 MB a scene file may have"},
    };
    for (const auto& c : cases) EXPECT_EQ(game::LoadSceneData(c.path).ErrorMessage(), c.error) << c.path;
    std::filesystem::remove_all(dir);
}

TEST(SceneData, OptionalFieldsTakeTheirDefaults) {
    // Erases two fields of the root, one of a building and one of a car. Each must be filled in,
    // unlike population.carsSpeed, whose absence is refused in the table above.
    json doc = DefaultCity();
    doc.erase("nameProject");
    doc.erase("isBanSave");
    doc["buildings"][0].erase("wallColor");
    doc["cars"][0].erase("progress");
    const eng::Result<game::SceneData> result = Parse(doc);
    ASSERT_TRUE(result) << result.ErrorMessage();
    EXPECT_EQ(result->nameProject, "");
    EXPECT_FALSE(result->isBanSave);
    // Compared with a freshly made BuildingData and not with written-out numbers, so the default
    // colour is kept in one place.
    EXPECT_EQ(result->city.buildings[0].wallColor, game::BuildingData{}.wallColor);
    EXPECT_EQ(result->cars[0].progress, 0.0f);
}

}  // namespace
