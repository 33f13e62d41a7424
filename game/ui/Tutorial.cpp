/*
 * Runs the tutorial as a dialogue between the player's input and an animation controller. The
 * "Next" trigger moves the controller on, and events in its animations call back here to set flags
 * that say which input is awaited. Taps and button presses go through Advance, edits of the name
 * through InputFieldChanged, and both end in MoveOn, which checks the flags. EndTutor or
 * StopingAll closes the tutorial and returns the game to the menu state.
 */
#include "game/ui/Tutorial.h"

#include <cassert>
#include <functional>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeletal/Armature.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/ui/LocalizationBase.h"

namespace game {
namespace {

void SetOn(const eng::Ref<eng::SceneObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

void Tutorial::OnCreate() {
    anim_ = GetComponent<eng::Animator>();
    // The registrations below use the animator without a further test, so it must sit on this
    // object.
    assert(anim_ && "the tutorial's steps are the animation controller on its own object");
    // The steps' animation events call these by name.
    using Callback = void (Tutorial::*)();
    const std::pair<const char*, Callback> callbacks[] = {
        {"ApplyClick", &Tutorial::ApplyClick},     {"SetStrtAnim", &Tutorial::SetStrtAnim},
        {"PastClick", &Tutorial::PastClick},       {"ChangeInputFieldAccess", &Tutorial::ChangeInputFieldAccess},
        {"UnAnableHand", &Tutorial::UnAnableHand}, {"EndTutor", &Tutorial::EndTutor}};
    for (const auto& entry : callbacks) {
        // Copied into the handler, because the table is local and is gone when OnCreate returns.
        const Callback callback = entry.second;
        anim_->RegisterAnimationEvent(entry.first, std::function<void()>([this, callback] { (this->*callback)(); }),
                                      this);
    }
    anim_->RegisterAnimationEvent(
        "SetDialogueText", eng::AnimationEventTable::Handler([this](int count) { SetDialogueText(count); }), this);
}

void Tutorial::StartTutor() {
    SetOn(tutorialObjects, true);
    Next();
    tutorialIsStart_ = true;
    // Input is not accepted until an animation event sets the flag.
    isAssign_ = false;
}

void Tutorial::OnPointerClick(const eng::PointerEventData&) {
    Advance();
}

void Tutorial::ClickOnButton() {
    Advance();
}

// A tap or a button: the step moves on only when it awaits one.
void Tutorial::Advance() {
    // While a name edit is awaited, taps are ignored, so the player cannot skip typing.
    if (!tutorialIsStart_ || isEnd_ || changeInputField_) return;
    MoveOn();
}

void Tutorial::InputFieldChanged(const std::string&) {
    if (!changeInputField_ || !tutorialIsStart_ || isEnd_) return;
    // An edit that comes before the step accepts input also gets false, so the flag stays and a
    // later edit can still move on.
    if (MoveOn()) changeInputField_ = false;  // after the last step the flag stays
}

// Returns true only for an ordinary step; the last step and a refused input both give false.
bool Tutorial::MoveOn() {
    if (pastAssign_) {
        PlayTutor("newAnimation_3");
        // From here on taps and edits are ignored, and only EndTutor or StopingAll is left to
        // close the tutorial.
        isEnd_ = true;
        isAssign_ = false;
        Next();
        return false;
    }
    if (!isAssign_) return false;
    // Each permission is used up by one input, so a quick second tap does not skip a step.
    isAssign_ = false;
    Next();
    return true;
}

void Tutorial::Next() {
    anim_->SetTrigger("Next");
}

void Tutorial::ApplyClick() {
    isAssign_ = true;
}

void Tutorial::SetStrtAnim() {
    isAssign_ = true;
    SetOn(dialoguePanel, true);
    PlayTutor("newAnimation");
}

void Tutorial::SetDialogueText(int _count) {
    if (!dialoguePanel) return;
    eng::Transform* line = dialoguePanel->transform.Find("Text");
    eng::Text* text = line ? line->Object().GetComponent<eng::Text>() : nullptr;
    // A count of 3 asks for the key "Tutor3"; a key that is not in the table leaves the line
    // blank.
    if (text) text->text = LocalizationBase::TranslateOrEmpty("Tutor" + std::to_string(_count));
}

void Tutorial::PastClick() {
    // Tested first in MoveOn, so the next accepted input plays the closing step even if isAssign_
    // is not set.
    pastAssign_ = true;
}

void Tutorial::ChangeInputFieldAccess() {
    changeInputField_ = true;
}

void Tutorial::UnAnableHand() {
    SetOn(hand, false);
}

void Tutorial::EndTutor() {
    Next();
    Finish();
}

// Ends the tutorial at once, without triggering the controller as EndTutor does.
void Tutorial::StopingAll() {
    Finish();
}

void Tutorial::Finish() {
    if (mainCanvas) mainCanvas->renderMode = eng::enCanvasRenderMode::SCREEN_SPACE_OVERLAY;
    SetOn(tutorialObjects, false);
    HideTutor();
    GameManager::Instance()->SetTutorialIsPassed(1);
    // The menu's start buttons do nothing while the state is TUTORIAL, so this is what lets them
    // launch a match.
    GameStatManager::Instance()->curGameState = enGameState::MENU;
    SetOn(zombiTutorCamera, false);
}

void Tutorial::HideTutor() {
    if (armatureComponent) armatureComponent->Object().SetActive(false);
}

// At once, with the animation's own repeat count, on layer 0 with no group.
void Tutorial::PlayTutor(const char* animation) {
    if (armatureComponent) armatureComponent->Play(animation, 0.0f, -1, 0, {});
}

}  // namespace game
