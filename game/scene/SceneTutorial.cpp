// The first-start tutorial: its steps' controller on the screens' "tutorial" object, the hand's
// art on the canvas, and the tutor's stage far below the city, where a camera of its own draws the
// tutor character into the picture the tutorial shows beside its speech panel.
#include "engine/anim/Animator.h"
#include "engine/platform/Log.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/RenderService.h"
#include "engine/scene/World.h"
#include "engine/skeletal/Armature.h"
#include "engine/skeletal/SkeletalFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "game/core/GameManager.h"
#include "game/scene/detail/SceneParts.h"
#include "game/ui/Menu.h"
#include "game/ui/SkeletalCharacterLoader.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialHand.h"
#include "game/ui/UIManager.h"

namespace game::scene_detail {
namespace {

constexpr glm::vec3 TUTOR_STAGE{0.0f, -600.0f, 0.0f};  // far below the city and the menu's stand
// The loader stands the tutor at (0, -2, 1) with its feet there; about 2.8 units tall, 3.6 with
// the goodbye wave.
constexpr glm::vec3 TUTOR_EYE{0.0f, -0.45f, 8.0f};
constexpr glm::vec3 TUTOR_LOOK_AT{0.0f, -0.45f, 1.0f};
constexpr float TUTOR_VIEW_HALF_HEIGHT = 2.1f;
constexpr int TUTOR_PIXELS = 512;
constexpr float HAND_SCALE = 1.15f;  // canvas units per art pixel

// Shows the speech panel's "tap to continue" line while the step waits for a tap.
class TapHint : public eng::Component {
public:
    eng::Ref<Tutorial> tutorial;
    eng::Ref<eng::SceneObject> line;

    void OnLateFrame() override {
        const bool shown = tutorial && tutorial->AwaitsTap();
        if (line && line->ActiveSelf() != shown) line->SetActive(shown);
    }
};

// Plays its panel's "Show" whenever the panel is switched on, from the first frame it is seen.
class ShowWhenSwitchedOn : public eng::Component {
public:
    void OnEnable() override {
        auto* motion = GetComponent<eng::Animator>();
        if (!motion) return;
        motion->SetTrigger("Show");
        motion->Update(0.0f);  // into "Show" now, so the panel is never drawn at rest first
    }
};

eng::Canvas* CanvasAbove(eng::SceneObject& object) {
    for (eng::Transform* t = &object.transform; t; t = t->Parent())
        if (auto* canvas = t->Object().GetComponent<eng::Canvas>()) return canvas;
    return nullptr;
}

// The pointing hand's art, on the hand's object with the fingertip at its pivot, tapping.
void BuildHandArt(BuildContext& ctx, const std::string& file, eng::SceneObject& hand) {
    eng::SkeletalFactory& factory = eng::SkeletalFactory::Of(ctx.world);
    eng::Result<std::string> set = factory.LoadData(file, HAND_SCALE);
    eng::Result<eng::ArmatureComponent*> built =
        set ? factory.BuildArmature("hand", *set, {}, true, &hand.transform) : eng::Fail(set.ErrorMessage());
    if (!built) {
        eng::Log::Warning("scene", "the tutorial's hand is not drawn: " + built.ErrorMessage());
        return;
    }
    (*built)->Play("point");
}

// The tutor's stage: the character the loader puts there when the scene starts, and a camera
// that draws it into VIEW's picture. The stage is the tutorial's tutor camera object.
eng::SceneObject* BuildTutorStage(BuildContext& ctx, const std::string& file, Tutorial& tutorial, eng::RawImage* view) {
    eng::SceneObject* stage = ctx.world.CreateObject("ZombiTutorCamera");
    stage->transform.SetPosition(TUTOR_STAGE);
    std::optional<eng::RenderTargetHandle>& target = ctx.cache.tutorTarget;  // one picture for the run
    if (ctx.render && !target) {
        eng::Result<eng::RenderTargetHandle> made =
            ctx.render->GetRenderer().CreateRenderTarget(TUTOR_PIXELS, TUTOR_PIXELS);
        if (made)
            target = *made;
        else
            eng::Log::Warning("scene", "the tutorial's tutor is not drawn: " + made.ErrorMessage());
    }
    if (ctx.render && target) {
        if (view) view->texture = ctx.render->GetRenderer().RenderTargetTexture(*target);
        eng::SceneObject* eye = ctx.world.CreateObject("Camera", &stage->transform);
        eye->transform.SetLocalPosition(TUTOR_EYE);
        eye->transform.LookAt(TUTOR_STAGE + TUTOR_LOOK_AT);
        auto* camera = eye->AddComponent<eng::CameraComponent>();
        camera->orthographic = true;
        camera->orthographicSize = TUTOR_VIEW_HALF_HEIGHT;
        camera->clearColour = glm::vec4(0.0f);
        camera->depth = -1;
        camera->SetTargetTexture(*target, TUTOR_PIXELS, TUTOR_PIXELS);
    }
    auto* loader = ctx.world.CreateObject("TutorLoader", &stage->transform)->AddComponent<SkeletalCharacterLoader>();
    loader->skeletonData = file;
    loader->onLoaded = [talker = eng::Ref<Tutorial>(&tutorial)](eng::ArmatureComponent& character) {
        if (talker) talker->armatureComponent = &character;
    };
    return stage;
}

}  // namespace

void BuildTutorial(BuildContext& ctx, const RoleLookup& role, UIManager& ui, Menu& menu) {
    if (!ctx.data.tutorial) return;
    const TutorialData& data = *ctx.data.tutorial;
    eng::SceneObject* holder = role("tutorial");
    holder->AddComponent<eng::Animator>(data.steps);
    auto* tutorial = holder->AddComponent<Tutorial>();
    tutorial->mainCanvas = CanvasAbove(*holder);
    tutorial->dialoguePanel = role("dialoguePanel");
    tutorial->tutorialObjects = role("tutorialObjects");
    tutorial->hand = role("tutorialHand");
    tutorial->zombiTutorCamera =
        BuildTutorStage(ctx, data.tutorFile, *tutorial, role("tutorView")->GetComponent<eng::RawImage>());

    auto* pointer = holder->AddComponent<TutorialHand>();
    pointer->hand = tutorial->hand->GetComponent<eng::RectTransform>();
    for (const std::string& target : data.handTargets)
        pointer->targets.emplace_back(role(target)->GetComponent<eng::RectTransform>());
    BuildHandArt(ctx, data.handFile, *role("tutorialHand"));

    tutorial->dialoguePanel->AddComponent<ShowWhenSwitchedOn>();
    if (eng::Transform* line = tutorial->dialoguePanel->transform.Find("TapHint")) {
        auto* hint = tutorial->dialoguePanel->AddComponent<TapHint>();
        hint->tutorial = tutorial;
        hint->line = &line->Object();
    }

    GameManager::Instance()->tutorial.Set(tutorial);
    ui.tutor = tutorial;
    menu.tutor = tutorial;
    if (menu.inputField)
        menu.inputField->onValueChanged.AddListener([talker = eng::Ref<Tutorial>(tutorial)](const std::string& text) {
            if (talker) talker->InputFieldChanged(text);
        });
}

}  // namespace game::scene_detail
