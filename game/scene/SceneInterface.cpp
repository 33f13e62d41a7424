#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiService.h"
#include "game/control/Indicator.h"
#include "game/control/JoysticController.h"
#include "game/control/JoystickHandle.h"
#include "game/crowd/Team.h"
#include "game/scene/IndicatorLook.h"
#include "game/scene/PlayCanvas.h"
#include "game/scene/PlayerMarker.h"
#include "game/scene/detail/SceneParts.h"
#include "game/ui/FPSDisplay.h"

namespace game::scene_detail {

namespace {

// Canvas units of the 1080 × 1920 reference screen.
constexpr glm::vec2 JOYSTICK_SIZE{320.0f, 320.0f};
constexpr glm::vec2 JOYSTICK_START{160.0f, 220.0f};  // the background's pivot (bottom-right) from the bottom centre
constexpr glm::vec2 KNOB_SIZE{130.0f, 130.0f};
constexpr glm::vec2 MARKER_SIZE{130.0f, 60.0f};  // a ring seen at a slant, round the leader's feet
constexpr glm::vec2 ARROW_SIZE{90.0f, 90.0f};
constexpr glm::vec2 PLAYER_RING_SIZE{170.0f, 80.0f};
constexpr glm::vec2 PLAYER_ARROW_SIZE{70.0f, 70.0f};
constexpr glm::vec2 PLAYER_MARK_OUTLINE{14.0f, 14.0f};
constexpr glm::vec4 JOYSTICK_COLOUR{0.12f, 0.14f, 0.2f, 0.35f};  // dark, so it shows on the light squares

eng::SceneObject* UiObject(BuildContext& ctx, const char* name, eng::Transform& parent) {
    eng::SceneObject* o = ctx.world.CreateObject(name, &parent);
    o->AddComponent<eng::RectTransform>();
    return o;
}

// A picture that only shows: the pointer goes through it to whatever lies below.
eng::Image* Picture(eng::SceneObject& object, eng::TextureHandle shape, const glm::vec4& colour) {
    auto* image = object.AddComponent<eng::Image>();
    image->sprite = shape;
    image->SetColor(colour);
    image->raycastTarget = false;
    return image;
}

// The floating joystick: the whole screen is its touch area; the background starts at the
// bottom centre and jumps to each press; the knob inside it shows the input.
void BuildJoystick(BuildContext& ctx, eng::Transform& canvas) {
    eng::UiService& ui = eng::UiService::Of(ctx.world);
    eng::SceneObject* area = UiObject(ctx, "JoystickArea", canvas);
    area->GetComponent<eng::RectTransform>()->SetStretch({0, 0}, {1, 1});
    area->AddComponent<eng::Image>()->SetColor({1, 1, 1, 0});  // unseen, but it takes the pointer
    auto* joystick = area->AddComponent<JoysticController>();

    eng::SceneObject* bg = UiObject(ctx, "JoystickBg", area->transform);
    auto* bgRect = bg->GetComponent<eng::RectTransform>();
    // The input spans −1..1 across the background only with its pivot at the bottom-right corner.
    bgRect->SetFixed({0.5f, 0.0f}, JOYSTICK_SIZE, {1.0f, 0.0f});
    bgRect->anchoredPosition = {JOYSTICK_START, 0.0f};
    joystick->ImgBg = Picture(*bg, ui.Shape(eng::enUiShape::RING), JOYSTICK_COLOUR);

    eng::SceneObject* knob = UiObject(ctx, "JoystickHandle", bg->transform);
    knob->GetComponent<eng::RectTransform>()->SetFixed({0.5f, 0.5f}, KNOB_SIZE);
    Picture(*knob, ui.Shape(eng::enUiShape::DISC), JOYSTICK_COLOUR + glm::vec4(0, 0, 0, 0.15f));
    knob->AddComponent<JoystickHandle>();
}

// Each bot leader's marker and arrow on the canvas, and the indicator on the leader.
void BuildIndicators(BuildContext& ctx, eng::Transform& canvas, const std::vector<Team*>& leaders) {
    eng::UiService& ui = eng::UiService::Of(ctx.world);
    eng::SceneObject* group = UiObject(ctx, "Indicators", canvas);
    group->GetComponent<eng::RectTransform>()->SetStretch({0, 0}, {1, 1});
    for (Team* team : leaders) {
        if (!team->isBot) continue;
        eng::SceneObject* markerObject = UiObject(ctx, "Marker", group->transform);
        markerObject->GetComponent<eng::RectTransform>()->SetFixed({0, 0}, MARKER_SIZE);
        eng::Image* marker = Picture(*markerObject, ui.Shape(eng::enUiShape::RING), {1, 1, 1, 0.85f});
        marker->SetEnabled(false);  // until the leader is first seen on screen
        eng::SceneObject* arrowObject = UiObject(ctx, "Arrow", group->transform);
        arrowObject->GetComponent<eng::RectTransform>()->SetFixed({0, 0}, ARROW_SIZE);
        eng::Image* arrow = Picture(*arrowObject, ui.Shape(eng::enUiShape::ARROW), {1, 1, 1, 1});

        eng::SceneObject& leader = team->Object();
        auto* indicator = leader.AddComponent<Indicator>();
        indicator->OnScreenSprite = marker;
        indicator->OffScreenSprite = arrow;
        auto* look = leader.AddComponent<IndicatorLook>();
        look->marker = marker;
        look->arrow = arrow;
        look->team = team;
    }
}

// The player's own marker: a white ring and a downward arrow, each over a dark one a little larger,
// so they read on the light squares and on the dark roads alike.
eng::SceneObject* OutlinedShape(BuildContext& ctx, const char* name, eng::Transform& parent, eng::enUiShape shape,
                                const glm::vec2& size, float turn) {
    eng::UiService& ui = eng::UiService::Of(ctx.world);
    eng::SceneObject* back = UiObject(ctx, name, parent);
    auto* rect = back->GetComponent<eng::RectTransform>();
    rect->SetFixed({0, 0}, size + PLAYER_MARK_OUTLINE);
    rect->SetLocalEulerAngles({0.0f, 0.0f, turn});
    Picture(*back, ui.Shape(shape), {0.05f, 0.05f, 0.1f, 0.7f});
    eng::SceneObject* front = UiObject(ctx, "Inner", back->transform);
    front->GetComponent<eng::RectTransform>()->SetFixed({0.5f, 0.5f}, size);
    Picture(*front, ui.Shape(shape), {1, 1, 1, 1});
    back->SetActive(false);  // until the leader is first placed on screen
    return back;
}

void BuildPlayerMarker(BuildContext& ctx, eng::Transform& canvas, Team& player) {
    auto* marker = player.Object().AddComponent<PlayerMarker>();
    marker->team = &player;
    marker->ring = OutlinedShape(ctx, "PlayerRing", canvas, eng::enUiShape::RING, PLAYER_RING_SIZE, 0.0f);
    marker->arrow = OutlinedShape(ctx, "PlayerArrow", canvas, eng::enUiShape::ARROW, PLAYER_ARROW_SIZE, 180.0f);
}

}  // namespace

void BuildInterface(BuildContext& ctx, const std::vector<Team*>& leaders) {
    eng::SceneObject* canvas = ctx.world.CreateObject("Canvas");
    auto* playing = canvas->AddComponent<eng::Canvas>();
    playing->SetEnabled(false);  // until a match starts
    canvas->AddComponent<PlayCanvas>()->canvas = playing;
    BuildJoystick(ctx, canvas->transform);
    BuildIndicators(ctx, canvas->transform, leaders);  // over the joystick, never in its way
    for (Team* team : leaders)
        if (!team->isBot) BuildPlayerMarker(ctx, canvas->transform, *team);
    ctx.world.CreateObject("FPSDisplay")->AddComponent<FPSDisplay>();
}

}  // namespace game::scene_detail
