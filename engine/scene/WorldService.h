#pragma once

namespace eng {

// An engine system that lives beside the scene objects of a world (physics, navigation, drawing,
// audio). Services outlive scene reloads; the world calls them at fixed points of its frame.
class WorldService {
public:
    virtual ~WorldService() = default;
    virtual void OnFixedStep(float /*fixedDeltaTime*/) {}  // after the components' fixed-step hooks
    virtual void OnFrameBegin() {}                         // before the components' frame hooks
    // After the frame hooks and the routines that wait for the next frame, before the late-frame
    // hooks: where animation moves on, so that late hooks see this frame's poses.
    virtual void OnAfterFrameHooks() {}
    virtual void OnDraw() {}           // after the late-frame hooks
    virtual void OnSceneUnloaded() {}  // after a reload destroyed the old objects
};

}  // namespace eng
