#pragma once
// A texture shown as it is, through a window of its coordinates: previews rendered by cameras,
// icons. uvRect is (x, y, width, height) in 0..1 with (0, 0) at the picture's bottom-left.

#include "engine/render/RenderTypes.h"
#include "engine/ui/Graphic.h"

namespace eng {

class RawImage : public Graphic {
public:
    TextureHandle texture;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    bool rowsFromBottom = false;  // render-target textures store their rows bottom first

    void Populate(UiDrawContext& context, const RectFrame& frame) override;
};

}  // namespace eng
