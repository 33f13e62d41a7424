#pragma once
// A picture or a plain colour filling its rectangle. With a horizontal fill only the part from
// the origin edge up to fillAmount of the width is drawn (bars, timers).

#include "engine/render/RenderTypes.h"
#include "engine/ui/Graphic.h"

namespace eng {

enum class enFillMethod : uint8_t { NONE, HORIZONTAL };
enum class enFillOrigin : uint8_t { LEFT, RIGHT };

class Image : public Graphic {
public:
    TextureHandle sprite;  // none draws the colour alone; rows from the top, as images load
    enFillMethod fillMethod = enFillMethod::NONE;
    enFillOrigin fillOrigin = enFillOrigin::LEFT;
    float fillAmount = 1.0f;  // 0..1

    void Populate(UiDrawContext& context, const RectFrame& frame) override;
};

}  // namespace eng
