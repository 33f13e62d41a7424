// Writes a picture of every screen a player meets, in both languages, into a folder:
//   screen_shots OUT_DIR DATA_DIR
// Runs the real game in a window (under a virtual display in tests), drives it through the menu
// and the match events, and captures each screen at the canvas's 1080 × 1920 reference size.
// Exit 0 when every picture was written.
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "app/FrameDriver.h"
#include "app/ScreenSwipes.h"
#include "app/ScreenTaps.h"
#include "app/TutorialGuide.h"
#include "engine/ads/FakeAdNetwork.h"
#include "engine/anim/Animator.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/prefs/PlatformPreferences.h"
#include "engine/render/scene/RenderService.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "game/core/DataContainer.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/core/SaveManager.h"
#include "game/crowd/NPCManager.h"
#include "game/crowd/Team.h"
#include "game/meta/PrivacyPolicyOnStart.h"
#include "game/meta/Roulete.h"
#include "game/meta/ShopScrolling.h"
#include "game/scene/MatchScene.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UIManager.h"

namespace {

class Shots {
public:
    Shots(eng::World& world, app::FrameDriver& driver, std::string dir)
        : world_(world), driver_(driver), dir_(std::move(dir)) {}

    bool Run(int frames) {
        for (int f = 0; f < frames; ++f)
            if (!driver_.Step()) return false;
        return true;
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int f = 0; f < maxFrames; ++f) {
            if (done()) return true;
            if (!driver_.Step()) return false;
        }
        return done();
    }
    bool Shot(const std::string& name) {
        const std::string path = dir_ + "/" + name + "_" + lang_ + ".png";
        if (eng::Status written = world_.GetService<eng::RenderService>()->CaptureScreenshot(path, 2); !written) {
            std::fprintf(stderr, "screen_shots: %s: %s\n", path.c_str(), written.ErrorMessage().c_str());
            ok_ = false;
            return false;
        }
        std::printf("%s\n", path.c_str());
        return true;
    }
    // A fresh pass of the scene and a match of MODE started from the menu.
    bool Start(app::enMatchMode mode) {
        world_.ReloadScene();
        Run(2);
        return app::StartFromMenu(mode, [this] { driver_.Step(); });
    }

    void SetLanguage(const std::string& lang) {
        lang_ = lang;
        eng::SystemLanguage::SetOverride(lang);
    }
    bool Ok() const { return ok_; }

private:
    eng::World& world_;
    app::FrameDriver& driver_;
    std::string dir_;
    std::string lang_;
    bool ok_ = true;
};

game::Team* FirstBot(eng::World& world) {
    for (game::Team* team : world.FindAllOfType<game::Team>())
        if (team->isBot) return team;
    return nullptr;
}

// A first start: the privacy prompt, accepted with a tap as a player would, which starts the
// tutorial.
bool PrivacyPrompt(Shots& s, eng::World& world) {
    game::SaveManager::DeleteKey("PrivacyPolicyOnStart");
    game::SaveManager::DeleteKey("PassedTutorial");
    world.ReloadScene();
    s.Run(30);
    s.Shot("privacy");
    const game::PrivacyPolicyOnStart* privacy = world.FindFirstOfType<game::PrivacyPolicyOnStart>();
    if (!privacy || !privacy->buttonAccept || !app::TapMiddle(privacy->buttonAccept->Object())) return false;
    s.Run(1);
    return game::GameStatManager::Instance()->curGameState == game::enGameState::TUTORIAL;
}

// The tutorial that accepting started: its greeting, its name step and its shop step, then
// autoplay's guide taps through the rest and the tutorial is passed. Today's roulette is then
// marked as granted, so the next starts show the menu rather than the daily roulette.
bool TutorialThrough(Shots& s, eng::World& world) {
    const game::Tutorial* tutorial = world.FindFirstOfType<game::Tutorial>();
    if (!tutorial) return false;
    const eng::Animator* steps = tutorial->GetComponent<eng::Animator>();
    const std::unique_ptr<app::ScreenGuide> guide = app::MakeTutorialGuide();
    // The guide acts each frame until the sequence reaches STEP; then the step comes up.
    auto shoot = [&](const char* step, const std::string& name) {
        if (!s.RunUntil([&] { return steps->IsInState(step) || !guide->Act(world); })) return false;
        s.Run(45);
        return s.Shot(name);
    };
    if (!shoot("Hello", "tutorial_hello") || !shoot("Name", "tutorial_name") || !shoot("Shop", "tutorial_shop"))
        return false;
    const bool passed =
        s.RunUntil([&] { return !guide->Act(world); }) && game::GameManager::Instance()->TutorialIsPassed() > 0;
    game::SaveManager::SetKey("SaveDay", int32_t{eng::LocalClock::Now().day});
    return passed;
}

