#pragma once
// Draws the armature on its object as part of a canvas: the armature's origin at the pivot of the
// object's rectangle, one canvas unit per armature unit (under the canvas's scale), each shown
// slot's art back to front. A quad is one screen quad; other art is one per triangle.

#include "engine/ui/Graphic.h"

namespace eng {

class ArmatureComponent;

class ArmatureGraphic : public Graphic {
public:
    ArmatureGraphic() { raycastTarget = false; }
    void Populate(UiDrawContext& context, const RectFrame& frame) override;

private:
    ArmatureComponent* armature_ = nullptr;
};

}  // namespace eng
