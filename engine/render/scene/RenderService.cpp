/*
 * Collects what a world's components want drawn and renders it once per camera. For each view,
 * BuildView refills one shared queue by calling Submit on the registered components, and
 * RenderView must follow before the queue is refilled. People are gathered into buckets by skin
 * and detail during Submit and become instanced batches afterwards. OnDraw runs texture cameras
 * before the main one; screenshots and skin icons use the same queue and renderer on their own
 * targets. Meshes, the label font and icons are made on first use and kept.
 */
#include "engine/render/scene/RenderService.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/Log.h"
#include "engine/render/procedural/Effects.h"
#include "engine/render/procedural/PersonBuilder.h"
#include "engine/render/procedural/PersonClips.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/RenderComponent.h"
#include "engine/scene/SceneObject.h"

namespace eng {

RenderService::RenderService(std::unique_ptr<Renderer> r) : renderer_(std::move(r)) {
    // Two buckets, full and low detail, for the neutral look and each skin, in the same order as
    // the mesh table.
    personBuckets_.resize((PersonSkins().size() + 1) * 2);
}

RenderService::~RenderService() = default;

void RenderService::SetOutputSize(int width, int height) {
    outputWidth_ = std::max(1, width);
    outputHeight_ = std::max(1, height);
}

namespace {
size_t SkinSlot(int skin) {
    const bool known = skin >= 0 && static_cast<size_t>(skin) < PersonSkins().size();
    // Slot 0 is the neutral look, which also catches negative and too large skin numbers; skin 0
    // is slot 1.
    return known ? static_cast<size_t>(skin) + 1 : 0;
}
}  // namespace

MeshHandle RenderService::PersonMesh(int skin, enPersonDetail detail) {
    if (personMeshes_.empty()) {
        for (size_t slot = 0; slot <= PersonSkins().size(); ++slot) {
            const PersonStyle& style = slot == 0 ? NeutralPersonStyle() : PersonSkins()[slot - 1];
            // FULL before LOW gives even and odd indices, which the bucket numbering relies on.
            personMeshes_.push_back(renderer_->CreateMesh(BuildPerson(style, enPersonDetail::FULL)));
            personMeshes_.push_back(renderer_->CreateMesh(BuildPerson(style, enPersonDetail::LOW)));
        }
    }
    // Skin 2 in low detail is slot 3, so index 3 * 2 + 1 = 7.
    return personMeshes_[SkinSlot(skin) * 2 + (detail == enPersonDetail::LOW ? 1 : 0)];
}

MeshHandle RenderService::ShadowMesh() {
    if (!shadowMesh_) shadowMesh_ = renderer_->CreateMesh(BuildBlobShadow());
    return shadowMesh_;
}

MeshHandle RenderService::ParticleMesh() {
    if (!particleMesh_) particleMesh_ = renderer_->CreateMesh(BuildParticleCube());
    return particleMesh_;
}

GlyphAtlas* RenderService::LabelFont() {
    // A failed load is remembered, so it is tried and logged once and later calls return null.
    if (!labelFont_ && !labelFontFailed_) {
        Result<std::unique_ptr<GlyphAtlas>> font = GlyphAtlas::Load(GlyphAtlas::DEFAULT_FONT, LABEL_FONT_PIXELS);
        if (font) {
            labelFont_ = std::move(*font);
        } else {
            labelFontFailed_ = true;
            Log::Error("render", "labels are not drawn: " + font.ErrorMessage());
        }
    }
    return labelFont_.get();
}

void RenderService::QueuePerson(int skin, const InstanceData& instance, float shadowRadius) {
    // The fourth column of the model matrix is the person's position.
    const glm::vec3 at = glm::vec3(instance.model[3]);
    const glm::vec3 d = at - viewPosition_;
    // Comparing squared distances avoids a square root per person.
    const bool low = glm::dot(d, d) > lowDetailDistance_ * lowDetailDistance_;
    personBuckets_[SkinSlot(skin) * 2 + (low ? 1 : 0)].push_back(instance);
    if (shadowRadius > 0) {
        InstanceData s;
        // Raised slightly above the person's feet so that the shadow does not coincide with ground
        // at that height.
        s.model = glm::scale(glm::translate(glm::mat4(1), {at.x, at.y + 0.03f, at.z}), glm::vec3(shadowRadius));
        shadowBucket_.push_back(s);
    }
}

void RenderService::Register(RenderComponent* c) {
    c->registered_ = true;
    // An entry switched off and on again before the next prune is still in the list; adding it
    // twice would draw it twice.
    if (c->listed_) return;
    c->listed_ = true;
    drawables_.emplace_back(c);
}
void RenderService::Unregister(RenderComponent* c) {
    c->registered_ = false;
}
void RenderService::Register(CameraComponent* c) {
    // Registering the same camera again must not add a second entry, or its view would be drawn
    // twice.
    if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.emplace_back(c);
}
void RenderService::Unregister(CameraComponent* c) {
    std::erase_if(cameras_, [c](const Ref<CameraComponent>& r) { return !r || r.Get() == c; });
}

CameraComponent* RenderService::MainCamera() const {
    CameraComponent* first = nullptr;
    for (const Ref<CameraComponent>& ref : cameras_) {
        CameraComponent* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled() || c->TargetTexture()) continue;
        // A tagged camera wins wherever it stands in the list; otherwise the first usable one is
        // taken.
        if (c->Object().Tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

void RenderService::BuildView(const Camera& camera, uint32_t cullingMask, bool withOverlay) {
    queue_.Clear();
    for (auto& bucket : personBuckets_) bucket.clear();
    shadowBucket_.clear();
    DrawContext context{queue_, camera, *this};
    // Position and detail distance must be set before any Submit, because QueuePerson reads both.
    viewPosition_ = camera.position;
    // Distance at which a person of 1.7 units spans LOW_DETAIL_PIXELS of the view's height.
    const float pixelsPerUnitAtOne =
        camera.orthographic
            ? static_cast<float>(camera.pixelHeight) / (2.0f * camera.orthographicSize)
            : static_cast<float>(camera.pixelHeight) / (2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
    // At 960 pixels high and 60 degrees, one unit at distance 1 spans about 831 pixels and a
    // person about 1413, which is divided by LOW_DETAIL_PIXELS. In an orthographic view size does
    // not change with distance, so everyone gets the same detail: 1e9 keeps all full, 0 makes
    // practically all low.
    lowDetailDistance_ = camera.orthographic ? (pixelsPerUnitAtOne * 1.7f >= LOW_DETAIL_PIXELS ? 1e9f : 0.0f)
                                             : pixelsPerUnitAtOne * 1.7f / LOW_DETAIL_PIXELS;
    for (const Ref<RenderComponent>& ref : drawables_) {
        RenderComponent* c = ref.Get();
        if (!c || !c->registered_ || !c->IsActiveAndEnabled()) continue;
        const int layer = c->Object().Layer();
        // Layers outside 0 to 31 have no mask bit, so they are drawn for every camera; the range
        // check also keeps the shift valid.
        if (layer >= 0 && layer < 32 && !(cullingMask & (1u << layer))) continue;
        c->Submit(context);
    }
    // Runs after all Submit calls, since only then are the buckets complete.
    for (size_t i = 0; i < personBuckets_.size(); ++i) {
        if (personBuckets_[i].empty()) continue;
        PersonMesh(0);  // builds the mesh table on first use
        queue_.AddInstances(personMeshes_[i], Material{}, personBuckets_[i]);
    }
    if (!shadowBucket_.empty()) queue_.AddInstances(ShadowMesh(), ShadowMaterial(), shadowBucket_);
    if (withOverlay && overlay_) overlay_(queue_);
}

void RenderService::RenderView(const Camera& camera, RenderTargetHandle target, const glm::vec4& clear,
                               float overlayScale) {
    FrameDesc frame;
    frame.camera = &camera;
    frame.target = target;
    frame.width = camera.pixelWidth;
    frame.height = camera.pixelHeight;
    frame.clearColour = clear;
    frame.light = light_;
    frame.overlayScale = overlayScale;
    renderer_->Render(queue_, frame);
    const RenderStats s = renderer_->Stats();
    // Added up rather than assigned, because one frame may render several views.
    frameStats_.drawCalls += s.drawCalls;
    frameStats_.instances += s.instances;
    frameStats_.triangles += s.triangles;
    frameStats_.labels += s.labels;
    frameStats_.screenQuads += s.screenQuads;
}

void RenderService::PruneDrawables() {
    std::erase_if(drawables_, [](const Ref<RenderComponent>& r) {
        if (!r) return true;
        if (r->registered_) return false;
        // Clearing the flag lets a later Register put the component back in the list.
        r->listed_ = false;
        return true;
    });
    drawablesAfterPrune_ = drawables_.size();
}

namespace {
// Below this many entries a list that draws nothing is not worth walking.
constexpr std::size_t PRUNE_FLOOR = 256;
}  // namespace

void RenderService::OnDraw() {
    frameStats_ = {};
    if (!drawing_) {
        // Nothing is drawn, yet people still come and go by the thousand: their entries are
        // dropped once the list has doubled since it was last pruned, so it holds at most about
        // twice the live drawables at a cost of a walk per doubling instead of one per frame.
        if (drawables_.size() >= std::max(2 * drawablesAfterPrune_, PRUNE_FLOOR)) PruneDrawables();
        return;
    }
    // Dead references go first, as the sort and the loop below use the cameras without a null
    // check.
    std::erase_if(cameras_, [](const Ref<CameraComponent>& r) { return !r; });
    PruneDrawables();
    // Previews into textures first, in rising depth, so the window's frame can show them.
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Ref<CameraComponent>& a, const Ref<CameraComponent>& b) { return a->depth < b->depth; });
    for (const Ref<CameraComponent>& ref : cameras_) {
        CameraComponent* c = ref.Get();
        if (!c->IsActiveAndEnabled() || !c->TargetTexture()) continue;
        const Camera view = c->View();
        BuildView(view, c->cullingMask, false);
        RenderView(view, c->TargetTexture(), c->clearColour, 1.0f);
    }
    CameraComponent* main = MainCamera();
    if (!main) return;
    const Camera view = main->View();
    BuildView(view, main->cullingMask, true);
    RenderView(view, RenderTargetHandle{}, main->clearColour, 1.0f);
}

Status RenderService::CaptureScreenshot(const std::string& path, int scale) {
    CameraComponent* main = MainCamera();
    if (!main) return Fail("screenshot " + path + ": no main camera to take it with");
    scale = std::clamp(scale, 1, 8);
    const Result<RenderTargetHandle> made = renderer_->CreateRenderTarget(outputWidth_ * scale, outputHeight_ * scale);
    if (!made) return Fail("screenshot " + path + ": " + made.ErrorMessage());
    const RenderTargetHandle target = *made;
    Camera view = main->View();
    // The view takes the enlarged size before BuildView, so the choice of detail matches the
    // larger picture.
    view.pixelWidth = outputWidth_ * scale;
    view.pixelHeight = outputHeight_ * scale;
    BuildView(view, main->cullingMask, true);
    RenderView(view, target, main->clearColour, static_cast<float>(scale));
    const Result<Pixels> read = renderer_->ReadPixels(target);
    // Released before the read result is checked, so a failed read does not leak the target.
    renderer_->DestroyRenderTarget(target);
    if (!read) return Fail("screenshot " + path + ": " + read.ErrorMessage());
    return WritePng(path, read->width, read->height, read->rgba);
}

const std::vector<TextureHandle>& RenderService::SkinIcons(int size) {
    // The first call fixes the size; later calls return the same icons whatever size they ask for.
    if (!skinIcons_.empty()) return skinIcons_;
    Camera cam;
    cam.pixelWidth = cam.pixelHeight = std::max(16, size);
    cam.fieldOfView = 30.0f;
    const PersonPose pose = EvaluatePersonClip(enPersonClip::SHOW, 0.3f);
    for (size_t i = 0; i < PersonSkins().size(); ++i) {
        // Distance and aim scale with the figure's height, so short and tall skins fill the icon
        // alike.
        const float height = PersonHeight(PersonSkins()[i]);
        // Facing the viewer: the person looks along +z, so the camera stands in front looking back.
        cam.position = {0, height * 0.62f, height * 2.6f};
        cam.LookAt({0, height * 0.55f, 0});
        const Result<RenderTargetHandle> made = renderer_->CreateRenderTarget(cam.pixelWidth, cam.pixelHeight);
        if (!made) {
            // No picture for this skin; drawing it anyway would draw it into the window.
            Log::Error("render", "skin icon " + std::to_string(i) + " not drawn: " + made.ErrorMessage());
            // An empty handle keeps the index equal to the skin number.
            skinIcons_.push_back({});
            continue;
        }
        const RenderTargetHandle target = *made;
        queue_.Clear();
        InstanceData inst;
        inst.model = glm::rotate(glm::mat4(1), glm::radians(20.0f), {0, 1, 0});
        inst.pose = pose;
        queue_.AddInstances(PersonMesh(static_cast<int>(i)), Material{}, std::span(&inst, 1));
        RenderView(cam, target, glm::vec4(0), 1.0f);
        // The target is kept because the icon's texture is obtained from it.
        skinIconTargets_.push_back(target);
        skinIcons_.push_back(renderer_->RenderTargetTexture(target));
    }
    return skinIcons_;
}

}  // namespace eng
