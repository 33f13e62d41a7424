/*
 * Draws an armature in the world with one mesh per slot, moved by its bone's matrix on each draw.
 * Submit builds the meshes when the armature differs from the one they were made for, then adds
 * the shown slots that have a mesh, in slot order. The art's colour is baked into the vertices
 * while the slot's colour goes with the draw item, so a change of slot colour needs no new mesh.
 */
#include "engine/skeletal/ArmatureRenderer.h"

#include <cassert>

#include "engine/render/scene/RenderService.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeletal/Armature.h"

namespace eng {

namespace {

constexpr Material ART_MATERIAL{glm::vec4(1),
                                enMaterialFlag::UNLIT | enMaterialFlag::TRANSPARENT | enMaterialFlag::DOUBLE_SIDED};

MeshData ArtMesh(const AttachmentData& art) {
    MeshData mesh;
    mesh.vertices.reserve(art.vertices.size());
    for (const glm::vec2& v : art.vertices) {
        Vertex vertex;
        vertex.position = glm::vec3(v, 0);
        vertex.normal = glm::vec3(0, 0, 1);
        vertex.colour = art.colour;
        mesh.vertices.push_back(vertex);
    }
    mesh.indices.assign(art.triangles.begin(), art.triangles.end());
    return mesh;
}

// The columns are the two plane axes, an unchanged z axis and the origin. With unit axes and
// origin (3, 4), the point (1, 0, 0) lands at (4, 4, 0).
glm::mat4 PlaneMatrix(const Affine2& a) {
    return glm::mat4(glm::vec4(a.xAxis, 0, 0), glm::vec4(a.yAxis, 0, 0), glm::vec4(0, 0, 1, 0),
                     glm::vec4(a.origin, 0, 1));
}

}  // namespace

void ArmatureRenderer::Submit(DrawContext& context) {
    if (!armature_) armature_ = GetComponent<ArmatureComponent>();
    assert(armature_ && "an armature renderer draws the ArmatureComponent of its own object");
    if (!armature_->HasArmature()) return;  // nothing built on it yet
    const std::vector<SlotData>& slots = armature_->Armature().slots;
    if (builtFor_ != &armature_->Armature()) {
        ReleaseMeshes();
        builtFor_ = &armature_->Armature();
        meshes_.assign(slots.size(), MeshHandle{});
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (const AttachmentData* art = armature_->SlotArt(i))
                meshes_[i] = context.service.GetRenderer().CreateMesh(ArtMesh(*art));
    }
    const glm::mat4 object = GetTransform().LocalToWorldMatrix();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!armature_->SlotShown(i) || !meshes_[i]) continue;
        const Affine2& bone = armature_->BoneWorld()[static_cast<std::size_t>(slots[i].bone)];
        context.queue.AddMesh(meshes_[i], ART_MATERIAL, object * PlaneMatrix(bone), armature_->SlotColour(i));
    }
}

// Without a service the handles are only dropped. Clearing builtFor_ too makes the next Submit
// build the meshes again.
void ArmatureRenderer::ReleaseMeshes() {
    if (RenderService* service = Service())
        for (MeshHandle mesh : meshes_)
            if (mesh) service->GetRenderer().DestroyMesh(mesh);
    meshes_.clear();
    builtFor_ = nullptr;
}

void ArmatureRenderer::OnDestroy() {
    ReleaseMeshes();
    RenderComponent::OnDestroy();
}

}  // namespace eng
