#pragma once
#include <functional>
#include <string>

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace game {

// What the match manager, the profile and the crowd's rules tell the screens. The core and the
// crowd know only this; the scene sets the screens that answer.
class IMatchScreens {
public:
    virtual ~IMatchScreens() = default;
    virtual void ShowRate() = 0;
    virtual void ShowRoulete() = 0;
    virtual void ShieldTimerUpdate() = 0;
    virtual void UpdateTimerText() = 0;
    virtual void HideRouleteButton() = 0;
    // Kill notice: the killing team's name (or "Car"), the victim's name and colour.
    virtual void ShowDieInformation(const std::string& _killerName, const std::string& _victimName,
                                    const glm::vec4& _color) = 0;
};

// Runs an action once, a number of seconds of real time later (the crowd's delayed notices).
class IDelayedCalls {
public:
    virtual ~IDelayedCalls() = default;
    virtual void RunLater(std::function<void()> _func, float _time) = 0;
};

// What the match manager tells the first-start tutorial.
class ITutorSteps {
public:
    virtual ~ITutorSteps() = default;
    virtual void StartTutor() = 0;
    virtual void StopingAll() = 0;
    // Switches the tutor figure off (the tutorial was passed before).
    virtual void HideTutor() = 0;
};

// A component that answers through interface I, held weakly: once the component is gone the
// link answers null.
template <class I>
class ComponentLink {
public:
    template <class C>
    void Set(C* component) {
        owner_ = component;
        target_ = component;
    }
    I* Get() const { return owner_ ? target_ : nullptr; }

private:
    eng::Ref<eng::Component> owner_;
    I* target_ = nullptr;
};

}  // namespace game
