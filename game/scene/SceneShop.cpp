// The skin shop: its carousel of owned skins in a masked scroll view, the swipe area around the
// view (which also holds the carousel while it is dragged), the button that wears the selected
// skin, and the picture of its model dancing above.
#include "engine/render/scene/SkinnedCharacter.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "game/core/GameManager.h"
#include "game/meta/BlockContent.h"
#include "game/meta/ShopScrolling.h"
#include "game/meta/SnapScrolling.h"
#include "game/scene/detail/SceneParts.h"
#include "game/ui/UIManager.h"

namespace game::scene_detail {
namespace {

// A panel's card is wider than the panel the carousel sizes it to: the difference, less the
// carousel's overlap, is the gap between neighbours, wide enough that the centred panel at its
// full scale clears the ones beside it.
constexpr glm::vec2 PAN_TEMPLATE_SIZE{400.0f, 400.0f};
constexpr glm::vec2 PAN_SIZE{220.0f, 220.0f};
constexpr float PAN_ICON_INSET = 14.0f;
constexpr float PAN_BORDER = 30.0f;
constexpr glm::vec4 PAN_COLOUR{0.94f, 0.95f, 0.98f, 1.0f};

// One panel: a light rounded card that takes the finger (a drag may start on it), with the
// skin's icon inside.
eng::ObjectTemplate PanTemplate() {
    return [](eng::SceneObject& pan) {
        pan.AddComponent<eng::RectTransform>()->SetFixed({0.5f, 0.5f}, PAN_TEMPLATE_SIZE);
        auto* card = pan.AddComponent<eng::Image>();
        card->sprite = eng::UiService::Of(pan.GetWorld()).Shape(eng::enUiShape::ROUNDED);
        card->type = eng::enImageType::SLICED;
        card->borderSize = PAN_BORDER;
        card->SetColor(PAN_COLOUR);
        eng::SceneObject* icon = pan.GetWorld().CreateObject("Icon", &pan.transform);
        icon->AddComponent<eng::RectTransform>()->SetStretch({0.0f, 0.0f}, {1.0f, 1.0f}, glm::vec2(PAN_ICON_INSET),
                                                             glm::vec2(-PAN_ICON_INSET));
        auto* picture = icon->AddComponent<eng::RawImage>();
        picture->raycastTarget = false;
        picture->rowsFromBottom = true;  // the icons are drawn by a camera into a texture
    };
}

// Holds the carousel while a finger drags it: the content follows the finger instead of being
// pulled back to the selected panel, and once let go (after the swipe has chosen) it glides.
class ShopDragHold : public eng::Component, public eng::IBeginDragHandler, public eng::IEndDragHandler {
public:
    eng::Ref<SnapScrolling> carousel;

    void OnBeginDrag(const eng::PointerEventData&) override {
        if (carousel) carousel->Scrolling(true);
    }
    void OnEndDrag(const eng::PointerEventData&) override {
        if (carousel) carousel->Stop();
    }
};

}  // namespace

void BuildShop(BuildContext& ctx, UIManager& ui, const RoleLookup& role) {
    eng::SceneObject* carouselObject = role("shopCarousel");
    eng::SceneObject* viewObject = role("shopView");
    if (!carouselObject || !viewObject) return;

    auto* view = viewObject->AddComponent<eng::ScrollRect>();
    view->content = carouselObject->GetComponent<eng::RectTransform>();
    viewObject->AddComponent<eng::RectMask>();

    auto* carousel = carouselObject->AddComponent<SnapScrolling>();
    carousel->panTemplate = PanTemplate();
    carousel->scrollRect = view;
    carousel->sizePan = PAN_SIZE;
    carousel->parentContent = carouselObject;
    carousel->camerasObj = ui.camerasObject;
    if (auto* match = ctx.world.FindFirstOfType<GameManager>()) {
        carousel->player = match->playerMesh;
        carousel->playerTeam = match->playerTeam;
    }
    if (eng::SceneObject* back = role("shopBack")) carousel->menuButton = back->GetComponent<eng::Button>();

    auto* action = carouselObject->AddComponent<BlockContent>();
    if (eng::SceneObject* select = role("shopSelect")) {
        action->button = select->GetComponent<eng::Button>();
        action->textButton = select->GetComponentInChildren<eng::Text>(true);
    }

    if (eng::SceneObject* swipe = role("shopSwipe")) {
        swipe->AddComponent<ShopScrolling>()->snapScrolling = carousel;
        swipe->AddComponent<ShopDragHold>()->carousel = carousel;
    }

    // The selected model dances on the menu's stand; the shop shows the same picture.
    eng::SceneObject* shopPicture = role("shopCharacterView");
    eng::SceneObject* menuPicture = role("characterView");
    if (shopPicture && menuPicture) {
        auto* to = shopPicture->GetComponent<eng::RawImage>();
        const auto* from = menuPicture->GetComponent<eng::RawImage>();
        if (to && from) to->texture = from->texture;
    }
}

}  // namespace game::scene_detail