// The ad flow's panels on the menu, over a network whose videos play until told how they ended.
bool AdPanelShots(Shots& s, eng::World& world) {
    using eng::ads::enShowResult;
    using game::AdsManager;
    eng::ads::FakeAdNetwork network;
    network.SetShowResult(std::nullopt);
    eng::ads::SetNetwork(&network);
    world.ReloadScene();
    s.Run(60);
    AdsManager::ShowRewardedVideo(nullptr, nullptr, nullptr, true);
    s.Run(30);
    s.Shot("ad_question");
    AdsManager::CloseCurrentPanelQuestion();
    AdsManager::ShowRewardedVideoWithoutConfirmation(nullptr);
    s.Run(30);
    s.Shot("ad_loading");
    const std::pair<enShowResult, const char*> results[] = {{enShowResult::FINISHED, "ad_finished"},
                                                            {enShowResult::SKIPPED, "ad_skipped"},
                                                            {enShowResult::FAILED, "ad_not_loaded"}};
    for (const auto& [result, name] : results) {
        if (result != enShowResult::FINISHED) AdsManager::ShowRewardedVideoWithoutConfirmation(nullptr);
        network.Finish(result);
        s.Run(30);
        s.Shot(name);
        // Closed, so the next panel shows alone.
        for (eng::Animator* panel :
             {AdsManager::Instance()->panelFinish.Get(), AdsManager::Instance()->panelNoFinish.Get(),
              AdsManager::Instance()->panelVideoNoLoaded.Get()})
            if (panel && panel->IsInState("Show")) panel->SetTrigger("Hide");
        s.Run(20);
    }
    eng::ads::SetNetwork(nullptr);
    return network.Asked().showsWithCallback == 3;
}

bool PlayThrough(Shots& s, eng::World& world) {
    using game::GameManager;
    if (!PrivacyPrompt(s, world) || !TutorialThrough(s, world)) return false;
    world.ReloadScene();
    s.Run(150);  // the menu has come in and its best-score line is seen
    s.Shot("menu");
    int loadingFrames = 0;
    if (!app::StartFromMenu(app::enMatchMode::CLASSIC, [&] {
            if (++loadingFrames == 40) s.Shot("loading");
            s.Run(1);
        }))
        return false;
    // The player's leader stands still while the pictures are taken: no bot may take it.
    if (game::Team* player = GameManager::Instance()->playerTeam.Get()) player->invincible = true;
    s.Run(60);
    s.Shot("hud_peace");
    GameManager::Instance()->invulnerabilityTime = 0.05f;
    s.RunUntil([] { return !GameManager::Instance()->invulnerbability; });
    s.Run(45);
    s.Shot("hud_classic");
    if (game::Team* bot = FirstBot(world))
        game::UIManager::Instance()->ShowDieInformation(bot->nick, "Jan", {0.1f, 0.35f, 0.95f, 1.0f});
    s.Run(15);
    s.Shot("kill_feed");
    GameManager::Instance()->timerMinuts = 0.0f;
    GameManager::Instance()->timerSeconds = 0.02f;
    s.RunUntil([] { return game::GameStatManager::Instance()->curGameState == game::enGameState::TIME_OUT; });
    s.Run(30);
    s.Shot("timeout_classic");

    if (!s.Start(app::enMatchMode::CLASSIC)) return false;
    s.Run(30);
    GameManager* match = GameManager::Instance();
    match->saveLeaders[0] = {"Helma", {0.1f, 0.75f, 0.2f, 1.0f}, 0};
    match->saveLeaders[1] = {"Qurmban", {1.0f, 0.5f, 0.0f, 1.0f}, 0};
    match->playerWin().Invoke();
    s.Run(30);
    s.Shot("win");
    game::SaveManager::DeleteKey("IsView");   // offered once an installation: this pass's offer
    game::UIManager::Instance()->ShowRate();  // as the third win does
    s.Run(10);
    s.Shot("rate");

    if (!s.Start(app::enMatchMode::CLASSIC)) return false;
    s.Run(30);
    GameManager::Instance()->playerKilled = FirstBot(world);
    GameManager::Instance()->playerDie().Invoke();
    s.Run(30);
    s.Shot("gameover_bot");

    if (!s.Start(app::enMatchMode::CLASSIC)) return false;
    s.Run(30);
    GameManager::Instance()->playerDieFromCar = true;
    GameManager::Instance()->playerDie().Invoke();
    s.Run(30);
    s.Shot("gameover_car");

    if (!s.Start(app::enMatchMode::SOLO)) return false;
    s.Run(120);
    s.Shot("hud_solo");
    GameManager::Instance()->timerMinuts = 0.0f;
    GameManager::Instance()->timerSeconds = 0.02f;
    s.RunUntil([] { return game::GameStatManager::Instance()->curGameState == game::enGameState::TIME_OUT; });
    s.Run(30);
    s.Shot("timeout_solo");
    return AdPanelShots(s, world);
}

