// The OpenGL 3.3 core backend. Every mesh is drawn instanced from one per-frame instance buffer; lines,
// labels and screen quads are rebuilt on the CPU each frame into one streaming buffer.

#include <epoxy/gl.h>

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/text/TextLayout.h"

namespace eng {

namespace {

// 64 bytes of model matrix, 16 of tint and 32 of pose (eight floats) make 112, or 7 vec4. A field
// added to InstanceData or PersonPose needs the attribute setup in CreateMesh and DrawBatches
// changed with it.
static_assert(sizeof(InstanceData) == 112, "instance attribute layout below assumes 7 vec4");

// Vertex of the streamed geometry: world positions for lines and labels, target pixels with z 0
// for screen quads. Its layout must match the attributes set up in Init.
struct SimpleVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 colour;
};

struct GlMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
};
struct GlTexture {
    GLuint id = 0;
    int width = 0, height = 0;
    enTextureFormat format = enTextureFormat::RGBA8;
};
// The colour attachment is an ordinary entry of textures_, so it is released through
// DestroyTexture, or with the other textures in the destructor.
struct GlTarget {
    GLuint fbo = 0, depth = 0;
    TextureHandle colour;
    int width = 0, height = 0;
};
// The GL copy of one glyph atlas and the atlas revision it was last filled from; a differing
// revision triggers a new upload.
struct AtlasTexture {
    TextureHandle texture;
    uint32_t revision = 0;
};

// Owns the GL objects behind the handles it gives out and looks them up by id, so a stale handle
// finds nothing instead of touching a freed object. Its GL context must be current for each call
// that reaches GL, destruction included. Render uploads all instances once and draws the mesh
// batches; the line, label and quad passes then fill simple_, which FlushSimple uploads and draws.
class GlRenderer final : public Renderer {
public:
    Status Init();
    ~GlRenderer() override;

    MeshHandle CreateMesh(const MeshData& data) override;
    void DestroyMesh(MeshHandle mesh) override;
    size_t MeshTriangles(MeshHandle mesh) const override;
    TextureHandle CreateTexture(int width, int height, enTextureFormat format, const void* pixels) override;
    void UpdateTexture(TextureHandle texture, const void* pixels) override;
    void DestroyTexture(TextureHandle texture) override;
    Result<RenderTargetHandle> CreateRenderTarget(int width, int height) override;
    void DestroyRenderTarget(RenderTargetHandle target) override;
    TextureHandle RenderTargetTexture(RenderTargetHandle target) const override;
    void Render(const RenderQueue& queue, const FrameDesc& frame) override;
    Result<Pixels> ReadPixels(RenderTargetHandle target) override;
    RenderStats Stats() const override { return stats_; }
    bool Headless() const override { return false; }

private:
    void DrawBatches(const RenderQueue& queue, bool transparent);
    void DrawLines(const RenderQueue& queue, const Camera& camera);
    void DrawLabels(const RenderQueue& queue, const Camera& camera);
    void DrawScreenQuads(const RenderQueue& queue, float scale, int width, int height);
    // Modes used by the callers: 0 plain colour, 1 colour texture, 2 glyph coverage from an atlas.
    void FlushSimple(const glm::mat4& matrix, int mode, GLuint texture);
    GLuint AtlasTextureId(GlyphAtlas& atlas);
    GLuint TextureId(TextureHandle h) const;

