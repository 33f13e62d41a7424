#pragma once
// A picture or a plain colour filling its rectangle. With a horizontal fill only the part from
// the origin edge up to fillAmount of the width is drawn (bars, timers). A sliced picture keeps
// its borders at a fixed size and stretches only its middle, so rounded corners stay round on a
// box of any size.

#include "engine/render/RenderTypes.h"
#include "engine/ui/Graphic.h"

namespace eng {

enum class enFillMethod : uint8_t { NONE, HORIZONTAL };
enum class enFillOrigin : uint8_t { LEFT, RIGHT };
enum class enImageType : uint8_t { SIMPLE, SLICED };

class Image : public Graphic {
public:
    TextureHandle sprite;  // none draws the colour alone; rows from the top, as images load
    enFillMethod fillMethod = enFillMethod::NONE;
    enFillOrigin fillOrigin = enFillOrigin::LEFT;
    float fillAmount = 1.0f;  // 0..1
    enImageType type = enImageType::SIMPLE;
    float sliceBorder = 0.25f;  // SLICED: the part of the picture each border is, 0..0.5
    float borderSize = 24.0f;   // SLICED: canvas units each border is drawn at (at most half the box)

    void Populate(UiDrawContext& context, const RectFrame& frame) override;

private:
    void AddQuad(UiDrawContext& context, const RectFrame& frame, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo,
                 glm::vec2 uvHi) const;
};

}  // namespace eng
