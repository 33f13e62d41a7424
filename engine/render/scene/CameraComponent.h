#pragma once
// A camera on a scene object: its transform places it, its fields shape the view. The main camera
// draws into the window; a camera with a target texture draws what its culling mask lets through into
// that texture (menu, shop and roulette previews of the skins).

#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"

namespace eng {

class RenderService;

class CameraComponent : public Component {
public:
    static constexpr int DEFAULT_WIDTH = 540;  // screen size assumed when no RenderService says otherwise
    static constexpr int DEFAULT_HEIGHT = 960;

    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half view height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 clearColour{0.55f, 0.75f, 0.92f, 1.0f};
    uint32_t cullingMask = ~0u;  // bit n lets objects on layer n be drawn
    int depth = 0;               // cameras draw in rising depth; the window's main camera after targets

    // The camera tagged "MainCamera", else the first enabled camera without a target texture; null if none.
    static CameraComponent* Main();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Draws into a render target of the given size instead of the window; none switches back.
    void SetTargetTexture(RenderTargetHandle target, int width, int height);
    RenderTargetHandle TargetTexture() const { return target_; }

    int PixelWidth() const;
    int PixelHeight() const;
    // The camera math for the current pose and size.
    Camera View() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const { return View().WorldToScreenPoint(world); }
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const { return View().WorldToViewportPoint(world); }
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const { return View().ScreenToWorldPoint(screen); }
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const { return View().ViewportToWorldPoint(viewport); }
    Ray ScreenPointToRay(const glm::vec2& screen) const { return View().ScreenPointToRay(screen); }
    Ray ViewportPointToRay(const glm::vec2& viewport) const { return View().ViewportPointToRay(viewport); }

private:
    // The drawing service, remembered once found (a world keeps its services until it goes): the
    // screen size is asked for on every View(), which the HUD's arrows take several times a frame.
    const RenderService* Render() const;

    RenderTargetHandle target_;
    int targetWidth_ = 0, targetHeight_ = 0;
    mutable const RenderService* render_ = nullptr;
};

}  // namespace eng