    GLuint meshProgram_ = 0, simpleProgram_ = 0;
    GLint uViewProjection_ = -1, uBaseColour_ = -1, uUnlit_ = -1, uLightDirection_ = -1, uSunColour_ = -1,
          uSkyColour_ = -1, uGroundColour_ = -1, uMatrix_ = -1, uTexture_ = -1, uMode_ = -1;
    GLuint instanceBuffer_ = 0;
    GLuint simpleVao_ = 0, simpleBuffer_ = 0;
    // Both capacities are in bytes, not elements.
    size_t instanceCapacity_ = 0, simpleCapacity_ = 0;
    // One counter serves meshes, textures and targets. It is incremented before use, so the first
    // id is 1 and 0 stays free to mean none.
    uint32_t nextId_ = 0;
    std::unordered_map<uint32_t, GlMesh> meshes_;
    std::unordered_map<uint32_t, size_t> meshTriangles_;
    std::unordered_map<uint32_t, GlTexture> textures_;
    std::unordered_map<uint32_t, GlTarget> targets_;
    std::unordered_map<uint32_t, AtlasTexture> atlases_;  // by GlyphAtlas::Id()
    std::vector<SimpleVertex> simple_;                    // scratch, reused every frame
    std::vector<GlyphQuad> glyphQuads_;                   // scratch
    // Size given to the last Render into the window; ReadPixels relies on it, as the window has no
    // entry in targets_.
    int lastWindowWidth_ = 0, lastWindowHeight_ = 0;
    RenderStats stats_;
};

// Must succeed before any other method is used. On an early failure the names not yet created are
// still 0, which the GL delete calls ignore, so the destructor can run after a partial setup.
Status GlRenderer::Init() {
    // epoxy gives the version as ten times the major number plus the minor, so 33 is 3.3 and the
    // message splits it with / 10 and % 10.
    if (epoxy_gl_version() < 33 || !epoxy_is_desktop_gl())
        return Fail("OpenGL 3.3 is not available (the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                    std::to_string(epoxy_gl_version() % 10) + ")");
    Result<GLuint> mesh = gl::LinkProgram(gl::MESH_VERTEX, gl::MESH_FRAGMENT);
    if (!mesh) return Fail(mesh.ErrorMessage());
    meshProgram_ = *mesh;
    Result<GLuint> simple = gl::LinkProgram(gl::SIMPLE_VERTEX, gl::SIMPLE_FRAGMENT);
    if (!simple) return Fail(simple.ErrorMessage());
    simpleProgram_ = *simple;
    uViewProjection_ = glGetUniformLocation(meshProgram_, "uViewProjection");
    uBaseColour_ = glGetUniformLocation(meshProgram_, "uBaseColour");
    uUnlit_ = glGetUniformLocation(meshProgram_, "uUnlit");
    uLightDirection_ = glGetUniformLocation(meshProgram_, "uLightDirection");
    uSunColour_ = glGetUniformLocation(meshProgram_, "uSunColour");
    uSkyColour_ = glGetUniformLocation(meshProgram_, "uSkyColour");
    uGroundColour_ = glGetUniformLocation(meshProgram_, "uGroundColour");
    uMatrix_ = glGetUniformLocation(simpleProgram_, "uMatrix");
    uTexture_ = glGetUniformLocation(simpleProgram_, "uTexture");
    uMode_ = glGetUniformLocation(simpleProgram_, "uMode");

    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &simpleVao_);
    glGenBuffers(1, &simpleBuffer_);
    // The vertex array records each attribute's layout and the buffer bound when the pointer is
    // set. FlushSimple later resizes that same buffer object, so this setup stays valid and is
    // done only once.
    glBindVertexArray(simpleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, simpleBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SimpleVertex),
                          reinterpret_cast<void*>(offsetof(SimpleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SimpleVertex),
                          reinterpret_cast<void*>(offsetof(SimpleVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SimpleVertex),
                          reinterpret_cast<void*>(offsetof(SimpleVertex, colour)));
    glBindVertexArray(0);
    return {};
}

GlRenderer::~GlRenderer() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    // Only the framebuffer and depth buffer go here. The colour textures are in textures_, like
    // the atlas textures, and the next loop frees them; deleting them here too would release them
    // twice.
    for (auto& [id, t] : targets_) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteRenderbuffers(1, &t.depth);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &simpleBuffer_);
    glDeleteVertexArrays(1, &simpleVao_);
    glDeleteProgram(meshProgram_);
    glDeleteProgram(simpleProgram_);
}

