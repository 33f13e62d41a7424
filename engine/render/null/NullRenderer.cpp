// The headless backend: hands out handles and counts what a frame would draw, touching no GPU.

#include <unordered_map>

#include "engine/render/Renderer.h"

namespace eng {

namespace {

class NullRenderer final : public Renderer {
public:
    MeshHandle CreateMesh(const MeshData& data) override {
        const MeshHandle h{++nextId};
        meshTriangles[h.id] = data.TriangleCount();
        return h;
    }
    void DestroyMesh(MeshHandle mesh) override { meshTriangles.erase(mesh.id); }
    size_t MeshTriangles(MeshHandle mesh) const override {
        auto it = meshTriangles.find(mesh.id);
        return it == meshTriangles.end() ? 0 : it->second;
    }

    TextureHandle CreateTexture(int, int, enTextureFormat, const void*) override { return TextureHandle{++nextId}; }
    void UpdateTexture(TextureHandle, const void*) override {}
    void DestroyTexture(TextureHandle) override {}

    RenderTargetHandle CreateRenderTarget(int, int) override {
        const RenderTargetHandle h{++nextId};
        targetTextures[h.id] = TextureHandle{++nextId};
        return h;
    }
    void DestroyRenderTarget(RenderTargetHandle target) override { targetTextures.erase(target.id); }
    TextureHandle RenderTargetTexture(RenderTargetHandle target) const override {
        auto it = targetTextures.find(target.id);
        return it == targetTextures.end() ? TextureHandle{} : it->second;
    }

    void Render(const RenderQueue& queue, const FrameDesc&) override {
        stats = {};
        for (const MeshBatch& b : queue.Batches()) {
            if (b.instanceCount == 0) continue;
            ++stats.drawCalls;
            stats.instances += b.instanceCount;
            stats.triangles += static_cast<uint64_t>(MeshTriangles(b.mesh)) * b.instanceCount;
        }
        stats.labels = static_cast<uint32_t>(queue.Labels().size());
        stats.screenQuads = static_cast<uint32_t>(queue.ScreenQuads().size());
    }
    bool ReadPixels(RenderTargetHandle, std::vector<uint8_t>&, int&, int&) override { return false; }
    RenderStats Stats() const override { return stats; }
    bool Headless() const override { return true; }

private:
    uint32_t nextId = 0;
    std::unordered_map<uint32_t, size_t> meshTriangles;
    std::unordered_map<uint32_t, TextureHandle> targetTextures;
    RenderStats stats;
};

}  // namespace

std::unique_ptr<Renderer> CreateNullRenderer() {
    return std::make_unique<NullRenderer>();
}

}  // namespace eng
