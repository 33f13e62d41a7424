/*
 * Checks how anchors, pivot, offset and size become screen corners, and how those corners respond
 * to parents, rotation, canvas scale and window size. The tests build rectangles under the
 * fixture's canvas, change them through fields or setters, and read the results back without
 * running a frame in between, so layout has to reflect the latest values at once. Corners are
 * indexed bottom-left, bottom-right, top-right, top-left. Expected screen values are in pixels,
 * which match canvas units until a test changes the screen size.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiFixture.h"

namespace {

using glm::vec2;

using RectLayout = UiFixture;

// Corners bottom-left and top-right on a 1080 × 1920 screen (one pixel per unit).
TEST_F(RectLayout, CornersFollowAnchorsPivotPositionAndSize) {
    struct Row {
        const char* what;
        vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        vec2 bottomLeft, topRight;
    };
    // With point anchors sizeDelta is the size itself; with stretched anchors it is added to the
    // span between them. In the bottom strip row the span is 1080, so -40 leaves a width of 1040.
    // The pivot sits halfway, at 540, which puts the edges at 540 - 520 = 20 and 540 + 520 = 1060.
    const std::vector<Row> rows = {
        {"centred point anchor, centred pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {440, 910},
         {640, 1010}},
        {"pivot bottom-right at the anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 0},
         {0, 0},
         {200, 100},
         {340, 960},
         {540, 1060}},
        {"top-right anchor moved in", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50}, {960, 1840}, {1060, 1890}},
        {"stretched over the width, bottom strip",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 10},
         {-40, 200},
         {20, 10},
         {1060, 210}},
        {"full stretch inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {50, 100}, {1030, 1820}},
        {"stretched with an off-centre pivot keeps the size",
         {0, 0.25f},
         {1, 0.75f},
         {0, 1},
         {5, 0},
         {0, 0},
         {5, 480},
         {1085, 1440}},
    };
    // One rectangle serves all the rows, so each row has to set all five layout fields; one left
    // out would carry over from the row before.
    eng::RectTransform* r = Rect("r");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        r->anchorMin = row.anchorMin;
        r->anchorMax = row.anchorMax;
        r->pivot = row.pivot;
        r->anchoredPosition = {row.position, 0};
        r->sizeDelta = row.sizeDelta;
        vec2 c[4];
        r->GetWorldCorners(c);
        EXPECT_NEAR(c[0].x, row.bottomLeft.x, 1e-3f);
        EXPECT_NEAR(c[0].y, row.bottomLeft.y, 1e-3f);
        EXPECT_NEAR(c[2].x, row.topRight.x, 1e-3f);
        EXPECT_NEAR(c[2].y, row.topRight.y, 1e-3f);
        // These two checks pin the corner order: with c[1] and c[3] swapped, both would fail,
        // although the diagonal checks above would still pass.
        EXPECT_NEAR(c[1].x, row.topRight.x, 1e-3f);  // bottom-right
        EXPECT_NEAR(c[3].y, row.topRight.y, 1e-3f);  // top-left
    }
}

TEST_F(RectLayout, ChildrenTurnAndScaleAboutTheirPivotInsideTheirParent) {
    eng::RectTransform* parent = Rect("parent", nullptr, {100, 200}, {400, 300});
    eng::RectTransform* child = Rect("child", &parent->Object());
    // The anchor lies at 100 + 400, 200 + 300, and the child's pivot is its own bottom-left
    // corner, so c[0] lands on 500, 500.
    child->SetFixed({1, 1}, {100, 40}, {0, 0});  // bottom-left corner at the parent's top-right
    vec2 c[4];
    child->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 500, 1e-3f);
    EXPECT_NEAR(c[0].y, 500, 1e-3f);

    child->localEulerAngles = {0, 0, 90};  // a quarter turn anticlockwise about the pivot
    // Scale works along the child's own axes before the turn: the width of 100 becomes 200 and
    // then points up, while the height stays 40 and points left. Turning first would double the 40
    // instead.
    child->localScale = {2, 1, 1};
    child->GetWorldCorners(c);
    EXPECT_NEAR(c[1].x, 500, 1e-3f);  // bottom-right now points up: 200 long after the ×2
    EXPECT_NEAR(c[1].y, 700, 1e-3f);
    EXPECT_NEAR(c[3].x, 460, 1e-3f);  // top-left points left
    EXPECT_NEAR(c[3].y, 500, 1e-3f);

    // The parent moving carries the child.
    parent->anchoredPosition = {0, 0, 0};
    // The pivot sits on the parent's top-right corner, now 0 + 400, 0 + 300. The child's own turn
    // and scale do not shift it, since both act about that point.
    EXPECT_NEAR(child->Position().x, 400, 1e-3f);
    EXPECT_NEAR(child->Position().y, 300, 1e-3f);
}

TEST_F(RectLayout, SettingTheScreenPositionPutsThePivotThereOnAScaledCanvas) {
    ui->SetScreenSize({540, 960});  // half a pixel per unit
    eng::RectTransform* parent = Rect("parent", nullptr, {200, 400}, {300, 300});
    eng::RectTransform* r = Rect("r", &parent->Object());
    r->SetFixed({0.5f, 0.5f}, {80, 80}, {1, 0});
    // Works backwards from a screen point to anchoredPosition. The anchor is the parent's centre,
    // so 250 is 75 pixels to its right, or 150 units at half scale, and 330 is 55 pixels above it,
    // or 110 units.
    r->SetPosition({250, 330, 7});
    const glm::vec3 p = r->Position();
    EXPECT_NEAR(p.x, 250, 1e-3f);
    EXPECT_NEAR(p.y, 330, 1e-3f);
    EXPECT_NEAR(r->anchoredPosition.x, (250 - 175) * 2.0f, 1e-3f);  // parent centre at 175, 275 pixels
    EXPECT_NEAR(r->anchoredPosition.y, (330 - 275) * 2.0f, 1e-3f);
    // Depth is stored as given, without the doubling that x and y get from the canvas scale.
    EXPECT_EQ(r->anchoredPosition.z, 7.0f);
    vec2 c[4];
    r->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 210, 1e-3f);  // 80 units are 40 pixels, to the left of the pivot
    // The pivot is on the bottom edge, so the top lies the full 40 pixels above it: 330 + 40.
    EXPECT_NEAR(c[2].y, 370, 1e-3f);
}

// A placement has to be solved against the parent frame as it stands at the call; anything
// remembered from an earlier placement would put the pivot in the wrong spot after one of these
// changes.
TEST_F(RectLayout, PlacingAgainAfterTheParentFrameChangesUsesTheNewFrame) {
    eng::RectTransform* parent = Rect("parent", nullptr, {200, 400}, {300, 300});
    eng::RectTransform* r = Rect("r", &parent->Object());
    r->SetFixed({0.5f, 0.5f}, {80, 80}, {1, 0});
    r->localEulerAngles = {0, 0, 30};  // its own turn does not move its pivot
    struct Step {
        const char* change;
        std::function<void()> apply;
        vec2 target;
    };
    // The changes pile up, as none is undone: the last step places the pivot on a halved screen
    // under a parent that has been moved, turned a quarter and scaled unevenly. Inserting or
    // reordering steps therefore changes what the later ones test.
    const std::vector<Step> steps = {
        {"first placement", [] {}, {250, 330}},
        {"same frame, another point", [] {}, {600, 900}},
        {"the screen shrinks",
         [&] {
             ui->SetScreenSize({540, 960});
         },
         {600, 900}},
        {"the parent moves",
         [&] {
             parent->anchoredPosition = {20, 40, 0};
         },
         {600, 900}},
        {"the parent turns",
         [&] {
             parent->localEulerAngles = {0, 0, 90};
         },
         {600, 900}},
        {"the parent grows",
         [&] {
             parent->localScale = {2, 0.5f, 1};
         },
         {100, 50}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        r->SetPosition({step.target, 0});
        EXPECT_NEAR(r->Position().x, step.target.x, 1e-2f);
        EXPECT_NEAR(r->Position().y, step.target.y, 1e-2f);
    }
}

TEST_F(RectLayout, ScreenToLocalPointMeasuresFromThePivotAndFailsEdgeOn) {
    eng::RectTransform* r = Rect("r", nullptr, {300, 300}, {200, 100});
    r->pivot = {1, 0};
    r->anchoredPosition = {500, 300, 0};
    vec2 local;
    // The pivot is on screen at 500, 300, so the point lies 50 to its left and 25 above it. With
    // the pivot at the bottom-right corner, points inside the rectangle have a negative x.
    ASSERT_TRUE(eng::ScreenPointToLocalPointInRectangle(*r, {450, 325}, nullptr, local));
    EXPECT_NEAR(local.x, -50, 1e-3f);
    EXPECT_NEAR(local.y, 25, 1e-3f);

    r->localEulerAngles = {0, 90, 0};  // turned to face sideways: the screen cannot see its plane
    // The plane now runs along the line of sight, so no single point on it matches the screen
    // point, and the call has to report failure.
    EXPECT_FALSE(eng::ScreenPointToLocalPointInRectangle(*r, {450, 325}, nullptr, local));
}

TEST_F(RectLayout, CanvasScaleFollowsTheWindowSize) {
    struct Row {
        vec2 screen;
        eng::enScreenMatch match;
        float widthOrHeight;
        float scale;
    };
    // EXPAND takes the smaller of width / 1080 and height / 1920, SHRINK the larger. In the
    // matching rows those ratios are 2 and 0.5, and a weight of 0.5 gives the square root of 2 ×
    // 0.5, which is 1; a plain average would give 1.25.
    const std::vector<Row> rows = {
        {{1080, 1920}, eng::enScreenMatch::EXPAND, 0, 1.0f},
        {{540, 960}, eng::enScreenMatch::EXPAND, 0, 0.5f},
        {{720, 1920}, eng::enScreenMatch::EXPAND, 0, 720.0f / 1080},    // narrow phone: the width decides
        {{1920, 1080}, eng::enScreenMatch::EXPAND, 0, 1080.0f / 1920},  // landscape desktop: the height
        {{1920, 1080}, eng::enScreenMatch::SHRINK, 0, 1920.0f / 1080},
        {{2160, 960}, eng::enScreenMatch::MATCH_WIDTH_OR_HEIGHT, 0, 2.0f},
        {{2160, 960}, eng::enScreenMatch::MATCH_WIDTH_OR_HEIGHT, 1, 0.5f},
        {{2160, 960}, eng::enScreenMatch::MATCH_WIDTH_OR_HEIGHT, 0.5f, 1.0f},  // halfway in log space
    };
    eng::RectTransform* full = Rect("full");
    // Set once, before the loop: the rows change just the screen and the canvas, and the corners
    // have to follow without the rectangle being touched.
    full->SetStretch({0, 0}, {1, 1});
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.screen.x << "x" << row.screen.y << " mode " << int(row.match));
        ui->SetScreenSize(row.screen);
        canvas->screenMatch = row.match;
        canvas->matchWidthOrHeight = row.widthOrHeight;
        EXPECT_NEAR(canvas->ScaleFactor(), row.scale, 1e-4f);
        vec2 c[4];
        full->GetWorldCorners(c);  // a stretched rectangle covers the screen whatever the scale
        EXPECT_NEAR(c[0].x, 0, 1e-2f);
        EXPECT_NEAR(c[0].y, 0, 1e-2f);
        EXPECT_NEAR(c[2].x, row.screen.x, 1e-2f);
        EXPECT_NEAR(c[2].y, row.screen.y, 1e-2f);
    }
}

}  // namespace
