/*
 * Keeps marker and arrow from showing together and gives both the team's colour, once per late
 * frame.
 */
#include "game/scene/IndicatorLook.h"

#include "game/crowd/Team.h"

namespace game {

namespace {

void Tint(eng::Image& image, const glm::vec4& colour) {
    const glm::vec4 was = image.Color();
    // Alpha is neither compared nor changed, and an unchanged colour causes no SetColor call.
    if (glm::vec3(was) != glm::vec3(colour)) image.SetColor({colour.r, colour.g, colour.b, was.a});
}

}  // namespace

void IndicatorLook::OnLateFrame() {
    if (!marker || !arrow) return;
    marker->SetEnabled(!arrow->Enabled());
    if (!team) return;
    Tint(*marker, team->teamColor);
    Tint(*arrow, team->teamColor);
}

void IndicatorLook::OnDestroy() {
    if (marker) marker->SetEnabled(false);
}

}  // namespace game
