/*
 * Builds the shop's scene once per test and gives the tests short ways to drive and read it. SetUp
 * opens a store, creates the panels, rigs, carousel and buttons, and wires them to each other
 * before the batch ends. A test then calls Own for the skins it wants and OpenShop after that,
 * because the panels are built from the stored keys at each opening. Swipe and the buttons change
 * the selection, and PanelSkins, PanelRect, Model and ContentX read the result.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/render/scene/SkinnedCharacter.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/DataContainer.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/core/SaveManager.h"
#include "game/crowd/Team.h"
#include "game/meta/BlockContent.h"
#include "game/meta/ShopScrolling.h"
#include "game/meta/SnapScrolling.h"
#include "game/ui/PanSettings.h"
#include "game/ui/UIManager.h"
#include "tests/support/FreshStore.h"
#include "tests/support/WorldFixture.h"

// The shop on a small scene built in code: the screen flow's menu and shop panels, the profile
// with SKINS skins (skin N wears style 10 + N), the stand's rigs (child i shows skin i, with a
// "Mesh" whose animator has "Show" and a one-second looping "Dance"), the carousel with its scroll
// view, swipe area, action and back buttons, the player's body and team. A store of the test's own.
class ShopFixture : public testsupport::WorldFixture {
public:
    static constexpr int SKINS = 4;
    // Wider than the carousel's sizePan of 220 so that the two cannot be mixed up: the spacing
    // comes from this width less the overlap, 400 - 50 = 350, while a built panel's size is
    // sizePan.
    static constexpr float TEMPLATE_WIDTH = 400.0f;

    void SetUp() override {
        WorldFixture::SetUp();
        // The store is opened before the objects that read and write keys exist, and it carries
        // the test's name to keep tests apart.
        store = std::make_unique<testsupport::FreshStore>(testsupport::CurrentTestName());
        ASSERT_TRUE(store->Opened());
        // The time scale is global and another test may have left it at 0.
        eng::Time::SetTimeScale(1.0f);
        world->BeginBatch();
        ui = world->CreateObject("UI")->AddComponent<game::UIManager>();
        stats = world->CreateObject("Stats")->AddComponent<game::GameStatManager>();
        world->CreateObject("Events")->AddComponent<game::GameEventManager>();
        world->CreateObject("Match")->AddComponent<game::GameManager>();
        profile = world->CreateObject("Profile")->AddComponent<game::DataContainer>();
        for (int i = 0; i < SKINS; ++i) {
            // Each skin gets values of its own, so a mix-up shows in a plain comparison: skin 3
            // has picture 103, mesh 13 and a tint with red 0.3.
            profile->icons.push_back(eng::TextureHandle{static_cast<uint32_t>(100 + i)});
            profile->presets.push_back({10 + i, glm::vec4(0.1f * static_cast<float>(i), 1.0f, 1.0f, 1.0f)});
        }
        ui->menuPanel = Panel("Menu");
        shopPanel = Panel("Shop");
        ui->shopPanel = shopPanel;

        rigs = world->CreateObject("CamerasObject");
        for (int i = 0; i < SKINS; ++i) {
            // The rigs are created in skin order because Model finds a skin's rig by its child
            // index.
            eng::SceneObject* rig = world->CreateObject("Rig" + std::to_string(i), &rigs->transform);
            world->CreateObject("Mesh", &rig->transform)->AddComponent<eng::Animator>(StandController());
            // Rigs start off, so one that is on after an opening was turned on by the shop.
            rig->SetActive(false);
        }
        ui->camerasObject = rigs;

        // The carousel sits in the view, the view in the swipe area and that in the shop panel, so
        // showing or hiding the panel reaches them all.
        eng::SceneObject* swipeArea = world->CreateObject("Swipe", &shopPanel->transform);
        swipeArea->AddComponent<eng::RectTransform>();
        eng::SceneObject* viewObject = world->CreateObject("View", &swipeArea->transform);
        viewObject->AddComponent<eng::RectTransform>();
        view = viewObject->AddComponent<eng::ScrollRect>();
        eng::SceneObject* content = world->CreateObject("Carousel", &viewObject->transform);
        view->content = content->AddComponent<eng::RectTransform>();
        carousel = content->AddComponent<game::SnapScrolling>();
        // Gives a panel its parts. The picture sits on a child, so it has to be looked up among
        // the panel's children.
        carousel->panTemplate = [](eng::SceneObject& pan) {
            pan.AddComponent<eng::RectTransform>()->SetFixed({0.5f, 0.5f}, {TEMPLATE_WIDTH, TEMPLATE_WIDTH});
            pan.GetWorld().CreateObject("Icon", &pan.transform)->AddComponent<eng::RawImage>();
        };
        carousel->scrollRect = view;
        carousel->sizePan = {220.0f, 220.0f};
        carousel->parentContent = content;
        carousel->camerasObj = rigs;
        back = world->CreateObject("Back", &shopPanel->transform)->AddComponent<eng::Button>();
        carousel->menuButton = back;
        eng::SceneObject* body = world->CreateObject("PlayerMesh");
        player = body->AddComponent<eng::SkinnedCharacter>();
        carousel->player = player;
        team = world->CreateObject("PlayerTeam")->AddComponent<game::Team>();
        carousel->playerTeam = team;
        // The action button's component shares the carousel's object.
        action = content->AddComponent<game::BlockContent>();
        action->button = world->CreateObject("Select", &shopPanel->transform)->AddComponent<eng::Button>();
        swipe = swipeArea->AddComponent<game::ShopScrolling>();
        swipe->snapScrolling = carousel;
        // The batch ends only after the last pointer is wired; new wiring belongs above this line.
        world->EndBatch();
    }
    // The world goes first, so objects that still use the store while being torn down find it
    // open.
    void TearDown() override {
        WorldFixture::TearDown();
        store.reset();
    }

    // Show alone drives the animator: true leads from any state to Dance, false leads from Dance
    // back to Idle. The clip lasts one second, so the normalized time equals the seconds danced,
    // 0.4 after 0.4 seconds.
    static eng::AnimatorControllerPtr StandController() {
        eng::AnimatorControllerBuilder b("stand");
        b.Bool("Show").State("Idle").State("Dance", eng::AnimationClip::Looping("dance", 1.0f));
        b.AnyTransition("Dance").WhenBool("Show", true);
        b.Transition("Dance", "Idle").WhenBool("Show", false);
        return b.Build().Value();
    }
    eng::SceneObject* Panel(const char* name) {
        eng::SceneObject* o = world->CreateObject(name);
        o->SetActive(false);
        return o;
    }

    // Writes only the ownership key. An open carousel keeps its panels, and the skin appears from
    // the next opening on.
    static void Own(int skin) { game::SaveManager::SetKey("Item" + std::to_string(skin), int32_t{1}); }
    // The menu's shop button, then the build's delay and a little more.
    void OpenShop() {
        ui->ShowShop();
        // The panels come a tenth of a second after the opening, so 0.2 covers the delay with some
        // room.
        Seconds(0.2f);
    }
    // A drag let go over the swipe area whose last move went DX along x.
    void Swipe(float dx) {
        // Calls the handler directly, past the pointer input. A negative dx selects the next
        // panel, a positive one the panel before, and 0 changes nothing.
        eng::PointerEventData drop;
        drop.delta = {dx, 0.0f};
        drop.dragging = true;
        swipe->OnDrop(drop);
    }
    // Lists the skins in panel order, from left to right, so a comparison checks the sorting too.
    std::vector<int32_t> PanelSkins() const {
        std::vector<int32_t> skins;
        for (const auto& pan : carousel->instPans) skins.push_back(pan->GetComponent<game::PanSettings>()->skinNumber);
        return skins;
    }
    eng::RectTransform* PanelRect(std::size_t k) const {
        return carousel->instPans[k]->GetComponent<eng::RectTransform>();
    }
    eng::Animator* Model(int skin) const {
        // The skin must be from 0 to SKINS - 1, as neither the child nor its mesh is checked for
        // null.
        return rigs->transform.GetChild(skin)->Find("Mesh")->Object().GetComponent<eng::Animator>();
    }
    float ContentX() const { return carousel->contentRect->anchoredPosition.x; }

    std::unique_ptr<testsupport::FreshStore> store;
    // The pointers from here on refer to objects that belong to the world and must not be used
    // after TearDown; only the store is owned by the fixture.
    game::UIManager* ui = nullptr;
    game::GameStatManager* stats = nullptr;
    game::DataContainer* profile = nullptr;
    eng::SceneObject* shopPanel = nullptr;
    eng::SceneObject* rigs = nullptr;
    eng::ScrollRect* view = nullptr;
    game::SnapScrolling* carousel = nullptr;
    game::BlockContent* action = nullptr;
    game::ShopScrolling* swipe = nullptr;
    eng::Button* back = nullptr;
    eng::SkinnedCharacter* player = nullptr;
    game::Team* team = nullptr;
};
