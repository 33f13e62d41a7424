#pragma once
// Draws the armature on its object in the world: each shown slot's art, back to front, in the
// plane of the object's x and y axes, lit by nothing and seen from both sides. The art becomes
// meshes of this drawing service the first time it is drawn; after that a frame adds one draw
// item per shown slot and allocates nothing.

#include <vector>

#include "engine/render/scene/RenderComponent.h"

namespace eng {

class ArmatureComponent;
struct ArmatureData;

class ArmatureRenderer : public RenderComponent {
public:
    void Submit(DrawContext& context) override;
    void OnDestroy() override;

private:
    void ReleaseMeshes();

    ArmatureComponent* armature_ = nullptr;
    const ArmatureData* builtFor_ = nullptr;  // the armature the meshes show
    std::vector<MeshHandle> meshes_;          // per slot; none where it has no art
};

}  // namespace eng
