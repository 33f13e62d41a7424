#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "tests/support/WorldFixture.h"

// One object with an Animator in a fresh world, stepped at 1/60 s (or a chosen duration).
class AnimFixture : public testsupport::WorldFixture {
protected:
    eng::Animator& Make(const eng::AnimatorControllerBuildResult& built) {
        EXPECT_TRUE(built) << built.ErrorMessage();
        object = world->CreateObject("dancer");
        animator = object->AddComponent<eng::Animator>(built.Value());
        return *animator;
    }

    eng::SceneObject* object = nullptr;
    eng::Animator* animator = nullptr;
};

// Idle <-> Run on bool "Running", the shape every character controller in the game has.
inline eng::AnimatorControllerBuildResult RunningController(const std::string& name = "people") {
    using eng::AnimationClip;
    return eng::AnimatorController::Builder(name)
        .Bool("Running")
        .State("Idle", AnimationClip::Looping("idle", 1.0f))
        .State("Run", AnimationClip::Looping("run", 0.5f))
        .Transition("Idle", "Run")
        .WhenBool("Running", true)
        .Transition("Run", "Idle")
        .WhenBool("Running", false)
        .Build();
}
