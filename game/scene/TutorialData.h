#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/platform/Result.h"

namespace game {

// The first-start tutorial as the scene data gives it: its steps, run as an animation controller
// (each step a state; the trigger "Next" moves to the one after), whose events call the tutorial
// back; the controls its hand can point at, by the screens' roles (numbered from 0 for the event
// "PointHand"); and the skeletal files of the tutor character and the hand.
struct TutorialData {
    eng::AnimatorControllerPtr steps;
    std::vector<std::string> handTargets;
    std::string tutorFile;  // resolved against the tutorial file's folder
    std::string handFile;

    static constexpr int MAX_STEPS = 32;
    static constexpr int MAX_EVENTS = 16;  // a step's
    static constexpr int MAX_TEXT = 99;    // highest "Tutor" line a step may show
};

// Reads a tutorial file's text; FILE names it in messages. Skeletal files are named, not read.
eng::Result<TutorialData> ParseTutorialData(std::string_view text, std::string_view file);
// Reads the file, then checks that its skeletal files hold the tutor ("DragonBoy" with "stand",
// "newAnimation" and "newAnimation_3") and the hand ("hand" with "point").
eng::Result<TutorialData> LoadTutorialData(const std::string& path);

}  // namespace game