MeshHandle GlRenderer::CreateMesh(const MeshData& data) {
    GlMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    // The element buffer binding belongs to the vertex array, so it must be made while m.vao is
    // bound and left in place until the array is unbound. DrawBatches then gets the indices by
    // binding the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto attrib = [](GLuint index, GLint count, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
    };
    attrib(0, 3, offsetof(Vertex, position));
    attrib(1, 3, offsetof(Vertex, normal));
    attrib(2, 4, offsetof(Vertex, colour));
    attrib(3, 3, offsetof(Vertex, pivot));
    attrib(4, 1, offsetof(Vertex, part));
    // Instance attributes come from the shared instance buffer; DrawBatches points them per batch.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Locations 5 to 11 take the 7 vec4 of InstanceData. A divisor of 1 advances them once per
    // instance instead of once per vertex.
    for (GLuint i = 5; i <= 11; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    const MeshHandle h{++nextId_};
    meshes_[h.id] = m;
    meshTriangles_[h.id] = data.TriangleCount();
    return h;
}

void GlRenderer::DestroyMesh(MeshHandle mesh) {
    auto it = meshes_.find(mesh.id);
    // An unknown or already destroyed handle is ignored. A queued batch that still names a
    // destroyed mesh is skipped by DrawBatches.
    if (it == meshes_.end()) return;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ebo);
    meshes_.erase(it);
    meshTriangles_.erase(mesh.id);
}

size_t GlRenderer::MeshTriangles(MeshHandle mesh) const {
    auto it = meshTriangles_.find(mesh.id);
    return it == meshTriangles_.end() ? 0 : it->second;
}

TextureHandle GlRenderer::CreateTexture(int width, int height, enTextureFormat format, const void* pixels) {
    // Sizes below 1 are raised to 1, and the stored size is what later updates use.
    GlTexture t{0, std::max(1, width), std::max(1, height), format};
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // Rows are tightly packed, while GL by default expects each to start on a multiple of 4 bytes:
    // an R8 row 5 pixels wide would be read as 8 bytes and skew the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool r8 = format == enTextureFormat::R8;
    glTexImage2D(GL_TEXTURE_2D, 0, r8 ? GL_R8 : GL_RGBA8, t.width, t.height, 0, r8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels);
    // The default minification filter needs mipmaps, which are not made here; without this setting
    // the texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const TextureHandle h{++nextId_};
    textures_[h.id] = t;
    return h;
}

void GlRenderer::UpdateTexture(TextureHandle texture, const void* pixels) {
    auto it = textures_.find(texture.id);
    assert(pixels && "a texture is updated from its whole pixels");
    if (it == textures_.end()) return;
    const GlTexture& t = it->second;
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Replaces the whole image at the size and format fixed on creation, so pixels must hold width
    // × height texels of that format.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, t.format == enTextureFormat::R8 ? GL_RED : GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels);
}

void GlRenderer::DestroyTexture(TextureHandle texture) {
    auto it = textures_.find(texture.id);
    if (it == textures_.end()) return;
    glDeleteTextures(1, &it->second.id);
    textures_.erase(it);
}

GLuint GlRenderer::TextureId(TextureHandle h) const {
    auto it = textures_.find(h.id);
    // 0 unbinds the texture when passed to glBindTexture, so drawing with an unknown handle does
    // not pick up the texture of an earlier draw.
    return it == textures_.end() ? 0 : it->second.id;
}

Result<RenderTargetHandle> GlRenderer::CreateRenderTarget(int width, int height) {
    GlTarget t;
    t.width = std::max(1, width);
    t.height = std::max(1, height);
    // Goes through CreateTexture so that the colour image gets its own handle and can be shown in
    // a screen quad.
    t.colour = CreateTexture(t.width, t.height, enTextureFormat::RGBA8, nullptr);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, TextureId(t.colour), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    // The check applies to the bound framebuffer, so it must come before the window's framebuffer
    // is bound again.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The target is not in targets_ yet, so its three objects are freed here; nothing else could
    // find the framebuffer or depth buffer again.
    if (!complete) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteRenderbuffers(1, &t.depth);
        DestroyTexture(t.colour);
        return Fail("the driver cannot draw off screen at " + std::to_string(t.width) + "x" + std::to_string(t.height));
    }
    const RenderTargetHandle h{++nextId_};
    targets_[h.id] = t;
    return h;
}

