// The screens: a canvas over the joystick's, built from the screens' data (panels, texts,
// buttons, tables), and the references of the screen flow, the menu and the texts' table.
#include <map>

#include "engine/anim/Animator.h"
#include "engine/platform/Log.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/RenderService.h"
#include "engine/render/scene/SkinnedCharacter.h"
#include "engine/scene/World.h"
#include "engine/ui/AnimatedPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PanelAnimations.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "game/scene/ScreenLook.h"
#include "game/scene/detail/SceneParts.h"
#include "game/ui/LocalizationBase.h"
#include "game/ui/Localizations.h"
#include "game/ui/Menu.h"
#include "game/ui/UIManager.h"
#include "game/ui/UtilitieRestart.h"

namespace game::scene_detail {
namespace {

constexpr glm::vec2 SHADOW_OFFSET{3.0f, -4.0f};
constexpr glm::vec2 NOTICE_SLIDE{260.0f, 0.0f};        // the kill feed comes in from the right
constexpr glm::vec2 TIMER_DROP{0.0f, 120.0f};          // the countdown drops in from above
constexpr glm::vec3 STAND_PLACE{0.0f, -500.0f, 0.0f};  // far below the city: no other camera sees it
// The eye and the point it looks at are measured from the stand's own place. The eye is 1.2 up and
// 3.4 away, and looks at a point 0.95 up, so the camera tilts down by about 4 degrees.
constexpr glm::vec3 STAND_EYE{0.0f, 1.2f, 3.4f};
constexpr glm::vec3 STAND_LOOK_AT{0.0f, 0.95f, 0.0f};
constexpr float STAND_FIELD_OF_VIEW = 40.0f;
constexpr int STAND_PIXELS = 512;
constexpr float ROUNDED_BORDER = 28.0f;    // canvas units of a rounded box's corners
constexpr int SCREENS_SORTING_ORDER = 10;  // over the joystick's canvas: the screens take taps first

using Roles = std::map<std::string, eng::SceneObject*, std::less<>>;

// What the recursive build carries along: the context, the screens' data and the objects found so
// far by role. It holds references and plain pointers, so it must not outlive the data or the
// objects.
struct ScreenBuild {
    BuildContext& ctx;
    const ScreensData& data;
    Roles roles;
};

// A linear search in which the first entry with the key wins; null if there is none. The pointer
// leads into data.texts, so it holds only while that list is unchanged.
const LocElement* Entry(const ScreensData& data, const std::string& key) {
    for (const LocElement& e : data.texts)
        if (e.key == key) return &e;
    return nullptr;
}

// OFFSET is added to the node's own position, which is how repeated copies of one node are spread
// out; anchors, pivot and size are the same for all of them.
void PlaceRect(eng::RectTransform& rect, const UiNodeData& node, const glm::vec2& offset) {
    rect.anchorMin = node.anchorMin;
    rect.anchorMax = node.anchorMax;
    rect.pivot = node.pivot;
    rect.anchoredPosition = glm::vec3(node.position + offset, 0.0f);
    rect.sizeDelta = node.size;
}

// Gives the node at most one graphic: none, a RawImage for a picture whose texture is set later,
// or a coloured Image with a shape. TAKESTAPS matters only for the Image, since a picture lets
// rays through in any case.
void AddLook(ScreenBuild& b, eng::SceneObject& o, const UiNodeData& node, bool takesTaps) {
    using L = UiNodeData::enLook;
    if (node.look == L::NONE) return;
    if (node.look == L::PICTURE) {
        auto* picture = o.AddComponent<eng::RawImage>();
        picture->raycastTarget = false;
        picture->rowsFromBottom = true;  // the skin pictures are drawn by a camera into a texture
        return;
    }
    auto* image = o.AddComponent<eng::Image>();
    image->SetColor(node.color);
    image->raycastTarget = takesTaps;
    eng::UiService& ui = eng::UiService::Of(b.ctx.world);
    // The sliced type and the border go together: the corners keep their size while the middle
    // stretches, so one shape serves boxes of any size.
    if (node.look == L::ROUNDED) {
        image->sprite = ui.Shape(eng::enUiShape::ROUNDED);
        image->type = eng::enImageType::SLICED;
        image->borderSize = ROUNDED_BORDER;
    }
    if (node.look == L::DISC) image->sprite = ui.Shape(eng::enUiShape::DISC);
    if (node.look == L::RING) image->sprite = ui.Shape(eng::enUiShape::RING);
    if (node.look == L::ARROW) image->sprite = ui.Shape(eng::enUiShape::ARROW);
    if (node.look == L::STAR) image->sprite = ui.Shape(eng::enUiShape::STAR);
    if (node.look == L::BAR) {
        image->fillMethod = eng::enFillMethod::HORIZONTAL;
        image->fillAmount = 0.0f;
    }
}

eng::Text* AddText(ScreenBuild& b, eng::SceneObject& o, const UiNodeData::TextData& data) {
    auto* text = o.AddComponent<eng::Text>();
    text->fontSize = data.size;
    text->alignment = data.alignment;
    text->wrap = data.wrap;
    text->SetColor(data.color);
    // Only a text with a key gets both languages. One without a key gets no string here and is
    // left for other code to fill.
    if (!data.key.empty()) {
        const LocElement* entry = Entry(b.data, data.key);  // the loader checked that it exists
        auto* localized = o.AddComponent<Localizations>();
        localized->rusText = entry->rusText;
        localized->engText = entry->engText;
    }
    return text;
}

// Adds the animator for the node's kind of motion and the component that goes with it. The wiring
// looks up some of these animators by role, so changing a node's motion to NONE leaves such a
// reference null.
void AddMotion(eng::SceneObject& o, UiNodeData::enMotion motion) {
    using M = UiNodeData::enMotion;
    switch (motion) {
        case M::NONE:
            return;
        case M::PANEL:
            o.AddComponent<eng::Animator>(eng::panel_motion::WindowController());
            o.AddComponent<eng::AnimatedPanel>();
            return;
        case M::FLAG_SHOW:
            o.AddComponent<eng::Animator>(eng::panel_motion::ToggleController(NOTICE_SLIDE));
            o.AddComponent<eng::AnimatedPanel>();
            return;
        // The braces are needed because this case declares a variable, which the jump to the next
        // case may not skip. The flag works in reverse here: the node is to be visible while
        // "Hide" is false.
        case M::FLAG_HIDE: {
            o.AddComponent<eng::Animator>(HideFlagController());
            auto* visibility = o.AddComponent<FlagVisibility>();
            visibility->flag = "Hide";
            visibility->visibleWhen = false;
            return;
        }
        case M::TIMER:
            o.AddComponent<eng::Animator>(eng::panel_motion::TimerController(TIMER_DROP));
            o.AddComponent<eng::AnimatedPanel>();
            return;
    }
}

// Draws TEXT through a shadow and a face of its own (see TextShadow); the text itself is not drawn.
void AddShadow(ScreenBuild& b, eng::SceneObject& o, eng::Text& text) {
    // The disabled text stays as the source of both copies, so code that holds a pointer to it,
    // such as the screen flow, goes on writing to it.
    text.SetEnabled(false);
    // The shadow is made first and the face second, so the face is the later child.
    for (const bool face : {false, true}) {
        eng::SceneObject* copy = b.ctx.world.CreateObject(face ? "Face" : "Shadow", &o.transform);
        // Both corners get the same offset, so the copy is moved without being resized: the shadow
        // lies 3 units right of the text and 4 below it, and the face lies exactly on it.
        copy->AddComponent<eng::RectTransform>()->SetStretch({0, 0}, {1, 1}, face ? glm::vec2(0) : SHADOW_OFFSET,
                                                             face ? glm::vec2(0) : SHADOW_OFFSET);
        copy->AddComponent<eng::Text>()->SetEnabled(false);  // until the first copy
        auto* shadow = copy->AddComponent<TextShadow>();
        shadow->source = &text;
        shadow->face = face;
    }
}

// The name field: it takes taps and typing over its rectangle and shows the text of its first
// child with a text.
void AddField(eng::SceneObject& o, int characterLimit) {
    auto* field = o.AddComponent<eng::InputField>();
    field->SetCharacterLimit(characterLimit);
    eng::Transform& t = o.transform;
    // Looks only at direct children and stops at the first one with a text. If none has one,
    // textComponent stays null.
    for (int i = 0; i < t.ChildCount() && !field->textComponent; ++i)
        field->textComponent = t.GetChild(i)->Object().GetComponent<eng::Text>();
}

// Makes NODE (each of its copies) under PARENT. Inside the heads-up display nothing but a
// button takes a tap, so the joystick below keeps the whole screen.
void BuildNode(ScreenBuild& b, const UiNodeData& node, eng::Transform& parent, bool overWorld) {
    // Once true, this is passed down to all descendants, so everything under the game panel
    // follows the display's tap rule, whatever its depth.
    const bool inHud = overWorld || node.role == "gamePanel";
    for (int copy = 0; copy < node.repeat; ++copy) {
        // With a step of (0, -60) and a repeat of 3, the copies are shifted by 0, -60 and -120. A
        // repeat of 0 makes nothing, children included.
        const glm::vec2 offset = node.step * static_cast<float>(copy);
        eng::SceneObject* o = b.ctx.world.CreateObject(node.name, &parent);
        PlaceRect(*o->AddComponent<eng::RectTransform>(), node, offset);
        // Outside the heads-up display every Image takes taps, button or not, so a panel's
        // background stops them from reaching what lies below.
        AddLook(b, *o, node, node.button || !inHud);
        if (node.text) {
            eng::Text* text = AddText(b, *o, *node.text);
            if (node.text->shadow) AddShadow(b, *o, *text);
        }
        if (node.button) o->AddComponent<eng::Button>();
        if (node.restart) o->AddComponent<UtilitieRestart>();
        AddMotion(*o, node.motion);
        // emplace keeps the first object under a role, so for a repeated node the role means its
        // first, unshifted copy. The same holds for roles inside repeated parents.
        if (!node.role.empty()) b.roles.emplace(node.role, o);
        for (const UiNodeData& child : node.children) BuildNode(b, child, o->transform, inHud);
        // Must come after the children are built, because AddField searches them for the text to
        // show.
        if (node.role == "inputField") AddField(*o, node.characterLimit);
        // Done last, when the components and children are in place. A node that starts hidden is
        // still in the roles, so it can be wired like any other.
        o->SetActive(node.active);
    }
}

// Null both when the role is absent and when its object lacks the component, so a caller cannot
// tell the two apart. The map's transparent comparison lets the string_view be looked up without
// making a string.
template <class T>
T* Part(const Roles& roles, std::string_view role) {
    auto it = roles.find(role);
    return it == roles.end() ? nullptr : it->second->GetComponent<T>();
}

eng::SceneObject* Object(const Roles& roles, std::string_view role) {
    auto it = roles.find(role);
    return it == roles.end() ? nullptr : it->second;
}

// Fills the references by role name, so the nodes must already be built and the names must match
// the data's roles exactly. A role that is not found leaves null in its field, with no message.
void WireScreens(const Roles& r, UIManager& ui, Menu& menu, const ScreensData& data) {
    ui.winPanel = Object(r, "winPanel");
    ui.gameOverPanel = Object(r, "gameOverPanel");
    ui.gamePanel = Object(r, "gamePanel");
    ui.menuPanel = Object(r, "menuPanel");
    ui.privacyPolicyButton = Part<eng::Button>(r, "privacyPolicyButton");
    ui.moreGamesButton = Part<eng::Button>(r, "moreGamesButton");
    ui.shopButton = Part<eng::Button>(r, "shopButton");
    ui.characterImage = Part<eng::RawImage>(r, "characterImage");
    ui.moreGames = data.moreGames;
    ui.privacyPolicy = data.privacyPolicy;
    ui.shopPanel = Object(r, "shopPanel");
    ui.TimeOutPanel = Object(r, "TimeOutPanel");
    ui.soloTimeOutPanel = Object(r, "soloTimeOutPanel");
    ui.rouletePanel = Object(r, "rouletePanel");
    ui.rouleteButton = Part<eng::Button>(r, "rouleteButton");
    ui.loadingPanel = Object(r, "loadingPanel");
    ui.loadingBar = Part<eng::Image>(r, "loadingBar");
    ui.ratePanel = Object(r, "ratePanel");
    ui.freeSpin = Part<eng::Button>(r, "freeSpin");

    // This animator and the two timer ones below come from AddMotion, so their nodes need a motion
    // in the data.
    ui.DieInformation = Part<eng::Animator>(r, "DieInformation");
    ui.dieInformationKillerName = Part<eng::Text>(r, "dieInformationKillerName");
    ui.finalTextScore = Part<eng::Text>(r, "finalTextScore");
    ui.timerText = Part<eng::Text>(r, "timerText");
    ui.bestScoreText = Part<eng::Text>(r, "bestScoreText");
    ui.timeOutLeaderBoard = Object(r, "timeOutLeaderBoard");
    ui.soloFinishTeamCount = Part<eng::Text>(r, "soloFinishTeamCount");
    ui.timerAnimator = Part<eng::Animator>(r, "timerAnimator");
    ui.shieldTimerPanel = Part<eng::Animator>(r, "shieldTimerPanel");
    ui.shieldTimerText = Part<eng::Text>(r, "shieldTimerText");
    ui.playerKilled = Part<eng::Text>(r, "playerKilled");
    ui.dieDescription = Part<eng::Text>(r, "dieDescription");
    ui.winLeaderTable = Object(r, "winLeaderTable");
    ui.leaderTable = Object(r, "leaderTable");

    // BuildNode adds the InputField under this same role name; renaming it in one place only would
    // leave the field null.
    menu.inputField = Part<eng::InputField>(r, "inputField");
    menu.startButton = Part<eng::Button>(r, "startButton");
    menu.startSolo = Part<eng::Button>(r, "startSolo");
}

// The menu's character display: a stand far outside the city with one rig per skin, each a camera
// drawing its skin's model into the picture VIEW shows. Only the rig of the skin in use is on.
eng::SceneObject* BuildStand(BuildContext& ctx, eng::RawImage* view) {
    eng::SceneObject* holder = ctx.world.CreateObject("CamerasObject");
    holder->transform.SetPosition(STAND_PLACE);
    // One picture for the run: every reload's stand draws into the same one.
    std::optional<eng::RenderTargetHandle>& target = ctx.cache.standTarget;
    if (ctx.render && !target) {
        eng::Result<eng::RenderTargetHandle> made =
            ctx.render->GetRenderer().CreateRenderTarget(STAND_PIXELS, STAND_PIXELS);
        if (made) {
            target = *made;
        } else {
            // The menu goes on without its dancing skin; the icon beside the name still shows it.
            eng::Log::Warning("scene", "the menu's character stand is not drawn: " + made.ErrorMessage());
        }
    }
    // The roulette and the shop later copy this texture from the view for pictures of their own,
    // so it has to be set before they are built.
    if (ctx.render && target && view) {
        view->texture = ctx.render->GetRenderer().RenderTargetTexture(*target);
        view->rowsFromBottom = true;
    }
    // The same list that fills the profile's presets, in the same order, so rig number i shows
    // preset number i.
    const std::vector<DataContainer::CharacterPreset> skins = SkinPresets(ctx.data);
    for (std::size_t i = 0; i < skins.size(); ++i) {
        eng::SceneObject* rig = ctx.world.CreateObject("Rig" + std::to_string(i), &holder->transform);
        eng::SceneObject* eye = ctx.world.CreateObject("Camera", &rig->transform);
        eye->transform.SetLocalPosition(STAND_EYE);
        // The eye's position is local to its rig, but LookAt is given a world point, hence the
        // added place: 0.95 above the stand at -500 is -499.05.
        eye->transform.LookAt(STAND_PLACE + STAND_LOOK_AT);
        auto* camera = eye->AddComponent<eng::CameraComponent>();
        camera->fieldOfView = STAND_FIELD_OF_VIEW;
        // Zero alpha leaves the picture transparent around the model, so the panel behind it shows
        // through.
        camera->clearColour = glm::vec4(0.0f);
        camera->depth = -1;
        if (target) camera->SetTargetTexture(*target, STAND_PIXELS, STAND_PIXELS);
        eng::SceneObject* mesh = ctx.world.CreateObject("Mesh", &rig->transform);
        auto* drawn = mesh->AddComponent<eng::SkinnedCharacter>();
        drawn->skin = skins[i].mesh;
        drawn->tint = skins[i].material;
        mesh->AddComponent<eng::Animator>(StandController());
        mesh->AddComponent<ShowDance>();
        // All rigs stand on one spot and share one target, so two switched on together would mix
        // their models in the picture. They all start off.
        rig->SetActive(false);
    }
    return holder;
}

}  // namespace

// Builds all the nodes first, then wires the screens and adds the features on top, since these
// find their objects through the roles gathered on the way. Without screens' data it makes nothing
// and leaves UI and MENU as they were.
void BuildScreens(BuildContext& ctx, UIManager& ui, Menu& menu) {
    if (!ctx.data.screens) return;
    const ScreensData& data = *ctx.data.screens;
    eng::SceneObject* canvasObject = ctx.world.CreateObject("ScreensCanvas");
    canvasObject->AddComponent<eng::Canvas>()->sortingOrder = SCREENS_SORTING_ORDER;
    ScreenBuild b{ctx, data, {}};
    for (const UiNodeData& root : data.roots) BuildNode(b, root, canvasObject->transform, false);
    WireScreens(b.roles, ui, menu, data);
    // Captures the build by reference, so it works only until this function returns; the builders
    // may call it but must not keep it.
    const RoleLookup byRole = [&b](std::string_view role) { return Object(b.roles, role); };
    BuildAds(ctx, byRole);
    // Comes before the roulette and the shop because both take ui.camerasObject and the view's
    // texture while they are being built.
    ui.camerasObject = BuildStand(ctx, Part<eng::RawImage>(b.roles, "characterView"));
    // Reads the player's mesh and team from GameManager::Instance(), so the managers must exist by
    // now.
    BuildRoulette(byRole, ui);
    BuildShop(ctx, ui, byRole);
    BuildTutorial(ctx, byRole, ui, menu);
    BuildPrompts(byRole, data);
}

}  // namespace game::scene_detail
