#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace eng {

class NavAgent;

// Every frame makes the agent on its object head for the target object's position. While the
// target is empty or gone the agent keeps its last destination.
class DestinationSetter : public Component {
public:
    Ref<SceneObject> target;

    void OnCreate() override;
    void OnFrame() override;

private:
    Ref<NavAgent> agent_;
};

}  // namespace eng
