#pragma once
#include "engine/scene/Component.h"

namespace game {

// Starts the analytics service when the scene starts. It is part of the scene and comes anew with
// every load, so the service is started again on each one; the service takes that in its stride.
class AnalyticsBackground : public eng::Component {
public:
    void OnStart() override;
};

}  // namespace game
