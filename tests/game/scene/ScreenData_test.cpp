/*
 * Checks the loader of the screens' layout and texts, first on the game's own files and then on
 * spoiled copies of them. The copies are edited as JSON, written back to text and parsed again, so
 * they go through the same parser as a real file. Each refusal is compared with its message, which
 * names the file, the path to the field and the reason.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/scene/ScreenData.h"

namespace {

using json = nlohmann::json;

const std::string SCREENS = THRONG_DATA_DIR "/ui/screens.json";
const std::string TEXTS = THRONG_DATA_DIR "/ui/texts.json";

// A missing or malformed file makes the parse throw, which gtest reports as a failure of the
// calling test.
json Read(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// The short file names passed here are only labels for the messages, which is why the expected
// errors begin with "screens.json" or "texts.json" and not with a full path.
game::ScreensDataResult Parse(const json& screens, const json& texts) {
    return game::ParseScreensData(screens.dump(1), "screens.json", texts.dump(1), "texts.json");
}

TEST(ScreenData, TheGamesFilesHoldEveryRoleEveryKeyAndBothLanguages) {
    const game::ScreensDataResult result = game::LoadScreensData(SCREENS, TEXTS);
    ASSERT_TRUE(result) << result.error;
    for (const game::LocElement& e : result.data->texts) {
        EXPECT_FALSE(e.rusText.empty()) << e.key;
        EXPECT_FALSE(e.engText.empty()) << e.key;
    }
    EXPECT_EQ(result.data->roots.size(), 1u);
}

// Each case names one edit and the exact error it must bring. The edits rely on the order of nodes
// in the real file, so moving the first screens or the rate panel's children means updating the
// paths here.
TEST(ScreenData, ABadFileIsRefusedWithItsFieldPathAndReason) {
    const json screens = Read(SCREENS);
    const json texts = Read(TEXTS);
    // Found by its role, so the panel may move among its siblings without breaking the cases.
    // Children without a role read as an empty string and are passed over.
    std::size_t rate = 0;  // the rate panel's place among the screens
    while (screens["screens"][0]["children"][rate].value("role", "") != "ratePanel") ++rate;
    const std::string ratePath = "screens.json: screens[0].children[" + std::to_string(rate) + "]";
    struct Case {
        const char* what;
        std::function<void(json& screens, json& texts)> spoil;
        std::string error;
    };
    const Case cases[] = {
        {"unknown role", [](json& s, json&) { s["screens"][0]["children"][0]["role"] = "gamePanle"; },
         "screens.json: screens[0].children[0].role: \"gamePanle\" is not a role the screens use"},
        {"missing role", [](json& s, json&) { s["screens"][0]["children"][0].erase("role"); },
         "screens.json: screens: no node has the role \"gamePanel\""},
        {"role twice", [](json& s, json&) { s["screens"][0]["children"][1]["role"] = "gamePanel"; },
         "screens.json: screens[0].children[1].role: \"gamePanel\" is also screens[0].children[0]"},
        {"label without text",
         [](json& s, json&) { s["screens"][0]["children"][1]["children"][1]["text"]["key"] = "Titel"; },
         "screens.json: screens[0].children[1].children[1].text.key: \"Titel\" is not in the texts' table"},
        {"misspelt field", [](json& s, json&) { s["screens"][0]["children"][0]["activ"] = true; },
         ""},  // the message names the field; checked below by its start
        {"bad colour",
         [](json& s, json&) {
             // Only the third component leaves the range 0 to 1, so the error must point at
             // color[2], counted from zero.
             s["screens"][0]["children"][1]["color"] = json::array({1, 1, 2, 1});
         },
         "screens.json: screens[0].children[1].color[2]: 2 is out of range 0..1"},
        {"unsafe address", [](json& s, json&) { s["privacyPolicy"] = "file:///etc/passwd"; },
         "screens.json: privacyPolicy: must be an http or https address"},
        {"unsafe store page", [](json& s, json&) { s["storePage"] = "javascript:alert(1)"; },
         "screens.json: storePage: must be an http or https address"},
        {"rate prompt without its star row",
         [rate](json& s, json&) { s["screens"][0]["children"][rate]["children"][0]["children"].erase(1); },
         ratePath + ": the rate panel keeps its stars under children[0].children[1]"},
        {"a star that takes no tap",
         [rate](json& s, json&) {
             s["screens"][0]["children"][rate]["children"][0]["children"][1]["children"][0]["button"] = false;
         },
         ratePath + ".children[0].children[1].children[0]: a star of the rate panel must be a button"},
        {"code key missing",
         [](json&, json& t) {
             for (auto it = t["texts"].begin(); it != t["texts"].end(); ++it)
                 if ((*it)["key"] == "Kill") {
                     // Erasing invalidates the iterator, so the loop has to stop right here.
                     t["texts"].erase(it);
                     break;
                 }
         },
         "texts.json: texts: has no entry \"Kill\", which the game asks for"},
        {"key twice", [](json&, json& t) { t["texts"][1]["key"] = t["texts"][0]["key"]; },
         "texts.json: texts[1].key: \"BestScore\" is also texts[0]"},
    };
    for (const Case& c : cases) {
        // Fresh copies for each case keep one edit from leaking into the next, so every error
        // comes from a single change.
        json s = screens;
        json t = texts;
        c.spoil(s, t);
        const game::ScreensDataResult result = Parse(s, t);
        EXPECT_FALSE(result) << c.what;
        EXPECT_FALSE(result.data) << c.what << ": nothing half-loaded";
        // An empty expected error marks the case checked only by its beginning: rfind with
        // position 0 returns 0 just when the message starts with the given text.
        if (c.error.empty())
            EXPECT_EQ(result.error.rfind("screens.json: screens[0].children[0]", 0), 0u) << result.error;
        else
            EXPECT_EQ(result.error, c.error) << c.what;
    }
    // Broken syntax cannot be held in a json value, so this text goes straight to the parser, past
    // the Parse helper.
    EXPECT_EQ(game::ParseScreensData("{", "screens.json", texts.dump(), "texts.json")
                  .error.rfind("screens.json: JSON syntax error", 0),
              0u);
    // When loading from disk the message carries the path as it was given, here the whole
    // "/nonexistent/screens.json".
    EXPECT_EQ(game::LoadScreensData("/nonexistent/screens.json", TEXTS)
                  .error.rfind("/nonexistent/screens.json: cannot be read", 0),
              0u);
}

}  // namespace
