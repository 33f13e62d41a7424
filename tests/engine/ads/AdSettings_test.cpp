/*
 * Checks how advert settings are read from JSON text and from disk. Most cases build a small
 * document around one valid advert, so that the field under test is the only thing that can be
 * wrong. Good input must give the written values or the defaults; bad input must give an error
 * that starts with the file name and leads to the exact field. Loading is tried on the shipped
 * file, a missing path and a folder.
 */
#include "engine/ads/AdSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using eng::ads::LoadAdSettings;
using eng::ads::ParseAdSettings;

const std::string AD =
    R"({"skin": 4, "title": {"en": "Crown", "ru": "Корона"}, "line": {"en": "Win", "ru": "Выиграй"}})";

// Puts FIELDS in front of a valid houseAds list, with a comma only when there are fields: an empty
// string gives {"houseAds": [...]}, and "fillRate": 1.5 gives {"fillRate": 1.5, "houseAds":
// [...]}.
std::string File(const std::string& fields) {
    return "{" + fields + (fields.empty() ? "" : ", ") + "\"houseAds\": [" + AD + "]}";
}

TEST(AdSettings, TheShippedFileLoads) {
    auto loaded = LoadAdSettings(std::string(THRONG_DATA_DIR) + "/ads.json");
    ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
    EXPECT_GE(loaded->houseAds.size(), 3u);
    for (const auto& ad : loaded->houseAds) {
        EXPECT_FALSE(ad.title.en.empty() || ad.title.ru.empty() || ad.line.en.empty() || ad.line.ru.empty());
    }
    // The parser refuses a skip delay longer than the video; the shipped file has to keep the same
    // rule.
    EXPECT_LE(loaded->skipAfterSeconds, loaded->videoSeconds);
}

TEST(AdSettings, ReadsEveryFieldAndKeepsDefaultsForTheRest) {
    auto parsed = ParseAdSettings(File(R"("fillDelaySeconds": 2.5, "fillRate": 0.75, "failureRate": 0.1,
        "bannerLoadSeconds": 0, "closeAfterSeconds": 4, "videoSeconds": 20, "skipAfterSeconds": 6)"),
                                  "ads.json");
    ASSERT_TRUE(parsed.Ok()) << parsed.ErrorMessage();
    EXPECT_FLOAT_EQ(parsed->fillDelaySeconds, 2.5f);
    EXPECT_FLOAT_EQ(parsed->fillRate, 0.75f);
    EXPECT_FLOAT_EQ(parsed->failureRate, 0.1f);
    // Zero is a valid load time, whereas a videoSeconds of 0 is refused in the bad-file test.
    EXPECT_FLOAT_EQ(parsed->bannerLoadSeconds, 0.0f);
    EXPECT_FLOAT_EQ(parsed->closeAfterSeconds, 4.0f);
    EXPECT_FLOAT_EQ(parsed->videoSeconds, 20.0f);
    EXPECT_FLOAT_EQ(parsed->skipAfterSeconds, 6.0f);
    ASSERT_EQ(parsed->houseAds.size(), 1u);
    EXPECT_EQ(parsed->houseAds[0].skin, 4);
    EXPECT_EQ(parsed->houseAds[0].title.ru, "Корона");

    auto defaults = ParseAdSettings(File(""), "ads.json");
    ASSERT_TRUE(defaults.Ok()) << defaults.ErrorMessage();
    // Compared with a default-made AdSettings, so a changed default needs no change here.
    EXPECT_FLOAT_EQ(defaults->fillRate, eng::ads::AdSettings{}.fillRate);
}

TEST(AdSettings, ABadFileIsRefusedWithTheFileAndTheField) {
    struct Case {
        std::string text;
        // The beginning of the expected message, not necessarily all of it.
        std::string error;
    };
    for (const Case& c : std::vector<Case>{
             {File(R"("fillRate": 1.5)"), "ads.json: fillRate: 1.5 is out of range 0..1"},
             {File(R"("failureRate": -0.2)"), "ads.json: failureRate: -0.2 is out of range 0..1"},
             {File(R"("fillDelaySeconds": "soon")"), "ads.json: fillDelaySeconds: expected a number, found a string"},
             {File(R"("videoSeconds": 0)"), "ads.json: videoSeconds: 0 is out of range: must be above 0"},
             {File(R"("fillRatio": 1)"), "ads.json: fillRatio: unknown field"},
             {File(R"("videoSeconds": 10, "skipAfterSeconds": 12)"),
              "ads.json: skipAfterSeconds: longer than videoSeconds: the video would end before it can be skipped"},
             {R"({"fillRate": 1})", "ads.json: houseAds: missing"},
             {R"({"houseAds": []})", "ads.json: houseAds: 0 entries, at least 1 needed"},
             {R"({"houseAds": [{"skin": 99, "title": {"en": "a", "ru": "а"}, "line": {"en": "b", "ru": "б"}}]})",
              "ads.json: houseAds[0].skin: 99 is out of range 0..15"},
             {"{\"houseAds\": [" + AD + R"(, {"skin": 1, "title": {"en": "a"}, "line": {"en": "b", "ru": "б"}}]})",
              "ads.json: houseAds[1].title.ru: missing"},
             {R"({"houseAds": [{"skin": 1, "title": {"en": "", "ru": "а"}, "line": {"en": "b", "ru": "б"}}]})",
              "ads.json: houseAds[0].title.en: empty"},
             {"[1, 2]", "ads.json: expected an object, found an array"},
             {"{\"fillRate\": ", "ads.json: not JSON: "},
         }) {
        auto parsed = ParseAdSettings(c.text, "ads.json");
        ASSERT_FALSE(parsed.Ok()) << c.text;
        // Only as many characters as the expected text has are compared, since the "not JSON: "
        // message goes on with the parser's own words.
        EXPECT_EQ(parsed.ErrorMessage().substr(0, c.error.size()), c.error) << c.text;
    }
}

TEST(AdSettings, AFileThatCannotBeReadIsNamed) {
    const std::string missing = "/nonexistent/ads.json";
    auto gone = LoadAdSettings(missing);
    ASSERT_FALSE(gone.Ok());
    // rfind with position 0 can match only at the start, so this means "begins with the path".
    EXPECT_EQ(gone.ErrorMessage().rfind(missing + ": ", 0), 0u) << gone.ErrorMessage();
    // The temporary directory is a folder that exists on the test machine, so this reaches the
    // check for folders, not the one for missing files.
    auto folder = LoadAdSettings(std::filesystem::temp_directory_path().string());
    ASSERT_FALSE(folder.Ok());
    EXPECT_NE(folder.ErrorMessage().find("a folder, not a settings file"), std::string::npos) << folder.ErrorMessage();
}

}  // namespace
