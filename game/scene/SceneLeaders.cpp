/*
 * Builds the leaders and the main camera from the scene data. BuildLeaders makes one object per
 * leader entry, gives it a Team and an Animator, then branches on isBot: MakePlayer adds
 * input-driven movement with a character controller, MakeBot adds navigation components. Both
 * branches hang the drawn mesh through AddLook, and the count label follows. BuildMainCamera must
 * run after that with the player's Team, because it looks up a child object that only MakePlayer
 * creates.
 */
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/InterpolatingNavAgent.h"
#include "engine/nav/PathRequester.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ProximityBody.h"
#include "engine/render/scene/SkinnedCharacter.h"
#include "engine/render/scene/Text3D.h"
#include "engine/scene/World.h"
#include "game/control/CameraController.h"
#include "game/control/MainCamera.h"
#include "game/control/PlayerMove.h"
#include "game/core/DataContainer.h"
#include "game/crowd/Team.h"
#include "game/scene/CharacterAnimators.h"
#include "game/scene/PlayerMarker.h"
#include "game/scene/RunningClip.h"
#include "game/scene/detail/SceneParts.h"

namespace game::scene_detail {

namespace {

// A leader's body: feet at the object's origin, about a person's size.
constexpr float BODY_RADIUS = 0.4f;
constexpr float BODY_HEIGHT = 1.8f;
constexpr float STEP_OFFSET = 0.35f;
constexpr float LABEL_HEIGHT = 2.4f;  // the count label floats above the head
constexpr float CAMERA_TARGET_HEIGHT = 1.0f;

constexpr float LABEL_SIZE = 0.9f;                               // world height of the count's line
constexpr glm::vec3 LABEL_SHADOW_OFFSET{0.07f, -0.08f, -0.05f};  // seen from the camera: down and right
constexpr float CAPTURE_VOLUME = 0.6f;

// The drawn character, the child "Mesh" the crowd dresses, in LOOK.
eng::SceneObject* AddLook(eng::World& world, eng::Transform& parent, const DataContainer::CharacterPreset& look) {
    eng::SceneObject* model = world.CreateObject("Mesh", &parent);
    // The layer is read from the parent at this moment, so callers set the parent's layer before
    // calling AddLook.
    model->SetLayer(parent.Object().Layer());
    auto* drawn = model->AddComponent<eng::SkinnedCharacter>();
    drawn->skin = look.mesh;
    drawn->tint = look.material;
    model->AddComponent<RunningClip>();
    return model;
}

void AddCountLabel(eng::World& world, eng::Transform& leader) {
    eng::SceneObject* table = world.CreateObject("TableSquadSize", &leader);
    table->transform.SetLocalPosition({0.0f, LABEL_HEIGHT, 0.0f});
    eng::SceneObject* shadow = world.CreateObject("TeamCountShadow", &table->transform);
    eng::SceneObject* text = world.CreateObject("TeamCountText", &table->transform);
    auto* label = text->AddComponent<eng::Text3D>();
    label->characterSize = LABEL_SIZE;
    shadow->AddComponent<eng::Text3D>()->offset = LABEL_SHADOW_OFFSET;
    // The shadow keeps a pointer to the front text, so that component has to exist before this
    // line.
    shadow->AddComponent<LabelShadow>()->source = label;
}

void MakePlayer(BuildContext& ctx, eng::SceneObject& leader, const LeaderData& data,
                const DataContainer::CharacterPreset& look) {
    leader.SetTag("Player");
    leader.AddComponent<PlayerMove>()->moveSpeed = data.speed;
    auto* body = leader.AddComponent<eng::CharacterController>();
    // The centre sits at half the height, 0.9 for a height of 1.8, which keeps the feet at the
    // leader's origin.
    body->SetCenter({0.0f, BODY_HEIGHT * 0.5f, 0.0f});
    body->SetRadius(BODY_RADIUS);
    body->SetHeight(BODY_HEIGHT);
    body->SetStepOffset(STEP_OFFSET);
    // The mask holds only ground and buildings; the leaders' own layer is left out of it.
    body->SetCollideMask(eng::LayerBit(ctx.layers.ground) | eng::LayerBit(ctx.layers.buildings));
    // The model turns toward the input; the leader's root never turns.
    eng::SceneObject* gfx = ctx.world.CreateObject("PlayerGFX", &leader.transform);
    gfx->SetLayer(leader.Layer());
    gfx->AddComponent<eng::Animator>(SceneAnimators().leaderAnimator);
    AddLook(ctx.world, gfx->transform, look);
    // The camera finds this child by name. It hangs from the root and not from PlayerGFX, so the
    // model's turning does not move it.
    ctx.world.CreateObject("CameraTarget", &leader.transform)
        ->transform.SetLocalPosition({0.0f, CAMERA_TARGET_HEIGHT, 0.0f});
}

void MakeBot(BuildContext& ctx, eng::SceneObject& leader, const LeaderData& data,
             const DataContainer::CharacterPreset& look) {
    leader.AddComponent<eng::InterpolatingNavAgent>()->speed = data.speed;
    leader.AddComponent<eng::PathRequester>();
    leader.AddComponent<eng::DestinationSetter>();
    // Cars find bots by this sphere; the player's leader they meet as a character.
    auto* body = leader.AddComponent<eng::ProximityBody>();
    // With radius 0.4 around height 0.9, the sphere covers heights 0.5 to 1.3.
    body->SetCenter({0.0f, BODY_HEIGHT * 0.5f, 0.0f});
    body->SetRadius(BODY_RADIUS);
    AddLook(ctx.world, leader.transform, look);
}

}  // namespace

std::vector<Team*> BuildLeaders(BuildContext& ctx) {
    const SceneData& data = ctx.data;
    // Needs at least one spawn point, as front() on an empty list is undefined.
    const glm::vec3 start = data.leadersSpawnPoints.front();
    const std::vector<DataContainer::CharacterPreset> presets = SkinPresets(data);
    std::vector<Team*> teams;
    for (std::size_t i = 0; i < data.leaders.size(); ++i) {
        const LeaderData& l = data.leaders[i];
        // Until a match places them, the leaders stand on the first spawn point's diagonal.
        const float o = static_cast<float>(data.leaders.size() - 1 - i);
        eng::SceneObject* leader = ctx.world.CreateObject(l.name);
        // With three leaders the offsets are 2, 1 and 0, so the last stands exactly on the spawn
        // point. Neighbours are about 1.41 units apart, more than two body radii (0.8).
        leader->transform.SetPosition(start + glm::vec3(o, 0.0f, o));
        leader->SetLayer(ctx.layers.leaders);
        // Presets repeat when leaders outnumber them: with 3 presets, leader 3 gets preset 0
        // again. The list must not be empty, or the remainder divides by zero.
        const DataContainer::CharacterPreset look = presets[i % presets.size()];
        auto* team = leader->AddComponent<Team>();
        team->nick = l.name;
        team->isBot = l.isBot;
        team->accessForInviteMember = l.accessForInviteMember;
        team->teamMesh = look.mesh;
        team->teamMaterial = look.material;
        leader->AddComponent<eng::Animator>(SceneAnimators().leaderAnimator);
        if (l.isBot)
            MakeBot(ctx, *leader, l, look);
        else
            MakePlayer(ctx, *leader, l, look);
        AddCountLabel(ctx.world, leader->transform);
        teams.push_back(team);
    }
    // Same order as data.leaders, bots and player mixed; the pointers refer to components on the
    // created objects and the vector does not own them.
    return teams;
}

void BuildMainCamera(BuildContext& ctx, Team* player) {
    const CameraData& data = ctx.data.camera;
    eng::SceneObject* camera = ctx.world.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    // The result is used without a check, so the argument must be the non-bot leader's Team; a bot
    // has no such child.
    eng::Transform* target = player->GetTransform().Find("CameraTarget");
    // A target at (0, 1, 0) with the default offset (0, 26, -16) puts the camera at (0, 27, -16).
    camera->transform.SetPosition(target->Position() + data.offset);
    camera->transform.SetEulerAngles(data.rotation);
    camera->AddComponent<MainCamera>()->fieldOfView = data.fieldOfView;
    auto* follow = camera->AddComponent<CameraController>();
    follow->target = &target->Object();
    follow->smooth = data.smooth;
    follow->offset = data.offset;
    follow->sizeOffset = data.sizeOffset;
    // The zoom follows the team on the target's parent: the player's.
    follow->playerTeamSize = [team = eng::Ref<Team>(player)]() -> std::optional<int> {
        // Tested on each call, since the callback outlives this function; an empty reference gives
        // no size instead of a call through it.
        if (!team) return std::nullopt;
        return team->TeamCount();
    };
    // Being static, the clip is synthesized on the first call only and shared by cameras built
    // later.
    static const eng::AudioClipPtr capture = eng::SynthesizeCaptureBlip();
    camera->AddComponent<eng::AudioSource>(capture, false, CAPTURE_VOLUME);  // played on each capture
}

}  // namespace game::scene_detail
