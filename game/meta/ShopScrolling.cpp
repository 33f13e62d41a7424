/*
 * Turns the last movement of a finished drag into one selection step on the carousel, whose Snap
 * then glides there.
 */
#include "game/meta/ShopScrolling.h"

#include "game/meta/SnapScrolling.h"

namespace game {

void ShopScrolling::OnDrop(const eng::PointerEventData& data) {
    SnapScrolling* carousel = snapScrolling.Get();
    if (!carousel) return;
    const float dx = data.delta.x;
    // Signed, so an empty carousel gives -1 as its last index.
    const auto panels = static_cast<int32_t>(carousel->instPans.size());
    if (dx < 0.0f && carousel->selectedPanId < panels - 1)
        carousel->SetSelectedPanId(carousel->selectedPanId + 1);
    else if (dx > 0.0f && carousel->selectedPanId > 0)
        carousel->SetSelectedPanId(carousel->selectedPanId - 1);
}

}  // namespace game
