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

// A skin's model on the stand of the menu, shop and roulette: it is drawn only while its
// animator's "Show" is true (the stand's rigs share one spot and one picture, so a model not
// shown would stand in the one shown), dancing at the time its animator's "Dance" has reached.
class ShowDance : public eng::Component {
public:
    void OnLateFrame() override;
};

// The controller of a stand's model: bool "Show", states "Idle" and "Dance".
eng::AnimatorControllerPtr StandController();

// The controller of the peace-time box: bool "Hide".
eng::AnimatorControllerPtr HideFlagController();

}  // namespace game
