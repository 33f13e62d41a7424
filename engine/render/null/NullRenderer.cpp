// The headless backend: hands out handles and counts what a frame would draw, touching no GPU.

#include <unordered_map>

#include "engine/render/Renderer.h"

namespace eng {

namespace {

// Keeps just enough state to answer queries as a drawing backend would: a triangle count for each
// live mesh and a texture handle for each live render target.
class NullRenderer final : public Renderer {
public:
    MeshHandle CreateMesh(const MeshData& data) override {
        // Meshes, textures and targets draw from one counter, so their ids never coincide until it
        // wraps. The increment comes first, which makes 1 the first id and leaves 0 unused.
        const MeshHandle h{++nextId_};
        meshTriangles_[h.id] = data.TriangleCount();
        return h;
    }
    void DestroyMesh(MeshHandle mesh) override { meshTriangles_.erase(mesh.id); }
    size_t MeshTriangles(MeshHandle mesh) const override {
        auto it = meshTriangles_.find(mesh.id);
        // An unknown or destroyed mesh counts as 0 triangles, so a batch that still names it adds
        // a draw call but no triangles.
        return it == meshTriangles_.end() ? 0 : it->second;
    }

    TextureHandle CreateTexture(int, int, enTextureFormat, const void*) override { return TextureHandle{++nextId_}; }
    void UpdateTexture(TextureHandle, const void*) override {}
    void DestroyTexture(TextureHandle) override {}

    Result<RenderTargetHandle> CreateRenderTarget(int, int) override {
        const RenderTargetHandle h{++nextId_};
        // A target takes two ids, for example 5 for itself and 6 for its texture, and the map ties
        // them together until the target is destroyed.
        targetTextures_[h.id] = TextureHandle{++nextId_};
        return h;
    }
    void DestroyRenderTarget(RenderTargetHandle target) override { targetTextures_.erase(target.id); }
    TextureHandle RenderTargetTexture(RenderTargetHandle target) const override {
        auto it = targetTextures_.find(target.id);
        return it == targetTextures_.end() ? TextureHandle{} : it->second;
    }

    void Render(const RenderQueue& queue, const FrameDesc&) override {
        // Statistics cover the latest Render call only.
        stats_ = {};
        for (const MeshBatch& b : queue.Batches()) {
            if (b.instanceCount == 0) continue;
            ++stats_.drawCalls;
            stats_.instances += b.instanceCount;
            // Three instances of a 12-triangle mesh add one draw call, 3 instances and 36
            // triangles. Widening to 64 bits comes before the product.
            stats_.triangles += static_cast<uint64_t>(MeshTriangles(b.mesh)) * b.instanceCount;
        }
        stats_.labels = static_cast<uint32_t>(queue.Labels().size());
        stats_.screenQuads = static_cast<uint32_t>(queue.ScreenQuads().size());
    }
    Result<Pixels> ReadPixels(RenderTargetHandle) override { return Fail("this run draws no pixels (headless)"); }
    RenderStats Stats() const override { return stats_; }
    bool Headless() const override { return true; }

private:
    uint32_t nextId_ = 0;
    std::unordered_map<uint32_t, size_t> meshTriangles_;
    std::unordered_map<uint32_t, TextureHandle> targetTextures_;
    RenderStats stats_;
};

}  // namespace

std::unique_ptr<Renderer> CreateNullRenderer() {
    return std::make_unique<NullRenderer>();
}

}  // namespace eng
