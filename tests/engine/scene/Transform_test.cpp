/*
 * Checks the world poses, child order and facing rotations of transforms, mostly by comparing a
 * quick way with a plain one. Hierarchy cases change a small chain of objects and hold each world
 * pose against a walk over all ancestors, while removal cases hold the child list against expected
 * names. The facing tests compare with normalised directions, and the four-lane version with the
 * single one. Several comparisons are exact, so a change that only reorders float operations can
 * fail them. Each test that needs objects builds its own World, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/World.h"

using eng::SceneObject;
using eng::Transform;
using eng::World;

namespace {

// Compares exactly, with no tolerance. The quaternion (-1, 0, 0, 0) turns nothing either, but does
// not count as identity here; a negative zero does equal zero.
bool IsIdentity(const Transform& t) {
    return t.LocalPosition() == glm::vec3(0.0f) && t.LocalRotation() == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) &&
           t.LocalScale() == glm::vec3(1.0f);
}

// The world pose worked out from the local values by walking every ancestor, to hold a
// transform's shortcuts against after the hierarchy changed under it.
glm::vec3 WalkedPoint(const Transform* from, glm::vec3 p) {
    // Each level scales, then turns, then moves the point, going from the nearest transform up to
    // the root. In an unchanged Chain the body's own position {0, 1, 0} is untouched by the
    // person's turn about Y and then moved by {3, 0, 4}, giving {3, 1, 4}. A null start, as for
    // the parent of a root, returns the point as it came.
    for (const Transform* a = from; a; a = a->Parent())
        if (!IsIdentity(*a)) p = a->LocalRotation() * (p * a->LocalScale()) + a->LocalPosition();
    return p;
}

glm::quat WalkedRotation(const Transform& t) {
    // Ancestors multiply from the left, nearest first, and scale takes no part. With the inner
    // holder turned 90 degrees about Y and the person 30, the body ends up turned 120.
    glm::quat r = t.LocalRotation();
    for (const Transform* a = t.Parent(); a; a = a->Parent())
        if (!IsIdentity(*a)) r = a->LocalRotation() * r;
    return r;
}

// A person under two holders under a root: root / outer / inner / person / body.
struct Chain {
    // The order of these members matters: their initialisers run from top to bottom, so the world
    // has to exist before the objects, and each parent before its child.
    World world;
    SceneObject* root = world.CreateObject("root");
    SceneObject* outer = world.CreateObject("outer", &root->transform);
    SceneObject* inner = world.CreateObject("inner", &outer->transform);
    SceneObject* person = world.CreateObject("person", &inner->transform);
    SceneObject* body = world.CreateObject("body", &person->transform);
    Chain() {
        // Only the person and the body get a pose; the three holders stay as created, so a case
        // starts with nothing above the person moving it.
        person->transform.SetLocalPosition({3, 0, 4});
        person->transform.SetLocalRotation(Transform::FromEuler({0, 30, 0}));
        body->transform.SetLocalPosition({0, 1, 0});
    }
};

struct HierarchyCase {
    const char* what;
    // Runs on a fresh Chain before the poses are read. It may move, reparent or add objects, but
    // outer, inner, person and body must still exist afterwards.
    std::function<void(Chain&)> change;
};

class WorldPoseAfterChange : public ::testing::TestWithParam<HierarchyCase> {};

TEST_P(WorldPoseAfterChange, MatchesAWalkOverEveryAncestor) {
    Chain c;
    GetParam().change(c);
    for (SceneObject* o : {c.outer, c.inner, c.person, c.body}) {
        const Transform& t = o->transform;
        const glm::vec3 local(1, 2, 3);
        // The local position is already in the parent's space, so this walk starts at the parent;
        // the point further down is in the transform's own space, so that walk starts at the
        // transform itself.
        EXPECT_EQ(t.Position(), WalkedPoint(t.Parent(), t.LocalPosition())) << GetParam().what << ": " << o->Name();
        EXPECT_EQ(t.Rotation(), WalkedRotation(t)) << GetParam().what << ": " << o->Name();
        EXPECT_EQ(t.TransformPoint(local), WalkedPoint(&t, local)) << GetParam().what << ": " << o->Name();
        const glm::vec3 byMatrix = t.LocalToWorldMatrix() * glm::vec4(local, 1.0f);
        // The matrix rounds differently from the step-by-step walk, so this check alone has a
        // tolerance.
        EXPECT_LT(glm::length(byMatrix - WalkedPoint(&t, local)), 1e-4f) << GetParam().what << ": " << o->Name();
    }
}

// A transform's point as its matrix puts it, worked out without the matrix where no ancestor moves
// it: the very bits of the matrix product, zeros' signs included, for poses with exact zeros,
// negative zeros, quarter turns, mirrors and odd turns, alone and under a moved parent.
TEST(TransformMatrixPoint, IsTheMatrixProductBitForBit) {
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    const std::vector<Pose> poses = {
        {{3, 0, 4}, {1, 0, 0, 0}, {1, 1, 1}},
        {{-0.0f, 2, 0}, Transform::FromEuler({0, 90, 0}), {1, 1, 1}},
        {{0, 0, 0}, Transform::FromEuler({0, 180, 0}), {2, 2, 2}},
        {{1e-30f, -5, 7.25f}, Transform::FromEuler({10, 33, -70}), {1, -1, 0.5f}},
        {{123.4f, 0.1f, -99}, glm::normalize(glm::quat(0.3f, -0.2f, 0.9f, 0.1f)), {3, 1, 1}},
        {{0, 0, 1}, glm::quat(-0.0f, 0, 1, 0), {1, 1, -0.0f}},
    };
    const std::vector<glm::vec3> points = {{0, 0.75f, 0}, {0, 0, 0}, {-0.0f, 0, -0.0f}, {1, 2, 3}, {-4.5f, 1e-20f, 8}};
    World world;
    SceneObject* parent = world.CreateObject("parent");
    SceneObject* alone = world.CreateObject("alone");
    SceneObject* child = world.CreateObject("child", &parent->transform);
    for (const bool moved : {false, true}) {
        // On the first pass the child's only ancestor is at the origin, on the second it is moved;
        // the object without a parent gets the same poses both times. With six poses, five points
        // and two objects that makes 120 comparisons.
        parent->transform.SetLocalPosition(moved ? glm::vec3(5, 0, -2) : glm::vec3(0.0f));
        for (const Pose& pose : poses)
            for (SceneObject* o : {alone, child}) {
                o->transform.SetLocalPosition(pose.position);
                o->transform.SetLocalRotation(pose.rotation);
                o->transform.SetLocalScale(pose.scale);
                for (const glm::vec3& p : points) {
                    const glm::vec3 byMatrix = o->transform.LocalToWorldMatrix() * glm::vec4(p, 1.0f);
                    const glm::vec3 direct = o->transform.MatrixTransformPoint(p);
                    // Compares bytes because == takes 0 and -0 as equal and would let a wrong sign
                    // through.
                    EXPECT_EQ(0, std::memcmp(&byMatrix, &direct, sizeof direct))
                        << o->Name() << (moved ? " under a moved parent" : "") << " at (" << pose.position.x << ", "
                        << pose.position.y << ", " << pose.position.z << "), point (" << p.x << ", " << p.y << ", "
                        << p.z << "): " << direct.x << " " << direct.y << " " << direct.z;
                }
            }
    }
}

// These cases have no name generator, so the test names carry only their index, and a case put in
// the middle renumbers those after it. The text in each case is what tells them apart in a failure
// message.
INSTANTIATE_TEST_SUITE_P(
    Scene, WorldPoseAfterChange,
    ::testing::Values(HierarchyCase{"all holders at the origin", [](Chain&) {}},
                      HierarchyCase{"the root moves away",
                                    [](Chain& c) {
                                        // The person should come out at {13, 0, 4} and the body at
                                        // {13, 1, 4}.
                                        c.root->transform.SetLocalPosition({10, 0, 0});
                                    }},
                      HierarchyCase{"a holder moves away and back",
                                    [](Chain& c) {
                                        c.outer->transform.SetLocalPosition({0, 5, 0});
                                        // The holder is back to identity, so the poses below it
                                        // must no longer show the first move: the person is at {3,
                                        // 0, 4} again.
                                        c.outer->transform.SetLocalPosition({0, 0, 0});
                                    }},
                      HierarchyCase{"the inner holder turns and the root scales",
                                    [](Chain& c) {
                                        c.inner->transform.SetLocalRotation(Transform::FromEuler({0, 90, 0}));
                                        // The root's scale applies after the inner holder's turn
                                        // and reaches everything below: the body's height of 1
                                        // becomes 2.
                                        c.root->transform.SetLocalScale({2, 2, 2});
                                    }},
                      HierarchyCase{"the person leaves for a moved parent keeping its world pose",
                                    [](Chain& c) {
                                        auto* elsewhere = c.world.CreateObject("elsewhere");
                                        elsewhere->transform.SetLocalPosition({-7, 0, 2});
                                        // Without a second argument the world pose is kept, so the
                                        // local position is worked out anew: {3, 0, 4} under a
                                        // parent at {-7, 0, 2} becomes {10, 0, 2}.
                                        c.person->transform.SetParent(&elsewhere->transform);
                                    }},
                      HierarchyCase{"the inner holder moves under a turned root, then the root comes back",
                                    [](Chain& c) {
                                        c.root->transform.SetLocalRotation(Transform::FromEuler({0, 45, 0}));
                                        // Passing false keeps the local values instead, so the
                                        // inner holder takes on the root's turn. Outer is no
                                        // longer among the person's ancestors after this.
                                        c.inner->transform.SetParent(&c.root->transform, false);
                                        c.root->transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
                                    }},
                      HierarchyCase{"a moved holder is put between the person and its parent",
                                    [](Chain& c) {
                                        auto* mid = c.world.CreateObject("mid");
                                        // The new holder is moved while it is still a root, so it
                                        // joins the chain with its offset already set.
                                        mid->transform.SetLocalPosition({1, 1, 1});
                                        mid->transform.SetParent(&c.inner->transform, false);
                                        // The person keeps its local {3, 0, 4} and so lands at {4,
                                        // 1, 5} in the world.
                                        c.person->transform.SetParent(&mid->transform, false);
                                    }},
                      HierarchyCase{"the person is put at the origin unturned in one change",
                                    [](Chain& c) {
                                        // This turns the person itself into an identity ancestor,
                                        // and the body should then stand at {0, 1, 0}.
                                        c.person->transform.SetPositionAndRotation({0, 0, 0}, glm::quat(1, 0, 0, 0));
                                    }},
                      HierarchyCase{
                          "the person is placed and turned in one change under a moved, turned holder",
                          [](Chain& c) {
                              c.outer->transform.SetLocalPosition({2, 0, 0});
                              // Set before the person is placed, so that the single call below
                              // works under an ancestor that is neither at the origin nor
                              // unturned.
                              c.outer->transform.SetLocalRotation(Transform::FromEuler({0, 90, 0}));
                              c.person->transform.SetPositionAndRotation({5, 0, 1}, Transform::FromEuler({0, 60, 0}));
                          }},
                      HierarchyCase{"the person becomes a root", [](Chain& c) {
                                        c.root->transform.SetLocalPosition({4, 0, 0});
                                        // The world position {7, 0, 4} becomes the local one, and
                                        // with no parent left the walk returns it unchanged.
                                        c.person->transform.SetParent(nullptr);
                                    }}));

TEST(TransformPose, SettingTheWorldPoseUnderHoldersRoundTrips) {
    Chain c;
    c.outer->transform.SetLocalPosition({2, 0, 0});
    c.outer->transform.SetLocalRotation(Transform::FromEuler({0, 90, 0}));
    c.body->transform.SetPosition({5, 6, 7});
    const glm::vec3 p = c.body->transform.Position();
    // The world position is turned into a local one and back through two rotations, so it returns
    // only to within rounding.
    EXPECT_NEAR(p.x, 5.0f, 1e-5f);
    EXPECT_NEAR(p.y, 6.0f, 1e-5f);
    EXPECT_NEAR(p.z, 7.0f, 1e-5f);
    c.outer->transform.SetLocalPosition({0, 0, 0});
    c.outer->transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    c.person->transform.SetPosition({1, 2, 3});
    // With the holders back at identity the position is stored untouched, hence the exact
    // comparison. The person's own turn of 30 degrees does not matter, as a position is held in
    // the parent's space.
    EXPECT_EQ(c.person->transform.LocalPosition(), glm::vec3(1, 2, 3)) << "identity holders pass the pose through";
}

std::vector<std::string> ChildNames(const Transform& t) {
    std::vector<std::string> names;
    for (int i = 0; i < t.ChildCount(); ++i) names.push_back(t.GetChild(i)->Object().Name());
    return names;
}

struct RemovalCase {
    const char* what;
    // The first entry is also the child that comes back at the end.
    std::vector<int> leaving;  // indices into the children as first added, in the order they leave
    std::vector<std::string> expected;
};

class ChildrenAfterRemovals : public ::testing::TestWithParam<RemovalCase> {};

// Children a..h under one holder; some leave, then "x" and the first one to leave come back.
TEST_P(ChildrenAfterRemovals, KeepTheOrderOfAdding) {
    const RemovalCase& c = GetParam();
    World world;
    auto* holder = world.CreateObject("holder");
    std::vector<SceneObject*> children;
    for (char name = 'a'; name <= 'h'; ++name) children.push_back(world.CreateObject({name}, &holder->transform));
    // The indices refer to the vector, which does not shrink as children leave, so {5, 7} means f
    // and then h.
    for (int i : c.leaving) children[static_cast<std::size_t>(i)]->transform.SetParent(nullptr);
    world.CreateObject("x", &holder->transform);
    // A returning child goes to the end and not to its old place: for {5, 7} the list is a, b, c,
    // d, e, g, then x, then f. An empty list has no first entry to read.
    if (!c.leaving.empty()) children[static_cast<std::size_t>(c.leaving[0])]->transform.SetParent(&holder->transform);
    EXPECT_EQ(ChildNames(holder->transform), c.expected) << c.what;
    for (int i = 0; i < holder->transform.ChildCount(); ++i) {
        Transform* child = holder->transform.GetChild(i);
        // Finding by name has to agree with the index; this works as a check because no two
        // children of the holder share a name.
        EXPECT_EQ(holder->transform.Find(child->Object().Name()), child) << c.what;
        EXPECT_EQ(child->Parent(), &holder->transform) << c.what;
    }
}

// The function at the end names the cases case0 to case5 by position, so reordering them changes
// what a test filter selects.
INSTANTIATE_TEST_SUITE_P(
    Scene, ChildrenAfterRemovals,
    ::testing::Values(RemovalCase{"none leave", {}, {"a", "b", "c", "d", "e", "f", "g", "h", "x"}},
                      RemovalCase{"one from the middle", {3}, {"a", "b", "c", "e", "f", "g", "h", "x", "d"}},
                      RemovalCase{"the last ones, newest first", {7, 6}, {"a", "b", "c", "d", "e", "f", "x", "h"}},
                      RemovalCase{
                          "the last one with a gap before it", {5, 7}, {"a", "b", "c", "d", "e", "g", "x", "f"}},
                      RemovalCase{"most of them, scattered", {0, 2, 4, 6, 1}, {"d", "f", "h", "x", "a"}},
                      RemovalCase{"all of them", {0, 1, 2, 3, 4, 5, 6, 7}, {"x", "a"}}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST(ChildrenAfterRemovals, DestroyingAHolderTakesTheRemainingChildrenNewestFirst) {
    std::vector<std::string> destroyed;  // outlives the world, whose teardown still writes to it
    World world;
    struct Witness : eng::Component {
        std::vector<std::string>* log = nullptr;
        void OnDestroy() override { log->push_back(Object().Name()); }
    };
    auto* holder = world.CreateObject("holder");
    std::vector<SceneObject*> children;
    for (char name = 'a'; name <= 'f'; ++name) {
        children.push_back(world.CreateObject({name}, &holder->transform));
        children.back()->AddComponent<Witness>()->log = &destroyed;
    }
    // b and e leave the holder before it is destroyed, so they must survive it; a, c, d and f
    // remain and go in reverse order of adding.
    children[1]->transform.SetParent(nullptr);
    children[4]->transform.SetParent(nullptr);
    world.Destroy(holder);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"f", "d", "c", "a"}));
    // Seven objects were made; the holder and four children are gone, which leaves b and e.
    EXPECT_EQ(world.ObjectCount(), 2u);
}

// Looking at a point at the same height takes a short way; it must face the point as the general
// way does, whichever way the point lies, and leave a unit rotation with no tilt.
TEST(TransformLookAt, ALevelTargetIsFacedWhicheverWayItLies) {
    World world;
    Transform& t = world.CreateObject("Looker")->transform;
    t.SetPosition({1.0f, 2.0f, 3.0f});
    // Includes straight back and a hair to either side of it, where a turn of nearly 180 degrees
    // about Y brings the quaternion's w close to zero.
    const glm::vec3 directions[] = {{0, 0, 1},   {0, 0, -1},     {1, 0, 0},       {-1, 0, 0},     {1, 0, 1},
                                    {-3, 0, -1}, {1e-4f, 0, -1}, {-1e-4f, 0, -1}, {2, 0, -1e-5f}, {0.3f, 0, 40}};
    for (const glm::vec3& d : directions) {
        SCOPED_TRACE(testing::Message() << "direction " << d.x << ", " << d.z);
        // Every direction has a y of 0, so the target's height equals the looker's exactly.
        t.LookAt(t.Position() + d);
        const glm::quat q = t.Rotation();
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
        EXPECT_EQ(q.x, 0.0f) << "no pitch";
        EXPECT_EQ(q.z, 0.0f) << "no roll";
        const glm::vec3 facing = t.Forward();
        const glm::vec3 wanted = glm::normalize(d);
        EXPECT_NEAR(facing.x, wanted.x, 1e-6f);
        EXPECT_NEAR(facing.y, 0.0f, 1e-6f);
        EXPECT_NEAR(facing.z, wanted.z, 1e-6f);
        // The same turn as the general way gives for a target a hair above the level.
        Transform& other = world.CreateObject("Other")->transform;
        other.SetPosition(t.Position());
        other.LookAt(t.Position() + d + glm::vec3(0.0f, 1e-4f, 0.0f));
        // Makes sure the second transform really is tilted; otherwise both would have gone the
        // level way and the comparison would prove nothing.
        ASSERT_TRUE(other.Rotation().x != 0.0f || other.Rotation().z != 0.0f) << "the general way, tilted";
        // A rise of 1e-4 over a distance of at least 1 lowers the cosine by about 5e-9 at most,
        // far inside the tolerance.
        EXPECT_NEAR(glm::dot(other.Forward(), facing), 1.0f, 1e-6f);
    }
}

// A raised or lowered target is faced exactly, with the local X kept level (no roll) and the
// local up on the sky's side, whichever way and however steeply the point lies.
TEST(TransformLookAt, ARaisedOrLoweredTargetIsFacedWithoutRoll) {
    World world;
    Transform& t = world.CreateObject("Looker")->transform;
    t.SetPosition({-2.0f, 0.5f, 7.0f});
    // None of these is exactly vertical, where a level X axis would no longer be determined. The
    // steepest, {0.3, -40, 0.1}, is about 0.45 degrees from straight down, so the Y of its up
    // vector is only about 0.008 but still positive.
    const glm::vec3 directions[] = {{0, 1, 1},         {0, -1, 1},    {0, 0.2f, -1},      {1, -0.3f, 0},
                                    {-1, 5, 0},        {-3, -2, -1},  {1e-4f, 1, -1},     {2, 1e-6f, -1e-5f},
                                    {0.3f, -40, 0.1f}, {5, 0.01f, 5}, {3e9f, 1e9f, -2e9f}};
    for (const glm::vec3& d : directions) {
        SCOPED_TRACE(testing::Message() << "direction " << d.x << ", " << d.y << ", " << d.z);
        t.LookAt(t.Position() + d);
        EXPECT_NEAR(glm::length(t.Rotation()), 1.0f, 1e-6f);
        const glm::vec3 facing = t.Forward();
        const glm::vec3 wanted = glm::normalize(d);
        EXPECT_NEAR(facing.x, wanted.x, 1e-5f);
        EXPECT_NEAR(facing.y, wanted.y, 1e-5f);
        EXPECT_NEAR(facing.z, wanted.z, 1e-5f);
        EXPECT_NEAR(t.Right().y, 0.0f, 1e-5f) << "no roll";
        // An upside-down pose would also have a level X axis, so the check above does not rule it
        // out; this one does.
        EXPECT_GT(t.Up().y, 0.0f);
    }
}

// Four facings worked out side by side are each, bit for bit, the facing of one direction alone,
// with the same verdict: forward, backward, steep, level, tiny, signed zeros, huge and not-a-number.
TEST(TransformFacingLanes, FourAtOnceAreEachTheFacingOfOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Sixteen directions, four full groups. The square of 1e-30 underflows to zero in a float and
    // that of 3e19 overflows to infinity. The not-a-number entries share a group with ordinary
    // ones, so a lane that disturbs its neighbour shows up.
    std::vector<glm::vec3> directions = {{0, 0, 1},       {0, 0, -1},  {-0.0f, 0, -1},        {1e-7f, 0, -1},
                                         {-1e-7f, 0, -1}, {0, 1, 0},   {0, -1, 1e-7f},        {3, -2, -1},
                                         {1e-30f, 0, 0},  {0, 0, 0},   {-0.0f, -0.0f, -0.0f}, {3e19f, 1e19f, -2e19f},
                                         {nan, 0, 1},     {1, nan, 1}, {0.3f, -40, 0.1f},     {5, 0.01f, 5}};
    // A fixed seed gives the same directions on each run.
    std::uint32_t seed = 7;
    auto draw = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits, less 2^23 and divided by 2^20, give values from -8 up to just under 8,
        // which a float holds exactly.
        return static_cast<float>(static_cast<int>(seed >> 8) - (1 << 23)) / static_cast<float>(1 << 20);
    };
    // Braces evaluate their elements from left to right, so x, y and z take the draws in a fixed
    // order. With these the list has 416 entries, and groups of four leave none over.
    for (int i = 0; i < 400; ++i) directions.push_back({draw(), draw() * 0.1f, draw()});
    // Not-a-number parts only need to be not-a-number: which sign one carries is the compiler's.
    auto bits = [](float f) {
        std::uint32_t b;
        std::memcpy(&b, &f, sizeof b);
        // All not-a-numbers map to one pattern, while 0 and -0 stay different.
        return std::isnan(f) ? 0x7fc00000u : b;
    };
    for (std::size_t first = 0; first + 4 <= directions.size(); first += 4) {
        float dx[4], dy[4], dz[4], w[4], x[4], y[4], z[4];
        for (int lane = 0; lane < 4; ++lane) {
            dx[lane] = directions[first + lane].x, dy[lane] = directions[first + lane].y,
            dz[lane] = directions[first + lane].z;
        }
        eng::FloatLanes lw, lx, ly, lz;
        // The four results come back through the last arguments; the returned mask has one bit per
        // lane, the lowest for lane 0.
        const unsigned faced = Transform::FacingAlongLanes(eng::FloatLanes::Load(dx), eng::FloatLanes::Load(dy),
                                                           eng::FloatLanes::Load(dz), lw, lx, ly, lz)
                                   .Bits();
        lw.Store(w), lx.Store(x), ly.Store(y), lz.Store(z);
        for (int lane = 0; lane < 4; ++lane) {
            SCOPED_TRACE(testing::Message() << "direction " << dx[lane] << ", " << dy[lane] << ", " << dz[lane]);
            float ow, ox, oy, oz;
            // The parts are compared whatever the verdict, so both functions have to write the
            // same four values for a refused direction too.
            const bool alone = Transform::FacingAlongParts(dx[lane], dy[lane], dz[lane], ow, ox, oy, oz);
            // A mask of binary 1011, for example, would mean that lane 2 alone was refused.
            EXPECT_EQ(((faced >> lane) & 1u) != 0, alone);
            EXPECT_EQ(bits(w[lane]), bits(ow));
            EXPECT_EQ(bits(x[lane]), bits(ox));
            EXPECT_EQ(bits(y[lane]), bits(oy));
            EXPECT_EQ(bits(z[lane]), bits(oz));
        }
    }
}

}  // namespace
