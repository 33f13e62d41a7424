/*
 * Linear, exact-match name searches that turn a parameter or state name into its index, and the
 * list that lets a misuse be reported only once.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

namespace eng {

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < params_.size(); ++i)
        if (params_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool AnimatorController::FirstComplaint(std::string_view key) const {
    if (std::find(complaints_.begin(), complaints_.end(), key) != complaints_.end()) return false;
    // Animators sharing this controller share the list too, so a key is new only once among them.
    complaints_.emplace_back(key);
    return true;
}

}  // namespace eng
