// Checks a screenshot of a match: the picture is not one flat colour, and the team colours of the
// scene file (the leaders' count labels are drawn in them, unlit) appear in it.
//   scene_picture_check PICTURE.png SCENE.json
// Exit 0 when both hold; otherwise 1 with what is missing.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

constexpr double MAX_SHARE_OF_ONE_COLOUR = 0.6;  // a drawn scene has no colour over 60 % of it
constexpr std::size_t MIN_DISTINCT_COLOURS = 64;
constexpr int COLOUR_TOLERANCE = 24;  // per channel, 0..255: labels are antialiased at their edges
constexpr int MIN_PIXELS_OF_A_TEAM = 20;

struct Rgb {
    int r, g, b;
};

bool Near(const unsigned char* px, const Rgb& c) {
    return std::abs(px[0] - c.r) <= COLOUR_TOLERANCE && std::abs(px[1] - c.g) <= COLOUR_TOLERANCE &&
           std::abs(px[2] - c.b) <= COLOUR_TOLERANCE;
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "scene_picture_check: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: scene_picture_check PICTURE.png SCENE.json");
    std::vector<Rgb> teams;
    try {
        std::ifstream in(argv[2]);
        const nlohmann::json scene = nlohmann::json::parse(in);
        for (const auto& c : scene.at("teamColors"))
            teams.push_back({int(c.at(0).get<double>() * 255 + 0.5), int(c.at(1).get<double>() * 255 + 0.5),
                             int(c.at(2).get<double>() * 255 + 0.5)});
    } catch (const std::exception& e) {
        return Fail(std::string(argv[2]) + ": no teamColors to look for (" + e.what() + ")");
    }

    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &w, &h, &channels, 3);
    if (pixels == nullptr)
        return Fail(std::string(argv[1]) + ": not a readable picture (" + stbi_failure_reason() + ")");
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);

    std::unordered_map<uint32_t, std::size_t> histogram;
    std::vector<int> teamPixels(teams.size(), 0);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* px = pixels + i * 3;
        ++histogram[uint32_t(px[0]) << 16 | uint32_t(px[1]) << 8 | px[2]];
        for (std::size_t t = 0; t < teams.size(); ++t)
            if (Near(px, teams[t])) ++teamPixels[t];
    }
    stbi_image_free(pixels);

    std::size_t top = 0;
    for (const auto& [colour, n] : histogram) top = std::max(top, n);
    const double share = static_cast<double>(top) / static_cast<double>(count);
    std::printf("%d x %d, %zu colours, the commonest covers %.0f %%\n", w, h, histogram.size(), share * 100.0);
    if (histogram.size() < MIN_DISTINCT_COLOURS || share > MAX_SHARE_OF_ONE_COLOUR)
        return Fail("the picture is (nearly) one flat colour: no scene was drawn");

    int present = 0;
    for (std::size_t t = 0; t < teams.size(); ++t) {
        if (teamPixels[t] < MIN_PIXELS_OF_A_TEAM) continue;
        ++present;
        std::printf("team colour %zu (%d, %d, %d): %d pixels\n", t, teams[t].r, teams[t].g, teams[t].b, teamPixels[t]);
    }
    if (present == 0) return Fail("no team colour in the picture: no leader's label is drawn");
    return 0;
}
