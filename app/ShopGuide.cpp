#include "app/ShopGuide.h"

#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "app/ScreenSwipes.h"
#include "app/ScreenTaps.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DataContainer.h"
#include "game/core/GameStatManager.h"
#include "game/core/SaveManager.h"
#include "game/meta/BlockContent.h"
#include "game/meta/ShopScrolling.h"
#include "game/meta/SnapScrolling.h"
#include "game/ui/PanSettings.h"
#include "game/ui/UIManager.h"

namespace app {
namespace {

constexpr float SWIPE_UNITS = 160.0f;  // canvas units, well past the drag threshold
constexpr int SETTLE_FRAMES = 4;       // after a swipe or a tap, for the screen to answer
constexpr float CENTRED_UNITS = 4.0f;  // how near the content must glide before the tap

class ShopGuide : public ScreenGuide {
public:
    bool Act(eng::World& world) override {
        auto* ui = world.FindFirstOfType<game::UIManager>();
        auto* profile = world.FindFirstOfType<game::DataContainer>();
        if (!ui || !profile) return false;
        if (!seen_) {
            seen_ = true;
            owned_ = Owned(*profile);
            owned_.insert(0);  // the default skin, owned from the shop's first opening on, is never won
        }
        if (wait_ > 0) {
            --wait_;
            return true;
        }
        if (ui->shopPanel && ui->shopPanel->ActiveInHierarchy()) return InShop(world);
        if (!target_) target_ = NewlyOwned(*profile);
        if (!target_) return false;
        const bool onMenu = ui->menuPanel && ui->menuPanel->ActiveInHierarchy() &&
                            game::GameStatManager::Instance()->curGameState != game::enGameState::TUTORIAL;
        if (!onMenu || !ui->shopButton || !TapMiddle(ui->shopButton->Object())) return false;
        wait_ = SETTLE_FRAMES;
        return true;
    }

private:
    static std::set<int> Owned(const game::DataContainer& profile) {
        std::set<int> owned;
        for (std::size_t n = 0; n < profile.icons.size(); ++n)
            if (game::SaveManager::HasKey("Item" + std::to_string(n))) owned.insert(static_cast<int>(n));
        return owned;
    }
    // A skin won since the last look and not worn yet (the roulette's play button wears its prize).
    std::optional<int> NewlyOwned(const game::DataContainer& profile) {
        for (int skin : Owned(profile)) {
            if (owned_.count(skin)) continue;
            if (skin != profile.SkinIndex()) return skin;
            owned_.insert(skin);
        }
        return std::nullopt;
    }

    // Waits for the panels, swipes towards the target's, taps the action button once it is centred.
    bool InShop(eng::World& world) {
        auto* carousel = world.FindFirstOfType<game::SnapScrolling>();
        auto* swipe = world.FindFirstOfType<game::ShopScrolling>();
        auto* action = carousel ? carousel->GetComponent<game::BlockContent>() : nullptr;
        if (!carousel || !swipe || !action || !action->button) return false;
        if (!carousel->assignShop) return true;
        const std::optional<int> panel = TargetPanel(*carousel);
        if (!panel) {
            // Not listed after all: leave the shop wearing what was worn.
            if (target_) owned_.insert(*target_);
            target_.reset();
            if (carousel->menuButton) TapMiddle(carousel->menuButton->Object());
            wait_ = SETTLE_FRAMES;
            return true;
        }
        wait_ = SETTLE_FRAMES;
        if (carousel->SelectedPanId() != *panel) {
            SwipeMiddle(swipe->Object(), carousel->SelectedPanId() < *panel ? -SWIPE_UNITS : SWIPE_UNITS);
            return true;
        }
        const auto* content = carousel->contentRect.Get();
        const float offCentre = content ? content->anchoredPosition.x - carousel->pansPos[*panel].x : 0.0f;
        if (std::abs(offCentre) > CENTRED_UNITS) return true;
        TapMiddle(action->button->Object());
        owned_.insert(*target_);
        target_.reset();
        return true;
    }
    std::optional<int> TargetPanel(const game::SnapScrolling& carousel) const {
        if (!target_) return std::nullopt;
        for (std::size_t k = 0; k < carousel.instPans.size(); ++k) {
            const eng::SceneObject* pan = carousel.instPans[k].Get();
            const auto* tag = pan ? pan->GetComponent<game::PanSettings>() : nullptr;
            if (tag && tag->skinNumber == *target_) return static_cast<int>(k);
        }
        return std::nullopt;
    }

    bool seen_ = false;
    std::set<int> owned_;  // skins owned when the run began, or worn since
    std::optional<int> target_;
    int wait_ = 0;
};

}  // namespace

std::unique_ptr<ScreenGuide> MakeShopGuide() {
    return std::make_unique<ShopGuide>();
}

}  // namespace app
