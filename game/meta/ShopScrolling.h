#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace game {

class SnapScrolling;

// The shop's swipe area: a drag let go over it moves the carousel's selection one panel, the way
// the finger last moved (to the left: the next skin; to the right: the one before). Past either
// end nothing changes.
class ShopScrolling : public eng::Component, public eng::IDropHandler {
public:
    eng::Ref<SnapScrolling> snapScrolling;

    void OnDrop(const eng::PointerEventData& data) override;
};

}  // namespace game