void GlRenderer::DestroyRenderTarget(RenderTargetHandle target) {
    auto it = targets_.find(target.id);
    if (it == targets_.end()) return;
    glDeleteFramebuffers(1, &it->second.fbo);
    glDeleteRenderbuffers(1, &it->second.depth);
    // Handles obtained earlier from RenderTargetTexture go stale with the target.
    DestroyTexture(it->second.colour);
    targets_.erase(it);
}

TextureHandle GlRenderer::RenderTargetTexture(RenderTargetHandle target) const {
    auto it = targets_.find(target.id);
    return it == targets_.end() ? TextureHandle{} : it->second.colour;
}

// The passes depend on the GL state left by the one before, so their order matters: opaque meshes
// write depth, transparent meshes and lines only test against it, and labels and screen quads
// ignore it. An unknown target draws nothing.
void GlRenderer::Render(const RenderQueue& queue, const FrameDesc& frame) {
    // Cleared before the early return, so a view that was not drawn reports zeros and not the
    // previous counts.
    stats_ = {};
    assert(frame.camera && "every view is drawn through a camera");
    int width = frame.width, height = frame.height;
    GLuint fbo = 0;
    if (frame.target) {
        auto it = targets_.find(frame.target.id);
        if (it == targets_.end()) return;
        fbo = it->second.fbo;
        width = it->second.width;
        height = it->second.height;
    } else {
        lastWindowWidth_ = width;
        lastWindowHeight_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
    // glClear obeys the depth mask; with writes off the old depth values would survive the clear.
    glDepthMask(GL_TRUE);
    if (frame.clear) {
        glClearColor(frame.clearColour.r, frame.clearColour.g, frame.clearColour.b, frame.clearColour.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The world is left-handed, so outward-wound triangles appear clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // Alpha has its own factors so that coverage adds up: alpha 0.5 over an opaque pixel gives 0.5
    // + 1 × 0.5 = 1. Using the source alpha for both would give 0.25 + 0.5 = 0.75 and leave an
    // opaque target partly transparent.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const std::vector<InstanceData>& instances = queue.Instances();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = instances.size() * sizeof(InstanceData);
    if (bytes > instanceCapacity_) {
        // At least doubling keeps a slowly growing scene from enlarging the buffer each frame:
        // with room for 10 instances (1120 bytes), an 11th raises it to 2240 bytes.
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);  // orphan
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());

    const Camera& cam = *frame.camera;
    // A copy takes the size actually drawn to, so the aspect ratio fits this target even when the
    // caller's camera holds another pixel size.
    Camera view = cam;
    view.pixelWidth = width;
    view.pixelHeight = height;
    glUseProgram(meshProgram_);
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(view.ViewProjection()));
    const glm::vec3 sun = frame.light.colour * frame.light.intensity;
    const glm::vec3 dir = glm::normalize(frame.light.direction);
    glUniform3fv(uLightDirection_, 1, glm::value_ptr(dir));
    glUniform3fv(uSunColour_, 1, glm::value_ptr(sun));
    glUniform3fv(uSkyColour_, 1, glm::value_ptr(frame.light.skyColour));
    glUniform3fv(uGroundColour_, 1, glm::value_ptr(frame.light.groundColour));
    glDisable(GL_BLEND);
    DrawBatches(queue, false);
    glEnable(GL_BLEND);
    // Transparent surfaces are still hidden by opaque ones but do not hide each other through
    // depth. They are blended in queue order, since nothing here sorts them by distance.
    glDepthMask(GL_FALSE);
    DrawBatches(queue, true);

    glUseProgram(simpleProgram_);
    // Texture unit 0, the one FlushSimple binds to.
    glUniform1i(uTexture_, 0);
    glBindVertexArray(simpleVao_);
    // Label quads, and screen quads laid out by SetRect, wind counter-clockwise on screen, which
    // counts as back-facing under GL_CW; culling would remove them.
    glDisable(GL_CULL_FACE);
    DrawLines(queue, view);
    // Labels stay readable over the crowds they name.
    glDisable(GL_DEPTH_TEST);
    DrawLabels(queue, view);
    DrawScreenQuads(queue, frame.overlayScale, width, height);

    glBindVertexArray(0);
    // Depth writes come back on and blending goes off, so code that draws after this view does not
    // inherit the settings of the last passes.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws either the opaque or the transparent batches, in queue order. The mesh program must be in
// use and this queue's instances already uploaded, because the batches hold only offsets into that
// buffer.
void GlRenderer::DrawBatches(const RenderQueue& queue, bool transparent) {
    for (const MeshBatch& b : queue.Batches()) {
        if (HasFlag(b.material.flags, enMaterialFlag::TRANSPARENT) != transparent || b.instanceCount == 0) continue;
        auto it = meshes_.find(b.mesh.id);
        if (it == meshes_.end()) continue;
        const GlMesh& m = it->second;
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // GL 3.3 has no base-instance draw, so the attribute pointers are moved to the batch's
        // first instance. For firstInstance 10 the base is 1120 bytes, and the tint, vec4 number 4
        // at location 9, starts at 1120 + 64 = 1184.
        const size_t base = static_cast<size_t>(b.firstInstance) * sizeof(InstanceData);
        for (GLuint i = 0; i < 7; ++i)
            glVertexAttribPointer(5 + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  reinterpret_cast<void*>(base + i * sizeof(glm::vec4)));
        // Set both ways for each batch, because the culling state carries over from the one
        // before.
        if (HasFlag(b.material.flags, enMaterialFlag::DOUBLE_SIDED))
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        glUniform4fv(uBaseColour_, 1, glm::value_ptr(b.material.baseColour));
        glUniform1i(uUnlit_, HasFlag(b.material.flags, enMaterialFlag::UNLIT) ? 1 : 0);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instanceCount));
        ++stats_.drawCalls;
        stats_.instances += b.instanceCount;
        stats_.triangles += static_cast<uint64_t>(m.indexCount / 3) * b.instanceCount;
    }
}

