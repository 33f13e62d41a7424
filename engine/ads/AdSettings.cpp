/*
 * Turns JSON text into AdSettings, or into a refusal that names the file and, where there is one,
 * the field. LoadAdSettings reads a file of limited size and passes its text to ParseAdSettings,
 * which parses it and hands the root to the Read functions. These report a bad field by a
 * FieldError exception, which ParseAdSettings catches, so callers get a failed Result instead.
 */
#include "engine/ads/AdSettings.h"

#include <nlohmann/json.hpp>

#include "engine/platform/JsonReader.h"
#include "engine/render/procedural/PersonBuilder.h"

namespace eng::ads {
namespace {

constexpr float LONGEST_WAIT = 600.0f;  // ten minutes: anything longer is a typing slip
// A full settings file nests four deep: root, houseAds, one advert, its title.
constexpr int NESTING = 8;

AdText ReadText(const JsonNode& node) {
    node.AllowOnly({"en", "ru"});
    return {node.Field("en").String(), node.Field("ru").String()};
}

HouseAd ReadHouseAd(const JsonNode& node) {
    node.AllowOnly({"skin", "title", "line"});
    HouseAd ad;
    // The skin is an index into PersonSkins(), so the last one allowed is its size less one.
    ad.skin = node.Field("skin").Integer(0, static_cast<int>(PersonSkins().size()) - 1);
    ad.title = ReadText(node.Field("title"));
    ad.line = ReadText(node.Field("line"));
    return ad;
}

AdSettings ReadSettings(const JsonNode& root) {
    root.AllowOnly({"fillDelaySeconds", "fillRate", "failureRate", "bannerLoadSeconds", "closeAfterSeconds",
                    "videoSeconds", "skipAfterSeconds", "houseAds"});
    AdSettings s;
    // Passing the field's present value as the fallback keeps the struct's default when the file
    // leaves it out.
    s.fillDelaySeconds = root.Number("fillDelaySeconds", 0.0f, LONGEST_WAIT, s.fillDelaySeconds);
    s.fillRate = root.Number("fillRate", 0.0f, 1.0f, s.fillRate);
    s.failureRate = root.Number("failureRate", 0.0f, 1.0f, s.failureRate);
    s.bannerLoadSeconds = root.Number("bannerLoadSeconds", 0.0f, LONGEST_WAIT, s.bannerLoadSeconds);
    s.closeAfterSeconds = root.Number("closeAfterSeconds", 0.0f, LONGEST_WAIT, s.closeAfterSeconds);
    if (auto video = root.OptionalField("videoSeconds")) s.videoSeconds = video->Above(0.0f, LONGEST_WAIT);
    s.skipAfterSeconds = root.Number("skipAfterSeconds", 0.0f, LONGEST_WAIT, s.skipAfterSeconds);
    // Checked after both are read, so defaults count too: a skip time of 20 alone is refused
    // against the default 15.
    if (s.skipAfterSeconds > s.videoSeconds)
        root.Field("skipAfterSeconds").Fail("longer than videoSeconds: the video would end before it can be skipped");
    const JsonNode ads = root.Field("houseAds");
    const std::size_t n = ads.Count(1, AdSettings::MAX_HOUSE_ADS);
    // Drops the default entry, which would otherwise be shown ahead of the file's adverts.
    s.houseAds.clear();
    for (std::size_t i = 0; i < n; ++i) s.houseAds.push_back(ReadHouseAd(ads.At(i)));
    return s;
}

}  // namespace

Result<AdSettings> ParseAdSettings(std::string_view text, std::string_view file) {
    const std::string prefix = std::string(file) + ": ";
    Result<nlohmann::json> parsed = ParseJsonDocument(text, NESTING);
    if (!parsed) return Fail(prefix + parsed.ErrorMessage());
    const nlohmann::json& doc = *parsed;
    try {
        return ReadSettings(JsonNode(doc, ""));
    } catch (const FieldError& e) {
        // An error at the root has an empty path, so the field part is left out.
        return Fail(prefix + (e.path.empty() ? "" : e.path + ": ") + e.reason);
    }
}

Result<AdSettings> LoadAdSettings(const std::string& path) {
    Result<std::string> text = ReadBoundedFile(
        path, AdSettings::MAX_FILE_BYTES,
        {.folder = "a folder, not a settings file",
         .notRegular = "not a regular file",
         .tooLarge = "larger than the " + std::to_string(AdSettings::MAX_FILE_BYTES) + " bytes allowed"});
    if (!text) return Fail(text.ErrorMessage());
    return ParseAdSettings(*text, path);
}

}  // namespace eng::ads
