#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/platform/Result.h"

namespace eng {

// What Build gives: the controller, or a message naming the controller, the item and the fault.
using AnimatorControllerBuildResult = Result<std::shared_ptr<const AnimatorController>>;

// Describes a controller step by step; names are checked and resolved by Build.
//   auto people = AnimatorController::Builder("people")
//       .Bool("Running")
//       .State("Idle", AnimationClip::Looping("idle", 1.2f))
//       .State("Run", AnimationClip::Looping("run", 0.6f))
//       .Transition("Idle", "Run").WhenBool("Running", true)
//       .Transition("Run", "Idle").WhenBool("Running", false)
//       .Build();
// The first state is the default one unless DefaultState names another. When*, ExitTime, Offset
// and AllowToSelf apply to the transition declared last; Event to the state declared last.
class AnimatorControllerBuilder {
public:
    explicit AnimatorControllerBuilder(std::string name = "controller") : name_(std::move(name)) {}

    AnimatorControllerBuilder& Bool(std::string name, bool defaultValue = false);
    AnimatorControllerBuilder& Trigger(std::string name);
    AnimatorControllerBuilder& Int(std::string name, int defaultValue = 0);
    AnimatorControllerBuilder& Float(std::string name, float defaultValue = 0.0f);

    AnimatorControllerBuilder& State(std::string name, AnimationClip clip = {});
    AnimatorControllerBuilder& Event(float normalizedTime, std::string method, int intArgument = 0);
    AnimatorControllerBuilder& DefaultState(std::string name);

    AnimatorControllerBuilder& Transition(std::string from, std::string to);
    AnimatorControllerBuilder& AnyTransition(std::string to);
    AnimatorControllerBuilder& WhenBool(std::string parameter, bool value);
    AnimatorControllerBuilder& WhenTrigger(std::string parameter);
    AnimatorControllerBuilder& WhenInt(std::string parameter, enAnimCompare compare, int value);
    AnimatorControllerBuilder& WhenFloat(std::string parameter, enAnimCompare compare, float value);
    AnimatorControllerBuilder& ExitTime(float normalizedTime);
    AnimatorControllerBuilder& Offset(float normalizedTime);
    AnimatorControllerBuilder& AllowToSelf();

    AnimatorControllerBuildResult Build() const;

private:
    struct ConditionDecl {
        std::string parameter;
        AnimCondition::enMode mode;
        enAnimCompare compare;
        int intValue;
        float floatValue;
    };
    struct TransitionDecl {
        std::string from;  // empty for any state
        std::string to;
        bool fromAny;
        std::vector<ConditionDecl> conditions;
        float exitTime = -1.0f;
        float offset = 0.0f;
        bool toSelf = false;
    };

    AnimatorControllerBuilder& Param(std::string name, enAnimParamKind kind, AnimValue value);
    AnimatorControllerBuilder& Condition(ConditionDecl condition);
    TransitionDecl* LastTransition(const char* what);
    void Fail(std::string message);

    std::string name_;
    std::vector<AnimParam> params_;
    std::vector<AnimState> states_;
    std::vector<TransitionDecl> transitions_;
    std::string defaultState_;
    std::string firstError_;  // misuse noticed while declaring, reported by Build
};

}  // namespace eng