// Uploads and draws what the passes gathered in simple_, then empties it but keeps its memory for
// the next pass. Needs the simple program and simpleVao_ bound. With nothing gathered it returns
// before using its arguments, so callers may flush without checking.
void GlRenderer::FlushSimple(const glm::mat4& matrix, int mode, GLuint texture) {
    if (simple_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, simpleBuffer_);
    const size_t bytes = simple_.size() * sizeof(SimpleVertex);
    if (bytes > simpleCapacity_) simpleCapacity_ = std::max(bytes, simpleCapacity_ * 2);
    // Allocated afresh on each flush, even at the same size, so the driver need not wait for an
    // earlier draw that still reads the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(simpleCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), simple_.data());
    glUniformMatrix4fv(uMatrix_, 1, GL_FALSE, glm::value_ptr(matrix));
    glUniform1i(uMode_, mode);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(simple_.size()));
    ++stats_.drawCalls;
    simple_.clear();
}

// Turns each segment into its own quad of two triangles. Width and colour are baked into the
// vertices, so all strips of the queue go out in one draw call. Neighbouring quads are not joined,
// so a sharp bend shows a notch on its outer side.
void GlRenderer::DrawLines(const RenderQueue& queue, const Camera& camera) {
    const std::vector<glm::vec3>& pts = queue.LinePoints();
    for (const LineStrip& line : queue.Lines()) {
        // A ribbon turned towards the camera: core GL has no wide lines.
        for (uint32_t i = 0; i + 1 < line.pointCount; ++i) {
            const glm::vec3 a = pts[line.firstPoint + i], b = pts[line.firstPoint + i + 1];
            const glm::vec3 along = b - a;
            // A segment shorter than about 1e-6 units has no usable direction; the limit is on the
            // squared length.
            if (glm::dot(along, along) < 1e-12f) continue;
            // Perpendicular both to the segment and to the line from the camera to its middle,
            // which makes the ribbon show its full width. The product nears zero when the segment
            // points straight at the camera; normalizing that could give NaN corners, so the
            // segment is skipped.
            glm::vec3 side = glm::cross(along, (a + b) * 0.5f - camera.position);
            if (glm::dot(side, side) < 1e-12f) continue;
            side = glm::normalize(side) * (line.width * 0.5f);
            const SimpleVertex v0{a - side, {0, 0}, line.colour}, v1{a + side, {0, 0}, line.colour},
                v2{b + side, {0, 0}, line.colour}, v3{b - side, {0, 0}, line.colour};
            simple_.insert(simple_.end(), {v0, v1, v2, v0, v2, v3});
        }
    }
    FlushSimple(camera.ViewProjection(), 0, 0);
}

