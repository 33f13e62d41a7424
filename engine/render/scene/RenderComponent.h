#pragma once
// Base of every component that puts something in the picture. While enabled it is registered with the
// world's RenderService, which asks it for its draw items once per view in the draw phase.
// Subclasses that override OnEnable, OnDisable or OnDestroy call the base version.

#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Component.h"

namespace eng {

class RenderService;

struct DrawContext {
    RenderQueue& queue;
    const Camera& camera;
    RenderService& service;
};

class RenderComponent : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Adds this frame's draw items for one view.
    virtual void Submit(DrawContext& context) = 0;

protected:
    RenderService* Service() const;

private:
    friend class RenderService;
    // Registration is a flag, so thousands of people coming and going cost no list searches; the
    // service drops entries whose flag is off when it next walks its list.
    bool registered_ = false;
    bool listed_ = false;
};

}  // namespace eng
