/*
 * Turns the art of shown slots into screen quads for a canvas, adding them in slot order. A point
 * goes from the art through its bone's transform and then through the rectangle's frame, while the
 * art, slot and canvas colours multiply into one. The armature component is looked up on the first
 * draw and kept for later ones.
 */
#include "engine/skeletal/ArmatureGraphic.h"

#include <cassert>

#include "engine/render/RenderQueue.h"
#include "engine/skeletal/Armature.h"

namespace eng {

void ArmatureGraphic::Populate(UiDrawContext& context, const RectFrame& frame) {
    if (!armature_) armature_ = GetComponent<ArmatureComponent>();
    assert(armature_ && "an armature graphic draws the ArmatureComponent of its own object");
    if (!armature_->HasArmature()) return;  // nothing built on it yet
    const std::vector<SlotData>& slots = armature_->Armature().slots;
    const glm::vec4 tint = DrawColor(context);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!armature_->SlotShown(i)) continue;
        const AttachmentData& art = *armature_->SlotArt(i);
        const Affine2& bone = armature_->BoneWorld()[static_cast<std::size_t>(slots[i].bone)];
        ScreenQuad q;
        q.colour = art.colour * armature_->SlotColour(i) * tint;
        if (art.quad) {
            for (int c = 0; c < 4; ++c)
                q.corners[c] = frame.Point(bone.Apply(art.vertices[static_cast<std::size_t>(c)]));
            context.Add(q);
            continue;
        }
        // Six indices give passes at t = 0 and t = 3; an empty list gives none.
        for (std::size_t t = 0; t + 2 < art.triangles.size(); t += 3) {
            for (int c = 0; c < 3; ++c)
                q.corners[c] = frame.Point(bone.Apply(art.vertices[art.triangles[t + static_cast<std::size_t>(c)]]));
            q.corners[3] = q.corners[2];  // a triangle: its last corner twice
            context.Add(q);
        }
    }
}

}  // namespace eng
