#pragma once
// Draws the world once per frame, in the draw phase: every enabled camera with a target texture
// first (previews), then the main camera into the window, then the overlay (the user interface).
// It owns the renderer and the shared meshes of people, shadows and particles.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/procedural/PersonBuilder.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldService.h"

namespace eng {

class CameraComponent;
class RenderComponent;

class RenderService : public WorldService {
public:
    static constexpr int LABEL_FONT_PIXELS = 64;

    explicit RenderService(std::unique_ptr<Renderer> renderer);
    ~RenderService() override;

    Renderer& GetRenderer() { return *renderer_; }
    // Size of the window's framebuffer in pixels (the main camera's screen). Headless keeps 540 × 960.
    void SetOutputSize(int width, int height);
    int OutputWidth() const { return outputWidth_; }
    int OutputHeight() const { return outputHeight_; }
    DirectionalLight& Light() { return light_; }

    // Called after the main view's 3-D items, to add the user interface's screen quads.
    void SetOverlay(std::function<void(RenderQueue&)> overlay) { this->overlay_ = std::move(overlay); }

    // While off, the draw phase builds nothing: a headless run that shows no picture skips the
    // work of a frame nobody sees. Screenshots still draw on demand.
    void SetDrawing(bool on) { drawing_ = on; }
    bool Drawing() const { return drawing_; }

    // People drawn smaller than this on screen use the low-detail mesh.
    static constexpr float LOW_DETAIL_PIXELS = 90.0f;

    // Shared meshes, built on first use. Skins out of range give the neutral person.
    MeshHandle PersonMesh(int skin, enPersonDetail detail = enPersonDetail::FULL);
    MeshHandle ShadowMesh();
    MeshHandle ParticleMesh();
    // The label font; null (reported once in the log) when the font file cannot be read.
    GlyphAtlas* LabelFont();

    // One person for this view's batches; shadowRadius 0 means no shadow.
    void QueuePerson(int skin, const InstanceData& instance, float shadowRadius);

    // Renders the main view at `scale` × the output size into a PNG. Fails with the reason when there
    // is no main camera, the backend has no pixels (headless) or the file cannot be written.
    Status CaptureScreenshot(const std::string& path, int scale);
    // Pictures of every skin showing off, one texture each (square, `size` pixels), for the menus.
    // Made once; later calls return the same textures.
    const std::vector<TextureHandle>& SkinIcons(int size = 256);

    CameraComponent* MainCamera() const;
    // Counts summed over every view of the last frame.
    const RenderStats& FrameStats() const { return frameStats_; }

    void Register(RenderComponent* component);
    void Unregister(RenderComponent* component);
    void Register(CameraComponent* camera);
    void Unregister(CameraComponent* camera);

    void OnDraw() override;

    // Entries in the list of drawables, live or waiting to be dropped.
    std::size_t ListedDrawables() const { return drawables_.size(); }

private:
    void PruneDrawables();

    void BuildView(const Camera& camera, uint32_t cullingMask, bool withOverlay);
    void RenderView(const Camera& camera, RenderTargetHandle target, const glm::vec4& clear, float overlayScale);

    std::unique_ptr<Renderer> renderer_;
    int outputWidth_ = 540, outputHeight_ = 960;
    bool drawing_ = true;
    DirectionalLight light_;
    std::function<void(RenderQueue&)> overlay_;
    std::vector<Ref<RenderComponent>> drawables_;
    std::size_t drawablesAfterPrune_ = 0;
    std::vector<Ref<CameraComponent>> cameras_;
    std::vector<MeshHandle> personMeshes_;  // [2 × (skin + 1) + detail]: neutral first
    MeshHandle shadowMesh_, particleMesh_;
    std::unique_ptr<GlyphAtlas> labelFont_;
    bool labelFontFailed_ = false;
    std::vector<TextureHandle> skinIcons_;
    std::vector<RenderTargetHandle> skinIconTargets_;
    // Per-view scratch, reused every frame.
    RenderQueue queue_;
    std::vector<std::vector<InstanceData>> personBuckets_;  // indexed like personMeshes
    glm::vec3 viewPosition_{0};
    float lowDetailDistance_ = 0;  // beyond it a person is under LOW_DETAIL_PIXELS tall on screen
    std::vector<InstanceData> shadowBucket_;
    RenderStats frameStats_;
};

}  // namespace eng
