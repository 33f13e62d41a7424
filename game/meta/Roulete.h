#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/core/Skins.h"

namespace eng {
class Button;
class RawImage;
class RectTransform;
class SceneObject;
class SkinnedCharacter;
class Text;
}  // namespace eng

namespace game {

class Team;

// One skin the strip may offer: its picture and its number.
struct ItemsMain {
    SkinPicture texture;
    int32_t numberSkin = 0;
};

// The roulette: a strip of skin pictures that runs to the left like an endless conveyor. The
// player starts it (free once granted, otherwise for a rewarded video), taps stop, the strip slows
// down and the slot under the screen's centre is the prize: owned at once, nudged to the exact
// middle, then shown on the reward panel with its model. From there: back to the menu, play a
// match wearing it, or one more spin for a video. Lives on the roulette panel; showing the panel
// opens the screen, hiding it closes it.
class Roulete : public eng::Component {
public:
    using VideoRequest = std::function<void(std::function<void()> afterVideo)>;

    static constexpr float SLOWDOWN = 276.0f;        // speed lost per second once stop is tapped
    static constexpr float CENTRED_LOW = 0.49f;      // the prize counts as centred between these
    static constexpr float CENTRED_HIGH = 0.51f;     //   horizontal fractions of the screen
    static constexpr float REWARD_DELAY = 0.5f;      // real seconds from centred to the reward panel
    static constexpr float NEXT_DELAY = 1.5f;        // real seconds from the reward panel to Next
    static constexpr float WRAP_VIEWPORT_X = -1.0f;  // a slot this far left goes to the back

    float moveSpeed = 0.0f;  // a spin's starting speed, and the speed of the final centring
    float tempSpeed = 0.0f;
    float xOffset = 0.0f;  // a recycled slot's distance behind the last one
    eng::Ref<eng::SkinnedCharacter> player;
    eng::Ref<Team> playerTeam;
    eng::Ref<eng::Button> startRouletButton;
    eng::Ref<eng::SceneObject> adsImg;  // the start button's video badge
    eng::Ref<eng::Text> startButtonText;
    eng::Ref<eng::Button> playButton;
    eng::Ref<eng::Button> againButton;
    eng::Ref<eng::SceneObject> camerasObject;  // child i shows skin i; its "Mesh" has the bool "Show"
    eng::Ref<eng::SceneObject> rewardPanel;
    eng::Ref<eng::RawImage> rewardRaw;
    eng::Ref<eng::Button> rewardButtonNext;
    eng::Ref<eng::Button> chooseButton;  // stop
    eng::Ref<eng::Button> menuButton;
    eng::Ref<eng::RectTransform> arrow;
    eng::Ref<eng::RectTransform> tempAnchord;  // the prize slot
    eng::Ref<eng::RectTransform> panel;
    bool rouletIsMovel = false;
    bool finishResult = false;
    bool stopping = false;
    int32_t skinNumber = 0;
    // The slots, front (left) to back; each has a picture and a PanSettings with its skin.
    std::vector<eng::Ref<eng::RectTransform>> items;
    std::vector<ItemsMain> relativeTexture;  // the skins not owned, the current fill's pool
    eng::Ref<eng::SceneObject> parentPanel;  // the strip with its buttons
    int32_t tempNumber = 0;
    // Shown in place of the start button when every skin is owned: nothing is left to win.
    eng::Ref<eng::SceneObject> allOwnedNotice;
    // Asks for a rewarded video and runs the action once it was watched to the end.
    VideoRequest showRewardedVideo;
    // Starts the match once the prize is worn. The scene wires the menu's classic start, which also
    // sets up the match's end screens; without it the screens launch the match and the bots are
    // dressed.
    std::function<void()> startMatch;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFixedStep() override;

    void StartRoulete();
    void AgainButton();
    void AdsButton();
    void FinishRouleteButton();

private:
    void ButtonsCheck();
    void ChooseButton();
    void SetItems();
    void PlayButton();
    void GotoMenu();
    void RouletButton();
    void Moving();
    void CheckTrnsform();
    void Result();
    void ShowRewardPanel();

    void AskVideo(void (Roulete::*afterVideo)());
    // The start button, or the notice that nothing is left to win.
    void ShowStartOrAllOwned();
    void HideModels();
    void WrapFront();
    void MoveStrip(float dx);
    // The slot's pivot as a fraction of the screen's width.
    float ViewportX(const eng::RectTransform& slot) const;
    bool AnySkinLeft() const;

    std::vector<eng::RaycastHit> hits_;  // reused by every stop
};

}  // namespace game