GLuint GlRenderer::AtlasTextureId(GlyphAtlas& atlas) {
    // The first lookup of an atlas inserts an entry with an empty handle, which the test below
    // takes as the sign to create the texture.
    AtlasTexture& at = atlases_[atlas.Id()];
    if (!at.texture) {
        at.texture = CreateTexture(atlas.Width(), atlas.Height(), enTextureFormat::R8, atlas.Pixels().data());
        at.revision = atlas.Revision();
    } else if (at.revision != atlas.Revision()) {
        // The upload uses the size the texture was created with, so an atlas must keep its width
        // and height for as long as it keeps its id.
        UpdateTexture(at.texture, atlas.Pixels().data());
        at.revision = atlas.Revision();
    }
    return TextureId(at.texture);
}

// Builds camera-facing quads from the camera's right and up axes and draws each run of labels
// sharing an atlas in one call. Alternating between two atlases costs a call per switch.
void GlRenderer::DrawLabels(const RenderQueue& queue, const Camera& camera) {
    const glm::vec3 right = camera.Right(), up = camera.Up();
    const glm::mat4 viewProjection = camera.ViewProjection();
    GlyphAtlas* current = nullptr;
    for (const Label3D& label : queue.Labels()) {
        if (label.atlas != current) {
            // The gathered quads belong to the previous atlas, so they are drawn before switching.
            // Its texture is looked up only now, after the run's layout, so a revision change made
            // during that layout reaches the GPU before the draw.
            if (current) FlushSimple(viewProjection, 2, AtlasTextureId(*current));
            current = label.atlas;
        }
        const TextExtent extent = LayoutText(*label.atlas, queue.LabelText(label), enTextAlign::CENTER, glyphQuads_);
        // World units per layout unit: a label of height 2 with an atlas line height of 32 gives
        // 0.0625.
        const float s = label.height / label.atlas->LineHeight();
        // Layout origin is the block's top-left; centre the block on the anchor.
        const glm::vec2 shift{-extent.width * 0.5f, extent.height * 0.5f};
        for (const GlyphQuad& q : glyphQuads_) {
            // Shifts in layout units, then scales to world size. A block 40 wide and 10 high has a
            // shift of (-20, 5), so its top-left corner (0, 0) lands at (-20, 5) and its
            // bottom-right (40, -10) at (20, -5), even about the anchor.
            const auto at = [&](float x, float y) {
                return label.anchor + (right * (x + shift.x) + up * (y + shift.y)) * s;
            };
            // Atlas rows run from the top, so the lower corners take the larger v coordinate.
            const SimpleVertex bl{at(q.min.x, q.min.y), {q.uvMin.x, q.uvMax.y}, label.colour};
            const SimpleVertex br{at(q.max.x, q.min.y), {q.uvMax.x, q.uvMax.y}, label.colour};
            const SimpleVertex tr{at(q.max.x, q.max.y), {q.uvMax.x, q.uvMin.y}, label.colour};
            const SimpleVertex tl{at(q.min.x, q.max.y), {q.uvMin.x, q.uvMin.y}, label.colour};
            simple_.insert(simple_.end(), {bl, br, tr, bl, tr, tl});
        }
        ++stats_.labels;
    }
    // The loop flushes only on a change of atlas, so the last run is still waiting here.
    if (current) FlushSimple(viewProjection, 2, AtlasTextureId(*current));
}

