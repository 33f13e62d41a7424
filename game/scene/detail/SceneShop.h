#pragma once
#include <functional>
#include <string_view>

namespace eng {
class SceneObject;
}

namespace game {
class UIManager;
}

namespace game::scene_detail {

struct BuildContext;

// The screens' object that has ROLE, or null.
using ScreenRoleFinder = std::function<eng::SceneObject*(std::string_view role)>;

// The skin shop on the screens built from data: the carousel in its scroll view, the swipe area,
// the action button and the picture of the selected skin's model (the menu's stand, whose rigs
// UI.camerasObject holds).
void BuildShop(BuildContext& ctx, UIManager& ui, const ScreenRoleFinder& role);

}  // namespace game::scene_detail
