#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "game/core/Skins.h"

namespace eng {
class Button;
class RectTransform;
class ScrollRect;
class SkinnedCharacter;
}  // namespace eng

namespace game {

class Team;

// The shop's carousel: one panel per owned skin, in ascending skin order, side by side in a
// horizontal scroll view. The panels are rebuilt 0.1 s after every opening from the ownership
// keys. On the physics step the panels near the view's middle grow (1.6 centred, 1.1 far), the
// content glides to the selected panel, and the selected skin's model dances above from the
// phase the previous model had reached. Swipes (ShopScrolling) change the selection; BlockContent's
// button equips it.
class SnapScrolling : public eng::Component {
public:
    std::vector<SkinPicture> relativeIcons;            // icons of the owned skins, one a panel
    std::vector<int32_t> relativeSkinNumbers;          // panel k shows skin relativeSkinNumbers[k]
    eng::ObjectTemplate panTemplate;                   // a panel: a rectangle with a raw image below it
    eng::Ref<eng::ScrollRect> scrollRect;              // its content is this object's rectangle
    glm::vec2 sizePan{0.0f};                           // given to every panel
    float panOffset = 50.0f;                           // neighbours' overlap, and the scaling's distance unit
    float scaleOffset = 2.0f;                          // gain of the distance scaling
    std::vector<eng::Ref<eng::SceneObject>> instPans;  // this opening's panels, in order
    std::vector<glm::vec2> pansPos;                    // content position that centres each panel
    std::vector<glm::vec2> pansScale;                  // each panel's scale now
    eng::Ref<eng::RectTransform> contentRect;          // this object's rectangle, which the view moves
    glm::vec2 contentVector2{0.0f};                    // content position the snapping wrote last
    eng::Ref<eng::SkinnedCharacter> player;            // the player leader's body
    eng::Ref<Team> playerTeam;
    eng::Ref<eng::SceneObject> camerasObj;     // the skin models: child i shows skin i, with a "Mesh"
    eng::Ref<eng::Button> menuButton;          // back to the menu, wearing what was worn
    eng::Ref<eng::SceneObject> parentContent;  // its children, the last opening's panels, go at each opening
    eng::Ref<eng::SceneObject> currentItem;    // placed by the scene; nothing reads it
    bool assignShop = false;                   // this opening's panels are built
    int32_t selectedPanId = 0;                 // kept between openings
    eng::Event changePanId;                    // on every write of SelectedPanId
    bool isScrolling = false;                  // a drag holds the content: no snapping
    float normalizedAnimationTime = 0.0f;      // the shown model's dance phase

    static constexpr float BUILD_DELAY = 0.1f;         // seconds of real time from opening to panels
    static constexpr float SNAP_SPEED_LIMIT = 800.0f;  // canvas units a second; faster content coasts
    static constexpr float SCALE_SMOOTHING = 10.0f;    // of the smooth-step per second
    static constexpr float SNAP_SMOOTHING = 15.0f;
    static constexpr float NEAR_SCALE_LIMIT = 1.5f;  // plus the lift below: 1.6 centred
    static constexpr float SCALE_LIFT = 0.1f;

    int32_t SelectedPanId() const { return selectedPanId; }
    // Fires changePanId also when the value is unchanged.
    void SetSelectedPanId(int32_t value);
    // The skin of the selected panel; none before this opening's panels are built.
    std::optional<int32_t> SelectedSkin() const;

    void SecondsAssingsStart();
    void OffNoRelativeIcons();
    void OnAllIcons();
    void CamerasOn();
    void CamerasOff();
    void Scrolling(bool _scroll);
    void Stop();
    void OpenButton();
    void GoToMenu();

    void OnEnable() override;
    void OnStart() override;
    void OnFixedStep() override;
    void OnDisable() override;

    // a + (b − a)·(3u² − 2u³) with u = t clamped to 0..1.
    static float SmoothStep(float a, float b, float t);

private:
    void ScalePanels(float dt);
    void DanceSelected();
    void Snap(float dt);

    uint32_t openings_ = 0;  // counts the openings: only the latest one's delayed build runs
};

}  // namespace game
