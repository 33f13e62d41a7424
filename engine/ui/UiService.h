#pragma once
// The user interface of a world: the canvases and immediate-mode components, the event system
// they share, the fonts and the shape pictures. It is the one user of the drawing service's
// overlay and draws every canvas (in rising sorting order) and then the immediate-mode layer into
// it, so several interfaces compose. Each frame, before the components' frame hooks, it hands
// the frame's pointer events to the event system.

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderTypes.h"
#include "engine/render/text/TextLayout.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldService.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiShapes.h"

namespace eng {

class Canvas;
class GuiComponent;
class RenderService;
class RenderQueue;
class World;

class UiService : public WorldService {
public:
    explicit UiService(World& world) : world_(world) {}
    // The world's service, added on first use.
    static UiService& Of(World& world);

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    void Register(GuiComponent* gui);
    void Unregister(GuiComponent* gui);

    // The screen in pixels: the size set here, else the drawing service's output, else 540 × 960.
    glm::vec2 ScreenSize() const;
    void SetScreenSize(const glm::vec2& pixels) { screenOverride_ = pixels; }  // zero: follow the output

    EventSystem& Events() { return events_; }
    // The text field that takes typing now, if any: one at a time.
    Component* TextFocus() const { return textFocus_.Get(); }
    void SetTextFocus(Component* field) { textFocus_ = field; }
    // The live, enabled canvases in drawing order; valid until the next call.
    std::span<Canvas* const> Canvases();

    // The interface font at about PIXELS em size (a few fixed sizes are kept); null, logged once,
    // when the font cannot be loaded.
    GlyphAtlas* Font(float pixels);
    // A shape's texture, made on first use; none without a drawing service.
    TextureHandle Shape(enUiShape shape);

    // Adds every canvas's quads, then the immediate-mode layer's, to QUEUE.
    void Draw(RenderQueue& queue);

    // Scratch storage of the immediate-mode layer, reused every frame.
    std::vector<GlyphQuad>& GuiGlyphs() { return guiGlyphs_; }
    std::string& GuiWrapScratch() { return guiWrap_; }

    void OnFrameBegin() override;
    void OnSceneUnloaded() override { events_.Reset(); }

private:
    void InstallOverlay();
    // The drawing service, remembered once found (a world keeps its services until it goes); the
    // screen size is asked for on every placement of a rectangle.
    RenderService* Render() const;

    World& world_;
    mutable RenderService* render_ = nullptr;
    glm::vec2 screenOverride_{0.0f};
    bool overlayInstalled_ = false;
    EventSystem events_;
    Ref<Component> textFocus_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> ordered_;
    std::vector<Ref<GuiComponent>> guis_;
    std::vector<std::unique_ptr<GlyphAtlas>> fonts_;  // by FONT_SIZES index, loaded on first use
    bool fontFailed_ = false;
    std::array<TextureHandle, static_cast<size_t>(enUiShape::COUNT)> shapes_{};
    std::vector<GlyphQuad> guiGlyphs_;
    std::string guiWrap_;
};

}  // namespace eng
