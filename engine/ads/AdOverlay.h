#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace eng {
class Button;
class CanvasGroup;
class Image;
class RawImage;
class RectTransform;
class SceneObject;
class Text;
class World;
}  // namespace eng

namespace eng::ads {

class LocalAdNetwork;
struct HouseAd;

// Draws our ad network's adverts in a window, over every screen of the game: the interstitial card
// with its close button (a countdown until it may be closed), the rewarded video with its countdown,
// progress bar and skip button, and the banner strip along the bottom edge. It also moves the
// network's clock on, in real time, once a frame. It lives on an object kept across scene loads.
class AdOverlay : public Component {
public:
    static constexpr int SORTING_ORDER = 1000;       // over every canvas of the game: adverts take taps first
    static constexpr float BANNER_HEIGHT = 150.0f;   // canvas units of the 1080 × 1920 reference
    static constexpr float LONGEST_STEP = 0.25f;     // a frame's hitch never jumps an advert further
    static constexpr float COME_IN_SECONDS = 0.25f;  // adverts fade in (the card grows a little) over this
    static constexpr float CARD_START_SCALE = 0.92f;

    // Builds the overlay of NETWORK on a new object of WORLD; NETWORK outlives the world.
    static AdOverlay& Create(World& world, LocalAdNetwork& network);

    LocalAdNetwork& Network() const { return *network_; }
    // The viewer's buttons while they are on screen and on offer (autoplay taps them); null otherwise.
    SceneObject* CloseButton() const;
    SceneObject* SkipButton() const;

    void OnFrame() override;

private:
    struct Card {  // what the interstitial, the video and the banner each show of a house advert
        RawImage* picture = nullptr;
        Text* title = nullptr;
        Text* line = nullptr;
    };

    void Build();
    SceneObject& BuildInterstitial(Transform& canvas);
    SceneObject& BuildVideo(Transform& canvas);
    SceneObject& BuildBanner(Transform& canvas);
    void Fill(const Card& card, const HouseAd& ad, bool russian);
    void SyncInterstitial();
    void SyncVideo();

    LocalAdNetwork* network_ = nullptr;
    SceneObject* interstitial_ = nullptr;
    SceneObject* video_ = nullptr;
    SceneObject* banner_ = nullptr;
    Card interstitialCard_, videoCard_, bannerCard_;
    Button* close_ = nullptr;
    Text* closeCountdown_ = nullptr;
    Text* closeMark_ = nullptr;
    Button* play_ = nullptr;
    Text* playLabel_ = nullptr;
    Button* skip_ = nullptr;
    Text* skipLabel_ = nullptr;
    Text* videoCountdown_ = nullptr;
    Image* videoProgress_ = nullptr;
    RectTransform* videoStage_ = nullptr;
    CanvasGroup* interstitialFade_ = nullptr;
    CanvasGroup* videoFade_ = nullptr;
    RectTransform* cardRect_ = nullptr;
    RectTransform* bannerRect_ = nullptr;
    float bannerShownFor_ = 0.0f;
    float bannerRestY_ = 0.0f;  // where the strip rests once it has slid in
    Text* adBadges_[3] = {};
    Text* testBadge_ = nullptr;

    uint32_t shownSerial_ = 0;  // the advert the overlay was last filled for
    const HouseAd* bannerFilled_ = nullptr;
    int countdownShown_ = -1;  // the whole seconds last written, so texts change once a second
    bool russian_ = false;
};

}  // namespace eng::ads
