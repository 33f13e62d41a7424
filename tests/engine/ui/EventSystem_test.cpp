/*
 * Feeds pointer events into the input queue, runs frames, and compares what the handlers heard
 * with the expected sequence. The fixture lays a small front image over a full-screen back one and
 * gives each a recorder, and both recorders write to one shared log, so the order between objects
 * is visible too. Events pushed before a frame are handled in that frame in the order they were
 * pushed. Picking is also tested by itself, by calling the raycaster without any event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"

namespace {

using glm::vec2;

// Everything a handler hears, in order.
struct Heard {
    // The name is held as a string and not as a pointer to the object, so an entry can still be
    // read after its object is destroyed.
    std::string what;
    std::string object;
    int pointerId;
    vec2 position, delta, pressPosition;
};

// Implements the whole set of press, click and drag handlers, so a missing entry in the log means
// that the event was not sent, not that nobody listened. Each handler passes its own label to
// Note, which adds one entry.
class Recorder : public eng::Component,
                 public eng::IPointerDownHandler,
                 public eng::IPointerUpHandler,
                 public eng::IPointerClickHandler,
                 public eng::IBeginDragHandler,
                 public eng::IDragHandler,
                 public eng::IEndDragHandler {
public:
    // Must be set before the first event arrives, since Note writes through it without a check;
    // the fixture does so right after adding the component.
    std::vector<Heard>* log = nullptr;
    void OnPointerDown(const eng::PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(const eng::PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(const eng::PointerEventData& d) override { Note("click", d); }
    void OnBeginDrag(const eng::PointerEventData& d) override { Note("begin", d); }
    void OnDrag(const eng::PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(const eng::PointerEventData& d) override { Note("end", d); }

private:
    void Note(const char* what, const eng::PointerEventData& d) {
        log->push_back({what, Object().Name(), d.pointerId, d.position, d.delta, d.pressPosition});
    }
};

class Events : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        back = ImageAt("back", {0, 0}, {1080, 1920});
        // Covers 100 to 400 on both axes and is made after back, so it lies on top there; a point
        // such as (600, 600) reaches back alone.
        front = ImageAt("front", {100, 100}, {300, 300});
        for (eng::Image* image : {back, front}) image->Object().AddComponent<Recorder>()->log = &log;
        world->RunFrames(1);
    }
    void Push(eng::enPointerPhase phase, int id, vec2 at) { eng::Input::PushPointer({phase, id, at}); }
    void Frame() { world->RunFrames(1); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Heard& h : log) names.push_back(h.what + ":" + h.object);
        return names;
    }
    // Asks the raycaster directly, so a change to an image or a canvas is tested at once, with no
    // frame or pointer event between. Hits come topmost first; null means that nothing was hit.
    const eng::Graphic* TopAt(vec2 at) {
        std::vector<eng::RaycastHit> hits;
        eng::RaycastGraphics(ui->Canvases(), at, hits);
        return hits.empty() ? nullptr : hits.front().graphic;
    }

    eng::Image* back = nullptr;
    eng::Image* front = nullptr;
    std::vector<Heard> log;
};

// Takes front out of the raycast in three separate ways, by flag, by component and by object, and
// puts each back before trying the next, so that each has to let the pointer through by itself.
TEST_F(Events, RayCasterPicksTheTopMostTargetAndSkipsTheRest) {
    EXPECT_EQ(TopAt({200, 200}), front);
    EXPECT_EQ(TopAt({600, 600}), back);
    front->raycastTarget = false;  // drawn, but lets the pointer through
    EXPECT_EQ(TopAt({200, 200}), back);
    front->raycastTarget = true;
    front->SetEnabled(false);
    EXPECT_EQ(TopAt({200, 200}), back);
    front->SetEnabled(true);
    front->Object().SetActive(false);
    EXPECT_EQ(TopAt({200, 200}), back);
    front->Object().SetActive(true);

    // A canvas sorted above takes the pointer first, whatever the creation order.
    auto* upper = world->CreateObject("Upper")->AddComponent<eng::Canvas>();
    // Covers 150 to 160, wholly inside front, so at (155, 155) only the sorting order of the two
    // canvases decides.
    eng::Image* over = ImageAt("over", {150, 150}, {10, 10}, &upper->Object());
    world->RunFrames(1);
    upper->sortingOrder = -1;
    EXPECT_EQ(TopAt({155, 155}), front);
    upper->sortingOrder = 1;
    EXPECT_EQ(TopAt({155, 155}), over);
    EXPECT_EQ(TopAt({5000, 5000}), nullptr);
}

TEST_F(Events, PressDragReleaseReachThePressedObjectWithPositionsAndDeltas) {
    for (int id : {-1, 3}) {  // the mouse and a finger alike
        SCOPED_TRACE(id);
        log.clear();
        Push(eng::enPointerPhase::DOWN, id, {200, 200});
        Frame();
        Push(eng::enPointerPhase::MOVE, id, {204, 203});  // inside the drag threshold: no drag yet
        // 20 units from the press, which starts the drag: begin and the first drag both come from
        // this one move.
        Push(eng::enPointerPhase::MOVE, id, {220, 200});
        Frame();
        Push(eng::enPointerPhase::MOVE, id, {700, 900});  // off the object: drags still go to it
        // The release is at the spot of the last move, so no further drag is sent. It lies over
        // back, yet up and end go to front, and there is no click.
        Push(eng::enPointerPhase::UP, id, {700, 900});
        Frame();
        ASSERT_EQ(Names(), (std::vector<std::string>{"down:front", "begin:front", "drag:front", "drag:front",
                                                     "up:front", "end:front"}));
        EXPECT_EQ(log[0].position, vec2(200, 200));
        EXPECT_EQ(log[0].delta, vec2(0, 0));
        EXPECT_EQ(log[2].position, vec2(220, 200));
        // (220, 200) - (204, 203) = (16, -3): the small move sent no drag, but it still counts as
        // the last spot.
        EXPECT_EQ(log[2].delta, vec2(16, -3));  // since the last reported spot, not the press
        EXPECT_EQ(log[3].delta, vec2(480, 700));
        for (const Heard& h : log) {
            EXPECT_EQ(h.pointerId, id);
            EXPECT_EQ(h.pressPosition, vec2(200, 200));
        }
        EXPECT_EQ(log[4].position, vec2(700, 900));
        // The release clears the press, so nothing of this pointer is left for the next round of
        // the loop.
        EXPECT_EQ(ui->Events().Pressed(id), nullptr);
    }
}

TEST_F(Events, ClickOnlyWhenReleasedOverThePressedObject) {
    Push(eng::enPointerPhase::DOWN, -1, {200, 200});
    Push(eng::enPointerPhase::UP, -1, {202, 201});
    Frame();
    EXPECT_EQ(Names(), (std::vector<std::string>{"down:front", "up:front", "click:front"}));
    log.clear();
    Push(eng::enPointerPhase::DOWN, -1, {200, 200});
    // No move is pushed, so the release itself carries the pointer past the threshold: begin and
    // drag are sent before up and end.
    Push(eng::enPointerPhase::UP, -1, {900, 900});  // released over the background
    Frame();
    EXPECT_EQ(Names(), (std::vector<std::string>{"down:front", "begin:front", "drag:front", "up:front", "end:front"}));
}

// Mixes two fingers in one frame to show that press, drag and click are kept per pointer id.
// Finger 1 is released where it went down and clicks front, while finger 2 drags back and stays
// down, so its press can still be looked up afterwards.
TEST_F(Events, TwoFingersAreFollowedApartAndAHoveringMouseIsIgnored) {
    Push(eng::enPointerPhase::MOVE, -1, {200, 200});  // no button held
    Push(eng::enPointerPhase::DOWN, 1, {200, 200});
    Push(eng::enPointerPhase::DOWN, 2, {800, 800});
    Push(eng::enPointerPhase::MOVE, 2, {800, 850});
    Push(eng::enPointerPhase::UP, 1, {200, 200});
    Frame();
    EXPECT_EQ(Names(), (std::vector<std::string>{"down:front", "down:back", "begin:back", "drag:back", "up:front",
                                                 "click:front"}));
    ASSERT_NE(ui->Events().Pressed(2), nullptr);
    EXPECT_EQ(ui->Events().Pressed(2)->pointerDrag.Get(), &back->Object());
    EXPECT_EQ(log[3].pointerId, 2);
    EXPECT_EQ(log[3].delta, vec2(0, 50));
}

TEST_F(Events, EventsGoUpToTheNearestParentWithAHandler) {
    // A child image with no handler of its own: its parent's handler hears the press.
    eng::Image* badge = ImageAt("badge", {10, 10}, {20, 20}, &front->Object());
    world->RunFrames(1);
    // The badge starts at 100 + 10 = 110 and is 20 wide, so 115 is on it and on front beneath.
    Push(eng::enPointerPhase::DOWN, -1, {115, 115});
    Frame();
    ASSERT_EQ(Names(), (std::vector<std::string>{"down:front"}));
    ASSERT_NE(ui->Events().Pressed(-1), nullptr);
    // The press remembers the object really hit, even though its parent handled the event.
    EXPECT_EQ(ui->Events().Pressed(-1)->hitObject.Get(), &badge->Object());
    EXPECT_EQ(ui->Events().Pressed(-1)->pressEventCamera, nullptr);  // the overlay has no camera

    world->Destroy(&front->Object());  // gone mid-press: the release reaches no one, and nothing breaks
    Frame();
    // Back, with a recorder of its own, now lies under this point, but it did not take the press,
    // so it hears neither up nor click.
    Push(eng::enPointerPhase::UP, -1, {115, 115});
    Frame();
    EXPECT_EQ(Names(), (std::vector<std::string>{"down:front"}));
}

}  // namespace
