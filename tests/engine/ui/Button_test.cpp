#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Text.h"

namespace {

using glm::vec2;

TEST(UiEvent, ListenersRunInTheOrderAddedAndRemoveAllClearsThem) {
    eng::UiEvent<> event;
    std::string heard;
    event.AddListener([&] { heard += "a"; });
    event.AddListener([&] { heard += "b"; });
    event.AddListener([&] { heard += "c"; });
    event.Invoke();
    EXPECT_EQ(heard, "abc");

    // Rebinding from inside a listener: the running call finishes its list, the next one runs the new.
    heard.clear();
    event.RemoveAllListeners();
    event.AddListener([&] {
        heard += "x";
        event.RemoveAllListeners();
        event.AddListener([&] { heard += "y"; });
    });
    event.AddListener([&] { heard += "z"; });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(heard, "xzy");
    EXPECT_EQ(event.ListenerCount(), 1u);
}

// A button with a label over the whole screen's lower-left corner.
class Buttons : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        background = ImageAt("button", {100, 100}, {400, 200});
        button = background->Object().AddComponent<eng::Button>();
        eng::RectTransform* labelRect = Rect("label", &background->Object());
        labelRect->SetStretch({0, 0}, {1, 1});
        label = labelRect->Object().AddComponent<eng::Text>();
        label->text = "Play";
        button->onClick.AddListener([this] { ++clicks; });
        world->RunFrames(1);
    }
    void Tap(vec2 at, bool release = true) {
        eng::Input::PushPointer({eng::enPointerPhase::DOWN, -1, at});
        if (release) eng::Input::PushPointer({eng::enPointerPhase::UP, -1, at});
        world->RunFrames(1);
    }
    void Release(vec2 at) {
        eng::Input::PushPointer({eng::enPointerPhase::UP, -1, at});
        world->RunFrames(1);
    }
    // The colour the background is drawn in now.
    glm::vec4 DrawnColour() {
        eng::RenderQueue queue;
        ui->Draw(queue);
        EXPECT_FALSE(queue.ScreenQuads().empty());
        return queue.ScreenQuads().empty() ? glm::vec4(0) : queue.ScreenQuads().front().colour;
    }

    eng::Image* background = nullptr;
    eng::Button* button = nullptr;
    eng::Text* label = nullptr;
    int clicks = 0;
};

TEST_F(Buttons, ATapReleasedOverTheButtonClicksOnce) {
    Tap({300, 200});
    EXPECT_EQ(clicks, 1);
    Tap({50, 50});  // beside it
    EXPECT_EQ(clicks, 1);
    Tap({150, 150}, false);
    Release({900, 900});  // slid off before letting go
    EXPECT_EQ(clicks, 1);
    Tap({150, 150});  // on the label: the button behind it hears the tap
    EXPECT_EQ(clicks, 2);
}

TEST_F(Buttons, ANonInteractableButtonTakesNoClickAndShowsHalfAlpha) {
    background->SetColor({0.2f, 0.4f, 0.8f, 1.0f});
    button->interactable = false;
    Tap({300, 200});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(button->GetComponent<eng::RectTransform>()->localScale, glm::vec3(1.0f));  // no pressed look
    EXPECT_EQ(DrawnColour(), glm::vec4(0.2f, 0.4f, 0.8f, 0.5f));
    EXPECT_EQ(background->Color(), glm::vec4(0.2f, 0.4f, 0.8f, 1.0f));  // its own colour is kept

    // The label fades with it.
    eng::RenderQueue queue;
    ui->Draw(queue);
    ASSERT_GT(queue.ScreenQuads().size(), 1u);
    EXPECT_EQ(queue.ScreenQuads().back().colour.a, 0.5f);

    button->interactable = true;
    Tap({300, 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(DrawnColour(), glm::vec4(0.2f, 0.4f, 0.8f, 1.0f));
}

TEST_F(Buttons, HeldItLooksPressedAndComesBackAtRest) {
    eng::RectTransform* rect = button->GetComponent<eng::RectTransform>();
    rect->localScale = {2, 2, 1};
    Tap({300, 200}, false);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(rect->localScale, glm::vec3(2 * 0.95f, 2 * 0.95f, 0.95f));
    const glm::vec4 held = DrawnColour();
    EXPECT_LT(held.r, 1.0f);
    EXPECT_EQ(held.a, 1.0f);
    Release({300, 200});
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(rect->localScale, glm::vec3(2, 2, 1));
    EXPECT_EQ(DrawnColour(), glm::vec4(1.0f));
    EXPECT_EQ(clicks, 1);

    // Switched off while held (its panel closed by another finger): back at rest, no click later.
    Tap({300, 200}, false);
    background->Object().SetActive(false);
    EXPECT_EQ(rect->localScale, glm::vec3(2, 2, 1));
    background->Object().SetActive(true);
    world->RunFrames(1);
    EXPECT_FALSE(button->IsPressed());
}

}  // namespace
