#pragma once
// The drawing backend interface. The GL backend draws into the window or off-screen targets; the null
// backend keeps the same bookkeeping without a GPU, for headless runs and tests.

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Result.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderTypes.h"

namespace eng {

enum class enTextureFormat : uint8_t { RGBA8, R8 };

// An image read back: RGBA rows from the top.
struct Pixels {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

struct FrameDesc {
    const Camera* camera = nullptr;  // required
    RenderTargetHandle target;       // none = the window's framebuffer
    int width = 0, height = 0;       // size of the window framebuffer when target is none
    glm::vec4 clearColour{0.55f, 0.75f, 0.92f, 1.0f};
    bool clear = true;
    DirectionalLight light;
    float overlayScale = 1.0f;  // screen quads are scaled by this (a screenshot at 2× the window size)
};

struct RenderStats {
    uint32_t drawCalls = 0;
    uint32_t instances = 0;
    uint64_t triangles = 0;
    uint32_t labels = 0;
    uint32_t screenQuads = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual MeshHandle CreateMesh(const MeshData& data) = 0;
    virtual void DestroyMesh(MeshHandle mesh) = 0;
    virtual size_t MeshTriangles(MeshHandle mesh) const = 0;

    // Pixels are rows from the top, tightly packed; null leaves the texture undefined.
    virtual TextureHandle CreateTexture(int width, int height, enTextureFormat format, const void* pixels) = 0;
    virtual void UpdateTexture(TextureHandle texture, const void* pixels) = 0;
    virtual void DestroyTexture(TextureHandle texture) = 0;

    // An off-screen colour + depth target; its colour is a texture usable in screen quads. Fails
    // when the driver cannot complete a target of that size.
    virtual Result<RenderTargetHandle> CreateRenderTarget(int width, int height) = 0;
    virtual void DestroyRenderTarget(RenderTargetHandle target) = 0;
    virtual TextureHandle RenderTargetTexture(RenderTargetHandle target) const = 0;

    // Draws one view: opaque batches, transparent batches, lines, labels, then screen quads in order.
    virtual void Render(const RenderQueue& queue, const FrameDesc& frame) = 0;
    // Reads a target (none: the window) back as RGBA rows from the top; fails when the target is
    // unknown or there are no pixels to read.
    virtual Result<Pixels> ReadPixels(RenderTargetHandle target) = 0;

    // Counts of the last Render call.
    virtual RenderStats Stats() const = 0;
    virtual bool Headless() const = 0;
};

std::unique_ptr<Renderer> CreateNullRenderer();
// Needs a current GL 3.3 core context (the Window makes one). Fails with the reason when GL is unusable.
Result<std::unique_ptr<Renderer>> CreateGlRenderer();

// Writes RGBA rows from the top as a PNG. Fails with the reason on an I/O failure or a bad size.
Status WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace eng
