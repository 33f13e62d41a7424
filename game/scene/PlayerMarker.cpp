/*
 * Two late-frame followers: one projects the leader's position to screen points for the ring and
 * the arrow, the other copies a count label's text, size and opacity into its shadow.
 */
#include "game/scene/PlayerMarker.h"

#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/Text3D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/crowd/Team.h"

namespace game {

void PlayerMarker::OnLateFrame() {
    eng::SceneObject* feet = ring.Get();
    eng::SceneObject* head = arrow.Get();
    if (!feet || !head) return;
    const eng::CameraComponent* camera = eng::CameraComponent::Main();
    const Team* leader = team.Get();
    bool shown = false;
    if (camera && leader) {
        const glm::vec3 at = leader->GetTransform().Position();
        const glm::vec3 low = camera->WorldToScreenPoint(at);
        const glm::vec3 high = camera->WorldToScreenPoint(at + glm::vec3(0.0f, headHeight, 0.0f));
        // A depth of zero or less is not in front of the camera, so the projected x and y are used
        // only above zero.
        shown = low.z > 0.0f;
        if (shown) {
            feet->GetComponent<eng::RectTransform>()->SetPosition({low.x, low.y, 0.0f});
            head->GetComponent<eng::RectTransform>()->SetPosition({high.x, high.y, 0.0f});
        }
    }
    if (feet->ActiveSelf() != shown) feet->SetActive(shown);
    if (head->ActiveSelf() != shown) head->SetActive(shown);
}

void LabelShadow::OnLateFrame() {
    auto* own = Object().GetComponent<eng::Text3D>();
    const eng::Text3D* label = source.Get();
    if (!own || !label) return;
    // Compared first, so an unchanged text is not assigned again every frame.
    if (own->text != label->text) own->text = label->text;
    own->characterSize = label->characterSize;
    // The shadow fades with its label: a label alpha of 0.5 gives 0.45.
    own->colour = {0.0f, 0.0f, 0.0f, 0.9f * label->colour.a};
}

}  // namespace game
