#include "engine/nav/InterpolatingNavAgent.h"

#include <cstdint>
#include <vector>

#include "engine/nav/NavTurn.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace eng {

// The frame walk loads two cache lines of every component ahead of its call; a walker whose
// state spills past them waits on a third line every frame.
static_assert(sizeof(InterpolatingNavAgent) <= 128, "an interpolating walker fits two cache lines");

namespace {

// The walkers' hooks run in the frame walk's order, which stays the same from one frame to the
// next but for walkers that come and go. Each walker notes its pose and requester at its place in
// that order and starts loading those noted a few places after its own last frame: nearly always
// the pose of the walker the walk reaches a few calls later, whose object lies elsewhere on the
// heap, and the handle slot that tells whether its requester is alive. A wrong guess (a walker
// gone, one new) costs a load or two for nothing; nothing is ever read through the notes.
class WalkOrder {
public:
    void Step(const Transform& pose, const Ref<PathRequester>& requester) {
        const int64_t frame = Time::FrameCount();
        if (frame != frame_) {
            frame_ = frame;
            next_ = 0;
        }
        if (next_ + AHEAD < notes_.size()) {
            const Note& ahead = notes_[next_ + AHEAD];
            ahead.pose->PrefetchPose();
            ahead.requester.PrefetchAlive();
        }
        if (next_ < notes_.size())
            notes_[next_] = {&pose, requester};
        else
            notes_.push_back({&pose, requester});  // only when there are more walkers than ever before
        ++next_;
    }

private:
    struct Note {
        const Transform* pose;
        Ref<PathRequester> requester;
    };
    static constexpr std::size_t AHEAD = 2;
    std::vector<Note> notes_;
    int64_t frame_ = -1;
    std::size_t next_ = 0;
};

WalkOrder walkOrder;  // walkers live on the main thread

}  // namespace

void InterpolatingNavAgent::OnFrame() {
    walkOrder.Step(GetTransform(), RequesterRef());
    const glm::vec3 from = BeginStep();
    if (!CanWalk()) return;
    const float dt = Time::DeltaTime();
    const glm::vec3 to = FollowPath(from, speed * dt);
    Place(to);
    if (enableRotation) TurnToward(GetTransform(), to - from, rotationSpeed * dt);
}

}  // namespace eng
