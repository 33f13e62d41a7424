#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace eng {

class NavAgent;

// Every frame makes the agent on its object head for the target object's position. While the
// target is empty or gone the agent keeps its last destination, and the setter sits idle in the
// frame walk: most setters (the wandering people's) never follow anything.
class DestinationSetter : public Component {
public:
    SceneObject* Target() const { return target_.Get(); }
    void SetTarget(SceneObject* target);

    void OnCreate() override;
    void OnFrame() override;

private:
    Ref<SceneObject> target_;
    Ref<NavAgent> agent_;
};

}  // namespace eng
