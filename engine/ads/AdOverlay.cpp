/*
 * Draws the network's interstitial, rewarded video and banner as UI objects that are built once
 * and afterwards only switched, filled and moved. Create makes the kept object and has Build lay
 * out the three panels, storing pointers to the parts that change. From then on OnFrame does the
 * work: it advances the network's clock, reads which advert shows, refills texts and picture when
 * that advert is new, and lets SyncInterstitial or SyncVideo update countdowns and buttons. Taps
 * go the other way, as calls to the network's Close or Skip, and the panels follow when OnFrame
 * next reads the network.
 */
#include "engine/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/LocalAdNetwork.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/scene/RenderService.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SubtreeTint.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"

namespace eng::ads {
namespace {

// The game's own palette: dark cards, light surfaces, gold for rewards, green for the way on.
constexpr glm::vec4 SCRIM{0.03f, 0.04f, 0.08f, 0.82f};
constexpr glm::vec4 CARD{0.12f, 0.14f, 0.21f, 1.0f};
constexpr glm::vec4 STAND{0.25f, 0.28f, 0.36f, 1.0f};
// Opaque, unlike SCRIM: the video covers the game completely, while the interstitial lets it show
// through darkly.
constexpr glm::vec4 STAGE{0.08f, 0.1f, 0.16f, 1.0f};
constexpr glm::vec4 GOLD{1.0f, 0.82f, 0.25f, 1.0f};
constexpr glm::vec4 GREEN{0.2f, 0.75f, 0.35f, 1.0f};
constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 SOFT_TEXT{0.8f, 0.84f, 0.95f, 1.0f};
constexpr glm::vec4 DARK_TEXT{0.1f, 0.12f, 0.18f, 1.0f};
constexpr glm::vec4 GREY_TEXT{0.35f, 0.38f, 0.46f, 1.0f};
constexpr glm::vec4 LIGHT_SURFACE{0.96f, 0.97f, 1.0f, 1.0f};
constexpr glm::vec4 BAR_BACK{1.0f, 1.0f, 1.0f, 0.18f};
constexpr glm::vec4 BUTTON{0.3f, 0.33f, 0.42f, 1.0f};
constexpr glm::vec4 SHADOW{0.0f, 0.0f, 0.0f, 0.35f};
// Corner size in canvas units. Two corners take 56 units, so boxes thinner than that set a smaller
// borderSize after Box returns.
constexpr float ROUNDED_BORDER = 28.0f;

// The network's own words, in both languages the game speaks.
struct Phrase {
    const char* en;
    const char* ru;
    const char* In(bool russian) const { return russian ? ru : en; }
};
constexpr Phrase AD_BADGE{"Ad", "Реклама"};
constexpr Phrase TEST_BADGE{"Test ad", "Тестовая реклама"};
constexpr Phrase SKIP{"Skip", "Пропустить"};
constexpr Phrase PLAY{"Play", "Играть"};
// This and REWARD_IN are prefixes: the number and SECONDS are appended, so the space at the end
// matters. "Skip in " with 3 becomes "Skip in 3 s".
constexpr Phrase SKIP_IN{"Skip in ", "Пропуск: "};
constexpr Phrase REWARD_IN{"Reward in ", "Награда через "};
constexpr Phrase SECONDS{" s", " с"};

// Gives every object a RectTransform at creation, which is what lets RectOf dereference its lookup
// without a check.
SceneObject& Node(World& world, const char* name, Transform& parent) {
    SceneObject* o = world.CreateObject(name, &parent);
    o->AddComponent<RectTransform>();
    return *o;
}

// O must already have a RectTransform, as objects from Node do.
RectTransform& RectOf(SceneObject& o) {
    return *o.GetComponent<RectTransform>();
}

// A box of COLOUR; rounded boxes keep their corners at any size. TAKES says whether it stops taps.
Image& Box(World& world, SceneObject& o, const glm::vec4& colour, bool rounded, bool takes) {
    auto* image = o.AddComponent<Image>();
    image->SetColor(colour);
    image->raycastTarget = takes;
    if (rounded) {
        image->sprite = UiService::Of(world).Shape(enUiShape::ROUNDED);
        image->type = enImageType::SLICED;
        image->borderSize = ROUNDED_BORDER;
    }
    return *image;
}

Text& Label(SceneObject& o, float size, const glm::vec4& colour, enTextAnchor alignment) {
    auto* text = o.AddComponent<Text>();
    text->fontSize = size;
    text->SetColor(colour);
    text->alignment = alignment;
    text->text = " ";  // filled when an advert shows
    return *text;
}

// A rounded box of SIZE at ANCHOR with a soft shadow under it, a little down and to the right.
SceneObject& ShadowedBox(World& world, const char* name, Transform& parent, const glm::vec2& anchor,
                         const glm::vec2& size, const glm::vec4& colour) {
    // The shadow is the parent and the box its child, so the shadow is drawn first. The child's
    // offset of (-8, 12) cancels the shadow's (8, -12), which puts the box itself exactly at
    // ANCHOR. Change one offset and the other has to change with it. The returned box is the
    // child; whoever wants to move or scale both must take its parent.
    SceneObject& shadow = Node(world, "Shadow", parent);
    RectOf(shadow).SetFixed(anchor, size);
    RectOf(shadow).anchoredPosition = {8, -12, 0};
    Box(world, shadow, SHADOW, true, false);
    SceneObject& box = Node(world, name, shadow.transform);
    RectOf(box).SetStretch({0, 0}, {1, 1});
    RectOf(box).anchoredPosition = {-8, 12, 0};
    Box(world, box, colour, true, true);
    return box;
}

// 0 to 1 over the come-in time, fast at first and settling: the game's panels come in so too.
float ComeIn(float seconds) {
    // The clamp holds the result at 1 once the time is over, so callers can go on passing a
    // growing time. Halfway, at 0.125 s, t is 0.5 and the result is 1 - 0.5 * 0.5 = 0.75.
    const float t = std::clamp(seconds / AdOverlay::COME_IN_SECONDS, 0.0f, 1.0f);
    return 1.0f - (1.0f - t) * (1.0f - t);
}

std::string Seconds(int whole, bool russian) {
    return std::to_string(whole) + SECONDS.In(russian);
}

}  // namespace

AdOverlay& AdOverlay::Create(World& world, LocalAdNetwork& network) {
    SceneObject* root = world.CreateObject("AdOverlay");
    root->KeepAcrossLoads();
    auto* overlay = root->AddComponent<AdOverlay>();
    // OnFrame and the button callbacks use network_ without a null check, so it is set before the
    // first frame can run.
    overlay->network_ = &network;
    overlay->Build();
    return *overlay;
}

void AdOverlay::Build() {
    auto* canvas = Object().AddComponent<Canvas>();
    canvas->sortingOrder = SORTING_ORDER;
    banner_ = &BuildBanner(Object().transform);  // under the full-screen adverts
    interstitial_ = &BuildInterstitial(Object().transform);
    video_ = &BuildVideo(Object().transform);
    // Hidden from the start; OnFrame switches each panel on when the network has something for it.
    for (SceneObject* o : {banner_, interstitial_, video_}) o->SetActive(false);
}

SceneObject& AdOverlay::BuildInterstitial(Transform& canvas) {
    World& world = GetWorld();
    SceneObject& root = Node(world, "Interstitial", canvas);
    RectOf(root).SetStretch({0, 0}, {1, 1});
    Box(world, root, SCRIM, false, true);  // the game below takes no taps meanwhile
    interstitialFade_ = root.AddComponent<CanvasGroup>();

    Transform& card = ShadowedBox(world, "Card", root.transform, {0.5f, 0.52f}, {920, 1380}, CARD).transform;
    // Takes the shadow's rect, the parent of the card, so that the scaling in OnFrame grows card
    // and shadow together.
    cardRect_ = card.Parent()->Object().GetComponent<RectTransform>();

    SceneObject& badge = Node(world, "Badge", card);
    RectOf(badge).SetFixed({0, 1}, {260, 72}, {0, 1});
    RectOf(badge).anchoredPosition = {48, -48, 0};
    Box(world, badge, GOLD, true, false);
    SceneObject& badgeText = Node(world, "Text", badge.transform);
    RectOf(badgeText).SetStretch({0, 0}, {1, 1});
    // Slot 0 is the interstitial's tag, 1 the video's and 2 the banner's. OnFrame writes all three
    // for a new full-screen advert, and slot 2 again when the banner is filled.
    adBadges_[0] = &Label(badgeText, 40, DARK_TEXT, enTextAnchor::MIDDLE_CENTER);

    SceneObject& stand = Node(world, "Stand", card);
    RectOf(stand).SetFixed({0.5f, 1}, {700, 700}, {0.5f, 1});
    RectOf(stand).anchoredPosition = {0, -150, 0};
    Box(world, stand, STAND, true, false);
    SceneObject& picture = Node(world, "Picture", stand.transform);
    RectOf(picture).SetStretch({0, 0}, {1, 1}, {20, 20}, {-20, -20});
    interstitialCard_.picture = picture.AddComponent<RawImage>();
    interstitialCard_.picture->raycastTarget = false;
    interstitialCard_.picture->rowsFromBottom = true;  // drawn by a camera into a texture

    SceneObject& title = Node(world, "Title", card);
    RectOf(title).SetFixed({0.5f, 0}, {840, 170}, {0.5f, 0});
    RectOf(title).anchoredPosition = {0, 350, 0};
    interstitialCard_.title = &Label(title, 76, WHITE, enTextAnchor::MIDDLE_CENTER);
    SceneObject& line = Node(world, "Line", card);
    RectOf(line).SetFixed({0.5f, 0}, {840, 150}, {0.5f, 0});
    RectOf(line).anchoredPosition = {0, 200, 0};
    interstitialCard_.line = &Label(line, 46, SOFT_TEXT, enTextAnchor::UPPER_CENTER);

    // The close control: a countdown in a ring until the advert may be closed, then a cross.
    SceneObject& close = Node(world, "Close", card);
    RectOf(close).SetFixed({1, 1}, {130, 130}, {1, 1});
    RectOf(close).anchoredPosition = {-30, -30, 0};
    Box(world, close, BUTTON, true, true);
    close_ = close.AddComponent<Button>();
    // The tap only tells the network. The panel is hidden by OnFrame, once Showing() no longer
    // returns this advert.
    close_->onClick.AddListener([this] { network_->Close(); });
    // Countdown and Mark cover the same area of the button; SyncInterstitial keeps exactly one of
    // them active.
    SceneObject& countdown = Node(world, "Countdown", close.transform);
    RectOf(countdown).SetStretch({0, 0}, {1, 1});
    closeCountdown_ = &Label(countdown, 60, SOFT_TEXT, enTextAnchor::MIDDLE_CENTER);
    SceneObject& mark = Node(world, "Mark", close.transform);
    RectOf(mark).SetStretch({0, 0}, {1, 1});
    closeMark_ = &Label(mark, 84, WHITE, enTextAnchor::MIDDLE_CENTER);
    // Replaces the blank from Label once and for all: the cross is the same in both languages, so
    // OnFrame never writes it.
    closeMark_->text = "\u00d7";

    // The way back to the game, near the thumb; it opens with the close button.
    SceneObject& play = Node(world, "Play", card);
    RectOf(play).SetFixed({0.5f, 0}, {620, 150}, {0.5f, 0});
    RectOf(play).anchoredPosition = {0, 48, 0};
    Box(world, play, GREEN, true, true);
    play_ = play.AddComponent<Button>();
    play_->onClick.AddListener([this] { network_->Close(); });
    SceneObject& playText = Node(world, "Text", play.transform);
    RectOf(playText).SetStretch({0, 0}, {1, 1});
    playLabel_ = &Label(playText, 68, WHITE, enTextAnchor::MIDDLE_CENTER);

    testBadge_ = &Label(Node(world, "TestMode", card), 36, GOLD, enTextAnchor::MIDDLE_RIGHT);
    RectOf(testBadge_->Object()).SetFixed({1, 1}, {420, 72}, {1, 1});
    // The close button reaches from 30 to 160 units off the card's right edge, so ending the text
    // at 190 leaves a gap of 30 between them.
    RectOf(testBadge_->Object()).anchoredPosition = {-190, -48, 0};
    return root;
}

SceneObject& AdOverlay::BuildVideo(Transform& canvas) {
    World& world = GetWorld();
    SceneObject& root = Node(world, "RewardedVideo", canvas);
    RectOf(root).SetStretch({0, 0}, {1, 1});
    Box(world, root, STAGE, false, true);
    videoFade_ = root.AddComponent<CanvasGroup>();

    // The picture that plays: the skin on a stand, slowly coming closer and bobbing.
    SceneObject& stage = Node(world, "Stage", root.transform);
    // Kept because SyncVideo rewrites this rect's scale and position every frame; the picture,
    // being a child, moves along with the stand.
    videoStage_ = &RectOf(stage);
    videoStage_->SetFixed({0.5f, 0.58f}, {800, 800});
    Box(world, stage, STAND, true, false);
    SceneObject& picture = Node(world, "Picture", stage.transform);
    RectOf(picture).SetStretch({0, 0}, {1, 1}, {24, 24}, {-24, -24});
    videoCard_.picture = picture.AddComponent<RawImage>();
    videoCard_.picture->raycastTarget = false;
    videoCard_.picture->rowsFromBottom = true;

    SceneObject& badge = Node(world, "Badge", root.transform);
    RectOf(badge).SetFixed({0, 1}, {260, 72}, {0, 1});
    RectOf(badge).anchoredPosition = {48, -64, 0};
    Box(world, badge, GOLD, true, false);
    SceneObject& badgeText = Node(world, "Text", badge.transform);
    RectOf(badgeText).SetStretch({0, 0}, {1, 1});
    adBadges_[1] = &Label(badgeText, 40, DARK_TEXT, enTextAnchor::MIDDLE_CENTER);

    SceneObject& countdown = Node(world, "Countdown", root.transform);
    RectOf(countdown).SetFixed({0.5f, 0}, {960, 72}, {0.5f, 0});
    RectOf(countdown).anchoredPosition = {0, 190, 0};
    videoCountdown_ = &Label(countdown, 48, GOLD, enTextAnchor::MIDDLE_CENTER);

    SceneObject& skip = Node(world, "Skip", root.transform);
    RectOf(skip).SetFixed({1, 1}, {380, 130}, {1, 1});
    RectOf(skip).anchoredPosition = {-48, -34, 0};
    Box(world, skip, BUTTON, true, true);
    skip_ = skip.AddComponent<Button>();
    skip_->onClick.AddListener([this] { network_->Skip(); });
    SceneObject& skipText = Node(world, "Text", skip.transform);
    RectOf(skipText).SetStretch({0, 0}, {1, 1}, {16, 0}, {-16, 0});
    skipLabel_ = &Label(skipText, 44, WHITE, enTextAnchor::MIDDLE_CENTER);

    SceneObject& title = Node(world, "Title", root.transform);
    RectOf(title).SetFixed({0.5f, 0}, {960, 150}, {0.5f, 0});
    RectOf(title).anchoredPosition = {0, 470, 0};
    videoCard_.title = &Label(title, 90, WHITE, enTextAnchor::MIDDLE_CENTER);
    SceneObject& line = Node(world, "Line", root.transform);
    RectOf(line).SetFixed({0.5f, 0}, {960, 170}, {0.5f, 0});
    RectOf(line).anchoredPosition = {0, 290, 0};
    videoCard_.line = &Label(line, 48, SOFT_TEXT, enTextAnchor::UPPER_CENTER);

    SceneObject& bar = Node(world, "Progress", root.transform);
    RectOf(bar).SetFixed({0.5f, 0}, {960, 24}, {0.5f, 0});
    RectOf(bar).anchoredPosition = {0, 140, 0};
    // Half the bar's height of 24, which rounds the ends fully; the usual 28 would not fit.
    Box(world, bar, BAR_BACK, true, false).borderSize = 12.0f;
    SceneObject& fill = Node(world, "Fill", bar.transform);
    RectOf(fill).SetStretch({0, 0}, {1, 1});
    // Starts as wide as the bar; SyncVideo then sets fillAmount to the share of the video already
    // played.
    videoProgress_ = &Box(world, fill, GOLD, false, false);
    videoProgress_->fillMethod = enFillMethod::HORIZONTAL;
    return root;
}

SceneObject& AdOverlay::BuildBanner(Transform& canvas) {
    World& world = GetWorld();
    SceneObject& root = Node(world, "Banner", canvas);
    bannerRect_ = &RectOf(root);
    // Both anchors lie on the bottom edge, so the strip spans the screen's width and the offsets
    // alone give it its height.
    bannerRect_->SetStretch({0, 0}, {1, 0}, {0, 0}, {0, BANNER_HEIGHT});
    // Read back after SetStretch, which decides the position from the offsets. OnFrame places the
    // strip relative to this value, so it must be taken before any slide moves the rect.
    bannerRestY_ = bannerRect_->anchoredPosition.y;
    Box(world, root, LIGHT_SURFACE, false, true);  // taps on the strip stay on it
    SceneObject& edge = Node(world, "Edge", root.transform);
    RectOf(edge).SetStretch({0, 1}, {1, 1}, {0, 0}, {0, 6});
    Box(world, edge, SHADOW, false, false);

    SceneObject& stand = Node(world, "Stand", root.transform);
    RectOf(stand).SetFixed({0, 0.5f}, {116, 116}, {0, 0.5f});
    // The stand's centre is at 60 + 58 = 118, and the tag of 140 centred on it runs from 48 to
    // 188.
    RectOf(stand).anchoredPosition = {60, 0, 0};  // its wider tag then keeps 48 units from the edge
    Box(world, stand, STAND, true, false);
    SceneObject& picture = Node(world, "Picture", stand.transform);
    RectOf(picture).SetStretch({0, 0}, {1, 1}, {4, 4}, {-4, -4});
    bannerCard_.picture = picture.AddComponent<RawImage>();
    bannerCard_.picture->raycastTarget = false;
    bannerCard_.picture->rowsFromBottom = true;

    SceneObject& title = Node(world, "Title", root.transform);
    // The text starts at 212, which is 24 units past the tag's right end at 188. The title has the
    // upper half of the strip and the line the lower half.
    RectOf(title).SetStretch({0, 0.5f}, {1, 1}, {212, 0}, {-48, -14});
    bannerCard_.title = &Label(title, 46, DARK_TEXT, enTextAnchor::MIDDLE_LEFT);
    // Each half has room for a single row, so the text must not break into a second one.
    bannerCard_.title->wrap = false;
    SceneObject& line = Node(world, "Line", root.transform);
    RectOf(line).SetStretch({0, 0}, {1, 0.5f}, {212, 14}, {-48, 0});
    bannerCard_.line = &Label(line, 36, GREY_TEXT, enTextAnchor::MIDDLE_LEFT);
    bannerCard_.line->wrap = false;

    // The "Ad" tag sits over the picture's feet, leaving the texts the strip's whole width.
    SceneObject& badge = Node(world, "Badge", stand.transform);
    RectOf(badge).SetFixed({0.5f, 0}, {140, 40}, {0.5f, 0});
    RectOf(badge).anchoredPosition = {0, -6, 0};
    // Two corners of 16 fit into the tag's height of 40, where two of 28 would not.
    Box(world, badge, GOLD, true, false).borderSize = 16.0f;
    SceneObject& badgeText = Node(world, "Text", badge.transform);
    RectOf(badgeText).SetStretch({0, 0}, {1, 1});
    adBadges_[2] = &Label(badgeText, 26, DARK_TEXT, enTextAnchor::MIDDLE_CENTER);
    return root;
}

SceneObject* AdOverlay::CloseButton() const {
    // Asks the panel as well as the network. The panel is switched only in OnFrame, so just after
    // a show begins this can still be null although the network already has an advert.
    return interstitial_->ActiveInHierarchy() && network_->CanClose() ? &close_->Object() : nullptr;
}

SceneObject* AdOverlay::SkipButton() const {
    return video_->ActiveInHierarchy() && network_->CanSkip() ? &skip_->Object() : nullptr;
}

void AdOverlay::Fill(const Card& card, const HouseAd& ad, bool russian) {
    const std::vector<TextureHandle>* icons = nullptr;
    if (auto* render = GetWorld().GetService<RenderService>()) icons = &render->SkinIcons();
    // A negative skin turns into a huge unsigned number here, so the one size check below refuses
    // it along with numbers past the end. The picture then gets an empty texture handle, as it
    // does when there is no render service, while the texts are filled all the same.
    const auto skin = static_cast<std::size_t>(ad.skin);
    card.picture->texture = icons && skin < icons->size() ? (*icons)[skin] : TextureHandle{};
    card.title->text = ad.title.In(russian);
    card.line->text = ad.line.In(russian);
}

void AdOverlay::OnFrame() {
    // Advancing comes first because it can change which advert shows; everything below must read
    // the state after this step. Real time is used so that adverts run on while the game's own
    // time is scaled or stopped.
    network_->Advance(std::min(Time::UnscaledDeltaTime(), LONGEST_STEP));
    const Advert* advert = network_->Showing();
    const bool card = advert && advert->kind == enAdvertKind::INTERSTITIAL;
    const bool video = advert && advert->kind == enAdvertKind::REWARDED_VIDEO;
    // The serial, not the address, tells a new advert, so the same house advert shown twice in a
    // row is still treated as new. Since shownSerial_ starts at 0, serials have to start above 0
    // for the first advert to be filled.
    if (advert && advert->serial != shownSerial_) {
        shownSerial_ = advert->serial;
        // No countdown value is -1, so the Sync call further down is sure to write its text for
        // the new advert, even if the last one stopped at the same number.
        countdownShown_ = -1;
        russian_ = SystemLanguage::IsRussian();  // the player may have changed it since the last advert
        for (Text* badge : adBadges_) badge->text = AD_BADGE.In(russian_);
        playLabel_->text = PLAY.In(russian_);
        testBadge_->text = network_->TestMode() ? TEST_BADGE.In(russian_) : " ";
        Fill(card ? interstitialCard_ : videoCard_, *advert->ad, russian_);
    }
    // SetActive is called only on a change, not every frame.
    if (interstitial_->ActiveInHierarchy() != card) interstitial_->SetActive(card);
    if (video_->ActiveInHierarchy() != video) video_->SetActive(video);
    if (advert) {
        const float in = ComeIn(advert->elapsed);
        (card ? interstitialFade_ : videoFade_)->alpha = in;
        // The card grows from 0.92 to full size as it fades in: with in at 0.75 the scale is 0.92
        // + 0.08 * 0.75 = 0.98.
        if (card) cardRect_->localScale = glm::vec3(glm::vec2(CARD_START_SCALE + (1.0f - CARD_START_SCALE) * in), 1.0f);
    }
    if (card) SyncInterstitial();
    if (video) SyncVideo();

    const bool banner = network_->BannerVisible();
    // Compared by address, so the strip is refilled only when the network hands out a different
    // house advert.
    if (banner && bannerFilled_ != &network_->BannerAd()) {
        bannerFilled_ = &network_->BannerAd();
        // Asked afresh instead of using russian_, which is set only by full-screen adverts; a
        // banner can appear before the first of them.
        const bool russian = SystemLanguage::IsRussian();
        adBadges_[2]->text = AD_BADGE.In(russian);
        Fill(bannerCard_, *bannerFilled_, russian);
    }
    if (banner_->ActiveInHierarchy() != banner) banner_->SetActive(banner);
    // The strip slides up from the bottom edge each time it appears.
    bannerShownFor_ = banner ? bannerShownFor_ + std::min(Time::UnscaledDeltaTime(), LONGEST_STEP) : 0.0f;
    // At 0.125 s ComeIn gives 0.75, so the strip is still 150 * 0.25 = 37.5 units below its rest.
    // A hidden strip goes back to the rest position, and its timer to 0, so the next appearance
    // slides in from the start.
    bannerRect_->anchoredPosition.y = bannerRestY_ - (banner ? BANNER_HEIGHT * (1.0f - ComeIn(bannerShownFor_)) : 0.0f);
}

// Runs each frame while the interstitial shows. Both buttons follow CanClose, so they open in the
// same frame as the cross replaces the number.
void AdOverlay::SyncInterstitial() {
    const bool canClose = network_->CanClose();
    close_->interactable = canClose;
    play_->interactable = canClose;
    closeMark_->Object().SetActive(canClose);
    closeCountdown_->Object().SetActive(!canClose);
    // Rounded up, so 2.1 seconds left reads 3 and the number does not reach 0 while time remains.
    const int left = static_cast<int>(std::ceil(network_->SecondsLeft()));
    if (!canClose && left != countdownShown_) {
        countdownShown_ = left;
        closeCountdown_->text = std::to_string(left);
    }
}

// Call only while a video shows: Showing() is dereferenced without a check, and OnFrame makes sure
// of it.
void AdOverlay::SyncVideo() {
    const float length = network_->Settings().videoSeconds;
    const float elapsed = network_->Showing()->elapsed;
    // The length must be above zero, as it divides. At 7.5 of 15 seconds the bar is half full and
    // the zoom below is 1.04.
    videoProgress_->fillAmount = std::clamp(elapsed / length, 0.0f, 1.0f);
    // The picture comes a little closer over the video and bobs gently, so it plays, not stands.
    const float zoom = 1.0f + 0.08f * std::clamp(elapsed / length, 0.0f, 1.0f);
    videoStage_->localScale = glm::vec3(zoom, zoom, 1.0f);
    // The position is set from the elapsed time and not added to, so the bob of 14 units up and
    // down, about 2.6 seconds a cycle, cannot drift.
    videoStage_->anchoredPosition = {0.0f, 14.0f * std::sin(elapsed * 2.4f), 0.0f};

    const bool canSkip = network_->CanSkip();
    skip_->interactable = canSkip;
    const int left = static_cast<int>(std::ceil(network_->SecondsLeft()));
    // Packs both values into one number without clashes: 10 seconds left gives 20, or 21 once Skip
    // is open, and 11 seconds gives 22 or 23.
    const int shown = left * 2 + (canSkip ? 1 : 0);  // the texts change once a second and when Skip opens
    if (shown == countdownShown_) return;
    countdownShown_ = shown;
    videoCountdown_->text = REWARD_IN.In(russian_) + Seconds(left, russian_);
    // Used only while skipping is closed; afterwards it may be zero or negative and is not shown.
    const int skipLeft = static_cast<int>(std::ceil(network_->Settings().skipAfterSeconds - elapsed));
    skipLabel_->text = canSkip ? std::string(SKIP.In(russian_)) : SKIP_IN.In(russian_) + Seconds(skipLeft, russian_);
}

}  // namespace eng::ads
