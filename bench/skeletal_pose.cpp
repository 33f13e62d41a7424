// Cost of the skeletal layer per bone per frame: moving the animations on, blending two of them
// and posing the bone tree, and for the tutor also drawing it on a canvas.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/RenderQueue.h"
#include "engine/scene/World.h"
#include "engine/skeletal/Armature.h"
#include "engine/skeletal/SkeletalFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"

namespace {

eng::Timeline Keys(std::initializer_list<glm::vec4> values, float duration) {
    eng::Timeline t;
    const float gap = duration / static_cast<float>(values.size() - 1);
    float time = 0;
    for (const glm::vec4& v : values) {
        t.keys.push_back({time, v, {eng::enCurveType::BEZIER, 0.42f, 0, 0.58f, 1}});
        time += gap;
    }
    return t;
}

// A tree of BONES bones (each the child of the one at half its index), one quad on each, and two
// animations that key every bone's rotation, translation and scale.
std::shared_ptr<const eng::SkeletalData> Tree(int bones) {
    eng::ArmatureData arm;
    arm.name = "tree";
    eng::SkinData skin{"default", {}};
    for (int i = 0; i < bones; ++i) {
        arm.bones.push_back({"b" + std::to_string(i), i == 0 ? -1 : (i - 1) / 2, {{10, 0}, 15, {1, 1}}});
        arm.slots.push_back({"s" + std::to_string(i), i, "q", glm::vec4(1)});
        skin.slots.push_back({{"q", {{0, -1}, {10, -1}, {10, 1}, {0, 1}}, {0, 1, 2, 0, 2, 3}, glm::vec4(1), true}});
    }
    arm.skins.push_back(std::move(skin));
    for (const char* name : {"a", "b"}) {
        eng::AnimationData anim{name, 1.0f, 0, {}, {}, {}};
        for (int i = 0; i < bones; ++i)
            anim.bones.push_back({i, Keys({glm::vec4(0), glm::vec4(30), glm::vec4(-20), glm::vec4(0)}, 1),
                                  Keys({glm::vec4(0), glm::vec4(2, 1, 0, 0), glm::vec4(0)}, 1),
                                  Keys({glm::vec4(1), glm::vec4(1.1f)}, 1)});
        arm.animations.push_back(std::move(anim));
    }
    auto data = std::make_shared<eng::SkeletalData>();
    data->name = "bench";
    data->armatures.push_back(std::move(arm));
    return data;
}

// One frame's step of an armature cross-fading between two animations that key every bone.
void BM_PoseFrame(benchmark::State& state) {
    const int bones = static_cast<int>(state.range(0));
    eng::World world;
    auto* arm = world.CreateObject("arm")->AddComponent<eng::ArmatureComponent>();
    const auto data = Tree(bones);
    arm->SetArmature(data, data->armatures[0]);
    arm->Play("a");
    arm->Play("b", 1e6f);  // a fade that lasts the whole run: both animations blend every frame
    for (auto _ : state) {
        arm->Advance(1.0f / 60);
        benchmark::DoNotOptimize(arm->BoneWorld().back());
    }
    state.counters["ns_per_bone"] = benchmark::Counter(
        static_cast<double>(bones), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PoseFrame)->Arg(16)->Arg(64)->Arg(256);

// The tutor as the tutorial shows it: talking, posed and drawn on a canvas every frame.
void BM_TutorOnCanvas(benchmark::State& state) {
    eng::World world;
    eng::UiService& ui = eng::UiService::Of(world);
    ui.SetScreenSize({1080, 1920});
    auto* canvas = world.CreateObject("Canvas")->AddComponent<eng::Canvas>();
    eng::SkeletalFactory& factory = eng::SkeletalFactory::Of(world);
    if (!factory.LoadData(THRONG_DATA_DIR "/skeletal/tutor.json").Ok()) {
        state.SkipWithError("tutor.json does not load");
        return;
    }
    eng::ArmatureComponent* tutor = *factory.BuildArmature("DragonBoy", "tutor", {}, true, &canvas->GetTransform());
    tutor->GetComponent<eng::RectTransform>()->SetFixed({0.5f, 0.2f}, {0, 0});
    tutor->Play("stand");
    tutor->Play("newAnimation", 0, -1, 1);
    eng::RenderQueue queue;
    for (auto _ : state) {
        tutor->Advance(1.0f / 60);
        queue.Clear();
        ui.Draw(queue);
        benchmark::DoNotOptimize(queue.ScreenQuads().data());
    }
    state.counters["ns_per_bone"] =
        benchmark::Counter(static_cast<double>(tutor->Armature().bones.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["quads"] = static_cast<double>(queue.ScreenQuads().size());
}
BENCHMARK(BM_TutorOnCanvas);

}  // namespace