// The roulette with a free spin: ready, spinning, stopped on its prize, and the reward panel with
// the prize's model dancing; then Next back to the menu.
bool SpinTheRoulette(Shots& s, eng::World& world) {
    world.ReloadScene();
    s.Run(30);
    game::DataContainer::Instance()->SetAcceptRoulete(1);
    game::UIManager::Instance()->ShowRoulete();
    game::Roulete* roulette = game::UIManager::Instance()->rouletePanel->GetComponent<game::Roulete>();
    if (!roulette || !roulette->startRouletButton || !roulette->chooseButton) return false;
    s.Run(30);
    s.Shot("roulette_ready");
    if (!app::TapMiddle(roulette->startRouletButton->Object())) return false;
    s.Run(40);
    s.Shot("roulette_spinning");
    if (!app::TapMiddle(roulette->chooseButton->Object())) return false;
    if (!s.RunUntil([roulette] { return !roulette->rouletIsMovel && !roulette->finishResult; })) return false;
    s.Run(2);
    s.Shot("roulette_stopped");
    if (!s.RunUntil([roulette] { return roulette->rewardButtonNext->Object().ActiveInHierarchy(); })) return false;
    s.Run(20);
    s.Shot("roulette_reward");
    return app::TapMiddle(roulette->rewardButtonNext->Object()) && s.Run(30);
}

// The shop with three skins owned (the default and two won), swiped to the middle one: its
// panel large in the carousel, its model dancing above.
bool ShopThrough(Shots& s, eng::World& world) {
    world.ReloadScene();
    s.Run(60);
    for (const char* won : {"Item1", "Item2"}) game::SaveManager::SetKey(won, int32_t{1});
    game::UIManager* ui = game::UIManager::Instance();
    if (!ui->shopButton || !app::TapMiddle(ui->shopButton->Object())) return false;
    s.Run(40);
    auto* swipe = world.FindFirstOfType<game::ShopScrolling>();
    if (!swipe || !app::SwipeMiddle(swipe->Object(), -160.0f)) return false;
    s.Run(75);
    return s.Shot("shop");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: screen_shots OUT_DIR DATA_DIR\n");
        return 2;
    }
    eng::Log::SetQuiet(true);
    const std::string out = argv[1];
    const std::string dataDir = argv[2];
    if (!eng::PlatformPreferences().Open(eng::PreferenceStore::PathIn(out))) {
        std::fprintf(stderr, "screen_shots: cannot open a store in %s\n", out.c_str());
        return 1;
    }
    if (eng::Status emptied = eng::PlatformPreferences().DeleteAll(); !emptied) {
        std::fprintf(stderr, "screen_shots: %s\n", emptied.ErrorMessage().c_str());
        return 1;
    }
    eng::Result<game::SceneData> scene = game::LoadSceneData(dataDir + "/city.json");
    if (!scene) {
        std::fprintf(stderr, "screen_shots: %s\n", scene.ErrorMessage().c_str());
        return 1;
    }
    app::Options options;
    std::unique_ptr<app::FrameDriver> driver;
    eng::World world;
    eng::Result<std::unique_ptr<app::FrameDriver>> made = app::FrameDriver::Create(world, options);
    if (!made) {
        std::fprintf(stderr, "screen_shots: %s\n", made.ErrorMessage().c_str());
        return 1;
    }
    driver = std::move(made).Value();
    game::RegisterMatchScene(world, *scene);
    world.LoadScene(game::MATCH_SCENE);
    Shots shots(world, *driver, out);
    for (const char* lang : {"en", "ru"}) {
        shots.SetLanguage(lang);
        if (!PlayThrough(shots, world) || !ShopThrough(shots, world) || !SpinTheRoulette(shots, world)) {
            std::fprintf(stderr, "screen_shots: the %s pass did not get through the screens\n", lang);
            return 1;
        }
    }
    return shots.Ok() ? 0 : 1;
}
