/*
 * Follows one pointer from press to release, across as many frames as that takes, and turns a
 * short press into an order for the path client. OnFrame keeps the press state, and ClickAt does
 * the ray cast and the cell lookup without touching that state.
 */
#include "game/grid/GridClickMover.h"

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsService.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/scene/World.h"
#include "game/grid/GridDataBase.h"
#include "game/grid/PathFindClient.h"

namespace game {

void GridClickMover::OnFrame() {
    for (const eng::PointerEvent& e : eng::Input::PointerEvents()) {
        switch (e.phase) {
            case eng::enPointerPhase::DOWN:
                if (pressed_) break;  // a second finger does not start another click
                pressed_ = true, dragged_ = false, pressId_ = e.pointerId, pressAt_ = e.position;
                break;
            case eng::enPointerPhase::MOVE:
                // Once set, the drag mark stays until the next press, so moving 20 pixels away and
                // back is no click.
                if (pressed_ && e.pointerId == pressId_ && glm::distance(e.position, pressAt_) > CLICK_SLOP)
                    dragged_ = true;
                break;
            case eng::enPointerPhase::UP:
                if (!pressed_ || e.pointerId != pressId_) break;
                pressed_ = false;
                // The distance is tested again because the release may lie beyond the last move
                // seen. onClick comes last, so it runs only if ClickAt succeeded.
                if (!dragged_ && glm::distance(e.position, pressAt_) <= CLICK_SLOP && ClickAt(e.position) && onClick)
                    onClick();
                break;
        }
    }
}

bool GridClickMover::ClickAt(const glm::vec2& screen) {
    eng::CameraComponent* camera = eng::CameraComponent::Main();
    GridDataBase* grid = GridDataBase::Instance();
    PathFindClient* client = PathFindClient::Instance();
    if (camera == nullptr || grid == nullptr || client == nullptr) return false;
    const eng::Ray ray = camera->ScreenPointToRay(screen);
    const auto hit = eng::PhysicsService::Of(GetWorld()).RayCast(ray.origin, ray.direction, MAX_RAY_DISTANCE);
    if (!hit) return false;
    // The hit's height is dropped, since cells are searched by world x and z.
    client->MoveToPoint(grid->FindNearestCell({hit->point.x, hit->point.z}));
    return true;
}

}  // namespace game
