#include "engine/render/procedural/PersonClips.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace eng {

float PersonClipPeriod(enPersonClip clip) {
    switch (clip) {
        case enPersonClip::IDLE:
            return 3.0f;
        case enPersonClip::RUN:
            return 0.5f;
        case enPersonClip::DANCE:
            return 1.0f;
        case enPersonClip::SHOW:
            return 1.2f;
    }
    return 1.0f;
}

PersonPose EvaluatePersonClip(enPersonClip clip, float time, float phase, float speed) {
    const float cycle = time * speed / PersonClipPeriod(clip) + phase;
    const float a = glm::two_pi<float>() * cycle;
    const float s = std::sin(a), c = std::cos(a);
    PersonPose p;
    switch (clip) {
        case enPersonClip::IDLE:
            // Breathing and a slow sway of the arms.
            p.armLeft = 0.05f * s;
            p.armRight = -0.05f * s;
            p.raiseLeft = p.raiseRight = 0.08f;
            p.bob = 0.01f * (s * 0.5f + 0.5f);
            break;
        case enPersonClip::RUN:
            // Legs and arms in opposition; the body lifts twice per cycle.
            p.legLeft = 0.75f * s;
            p.legRight = -0.75f * s;
            p.armLeft = -0.7f * s;
            p.armRight = 0.7f * s;
            p.raiseLeft = p.raiseRight = 0.12f;
            p.bob = 0.06f * std::fabs(c);
            p.twist = 0.12f * s;
            break;
        case enPersonClip::DANCE:
            // Arms up, swaying side to side, a hop on every beat.
            p.raiseLeft = 2.3f + 0.35f * s;
            p.raiseRight = 2.3f - 0.35f * s;
            p.armLeft = 0.2f * c;
            p.armRight = -0.2f * c;
            p.legLeft = 0.25f * s;
            p.legRight = -0.25f * s;
            p.bob = 0.09f * std::fabs(std::sin(a * 2.0f));
            p.twist = 0.45f * s;
            break;
        case enPersonClip::SHOW:
            // Waving with the right arm, left hand on the hip, a little bounce.
            p.raiseRight = 2.6f + 0.35f * s;
            p.raiseLeft = 0.6f;
            p.armLeft = -0.3f;
            p.bob = 0.03f * (c * 0.5f + 0.5f);
            p.twist = 0.1f * s;
            break;
    }
    return p;
}

}  // namespace eng
