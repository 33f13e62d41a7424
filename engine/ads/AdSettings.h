#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Result.h"

namespace eng::ads {

// A text of an advert in both languages the game speaks.
struct AdText {
    std::string en;
    std::string ru;
    const std::string& In(bool russian) const { return russian ? ru : en; }
};

// One of the game's own adverts: a skin (by its drawn person style) with a title and a line.
struct HouseAd {
    int skin = 0;
    AdText title;
    AdText line;
};

// How our ad network behaves: how soon and how often a placement fills, how often a show fails,
// how long its adverts last, and the house adverts it shows. Times are seconds of real time.
struct AdSettings {
    float fillDelaySeconds = 1.0f;             // from a request to the fill (or the lack of one)
    float fillRate = 1.0f;                     // share of fills that bring an advert, 0..1
    float failureRate = 0.0f;                  // share of shows that fail at once, 0..1
    float bannerLoadSeconds = 1.0f;            // from a banner load request to a loaded banner
    float closeAfterSeconds = 3.0f;            // an interstitial can be closed after this
    float videoSeconds = 15.0f;                // a rewarded video's length
    float skipAfterSeconds = 5.0f;             // a rewarded video can be skipped after this
    std::vector<HouseAd> houseAds{HouseAd{}};  // shown in turn; at least one

    static constexpr std::size_t MAX_HOUSE_ADS = 32;
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;
};

// Reads the settings from TEXT, a JSON object; FILE names it in the refusal, which also gives the
// field and what is wrong with it ("ads.json: fillRate: 1.5 is out of range 0 to 1").
Result<AdSettings> ParseAdSettings(std::string_view text, std::string_view file);
// Reads the settings file at PATH.
Result<AdSettings> LoadAdSettings(const std::string& path);

}  // namespace eng::ads
