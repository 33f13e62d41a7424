// Any bytes as a player at the name field: typing, pasting, input-method compositions, editing
// keys, focus changes and set texts, with now and then a raw value written straight into the
// store the way an older build or a hand edit would. After every step the field's text and its
// composition must be valid UTF-8 without a character a field drops, within the field's limit in
// characters. Then the name goes where the game takes it: the profile stores it and hands it to
// the player's team, whose ranking line is laid out in the interface's font, and the match
// report prints it as text and as JSON; the store must give it back unchanged, the JSON must
// parse back to it, and the next launch's profile must read it as it was.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/MatchReport.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlatformPreferences.h"
#include "engine/render/text/TextLayout.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FieldText.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "engine/ui/Utf8.h"
#include "game/core/DataContainer.h"
#include "game/core/SaveManager.h"

namespace {

constexpr int FIELD_LIMIT = 16;  // the menu's name field
constexpr float FRAME = 1.0f / 60.0f;

class Script {
public:
    Script(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Done() const { return at_ >= size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string Text(std::size_t maxLength) {
        const std::size_t length = Byte() % (maxLength + 1);
        std::string s;
        for (std::size_t i = 0; i < length && !Done(); ++i) s += static_cast<char>(Byte());
        return s;
    }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

[[noreturn]] void Fault(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s (%zu bytes):", what, text.size());
    for (const char c : text) std::fprintf(stderr, " %02x", static_cast<unsigned char>(c));
    std::fprintf(stderr, "\n");
    std::abort();
}

// TEXT is a name a field could hold: valid, nothing dropped, at most LIMIT characters.
void CheckName(const char* where, const std::string& text, std::size_t limit) {
    if (!eng::utf8::Valid(text)) Fault(where, text);
    for (std::size_t at = 0; at < text.size(); at = eng::utf8::Next(text, at))
        if (!eng::FieldKeeps(eng::utf8::CodePointAt(text, at))) Fault(where, text);
    if (limit > 0 && eng::utf8::Count(text) > limit) Fault(where, text);
}

void OpenStore() {
    static bool opened = false;
    if (opened) return;
    opened = true;
    eng::Log::SetQuiet(true);
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                           : std::filesystem::temp_directory_path();
    static const std::filesystem::path folder = base / ("throng-fuzz-name-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::atexit([] {
        eng::PlatformPreferences().Close();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    if (!eng::PlatformPreferences().Open(folder / "prefs.sqlite")) {
        std::fprintf(stderr, "cannot open the store in %s\n", folder.c_str());
        std::abort();
    }
}

// One launch: the profile reads the stored name, the menu's field shows it.
struct Launch {
    eng::World world;
    eng::InputField* field = nullptr;
    eng::Text* ranking = nullptr;
    game::DataContainer* profile = nullptr;

    Launch() {
        world.BeginBatch();
        eng::UiService::Of(world).SetScreenSize({1080, 1920});
        eng::SceneObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<eng::Canvas>();
        field = Child(*canvas, "NameField", {540, 600}, {600, 100})->AddComponent<eng::InputField>();
        field->SetCharacterLimit(FIELD_LIMIT);
        field->textComponent = Child(field->Object(), "Text", {300, 50}, {600, 100})->AddComponent<eng::Text>();
        ranking = Child(*canvas, "Ranking", {300, 1800}, {500, 60})->AddComponent<eng::Text>();
        profile = world.CreateObject("Profile")->AddComponent<game::DataContainer>();
        profile->onPlayerName = [this](const std::string& name) { ranking->text = "1 " + name; };
        world.EndBatch();
        world.Step(FRAME);
    }
    static eng::SceneObject* Child(eng::SceneObject& parent, const char* name, glm::vec2 at, glm::vec2 size) {
        eng::SceneObject* o = parent.GetWorld().CreateObject(name, &parent.transform);
        auto* rect = o->AddComponent<eng::RectTransform>();
        rect->SetFixed({0.5f, 0.5f}, size, {0.5f, 0.5f});
        rect->anchoredPosition = {at, 0.0f};
        return o;
    }
};

void Step(Script& script, Launch& launch) {
    eng::InputField& field = *launch.field;
    switch (script.Byte() % 8) {
        case 0:
            eng::Input::PushText(script.Text(12));
            break;
        case 1:
            eng::Input::SetClipboardText(script.Text(40));
            eng::Input::PushEditKey(eng::enEditKey::PASTE, false);
            break;
        case 2:
            eng::Input::PushComposition(script.Text(12));
            break;
        case 3: {
            const uint8_t b = script.Byte();
            eng::Input::PushEditKey(static_cast<eng::enEditKey>(b % (static_cast<int>(eng::enEditKey::ESCAPE) + 1)),
                                    (b & 0x80) != 0);
            break;
        }
        case 4:
            static_cast<void>(field.SetText(script.Text(40)));
            break;
        case 5:
            field.Select(script.Byte() % 20, script.Byte() % 20);
            break;
        case 6:
            if (field.IsFocused())
                field.DeactivateInputField();
            else
                field.ActivateInputField();
            break;
        default: {  // a value an older build or a hand edit left in the store, read at a launch
            game::SaveManager::SetKey("PlayerName", script.Text(80));
            Launch later;
            CheckName("name read from the store", later.profile->PlayerName(),
                      game::DataContainer::MAX_NICKNAME_CHARACTERS);
            break;
        }
    }
    launch.world.Step(FRAME);
    CheckName("field text", field.GetText(), FIELD_LIMIT);
    CheckName("composition", field.Composition(), 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    OpenStore();
    Script script(data, size);
    std::string name;
    {
        Launch launch;
        CheckName("name read from the store", launch.profile->PlayerName(),
                  game::DataContainer::MAX_NICKNAME_CHARACTERS);
        static_cast<void>(launch.field->SetText(launch.profile->PlayerName()));
        launch.field->ActivateInputField();
        for (int step = 0; step < 48 && !script.Done(); ++step) Step(script, launch);

        // Play: the name is stored and the player's team shows it in the ranking.
        name = launch.field->GetText();
        launch.profile->SetPlayerName(name);
        if (launch.ranking->text != "1 " + name) Fault("ranking line", launch.ranking->text);
        if (eng::GlyphAtlas* font = eng::UiService::Of(launch.world).Font(40.0f)) {
            std::vector<eng::GlyphQuad> quads;
            eng::LayoutText(*font, launch.ranking->text, eng::enTextAlign::LEFT, quads);
        }
        if (game::SaveManager::GetKey("PlayerName", "") != name) Fault("stored name", name);

        app::MatchReport report;
        report.mode = "classic";
        report.outcome = "TIME_OUT";
        report.ranking = {{name, 3}, {"Zit", 1}};
        report.kills = {{name, "Zit"}};
        const nlohmann::json parsed = nlohmann::json::parse(app::FormatJson(report));
        if (parsed.at("ranking").at(0).at("name").get<std::string>() != name) Fault("JSON report", name);
        if (parsed.at("kills").at(0).at("killer").get<std::string>() != name) Fault("JSON report", name);
        // The text report holds the name and not one line more than with a plain name.
        const std::string text = app::FormatText(report);
        app::MatchReport plain = report;
        plain.ranking[0].name = plain.kills[0].killer = "X";
        if (text.find(name) == std::string::npos ||
            std::count(text.begin(), text.end(), '\n') != std::ranges::count(app::FormatText(plain), '\n'))
            Fault("text report", text);
    }
    Launch next;
    if (next.profile->PlayerName() != name) Fault("name read at the next launch", next.profile->PlayerName());
    return 0;
}
