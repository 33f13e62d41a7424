#pragma once
// Immediate-mode drawing for developer overlays such as the frame-time display: a component
// derived from GuiComponent draws with calls made in OnGui, once per drawn frame, on top of every
// canvas. Rectangles are screen pixels measured from the top-left corner, as such overlays are laid out.

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/text/TextLayout.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextBlock.h"

namespace eng {

class RenderQueue;
class UiService;

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;  // pixels; x, y the top-left corner from the screen's top-left
};

struct GuiStyle {
    int fontSize = 16;  // pixels
    enTextAnchor alignment = enTextAnchor::UPPER_LEFT;
    glm::vec4 textColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool wordWrap = false;
};

class ImmediateGui {
public:
    ImmediateGui(UiService& ui, RenderQueue& queue, float screenHeight)
        : ui_(ui), queue_(queue), screenHeight_(screenHeight) {}
    // Draws TEXT inside RECT.
    void Label(const GuiRect& rect, std::string_view text, const GuiStyle& style);

private:
    UiService& ui_;
    RenderQueue& queue_;
    float screenHeight_;
};

class GuiComponent : public Component {
public:
    virtual void OnGui(ImmediateGui& gui) = 0;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
