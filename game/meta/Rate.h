#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Button;
class SceneObject;
}  // namespace eng

namespace game {

// The rate-the-game prompt on the rate panel, which the screens switch on after every third win.
// It is offered once per installation: its first opening stores "IsView", and every later opening
// closes itself at once. A star is the answer: four stars or more open the store page, fewer open
// nothing; Later asks again on the next win. Either way the win screen comes back.
class Rate : public eng::Component {
public:
    // Stars light from the first up to the tapped one; the page opens from this many on.
    static constexpr int32_t STARS_FOR_STORE = 4;
    static constexpr glm::vec4 LIT_COLOR{1.0f};

    eng::Ref<eng::SceneObject> panelStars;  // child 1 of child 0: its children are the stars
    std::vector<eng::Ref<eng::Button>> stars;
    std::string GameURL;  // the game's store page
    int32_t starCount = 0;
    bool isRate = true;  // the prompt may be shown
    glm::vec4 offColor{0.4f, 0.4f, 0.4f, 1.0f};
    eng::Ref<eng::Button> laterButton;

    void OnStart() override;

private:
    void RateButtonAssign(int32_t _index);
    void ResetStars();
    void ButtonRate();
    void Later();
    // Closes the prompt and brings the win screen back.
    void BackToWin();
};

}  // namespace game
