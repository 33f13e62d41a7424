#pragma once
#include <glm/vec4.hpp>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace game {

// A text over the world reads on any background (sky, roads, crowds, buildings) when a dark copy
// lies just behind it. The text the code writes stays undrawn on its object; two children draw
// it every frame: first its shadow, a little down and to the right, then its face in its colour.
class TextShadow : public eng::Component {
public:
    eng::Ref<eng::Text> source;
    bool face = false;   // the text itself; otherwise its shadow
    float alpha = 0.8f;  // of the shadow where the text is fully opaque

    void OnLateFrame() override;
};

// Shows or hides the children of a panel by a bool of its animator: the peace-time box goes once
// "Hide" is true.
class FlagVisibility : public eng::Component {
public:
    const char* flag = "Show";
    bool visibleWhen = true;

    void OnLateFrame() override;

private:
    int shown_ = -1;  // what the children were last set to; -1 before the first frame
};

// A skin's model on the stand of the menu, the shop and the roulette: it dances while its
// animator's "Show" is true, at the time its "Dance" has reached, and is not drawn otherwise. Every
// rig draws into the one picture, so a rig that is on but not shown (the shop and the roulette
// switch them all on) must leave it to the shown one.
class ShowDance : public eng::Component {
public:
    void OnLateFrame() override;
};

// The controller of a stand's model: bool "Show", states "Idle" and "Dance".
eng::AnimatorControllerPtr StandController();

// The controller of the peace-time box: bool "Hide".
eng::AnimatorControllerPtr HideFlagController();

}  // namespace game
