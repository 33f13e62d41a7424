/*
 * Small worlds are built in code, driven with frames of chosen length, and what their components
 * saw is compared with worked-out results. In many of the tests components write hook names,
 * numbers or frame counts into a journal the test owns, so the order of its entries shows the
 * order in which the world made its calls. The remaining checks ask the world directly, through
 * finders, services, refs and transforms. Hooks are handed their pointers after AddComponent
 * returns, which is early enough for OnFrame because that first runs in a later Step. Destroys
 * asked for inside a frame take effect at its end, so many checks stand on either side of a Step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>
#include <utility>

#include "HookRecorder.h"
#include "engine/scene/World.h"

using eng::World;
using Journal = std::vector<std::string>;

namespace {

// One row of the table: act drives a fresh world and expected is the whole journal it must leave,
// including marker lines that act itself pushes between calls.
struct HookCase {
    const char* what;
    float frameDuration;  // 0.02 s is one fixed step per frame, 0.01 s is one every other frame
    std::function<void(World&, Journal&)> act;
    Journal expected;
};

class HookOrder : public ::testing::TestWithParam<HookCase> {};

TEST_P(HookOrder, FollowsTheFrameLoop) {
    const HookCase& c = GetParam();
    Journal journal;  // outlives the world, whose teardown still writes to it
    World world;
    c.act(world, journal);
    // Compared while the world is still alive, so the disable and destroy lines written by its
    // teardown do not belong in a row's expected list.
    EXPECT_EQ(journal, c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Scene, HookOrder,
    ::testing::Values(
        HookCase{"a component added outside a scene is created at once, starts on the first frame",
                 0.02f,
                 [](World& w, Journal& j) {
                     w.CreateObject("a")->AddComponent<HookRecorder>(j, "a");
                     // The marker splits what AddComponent ran at once from what the step ran.
                     // Without it the list could not show that create and enable came before any
                     // frame.
                     j.push_back("--");
                     w.Step(0.02f);
                 },
                 {"a:create", "a:enable", "--", "a:start", "a:fixed", "a:frame", "a:late"}},
        HookCase{"a batch creates everything in creation order after it is built",
                 0.02f,
                 [](World& w, Journal& j) {
                     w.BeginBatch();
                     // Inside a batch AddComponent returns a component whose create hook has not
                     // run yet. That is why "built" heads the expected list, and afterwards a gets
                     // both create and enable before b gets either.
                     w.CreateObject("a")->AddComponent<HookRecorder>(j, "a");
                     w.CreateObject("b")->AddComponent<HookRecorder>(j, "b");
                     j.push_back("built");
                     w.EndBatch();
                 },
                 {"built", "a:create", "a:enable", "b:create", "b:enable"}},
        HookCase{"no fixed step while the accumulated time is short of one",
                 0.01f,
                 [](World& w, Journal& j) {
                     w.CreateObject("a")->AddComponent<HookRecorder>(j, "a");
                     // Drops the create and enable lines, so that the row starts with the first
                     // step.
                     j.clear();
                     // 0.01 s is half a fixed step, so start, frame and late run without a fixed
                     // one. The second step brings the sum to 0.02 s, and a:fixed then comes ahead
                     // of that frame's a:frame.
                     w.Step(0.01f);
                     j.push_back("--");
                     w.Step(0.01f);
                 },
                 {"a:start", "a:frame", "a:late", "--", "a:fixed", "a:frame", "a:late"}},
        HookCase{"deactivating disables, reactivating enables again; inactive objects get no frame",
                 0.02f,
                 [](World& w, Journal& j) {
                     auto* o = w.CreateObject("a");
                     o->AddComponent<HookRecorder>(j, "a");
                     w.Step(0.02f);
                     j.clear();
                     // The disable line is written by this call and the enable line by the later
                     // SetActive(true), since no step follows that one. The step between them adds
                     // nothing to the journal.
                     o->SetActive(false);
                     w.Step(0.02f);
                     o->SetActive(true);
                 },
                 {"a:disable", "a:enable"}},
        HookCase{"destroy is deferred to the frame's end; children go before their parent",
                 0.02f,
                 [](World& w, Journal& j) {
                     auto* parent = w.CreateObject("p");
                     parent->AddComponent<HookRecorder>(j, "p");
                     w.CreateObject("c", &parent->transform)->AddComponent<HookRecorder>(j, "c");
                     w.Step(0.02f);
                     j.clear();
                     // Neither pointer has an initial value, so both must be set before the step
                     // that first runs OnFrame.
                     struct Killer : eng::Component {
                         eng::SceneObject* victim;
                         Journal* journal;
                         void OnFrame() override {
                             GetWorld().Destroy(victim);
                             journal->push_back("asked");
                         }
                     };
                     // Created last, so its frame hook runs after those of p and c. Both victims
                     // still get their late hook after "asked", and their disable and destroy
                     // follow only then.
                     auto* killer = w.CreateObject("k")->AddComponent<Killer>();
                     killer->victim = parent;
                     killer->journal = &j;
                     w.Step(0.02f);
                 },
                 {"p:fixed", "c:fixed", "p:frame", "c:frame", "asked", "p:late", "c:late", "c:disable", "c:destroy",
                  "p:disable", "p:destroy"}},
        HookCase{"outside a frame, what a destroy hook destroys goes inside that hook; later destroys still go",
                 0.02f,
                 [](World& w, Journal& j) {
                     // Writes a line on each side of the nested destroy, so that the journal shows
                     // whether b goes inside a's hook or after it.
                     struct Chained : HookRecorder {
                         using HookRecorder::HookRecorder;
                         // Null ends the chain: the hook then destroys nothing further.
                         eng::SceneObject* next = nullptr;
                         void OnDestroy() override {
                             HookRecorder::OnDestroy();
                             if (next) GetWorld().Destroy(next);
                             Note("after");
                         }
                     };
                     auto* a = w.CreateObject("a");
                     auto* b = w.CreateObject("b");
                     auto* c = w.CreateObject("c");
                     // Destroying a gives a:destroy, then b's two lines, then a:after. The nested
                     // call has therefore finished b before it returned to a's hook.
                     a->AddComponent<Chained>(j, "a")->next = b;
                     b->AddComponent<HookRecorder>(j, "b");
                     c->AddComponent<HookRecorder>(j, "c");
                     j.clear();
                     w.Destroy(a);
                     j.push_back("--");
                     // Asked for once the nested destroys have unwound, to show that the world
                     // still carries out a plain destroy afterwards.
                     w.Destroy(c);
                 },
                 {"a:disable", "a:destroy", "b:disable", "b:destroy", "a:after", "--", "c:disable", "c:destroy"}}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

// An idle frame hook is passed by; woken, it runs at its own place in the walk, in the same frame
// when the component that wakes it comes earlier. Marks stay with their components when the walk's
// list is swept of destroyed ones.
TEST(SceneIdleFrameHooks, IdleHooksArePassedByAndWokenInTheirPlace) {
    // While wakes is set, this clears the other component's idle mark in each of its own frames.
    // It must be reset to null before that component can stay idle again.
    struct Waker : HookRecorder {
        using HookRecorder::HookRecorder;
        eng::Component* wakes = nullptr;
        void OnFrame() override {
            HookRecorder::OnFrame();
            if (wakes) wakes->SetFrameHookIdle(false);
        }
    };
    Journal journal;
    World world;
    // Takes up a place in the walk but writes nothing, so the crowd never shows in the journal.
    struct Quiet : eng::Component {
        void OnFrame() override {}
    };
    auto* first = world.CreateObject("a")->AddComponent<Waker>(journal, "a");
    // Destroyed below, so that the world sweeps the walk and the later entries move down.
    std::vector<eng::SceneObject*> crowd;
    // The crowd's components are added after a's and before those of b and c. Removing them
    // therefore shifts b and c in the walk while a keeps its place.
    for (int i = 0; i < 200; ++i) crowd.push_back(world.CreateObject("x"));
    for (eng::SceneObject* o : crowd) o->AddComponent<Quiet>();
    auto* sleeper = world.CreateObject("b")->AddComponent<HookRecorder>(journal, "b");
    auto* last = world.CreateObject("c")->AddComponent<HookRecorder>(journal, "c");
    // Runs one frame and returns a copy of its ":frame" lines alone. Start, fixed and late lines
    // are filtered out, so the comparisons depend only on which frame hooks ran and in what order.
    auto frame = [&] {
        journal.clear();
        world.Step(0.01f);  // no fixed step
        std::erase_if(journal, [](const std::string& line) { return !line.ends_with(":frame"); });
        return journal;
    };
    // Gets the first frame, with its start hooks, out of the way before any hook is marked idle.
    frame();
    sleeper->SetFrameHookIdle(true);
    EXPECT_EQ(frame(), (Journal{"a:frame", "c:frame"}));
    first->wakes = sleeper;
    EXPECT_EQ(frame(), (Journal{"a:frame", "b:frame", "c:frame"})) << "woken by an earlier hook: runs that frame";
    // Otherwise a would wake b again in the next frame and undo the mark set below.
    first->wakes = nullptr;
    sleeper->SetFrameHookIdle(true);
    // Two neighbours are marked and only b is woken at the end. A mark that slipped to another
    // entry during the sweep would show up as a missing or an extra line.
    last->SetFrameHookIdle(true);
    for (eng::SceneObject* o : crowd) world.Destroy(o);
    EXPECT_EQ(frame(), (Journal{"a:frame"}));
    EXPECT_EQ(frame(), (Journal{"a:frame"})) << "after the sweep";
    sleeper->SetFrameHookIdle(false);
    EXPECT_EQ(frame(), (Journal{"a:frame", "b:frame"}));
}

// Services are found by their own type or a base, in the order added; one asked for before it
// exists is found once added; each world answers with its own.
TEST(SceneServices, FoundByTypeOrBaseOnceAddedAndPerWorld) {
    // Sound and Music form a base and derived pair, while Clock is unrelated to both. A lookup can
    // thus match exactly, match through the base, or miss.
    struct Sound : eng::WorldService {};
    struct Music : Sound {};
    struct Clock : eng::WorldService {};
    World first;
    // Asked on purpose before a Clock exists: a lookup that remembered this null would fail the
    // check made after AddService.
    EXPECT_EQ(first.GetService<Clock>(), nullptr);
    Music& music = first.AddService<Music>();
    EXPECT_EQ(first.GetService<Sound>(), &music) << "by a base";
    EXPECT_EQ(first.GetService<Music>(), &music);
    EXPECT_EQ(first.GetService<Clock>(), nullptr);
    Clock& clock = first.AddService<Clock>();
    EXPECT_EQ(first.GetService<Clock>(), &clock) << "asked for before it came";
    // Lives alongside the first world, so an answer remembered per type rather than per world
    // would hand back the first world's Music here.
    World second;
    EXPECT_EQ(second.GetService<Music>(), nullptr);
    Sound& other = second.AddService<Sound>();
    EXPECT_EQ(second.GetService<Sound>(), &other);
    EXPECT_EQ(second.GetService<Music>(), nullptr) << "a base is not its derived type";
    // Asked again after the second world got its own Sound, to show that this did not replace the
    // first world's answer.
    EXPECT_EQ(first.GetService<Sound>(), &music);
}

TEST(SceneLifetime, RefsEmptyOnlyAfterTheFrameEnds) {
    World world;
    auto* object = world.CreateObject("target");
    auto* component = object->AddComponent<eng::Component>();
    eng::Ref<eng::SceneObject> objectRef(object);
    eng::Ref<eng::Component> componentRef(component);

    // Reads its ref straight after asking for the destroy, still inside the hook, which is the one
    // moment when the object is doomed but not yet gone.
    struct DestroyOnFrame : eng::Component {
        eng::Ref<eng::SceneObject> victim;
        bool sawAliveAfterDestroy = false;
        void OnFrame() override {
            // Once the victim has been freed the ref reads as empty, so a later frame would ask
            // for nothing.
            if (!victim) return;
            GetWorld().Destroy(victim.Get());
            sawAliveAfterDestroy = static_cast<bool>(victim);
        }
    };
    auto* killer = world.CreateObject("killer")->AddComponent<DestroyOnFrame>();
    killer->victim = object;
    world.Step(0.02f);  // start
    EXPECT_TRUE(killer->sawAliveAfterDestroy) << "a destroyed object stays usable until the frame ends";
    EXPECT_FALSE(objectRef);
    // Only the object was destroyed, yet the ref to its component empties as well, because the
    // component goes with its owner.
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(world.FindRootByName("target"), nullptr);
}

// A component destroyed alone is freed when the frame's destroys are done; the finders and the
// frame walk then pass its emptied place and keep everyone else in creation order, also once a
// sweep has moved the others' places down.
TEST(SceneLifetime, AComponentDestroyedAloneIsFreedAtTheFrameEndAndTheOthersKeepTheirOrder) {
    struct Walker : eng::Component {
        int number = 0;
        std::vector<int>* walked = nullptr;
        // Set on a single walker. The destructor writes through it, which tells the moment of
        // freeing apart from the moment the destroy was asked for.
        bool* freed = nullptr;
        void OnFrame() override { walked->push_back(number); }
        ~Walker() override {
            if (freed) *freed = true;
        }
    };
    World world;
    std::vector<int> walked;
    std::vector<eng::SceneObject*> objects;
    for (int i = 0; i < 300; ++i) {
        objects.push_back(world.CreateObject("w"));
        auto* walker = objects.back()->AddComponent<Walker>();
        walker->number = i;
        walker->walked = &walked;
    }
    for (int i = 0; i < 100; ++i) world.Destroy(objects[static_cast<std::size_t>(i)]);  // swept: places move down
    // Declared after the world and so gone before it. That works because the one walker holding
    // its address is freed in the step below, while the others keep a null pointer and write
    // nothing at teardown.
    bool freed = false;
    auto* alone = objects[150]->GetComponent<Walker>();
    alone->freed = &freed;
    world.Destroy(alone);
    EXPECT_FALSE(freed) << "outside a frame it waits for the next frame's end";
    world.Step(0.02f);
    EXPECT_TRUE(freed);
    // Numbers 100 to 299 without 150, which makes 199 entries in creation order. The finder and
    // the walk are both held to this same list.
    std::vector<int> expected;
    for (int i = 100; i < 300; ++i)
        if (i != 150) expected.push_back(i);
    std::vector<int> found;
    for (const Walker* w : world.FindAllOfType<Walker>()) found.push_back(w->number);
    EXPECT_EQ(found, expected);
    // The step that freed the lone walker ran the other walkers' frame hooks too, so their numbers
    // must go before the walk is measured again.
    walked.clear();
    world.Step(0.02f);
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(world.FindFirstOfType<Walker>()->number, 100);
}

TEST(SceneLifetime, FindersSkipObjectsBeingDestroyedAndInactiveOnes) {
    World world;
    struct Marker : eng::Component {};
    auto* first = world.CreateObject("first");
    first->AddComponent<Marker>();
    auto* second = world.CreateObject("second");
    auto* secondMarker = second->AddComponent<Marker>();
    auto* third = world.CreateObject("third");
    auto* thirdMarker = third->AddComponent<Marker>();
    third->SetTag("Player");

    // Searches in the same hook that asks for the destroy. The first object still exists at that
    // point, but the finder must already pass it by and answer with the second marker.
    struct DestroyInFrame : eng::Component {
        eng::SceneObject* victim = nullptr;
        Marker* foundAfter = nullptr;
        void OnFrame() override {
            GetWorld().Destroy(victim);
            foundAfter = GetWorld().FindFirstOfType<Marker>();
        }
    };
    auto* killer = world.CreateObject("killer")->AddComponent<DestroyInFrame>();
    killer->victim = first;
    world.Step(0.02f);
    EXPECT_EQ(killer->foundAfter, secondMarker);
    // Its victim is a plain pointer to an object that is now gone, so the hook must not run again.
    killer->SetEnabled(false);

    second->SetActive(false);
    EXPECT_EQ(world.FindFirstOfType<Marker>(), thirdMarker);
    EXPECT_EQ(world.FindAllOfType<Marker>(), std::vector<Marker*>{thirdMarker});
    EXPECT_EQ(world.FindWithTag("Player"), third);
    // Made active again, the second marker comes back ahead of the third. Its place follows
    // creation, not the time of activation.
    second->SetActive(true);
    EXPECT_EQ(world.FindAllOfType<Marker>(), (std::vector<Marker*>{secondMarker, thirdMarker}));
}

// Tags compare by their text, whoever set them and however the text was made; every object
// starts untagged, and one tagged back is untagged again.
TEST(SceneLookup, TagsAreFoundByTheirTextInCreationOrder) {
    World world;
    auto* a = world.CreateObject("a");
    auto* b = world.CreateObject("b");
    auto* c = world.CreateObject("c");
    EXPECT_EQ(a->Tag(), "Untagged");
    {
        // Built in pieces and gone at the end of this block, so b's tag cannot depend on the
        // caller's string staying alive when it is looked up below.
        std::string made = "Car";
        made += "s";
        b->SetTag(made);
    }
    c->SetTag(std::string("Car") + "s");
    a->SetTag("Player");
    EXPECT_EQ(b->Tag(), "Cars");
    EXPECT_EQ(world.FindAllWithTag("Cars"), (std::vector<eng::SceneObject*>{b, c}));
    EXPECT_EQ(world.FindWithTag("Player"), a);
    a->SetTag("Untagged");
    EXPECT_EQ(world.FindWithTag("Player"), nullptr);
    // b and c still carry "Cars", so a is the only object left with the starting tag.
    EXPECT_EQ(world.FindAllWithTag("Untagged"), std::vector<eng::SceneObject*>{a});
}

// Many kinds of component asked for the same base: every kind's answer is its own.
struct Counted : eng::Component {
    // Tells the concrete kind behind a Counted pointer, so a lookup that returned another kind's
    // component would be caught by its number.
    virtual int Number() const = 0;
};
// Every third kind, counting from 0, skips Counted and derives straight from Component. Number()
// carries no override because for those kinds there is nothing to override and the word would not
// compile.
template <int N>
struct Numbered : std::conditional_t<N % 3 == 0, eng::Component, Counted> {
    int Number() const { return N; }
};
// The comma fold runs left to right, so the object at index n carries Numbered<n>. The test relies
// on that when it uses the index as the expected number.
template <int... N>
std::vector<eng::SceneObject*> OneOfEach(World& world, std::integer_sequence<int, N...>) {
    std::vector<eng::SceneObject*> objects;
    ((objects.push_back(world.CreateObject("n")), objects.back()->AddComponent<Numbered<N>>()), ...);
    return objects;
}

TEST(SceneLookup, ComponentsAreFoundByBaseAndByASecondBaseAsOftenAsAsked) {
    // The lookups remember per concrete type what a cast gave; asking twice must give the same,
    // including a second base that sits away from the component's start.
    struct Walker : eng::Component {};
    struct Runner : Walker {};
    // Not a component itself, so it can be reached only as the second base of one.
    struct Listener {
        virtual ~Listener() = default;
        // Read back through the found pointer: one that still pointed at the component's start
        // would not land on this field.
        int heard = 7;
    };
    // Component comes first and Listener second, so a Listener pointer differs from the
    // component's own address and has to be adjusted by a cast.
    struct Hearing : eng::Component, Listener {};
    World world;
    auto* object = world.CreateObject("o");
    auto* runner = object->AddComponent<Runner>();
    auto* hearing = object->AddComponent<Hearing>();
    auto* other = world.CreateObject("other");
    auto* walker = other->AddComponent<Walker>();
    // The first pass makes the lookups and the second repeats them, misses included, so a
    // remembered null is checked as well as a remembered hit.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(object->GetComponent<Walker>(), runner) << "pass " << pass;
        EXPECT_EQ(object->GetComponent<Runner>(), runner) << "pass " << pass;
        EXPECT_EQ(other->GetComponent<Runner>(), nullptr) << "pass " << pass;
        EXPECT_EQ(object->GetComponent<Listener>(), static_cast<Listener*>(hearing)) << "pass " << pass;
        EXPECT_EQ(object->GetComponent<Listener>()->heard, 7) << "pass " << pass;
        EXPECT_EQ(other->GetComponent<Listener>(), nullptr) << "pass " << pass;
        EXPECT_EQ(world.FindAllOfType<Walker>(), (std::vector<Walker*>{runner, walker})) << "pass " << pass;
        EXPECT_EQ(world.FindFirstOfType<Listener>(), static_cast<Listener*>(hearing)) << "pass " << pass;
    }
    // Forty concrete types are asked for one base, so remembered answers must be kept apart by
    // concrete type as well as by the type asked for.
    const std::vector<eng::SceneObject*> numbered = OneOfEach(world, std::make_integer_sequence<int, 40>());
    for (int pass = 0; pass < 2; ++pass)
        for (int n = 0; n < 40; ++n) {
            const Counted* counted = numbered[static_cast<std::size_t>(n)]->GetComponent<Counted>();
            if (n % 3 == 0)
                EXPECT_EQ(counted, nullptr) << n;
            else
                EXPECT_TRUE(counted && counted->Number() == n) << n;
        }
    // 0 to 39 holds 14 multiples of 3, which leaves 40 - 14 = 26 kinds derived from Counted.
    EXPECT_EQ(world.FindAllOfType<Counted>().size(), 26u);
}

TEST(SceneHierarchy, FindsChildrenByNameAndPath) {
    World world;
    auto* leader = world.CreateObject("Leader");
    auto* table = world.CreateObject("TableSquadSize", &leader->transform);
    auto* text = world.CreateObject("TeamCountText", &table->transform);
    EXPECT_EQ(leader->transform.Find("TableSquadSize"), &table->transform);
    EXPECT_EQ(leader->transform.Find("TableSquadSize/TeamCountText"), &text->transform);
    EXPECT_EQ(leader->transform.Find("TeamCountText"), nullptr) << "only direct children match a name";
    // A path whose last part is missing gives null, not the deepest child that did match.
    EXPECT_EQ(leader->transform.Find("TableSquadSize/Missing"), nullptr);
}

TEST(SceneHierarchy, ChildPositionsFollowTheParent) {
    World world;
    auto* parent = world.CreateObject("p");
    parent->transform.SetPosition({10, 0, 0});
    // A quarter turn about y carries the parent's forward axis, local +z, onto world +x. The
    // child's (0, 0, 1) becomes (1, 0, 0), and with the parent at 10 it ends at x = 11, z = 0.
    parent->transform.SetEulerAngles({0, 90, 0});
    auto* child = world.CreateObject("c", &parent->transform);
    child->transform.SetLocalPosition({0, 0, 1});  // one unit ahead of the parent
    glm::vec3 p = child->transform.Position();
    EXPECT_NEAR(p.x, 11.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    // With no parent the local position is the world position, so it has to change from (0, 0, 1)
    // to about (11, 0, 0) for the object to stay where it is.
    child->transform.SetParent(nullptr);
    EXPECT_NEAR(child->transform.Position().x, 11.0f, 1e-5f) << "re-parenting keeps the world pose";
}

TEST(SceneReload, KeepsMarkedObjectsAndRebuildsTheRest) {
    Journal journal;
    World world;
    // Counts runs of the scene's builder and is put into the recorder names, so a1 and b1 are told
    // apart from a2 and b2 in the journal.
    int builds = 0;
    world.RegisterScene("match", [&](World& w) {
        ++builds;
        w.CreateObject("a")->AddComponent<HookRecorder>(journal, "a" + std::to_string(builds));
        w.CreateObject("b")->AddComponent<HookRecorder>(journal, "b" + std::to_string(builds));
    });
    world.LoadScene("match");
    auto* kept = world.CreateObject("kept");
    kept->KeepAcrossLoads();
    eng::Ref<eng::SceneObject> keptRef(kept);
    world.Step(0.02f);
    journal.clear();

    // Sits on the scene's own a object and goes with it in the reload. The rebuilt a carries no
    // Reloader, so the next frame does not reload again.
    struct Reloader : eng::Component {
        void OnFrame() override { GetWorld().ReloadScene(); }
    };
    auto* reloader = world.FindRootByName("a")->AddComponent<Reloader>();
    (void)reloader;
    world.Step(0.02f);  // starts the reloader; the reload itself waits for the frame's end
    world.Step(0.02f);
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(keptRef);
    auto it = std::find(journal.begin(), journal.end(), "a1:destroy");
    // Must stop the test on failure, since it + 1 below would otherwise step past the journal's
    // end.
    ASSERT_NE(it, journal.end());
    Journal afterReload(it + 1, journal.end());
    // Six lines cover create and enable for both new objects and then their two starts. What the
    // next frame writes after that is cut off.
    afterReload.resize(std::min<std::size_t>(afterReload.size(), 6));
    afterReload.erase(std::remove(afterReload.begin(), afterReload.end(), "b1:disable"), afterReload.end());
    afterReload.erase(std::remove(afterReload.begin(), afterReload.end(), "b1:destroy"), afterReload.end());
    // Create and enable come with the rebuild, while the starts wait for the following step, where
    // both run before any other hook of the new objects.
    EXPECT_EQ(afterReload, (Journal{"a2:create", "a2:enable", "b2:create", "b2:enable", "a2:start", "b2:start"}));
    world.Step(0.02f);
    EXPECT_EQ(journal.back(), "b2:late");
    // The kept object plus the rebuilt a and b: neither of the first pair is counted any longer.
    EXPECT_EQ(world.ObjectCount(), 3u);
}

TEST(SceneTime, ScaledAndRealTimeAndFixedSteps) {
    World world;
    struct FixedCounter : eng::Component {
        int steps = 0;
        float seenDelta = 0;
        // Stores the delta as seen from inside a fixed step. It must be the step's own 0.02 s
        // although the frames around it last 1/60 s.
        void OnFixedStep() override {
            ++steps;
            seenDelta = eng::Time::DeltaTime();
        }
    };
    auto* counter = world.CreateObject("c")->AddComponent<FixedCounter>();
    // Sixty frames of 1/60 s make one second, and 1 / 0.02 gives 50 fixed steps. Some frames
    // therefore hold no fixed step.
    world.RunFrames(60, 1.0f / 60.0f);
    EXPECT_NEAR(eng::Time::TimeSinceStart(), 1.0, 1e-4);
    EXPECT_EQ(counter->steps, 50) << "50 steps a second";
    EXPECT_FLOAT_EQ(counter->seenDelta, 0.02f);

    eng::Time::SetTimeScale(0.0f);
    // Another second of frames passes at scale 0: real time goes on to 2 s while scaled time and
    // the step count keep their values.
    world.RunFrames(60, 1.0f / 60.0f);
    EXPECT_NEAR(eng::Time::TimeSinceStart(), 1.0, 1e-4) << "scaled time stands still";
    EXPECT_NEAR(eng::Time::RealTimeSinceStart(), 2.0, 1e-4);
    EXPECT_EQ(counter->steps, 50) << "no fixed steps while paused";
}

TEST(SceneInput, InjectedInputCountsForTheNextFrameOnly) {
    World world;
    struct KeyWatcher : eng::Component {
        std::vector<bool> seen;
        // Adds one entry per frame, so the list shows in which frames the press was seen: true in
        // the first and false in the second, with no release called between them.
        void OnFrame() override { seen.push_back(eng::Input::GetKeyDown(eng::enKey::L)); }
    };
    auto* watcher = world.CreateObject("w")->AddComponent<KeyWatcher>();
    eng::Input::PressKey(eng::enKey::L);
    world.RunFrames(2);
    EXPECT_EQ(watcher->seen, (std::vector<bool>{true, false}));
    eng::Input::SetAxis("Horizontal", 3.0f);
    EXPECT_FLOAT_EQ(eng::Input::GetAxis("Horizontal"), 1.0f) << "axes are clamped to [-1, 1]";
    // An axis that was never set reads as zero.
    EXPECT_FLOAT_EQ(eng::Input::GetAxis("Sideways"), 0.0f);
}

}  // namespace

namespace {

// Notes the frame in which its object goes, in a journal shared by several objects.
struct DestroyWatch : eng::Component {
    std::vector<std::pair<std::string, int64_t>>* journal = nullptr;
    // Runs while the object can still give its name. The journal pointer must be set before the
    // object goes, as it is followed without a check.
    void OnDestroy() override { journal->push_back({Object().Name(), eng::Time::FrameCount()}); }
};

}  // namespace

// An object destroyed after a delay goes in the frame a delayed call to destroy it would have
// chosen, however short the delay, and those due in one frame go in the order they were asked
// for; one destroyed before its time (its memory freed since) is passed over.
TEST(SceneTimedDestroy, FallsInTheFrameADelayedCallWouldAndInTheOrderAsked) {
    eng::World world;
    std::vector<std::pair<std::string, int64_t>> journal;
    // Hands out an object whose watch is already connected, so it can be destroyed at any time
    // after this returns.
    auto make = [&](const std::string& name) {
        eng::SceneObject* o = world.CreateObject(name);
        o->AddComponent<DestroyWatch>()->journal = &journal;
        return o;
    };
    eng::Component* caller = world.CreateObject("caller")->AddComponent<eng::Component>();
    world.Step(0.1f);  // frame 1
    // Counted from 0.1 s, the time after frame 1. For example 0.25 is due at 0.35 s and falls in
    // frame 4, at 0.4 s, while 0.31 is due at 0.41 s and falls in frame 5. The 0.1 delay lands
    // right on a frame's time, so below it is held only to agree with its delayed call.
    const float delays[] = {0.0f, 0.05f, 0.1f, 0.25f, 0.31f};
    for (float delay : delays) {
        const std::string tag = std::to_string(delay);
        // Each delay gets a pair, one object destroyed by the timed call and one by an invoked
        // lambda. Their names share the delay's text so that they can be matched afterwards.
        world.Destroy(make("timed " + tag), delay);
        eng::SceneObject* called = make("called " + tag);
        caller->Invoke([&world, called] { world.Destroy(called); }, delay);
    }
    world.Destroy(make("late"), 0.29f);   // due at 0.39 s: frame 4
    world.Destroy(make("early"), 0.21f);  // due at 0.31 s: frame 4 too, asked for after
    // Asked for from a frame hook with no delay: the next frame, as a delayed call.
    struct AsksInItsHook : eng::Component {
        eng::SceneObject* timed = nullptr;
        eng::SceneObject* called = nullptr;
        void OnFrame() override {
            // Nothing is asked for until the test has set both pointers. Clearing timed below
            // makes the hook ask once, so it does not go back to objects that have since been
            // destroyed.
            if (!timed) return;
            GetWorld().Destroy(timed, 0.0f);
            Invoke([this, c = called] { GetWorld().Destroy(c); }, 0.0f);
            timed = nullptr;
        }
    };
    auto* asker = world.CreateObject("asker")->AddComponent<AsksInItsHook>();
    asker->timed = make("timed in a hook");
    asker->called = make("called in a hook");
    eng::SceneObject* gone = make("gone first");
    // Due at 0.3 s, but the plain destroy on the next line removes the object first. When its time
    // comes the timed request must neither touch the freed object nor run its hook a second time.
    world.Destroy(gone, 0.2f);
    world.Destroy(gone);
    for (int i = 0; i < 300; ++i) world.Destroy(world.CreateObject("filler"));  // a sweep frees it
    // Runs frames 2 to 7, up to 0.7 s, well past the longest delay, which is due at 0.41 s.
    world.RunFrames(6, 0.1f);

    // Gives the frame of the first entry with that name, or -1 if the object has not gone. The -1
    // is spelled as int64_t because both returns must deduce the same type.
    auto frameOf = [&journal](const std::string& name) {
        for (const auto& [who, frame] : journal)
            if (who == name) return frame;
        return int64_t{-1};
    };
    for (float delay : delays) {
        const std::string tag = std::to_string(delay);
        SCOPED_TRACE("delay " + tag);
        // Without this, two objects that never went would both give -1 and pass the equality check
        // below.
        EXPECT_GT(frameOf("timed " + tag), 1);
        EXPECT_EQ(frameOf("timed " + tag), frameOf("called " + tag));
    }
    EXPECT_EQ(frameOf("timed in a hook"), 3) << "asked for in frame 2";
    EXPECT_EQ(frameOf("called in a hook"), 3);
    EXPECT_EQ(frameOf("late"), 4);
    EXPECT_EQ(frameOf("early"), 4);
    // Positions in the journal are compared because both entries carry frame 4. "late" was asked
    // for first although its time, 0.39 s, comes after the 0.31 s of "early".
    const auto late = std::find_if(journal.begin(), journal.end(), [](const auto& e) { return e.first == "late"; });
    const auto early = std::find_if(journal.begin(), journal.end(), [](const auto& e) { return e.first == "early"; });
    EXPECT_LT(late, early) << "in the order asked for, not the order of their times";
    // The one entry comes from the immediate destroy; a second would mean that the timed request
    // had acted as well.
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](const auto& e) { return e.first == "gone first"; }), 1);
}