// Draws quads strictly in queue order, so later ones cover earlier ones. Only neighbours with the
// same mode and texture share a draw call; merging others would change what lies on top.
void GlRenderer::DrawScreenQuads(const RenderQueue& queue, float scale, int width, int height) {
    const glm::mat4 ortho = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    // No quad has mode -1, so the first one enters the branch below and sets the real mode and
    // texture; the flush there finds nothing gathered yet.
    int mode = -1;
    GLuint texture = 0;
    for (const ScreenQuad& q : queue.ScreenQuads()) {
        // An atlas takes precedence over a texture when a quad has both.
        const int qMode = q.atlas ? 2 : q.texture ? 1 : 0;
        const GLuint qTexture = q.atlas ? AtlasTextureId(*q.atlas) : TextureId(q.texture);
        if (qMode != mode || qTexture != texture) {
            FlushSimple(ortho, mode, texture);
            mode = qMode;
            texture = qTexture;
        }
        SimpleVertex v[4];
        // Corners are scaled but the projection is not: at scale 2, x = 100 lands on pixel 200 of
        // the target.
        for (int i = 0; i < 4; ++i) v[i] = {glm::vec3(q.corners[i] * scale, 0.0f), q.uvs[i], q.colour};
        simple_.insert(simple_.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
        ++stats_.screenQuads;
    }
    FlushSimple(ortho, mode, texture);
}

Result<Pixels> GlRenderer::ReadPixels(RenderTargetHandle target) {
    GLuint fbo = 0;
    Pixels read;
    int& width = read.width;
    int& height = read.height;
    if (target) {
        auto it = targets_.find(target.id);
        if (it == targets_.end()) return Fail("no render target " + std::to_string(target.id) + " to read");
        fbo = it->second.fbo;
        width = it->second.width;
        height = it->second.height;
    } else {
        width = lastWindowWidth_;
        height = lastWindowHeight_;
    }
    // Only the window can fail this test, as targets are created at least 1 pixel wide and high.
    if (width <= 0 || height <= 0) return Fail("nothing has been drawn into the window yet");
    std::vector<uint8_t>& rgba = read.rgba;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // Reads the back buffer, so the window's picture must be fetched before the buffers are
    // swapped; afterwards its contents are undefined. The setting belongs to the window's
    // framebuffer, and off-screen targets keep their colour attachment.
    if (!target) glReadBuffer(GL_BACK);
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(row * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL rows run from the bottom; images run from the top.
    std::vector<uint8_t> tmp(row);
    // Swaps rows from both ends towards the middle: of 5 rows, 0 and 4 then 1 and 3 change places,
    // and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
    // Screenshots are opaque whatever alpha the blending left behind.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return read;
}

}  // namespace

Result<std::unique_ptr<Renderer>> CreateGlRenderer() {
    auto renderer = std::make_unique<GlRenderer>();
    // Returning here destroys the half-built renderer, which releases whatever Init had already
    // created, so the context must still be current.
    if (Status ready = renderer->Init(); !ready) return Fail(ready.ErrorMessage());
    return std::unique_ptr<Renderer>(std::move(renderer));
}

}  // namespace eng
