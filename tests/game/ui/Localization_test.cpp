/*
 * Checks how the language is chosen and reaches the texts. SystemLanguage works it out from locale
 * variables, LocalizationBase answers a key in the language of the moment, and a Localizations
 * element writes its text once when the scene starts. Environment replaces the process's
 * variables, so results do not depend on the machine; its reader is installed globally, so it must
 * live as long as languages are looked up.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/ui/LocalizationBase.h"
#include "game/ui/Localizations.h"

namespace {

using eng::SystemLanguage;

using Vars = std::map<std::string, std::string>;

// The process environment as a test sets it: variables not listed are unset.
class Environment {
public:
    // The reader holds this object's address, so the object must stay where it is while installed.
    // An unset variable gives nullopt and an empty one gives "", which lets the lookup tell them
    // apart.
    explicit Environment(Vars vars = {}) : vars_(std::move(vars)) {
        SystemLanguage::SetEnvReader([this](const char* name) -> std::optional<std::string> {
            auto it = vars_.find(name);
            if (it == vars_.end()) return std::nullopt;
            return it->second;
        });
    }
    // Replaces the whole set, so nothing from an earlier case lingers; the installed reader sees
    // the new variables at once.
    void Set(Vars vars) { vars_ = std::move(vars); }
    ~Environment() {
        // Removes the reader before the variables it points to are gone, and clears the override
        // so that no language carries over to later tests.
        SystemLanguage::SetEnvReader({});
        SystemLanguage::SetOverride(std::nullopt);
    }

private:
    std::map<std::string, std::string> vars_;
};

TEST(SystemLanguage, FollowsGettextsOrderAndTheChosenLanguageOverridesIt) {
    struct Case {
        Vars env;
        const char* expected;
    };
    // Together the cases fix the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG. Of a list such as
    // "ru:en" the first entry counts, and territory, encoding and modifier are cut off, so
    // "sr_RS@latin" gives "sr". No variables at all and the "C" locale both give English.
    const Case cases[] = {
        {{}, "en"},
        {{{"LANG", "ru_RU.UTF-8"}}, "ru"},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, "en"},
        {{{"LC_MESSAGES", "en_GB"}, {"LC_ALL", "ru_RU"}}, "ru"},
        {{{"LC_ALL", "en_US"}, {"LANGUAGE", "ru:en"}}, "ru"},
        {{{"LANGUAGE", ""}, {"LANG", "ru_UA.UTF-8"}}, "ru"},  // an empty variable is passed over
        {{{"LANG", "uk_UA.UTF-8"}}, "uk"},
        {{{"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", "sr_RS@latin"}}, "sr"},
    };
    Environment env;
    for (const Case& c : cases) {
        env.Set(c.env);
        EXPECT_EQ(SystemLanguage::Current(), c.expected) << (c.env.empty() ? "none" : c.env.begin()->second);
    }
    env.Set({{"LANG", "en_US.UTF-8"}});
    SystemLanguage::SetOverride("ru");
    EXPECT_TRUE(SystemLanguage::IsRussian()) << "--lang ru wins over the system";
    SystemLanguage::SetOverride(std::nullopt);
    EXPECT_FALSE(SystemLanguage::IsRussian());
}

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<eng::World>();
        table = world->CreateObject("Localization")->AddComponent<game::LocalizationBase>();
        // "Score" stands twice on purpose of the lookup: the first entry has to answer, and the
        // later one must never show.
        table->elements = {{"Score", "Счёт: ", "Score: "}, {"Dead", "Выбыл", "Out"}, {"Score", "второй", "second"}};
    }
    void TearDown() override { world.reset(); }

    // A text with its localized element under PARENT (or at the root).
    game::Localizations* Element(const char* name, eng::Transform* parent, std::string ru, std::string en) {
        // The world owns the object, so the returned pointer is good only while the world lives.
        // The text "as built" marks a label that no element has written to yet.
        eng::SceneObject* o = world->CreateObject(name, parent);
        o->AddComponent<eng::Text>()->text = "as built";
        auto* element = o->AddComponent<game::Localizations>();
        element->rusText = std::move(ru);
        element->engText = std::move(en);
        return element;
    }

    std::unique_ptr<eng::World> world;
    game::LocalizationBase* table = nullptr;
};

TEST_F(LocalizationTest, TheFirstEntryOfAKeyAnswersInTheLanguageOfTheMoment) {
    Environment env(Vars{{"LANG", "ru_RU.UTF-8"}});
    EXPECT_EQ(game::LocalizationBase::GetTranslate("Score"), "Счёт: ");
    // Only "ru" selects the Russian text: a Ukrainian system is reported as "uk", yet the table
    // answers in English.
    for (const char* other : {"uk_UA.UTF-8", "be_BY.UTF-8", "en_US.UTF-8"}) {
        env.Set({{"LANG", other}});
        EXPECT_EQ(game::LocalizationBase::GetTranslate("Score"), "Score: ") << other << ": English";
    }
    EXPECT_EQ(game::LocalizationBase::GetTranslate("score"), std::nullopt) << "keys are case-sensitive";
    // A missing key gives "" here but nullopt from GetTranslate, so only GetTranslate can tell it
    // from an empty text.
    EXPECT_EQ(game::LocalizationBase::TranslateOrEmpty("Missing"), "");
}

TEST_F(LocalizationTest, ElementsApplyTheirLanguageOnceWhenTheSceneStarts) {
    Environment env(Vars{{"LANG", "ru_RU.UTF-8"}});
    eng::SceneObject* canvas = world->CreateObject("Canvas");
    game::Localizations* label = Element("Label", &canvas->transform, "Играть", "Play");
    game::Localizations* kept = Element("Kept", &canvas->transform, "Играть", "Play");
    kept->SetEnabled(false);  // code wrote its own text and keeps it
    auto* text = label->Object().GetComponent<eng::Text>();
    EXPECT_EQ(text->text, "as built") << "not before the scene starts";
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(text->text, "Играть");
    EXPECT_EQ(kept->Object().GetComponent<eng::Text>()->text, "as built");
    // The element has already written its text in the first step, so this change comes too late
    // for it.
    env.Set({{"LANG", "en_US.UTF-8"}});
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(text->text, "Играть") << "a later change of language is not followed";
}

TEST_F(LocalizationTest, AnEmptyTextIsReportedWithTheElementsPath) {
    Environment env(Vars{{"LANG", "en_US.UTF-8"}});
    // Must exist before the step, in which the elements report their empty fields.
    eng::LogCapture log;
    eng::SceneObject* canvas = world->CreateObject("Canvas");
    eng::SceneObject* menu = world->CreateObject("Menu", &canvas->transform);
    eng::SceneObject* button = world->CreateObject("StartButton", &menu->transform);
    game::Localizations* nested = Element("Label", &button->transform, "Играть", "");
    // Its Russian field is empty while the language is English, and it is still reported: either
    // empty field counts, not just the one being shown.
    Element("Lonely", nullptr, "", "Alone");
    Element("Whole", &canvas->transform, "Целый", "Whole");
    world->Step(1.0f / 60.0f);
    std::vector<std::string> errors;
    for (const eng::LogLine& line : log.Lines())
        if (line.level == eng::enLogLevel::ERROR) errors.push_back(line.message);
    // A path joins the names from the root down with slashes, and an object at the root gives its
    // bare name. "Whole" has both texts and is absent.
    EXPECT_EQ(errors, (std::vector<std::string>{"Canvas/Menu/StartButton/Label - Пустое поле локализации",
                                                "Lonely - Пустое поле локализации"}));
    EXPECT_EQ(nested->Object().GetComponent<eng::Text>()->text, "") << "it shows what the language's field holds";
}

}  // namespace
