#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/TextBlock.h"
#include "game/ui/LocalizationBase.h"

namespace game {

// One object of the screens' tree as the data describes it: its rectangle in canvas units of the
// 1080 × 1920 reference, what it draws, whether it takes taps, and the role by which the screens'
// code finds it ("menuPanel", "startButton", ...).
struct UiNodeData {
    enum class enLook : uint8_t { NONE, PLAIN, ROUNDED, DISC, RING, ARROW, BAR, PICTURE, STAR };
    enum class enMotion : uint8_t { NONE, PANEL, FLAG_SHOW, FLAG_HIDE, TIMER };

    struct TextData {
        std::string key;  // the table's entry for a fixed label; empty: code writes the text
        float size = 48.0f;
        eng::enTextAnchor alignment = eng::enTextAnchor::MIDDLE_CENTER;
        glm::vec4 color{1.0f};
        bool shadow = false;  // a dark copy behind it, for texts over the world
        bool wrap = true;
    };

    std::string name;
    std::string role;
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};  // of the pivot from the anchors
    glm::vec2 size{100.0f};    // beyond the anchors' span
    bool active = true;
    enLook look = enLook::NONE;
    glm::vec4 color{1.0f};
    std::optional<TextData> text;
    bool button = false;
    bool restart = false;    // a tap reloads the scene
    int characterLimit = 0;  // a text field (the role "inputField"): the most characters it takes
    enMotion motion = enMotion::NONE;
    int repeat = 1;        // the node is made this many times in a row (table rows)
    glm::vec2 step{0.0f};  // each copy sits this far from the one before
    std::vector<UiNodeData> children;
};

struct ScreensData {
    std::string privacyPolicy;  // addresses the menu opens
    std::string moreGames;
    std::string storePage;  // the game's page in the store, opened by a high rating
    std::vector<UiNodeData> roots;
    std::vector<LocElement> texts;  // the localization table
};

// Every role the screens' code looks up; each must appear exactly once.
const std::vector<std::string_view>& ScreenRoles();

struct ScreensDataResult {
    std::optional<ScreensData> data;
    std::string error;  // "file: field path: reason"
    explicit operator bool() const { return data.has_value(); }
};

// Reads the screens' file and the texts' file and checks them together: every field, every role
// present once, every label key in the table, every key the code asks for in the table.
ScreensDataResult LoadScreensData(const std::string& screensPath, const std::string& textsPath);
ScreensDataResult ParseScreensData(std::string_view screensJson, std::string_view screensFile,
                                   std::string_view textsJson, std::string_view textsFile);

// The keys the code asks the table for.
const std::vector<std::string_view>& CodeTextKeys();

}  // namespace game
