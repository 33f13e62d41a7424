/*
 * Connects the shop button to the skin selected in the carousel. A change of selection rebinds the
 * button, and a tap stores the selected skin and closes the shop through the carousel. ButtonBuy
 * stores the skin as owned instead.
 */
#include "game/meta/BlockContent.h"

#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "game/core/DataContainer.h"
#include "game/core/SaveManager.h"
#include "game/meta/SnapScrolling.h"

namespace game {

void BlockContent::OnStart() {
    SaveManager::SetKey("Item0", int32_t{1});
    snapScrolling = GetComponent<SnapScrolling>();
    if (snapScrolling)
        snapScrolling->changePanId.AddListener([self = eng::Ref<BlockContent>(this)] {
            if (self) self->OnChangePanId();
        });
    OnChangePanId();
}

void BlockContent::OnChangePanId() {
    if (!button) return;
    // Cleared first, since this runs on every change of selection and one tap would otherwise call
    // ButtonPlay several times.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self = eng::Ref<BlockContent>(this)] {
        if (self) self->ButtonPlay();
    });
}

void BlockContent::ButtonPlay() {
    SnapScrolling* carousel = snapScrolling.Get();
    if (!carousel) return;
    // Before this opening's panels are built there is no selected skin to wear.
    const std::optional<int32_t> skin = carousel->SelectedSkin();
    if (!skin) return;
    DataContainer::Instance()->SetSkinIndex(*skin);
    carousel->OpenButton();
}

void BlockContent::ButtonBuy() {
    SnapScrolling* carousel = snapScrolling.Get();
    // A missing carousel and a missing selection both end as nullopt, so no key is written.
    const std::optional<int32_t> skin = carousel ? carousel->SelectedSkin() : std::nullopt;
    if (skin) SaveManager::SetKey("Item" + std::to_string(*skin), int32_t{1});
    OnChangePanId();
}

void BlockContent::OpenProduct() {
    OnChangePanId();
}

}  // namespace game
