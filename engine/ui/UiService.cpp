/*
 * Keeps a world's canvases and immediate-mode components, passes pointer events to them and draws
 * them through one overlay callback. At the start of a frame it installs the overlay if that is
 * still to be done and processes the pointers; the drawing service later calls back into Draw. The
 * lists hold Refs that can go empty, so users check each entry first. Fonts and shape textures are
 * made when first asked for and then kept.
 */
#include "engine/ui/UiService.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/RenderService.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/ImmediateGui.h"

namespace eng {

namespace {

// Em sizes the interface font is kept at; a text uses the next size up and is scaled down a little.
constexpr int FONT_SIZES[] = {12, 14, 16, 20, 24, 28, 32, 40, 48, 56, 64};
constexpr int SHAPE_PIXELS = 128;

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.emplace_back(item);
}
template <class T>
void RemoveWithDead(std::vector<Ref<T>>& list, T* item) {
    // Entries whose object is gone are swept out in the same pass.
    std::erase_if(list, [item](const Ref<T>& r) { return !r || r.Get() == item; });
}

}  // namespace

UiService& UiService::Of(World& world) {
    if (auto* ui = world.GetService<UiService>()) return *ui;
    return world.AddService<UiService>(world);
}

void UiService::Register(Canvas* canvas) {
    AddOnce(canvases_, canvas);
}
void UiService::Unregister(Canvas* canvas) {
    RemoveWithDead(canvases_, canvas);
}
void UiService::Register(GuiComponent* gui) {
    AddOnce(guis_, gui);
}
void UiService::Unregister(GuiComponent* gui) {
    RemoveWithDead(guis_, gui);
}

RenderService* UiService::Render() const {
    // A miss is not remembered, so a drawing service added later is still found.
    if (!render_) render_ = world_.GetService<RenderService>();
    return render_;
}

glm::vec2 UiService::ScreenSize() const {
    // Both sides must be positive for the override to count; a size with one zero side follows the
    // output.
    if (screenOverride_.x > 0.0f && screenOverride_.y > 0.0f) return screenOverride_;
    if (const RenderService* render = Render())
        return {static_cast<float>(render->OutputWidth()), static_cast<float>(render->OutputHeight())};
    return {static_cast<float>(CameraComponent::DEFAULT_WIDTH), static_cast<float>(CameraComponent::DEFAULT_HEIGHT)};
}

std::span<Canvas* const> UiService::Canvases() {
    ordered_.clear();
    for (const Ref<Canvas>& ref : canvases_)
        if (Canvas* c = ref.Get(); c && c->IsActiveAndEnabled()) ordered_.push_back(c);
    // Canvases drawn through a camera lie in the picture, under every overlay.
    std::stable_sort(ordered_.begin(), ordered_.end(), [](const Canvas* a, const Canvas* b) {
        // An overlay goes after a camera canvas whatever their orders: a camera canvas of order
        // 100 still comes before an overlay of order 0. Equal orders keep the order of
        // registration, as the sort is stable.
        const bool aOver = a->EventCamera() == nullptr, bOver = b->EventCamera() == nullptr;
        return aOver != bOver ? bOver : a->sortingOrder < b->sortingOrder;
    });
    return ordered_;
}

GlyphAtlas* UiService::Font(float pixels) {
    // One failed load turns off every size for the life of the service, which keeps the error from
    // being logged on each draw.
    if (fontFailed_) return nullptr;
    constexpr size_t count = std::size(FONT_SIZES);
    // Half a pixel of slack avoids a jump to the next size for a tiny excess: 20.4 pixels takes
    // the 20 font, 21 takes the 24. Anything above the largest size ends on the last slot and is
    // scaled up.
    size_t slot = 0;
    while (slot + 1 < count && static_cast<float>(FONT_SIZES[slot]) < pixels - 0.5f) ++slot;
    if (fonts_.empty()) fonts_.resize(count);
    if (!fonts_[slot]) {
        Result<std::unique_ptr<GlyphAtlas>> font = GlyphAtlas::Load(GlyphAtlas::DEFAULT_FONT, FONT_SIZES[slot]);
        if (!font) {
            fontFailed_ = true;
            Log::Error("ui", "texts are not drawn: " + font.ErrorMessage());
            return nullptr;
        }
        fonts_[slot] = std::move(*font);
    }
    return fonts_[slot].get();
}

TextureHandle UiService::Shape(enUiShape shape) {
    // A reference into the cache, so the texture made below is stored for later calls. Without a
    // drawing service the slot stays empty and the next call tries again.
    TextureHandle& texture = shapes_[static_cast<size_t>(shape)];
    if (!texture) {
        RenderService* render = Render();
        if (!render) return {};
        const std::vector<uint8_t> pixels = DrawUiShape(shape, SHAPE_PIXELS);
        texture =
            render->GetRenderer().CreateTexture(SHAPE_PIXELS, SHAPE_PIXELS, enTextureFormat::RGBA8, pixels.data());
    }
    return texture;
}

void UiService::Draw(RenderQueue& queue) {
    // One context serves all graphics; its paint is replaced before each Populate, so a graphic
    // must not count on it afterwards.
    UiDrawContext context{queue, *this};
    for (Canvas* canvas : Canvases()) {
        // A camera drawing into a texture has no place in the window's picture for its canvas.
        if (const CameraComponent* camera = canvas->EventCamera(); camera && camera->TargetTexture()) continue;
        ForEachGraphic(*canvas, [&](Graphic& graphic, const RectFrame& frame, const UiPaint& paint) {
            context.paint = paint;
            graphic.Populate(context, frame);
        });
    }
    std::erase_if(guis_, [](const Ref<GuiComponent>& r) { return !r; });
    ImmediateGui gui(*this, queue, ScreenSize().y);
    for (size_t i = 0; i < guis_.size(); ++i)  // by index: OnGui may switch components on or off
        if (GuiComponent* g = guis_[i].Get(); g && g->IsActiveAndEnabled()) g->OnGui(gui);
}

void UiService::InstallOverlay() {
    // Called every frame until a drawing service exists, so the interface may be created before
    // it.
    if (overlayInstalled_) return;
    RenderService* render = Render();
    if (!render) return;
    render->SetOverlay([this](RenderQueue& queue) { Draw(queue); });
    overlayInstalled_ = true;
}

void UiService::OnFrameBegin() {
    InstallOverlay();
    const std::vector<PointerEvent>& pointers = Input::PointerEvents();
    // A frame without pointer events skips collecting and sorting the canvases.
    if (!pointers.empty()) events_.Process(pointers, Canvases());
}

}  // namespace eng
