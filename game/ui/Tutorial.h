#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/MatchScreens.h"

namespace eng {
class Animator;
class ArmatureComponent;
class Canvas;
class SceneObject;
}  // namespace eng

namespace game {

// The first-start tutorial over the main menu. Its steps are the states of the animation
// controller on its own object: the trigger "Next" moves to the next step, and each step's
// animation events call back here to say what the step awaits (a tap, a press of a menu button,
// an edit of the name field). Taps on the tutorial's own objects (the speech panel, the tutor)
// reach it as clicks of its object. Input a step does not await is ignored.
class Tutorial : public eng::Component, public ITutorSteps, public eng::IPointerClickHandler {
public:
    eng::Ref<eng::Canvas> mainCanvas;                    // back to overlay drawing when the tutorial ends
    eng::Ref<eng::SceneObject> dialoguePanel;            // the speech panel; its child "Text" shows the line
    eng::Ref<eng::SceneObject> tutorialObjects;          // holder of the overlay objects
    eng::Ref<eng::SceneObject> hand;                     // the pointing hand
    eng::Ref<eng::ArmatureComponent> armatureComponent;  // the tutor character
    eng::Ref<eng::SceneObject> zombiTutorCamera;         // the tutor's camera object, on during the tutorial

    void StartTutor() override;
    void StopingAll() override;
    void HideTutor() override;
    // A press of a menu button the tutorial points at (start, solo, shop, roulette, privacy, more games).
    void ClickOnButton();
    // The name field's change notification; the text is not used.
    void InputFieldChanged(const std::string& _str);

    // Step callbacks, called by the sequence's animation events.
    void ApplyClick();
    void SetStrtAnim();
    void ChangeInputFieldAccess();

    // What the tutorial shows it waits for, for whoever acts on the screen (autoplay).
    bool IsRunning() const { return tutorialIsStart_ && !isEnd_; }
    bool AwaitsTap() const { return IsRunning() && isAssign_ && !changeInputField_; }
    bool AwaitsNameEdit() const { return IsRunning() && isAssign_ && changeInputField_; }

    void OnCreate() override;
    void OnPointerClick(const eng::PointerEventData& data) override;

private:
    void Advance();
    // The advance every kind of input shares once it is let through: the last step ends the
    // talk, another step that awaits input moves on (true).
    bool MoveOn();
    void Next();
    void SetDialogueText(int _count);
    void PastClick();
    void UnAnableHand();
    void EndTutor();
    // What EndTutor and StopingAll share: everything off, the tutorial passed, the menu's state.
    void Finish();
    void PlayTutor(const char* animation);

    eng::Ref<eng::Animator> anim_;
    bool isAssign_ = true;
    bool pastAssign_ = false;
    bool tutorialIsStart_ = false;
    bool isEnd_ = false;
    bool changeInputField_ = false;
};

}  // namespace game
