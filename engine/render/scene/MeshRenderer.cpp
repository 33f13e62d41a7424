/*
 * Queues its mesh at the object's current transform, or nothing without a mesh.
 */
#include "engine/render/scene/MeshRenderer.h"

#include "engine/scene/SceneObject.h"

namespace eng {

void MeshRenderer::Submit(DrawContext& context) {
    if (mesh) context.queue.AddMesh(mesh, material, GetTransform().LocalToWorldMatrix(), tint);
}

}  // namespace eng
