#pragma once
// The animation pieces the crowd asks of the engine: controllers with boolean parameters that
// can be swapped. Interim stand-ins until the engine's animator lands; the crowd code only
// names the aliases below.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace game::seam {

// A controller asset: states and parameters; the crowd only swaps whole controllers.
struct AnimatorController {
    std::string name;
};
using AnimatorControllerAsset = std::shared_ptr<const AnimatorController>;

class Animator : public eng::Component {
public:
    void SetBool(const std::string& name, bool value) {
        for (auto& p : bools_)
            if (p.first == name) {
                p.second = value;
                return;
            }
        bools_.emplace_back(name, value);
    }
    bool GetBool(const std::string& name) const {
        for (const auto& p : bools_)
            if (p.first == name) return p.second;
        return false;
    }
    void SetController(AnimatorControllerAsset controller) { controller_ = std::move(controller); }
    const AnimatorControllerAsset& Controller() const { return controller_; }

private:
    std::vector<std::pair<std::string, bool>> bools_;
    AnimatorControllerAsset controller_;
};

}  // namespace game::seam

namespace game {
using seam::Animator;
using seam::AnimatorController;
using seam::AnimatorControllerAsset;
}  // namespace game
