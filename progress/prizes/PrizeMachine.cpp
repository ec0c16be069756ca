/*
 * Drives a flying machine full of prize balls: it hovers toward a target, turns a physics spinner
 * among the balls and gives out the ball that ends nearest a winning point. One holder object
 * carries the machine, the spinner and the simulated balls; the holder owns their common depth,
 * while x and y belong to the machine. State changes and Update choose the target, and FixedUpdate
 * steers toward it. A spin is StartSpin followed by CoFinishSpin, which reports the winner through
 * a callback. Init has to run first, because the holder and the starting balls are made there.
 */
#include "progress/prizes/PrizeMachine.h"

#include "core/entities/ParticleManager.h"
#include "core/host/GameLGF.h"
#include "core/sound/Sound.h"
#include "core/scene/Layers.h"
#include "core/time/TimeManager.h"
#include "core/toolkit/EaseType.h"
#include "core/toolkit/ExtensionsVector.h"
#include "gameplay/camera/GameCamera.h"
#include "gameplay/character/Player.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelChunk.h"
#include "gameplay/root/Game.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenEngine.h"
#include "platform/video/RenderComponent.h"
#include "platform/video/Renderer.h"
#include "platform/video/SortingGroup.h"
#include "platform/video/SpriteLibrary.h"
#include "platform/video/WorldText.h"
#include "platform/video/SpriteRenderer.h"
#include "progress/inventory/CatalogItemDefinition.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/prizes/CurrencyPrize.h"
#include "progress/prizes/Egg.h"
#include "progress/prizes/PowerupPrize.h"
#include "progress/prizes/PrizeObject.h"
#include "ui/root/UI.h"
#include "ui/screens/UIPowerups.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

using platform::Vector2;
using platform::Vector3;

namespace {

// World units to the side of the camera where a hiding machine heads before it is switched off.
constexpr float HIDE_SIDE_DISTANCE = 200.0f;
constexpr float HIDE_HEIGHT = 20.0f;
constexpr float HIDE_DELAY = 6.0f;
// Horizontal distance from the camera beyond which EnsureIsClose brings the machine back beside it
// instead of letting it fly the whole way.
constexpr float CLOSE_DISTANCE = 150.0f;
constexpr float APPEAR_SIDE = 50.0f;
constexpr float WANDER_APPEAR_SIDE = 400.0f;
constexpr float WANDER_NEAR = 100.0f;
constexpr float WANDER_SIDE = 200.0f;
constexpr float WANDER_TARGET_REACHED = 5.0f;
// Tolerance for IsInPosition, in world units.
constexpr float IN_POSITION = 1.0f;
constexpr int SORT_CLOSE = 50;
// The wander depth mapped from [0, 500] onto orders [30, 0], truncated.
constexpr int SORT_WANDER = static_cast<int>(30.0f - PrizeMachine::WANDER_Z_POS * 30.0f / 500.0f);

int Ease(LGF::EaseType ease) { return static_cast<int>(ease); }

int SortingLayer(LGF::Layers::SortingLayerIds id) { return LGF::Layers::ToInt(id); }

// Picks a side at random: EitherSide(50) gives -50 or 50, never a value between them.
float EitherSide(float distance) { return platform::Random::Value() < 0.5f ? -distance : distance; }

// Zero counts as positive, so the result is never 0 and a machine exactly at the camera's x still
// gets a side to hide on.
float Sign(float value) { return value < 0.0f ? -1.0f : 1.0f; }

// Brings an angle into [-180, 180): 350 becomes fmod(530, 360) = 170, then -10.
float WrapDegrees(float degrees)
{
    float wrapped = std::fmod(degrees + 180.0f, 360.0f);
    // fmod keeps the sign of its first argument. For -190 it gives -10, which becomes 350 here and
    // ends as 170; without this step the result would be -190 again.
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped - 180.0f;
}

} // namespace

PrizeMachine::~PrizeMachine() = default;

// Builds the hierarchy that the other methods rely on: machine and spinner are siblings under the
// holder, so the spinner does not inherit the machine's movement and MoveSpinner has to bring it
// along. Hiding comes after the balls are made, and the machine stays switched off until a state
// shows it.
void PrizeMachine::Init()
{
    platform::Scene& scene = GetScene();
    platform::SceneObject& holder = scene.CreateObject("prizes");
    holder.AddComponent<platform::SortingGroup>();
    // The holder stays at x = 0 and y = 0 and carries only depth. Steer depends on this when it
    // compares the machine's local x and y with a target given in world coordinates.
    holder.GetTransform().SetLocalPosition({0.0f, 0.0f, FOLLOWING_PLAYER_Z_POS});
    m_prizeHolder.Reset(&holder);
    GetSceneObject().SetParent(&holder, false);
    GetTransform().SetLocalPosition({-20.0f, 18.0f, 0.0f});
    GetTransform().SetLocalRotation(platform::Quaternion::Identity());
    if (platform::Rigidbody2D* spinner = m_spinner.Get()) {
        spinner->GetSceneObject().SetParent(&holder, false);
        spinner->GetTransform().SetLocalPosition(GetTransform().LocalPosition());
    }
    ResetSpinnerRotation();
    // The backing is drawn as the spinner's child, so it turns with it.
    if (platform::SceneObject* backing = m_spinnerBacking.Get()) backing->SetActive(true);
    // Balls already acknowledged appear at once, without an entrance. UNACKED records are left for
    // CoSeqNewPrizes or CoTopUpPowerups, which bring them in with an animation.
    if (PrizeManager* prizes = Game::Prizes())
        if (const PrizeManager::PrizeList* list = prizes->GetCurrentPrizes(m_prizeType))
            for (const PrizeHandle& record : *list)
                if (record && record->state == PrizeRecord::State::NORMAL) AddPrizeObject(record, false);
    m_accel = {};
    SetStraining(false);
    Hide();
    // Counts the wander time down once a second. The callback holds a plain this, so OnDestroy
    // must unregister it before the machine is gone.
    if (LGF::TimeManager* time = LGF::GameLGF::TimeManager())
        m_secondToken = time->RegisterOnSecond([this] { --m_wanderSeconds; });
    if (platform::SpriteRenderer* glow = m_glow.Get()) glow->GetSceneObject().SetActive(false);
    SetPrizeObjectsSoundEnabled(true);
}

void PrizeMachine::SetPrizeObjectsSoundEnabled(bool enabled)
{
    for (const auto& ref : m_prizeSceneObjects)
        if (PrizeObject* ball = ref.Get()) ball->SetSoundEnabled(enabled);
}

// Ends what could still call into the machine: the one-second callback, the spinner tween and the
// wait for the pad. The token is optional, because Init registers nothing when there is no time
// manager.
void PrizeMachine::OnDestroy()
{
    if (m_secondToken)
        if (LGF::TimeManager* time = LGF::GameLGF::TimeManager()) time->UnregisterOnSecond(*m_secondToken);
    m_secondToken.reset();
    m_spinnerTween.Cancel();
    EndPadWait();
}

// Compares this machine with both registered ones and returns the opposite one. The result is null
// when there is no game, or when this machine is neither of the two.
PrizeMachine* PrizeMachine::OtherMachine() const
{
    Game* game = Game::Instance();
    if (!game) return nullptr;
    PrizeMachine* head = Game::GetPrizeMachine(PrizeManager::PrizeBirdType::HEAD);
    PrizeMachine* coins = Game::GetPrizeMachine(PrizeManager::PrizeBirdType::COIN);
    return head == this ? coins : (coins == this ? head : nullptr);
}

// Enters a state by cancelling the old movement, setting the new target, flap speed and depth, and
// storing the state last. While the body runs, m_state therefore still holds the previous state.
void PrizeMachine::SetState(State newState)
{
    // Asking for the current state again does nothing, except before the first entry. With
    // m_stateEntry at 0 the entry work still has to be done, even if the default state is the one
    // requested.
    if (newState == m_state && m_stateEntry != 0) return;
    platform::TweenEngine& tweens = GetEngine().Tweens();
    // Stops depth moves on the holder and delayed physics switches tied to the machine. Otherwise
    // a switch-off planned by SetToWander could strike in the middle of the next state.
    tweens.Cancel(GetSceneObject());
    if (platform::SceneObject* holder = m_prizeHolder.Get()) tweens.Cancel(*holder);
    // Numbers each entry, so a delayed call can tell its own stay in HIDING from a later one. If
    // entry 3 hides, 4 wanders and 5 hides again, the call from entry 3 finds 5 and does nothing.
    ++m_stateEntry;
    if (newState == State::HIDING) {
        // Only a visible machine needs to fly off and be switched off later; one that is already
        // inactive just takes the new state.
        if (GetSceneObject().ActiveInHierarchy()) {
            // Makes the balls children of the machine, so they are carried along on the way out.
            SetPrizesPhysicsEnabled(false);
            const Vector3 camera = CameraPosition();
            const float side = Sign(GetTransform().Position().x - camera.x);
            // Leaves on the side where the machine already is, so it does not cross the view. With
            // the camera at x = 10 and the machine at x = 4 the side is -1 and the target x is 10
            // - 200 = -190.
            m_targetPos = {camera.x + HIDE_SIDE_DISTANCE * side, HIDE_HEIGHT, WANDER_Z_POS};
            // Not the machine's own tween: a later state change must not cancel it.
            const std::uint64_t entry = m_stateEntry;
            platform::Ref<PrizeMachine> self(this);
            tweens.DelayedCall(nullptr, HIDE_DELAY, [self, entry] {
                if (PrizeMachine* machine = self.Get()) machine->HideIfStillHiding(entry);
            });
        }
        SetFlapSpeed(FlapSpeed::SLOW);
    } else {
        // At most one of the two machines is out: entering any state but HIDING sends the other
        // away. The call cannot bounce back, because the HIDING branch never touches the other
        // machine.
        if (PrizeMachine* other = OtherMachine(); other && other->GetState() != State::HIDING) other->SetState(State::HIDING);
        switch (newState) {
        case State::FOLLOWING_PLAYER:
            // Comes before the depth move, because it may put the holder back at the following
            // depth, and the tween should start from there.
            EnsureIsClose();
            MoveZPos(FOLLOWING_PLAYER_Z_POS, 4.0f);
            SetFlapSpeed(FlapSpeed::SLOW);
            break;
        case State::WANDERING:
            SetToWander();
            SetFlapSpeed(FlapSpeed::SLOW);
            break;
        case State::PRIZE_SEQUENCE: SetFlapSpeed(FlapSpeed::MEDIUM); break;
        case State::PREPARE_FOR_SPIN:
            EnsureIsClose();
            PrepareForSpin();
            MoveZPos(0.0f, 2.5f);
            SetFlapSpeed(FlapSpeed::SLOW);
            break;
        case State::HIDING: break;
        }
    }
    m_state = newState;
}

// Both tests are needed: the state shows that the machine is hiding now, and the entry number
// shows that it has been hiding since this call was planned.
void PrizeMachine::HideIfStillHiding(std::uint64_t entry)
{
    if (m_state == State::HIDING && m_stateEntry == entry) Hide();
}

// Measures in three dimensions, so depth counts too. A machine right over its target is not in
// position until the holder's depth is also within the tolerance.
bool PrizeMachine::IsInPosition() const
{
    return (GetTransform().Position() - m_targetPos).Magnitude() < IN_POSITION;
}

// Reads the holder's own flag, which Show and Hide set. Without a holder, as before Init, the
// answer is false.
bool PrizeMachine::IsActive() const
{
    const platform::SceneObject* holder = m_prizeHolder.Get();
    return holder && holder->ActiveSelf();
}

void PrizeMachine::Show()
{
    if (platform::SceneObject* holder = m_prizeHolder.Get()) holder->SetActive(true);
}

void PrizeMachine::Hide()
{
    if (platform::SceneObject* holder = m_prizeHolder.Get()) holder->SetActive(false);
}

// Sets the beat and strength that Steer uses for bobbing. STOPPED leaves m_flapSpeed as it was,
// because Steer then skips flapping and lets the wings settle.
void PrizeMachine::SetFlapSpeed(FlapSpeed speed)
{
    m_flapState = speed;
    switch (speed) {
    case FlapSpeed::STOPPED: m_flapPower = 0.0f; break;
    case FlapSpeed::SLOW:
        m_flapSpeed = 16.0f;
        m_flapPower = 2.0f;
        break;
    case FlapSpeed::MEDIUM:
        m_flapSpeed = 20.0f;
        m_flapPower = 0.5f;
        break;
    case FlapSpeed::FAST:
        m_flapSpeed = 30.0f;
        m_flapPower = 0.5f;
        break;
    }
}

// Moves the holder rather than the machine, so machine, spinner and balls change depth together.
// The next state change cancels the move wherever it has got to.
void PrizeMachine::MoveZPos(float z, float time)
{
    platform::SceneObject* holder = m_prizeHolder.Get();
    if (!holder) return;
    GetEngine().Tweens().MoveLocalZ(*holder, z, time).SetEase(Ease(LGF::EaseType::easeInOutCubic));
}

// Splits the position: x and y go to machine and spinner, z to the holder. Balls parented to the
// holder do not follow in x and y, so the caller turns prize physics off first to attach them to
// the machine.
void PrizeMachine::MoveToPosition(Vector3 pos)
{
    GetTransform().SetLocalPosition({pos.x, pos.y, 0.0f});
    if (platform::Rigidbody2D* spinner = m_spinner.Get()) spinner->GetTransform().SetLocalPosition({pos.x, pos.y, 0.0f});
    if (platform::SceneObject* holder = m_prizeHolder.Get()) holder->GetTransform().SetLocalPosition({0.0f, 0.0f, pos.z});
}

// Ensures a visible machine near the camera, with prize physics on. One within reach stays where
// it is; a hidden or distant one is placed 50 units to either side. With the camera at x = 100, a
// machine at 260 is 160 away and reappears at 50 or 150.
void PrizeMachine::EnsureIsClose()
{
    const Vector3 camera = CameraPosition();
    if (!IsActive() || std::abs(GetTransform().Position().x - camera.x) > CLOSE_DISTANCE) {
        // Must come before the jump: it hangs the balls on the machine, which then takes them
        // along. Balls still under the holder would be left behind.
        SetPrizesPhysicsEnabled(false);
        Show();
        ResetSpinnerRotation();
        if (platform::SceneObject* holder = m_prizeHolder.Get())
            holder->GetTransform().SetLocalPosition({0.0f, 0.0f, FOLLOWING_PLAYER_Z_POS});
        GetTransform().SetLocalPosition({camera.x + EitherSide(APPEAR_SIDE), camera.y + platform::Random::Range(13.0f, 23.0f), 0.0f});
        SetSorting(SortingLayer(LGF::Layers::SortingLayerIds::Scenery), SORT_CLOSE);
    }
    // Brings the spinner to the machine's new place before the balls are simulated again, so they
    // do not start outside it.
    MoveSpinner();
    SetPrizesPhysicsEnabled(true);
}

// Sends the machine into the background. Once the delayed call has run, the balls are no longer
// simulated and ride along as children of the machine.
void PrizeMachine::SetToWander()
{
    platform::TweenEngine& tweens = GetEngine().Tweens();
    if (IsActive()) {
        MoveZPos(WANDER_Z_POS, 6.0f);
        // Physics goes off four seconds into the six-second depth move. The call belongs to the
        // machine's object, so SetState cancels it if another state begins earlier.
        tweens.DelayedCall(&GetSceneObject(), 4.0f, [this] { SetPrizesPhysicsEnabled(false); });
    } else {
        const Vector3 camera = CameraPosition();
        const Vector3 here = GetTransform().Position();
        // A machine about to be shown within 100 units of the camera would pop up in view, so it
        // first goes 400 units to one side. One farther off appears where it is.
        if (Vector2::Distance({here.x, here.y}, {camera.x, camera.y}) < WANDER_NEAR) {
            SetPrizesPhysicsEnabled(false);
            MoveToPosition({camera.x + EitherSide(WANDER_APPEAR_SIDE), camera.y + platform::Random::Range(13.0f, 68.0f),
                            camera.z + WANDER_Z_POS});
        }
        // The balls are simulated for one second after the machine appears, then the delayed call
        // attaches them to it again.
        SetPrizesPhysicsEnabled(true);
        Show();
        tweens.DelayedCall(&GetSceneObject(), 1.0f, [this] { SetPrizesPhysicsEnabled(false); });
    }
    SetSorting(SortingLayer(LGF::Layers::SortingLayerIds::Scenery), SORT_WANDER);
    OpenEyes();
    ClearEyeTarget();
    // The first target is 200 units left or right of the last touched spawn point and up to 100
    // above hover height. UpdateWanderTarget picks the later ones.
    const Vector3 spawn = LastTouchedSpawn() + Vector3{0.0f, HOVER_HEIGHT, 0.0f};
    m_targetPos = {spawn.x + EitherSide(WANDER_SIDE), spawn.y + platform::Random::Range(0.0f, 100.0f), spawn.z};
}

// Aims at hover height above the section's starting spawn point. If the level, its start chunk or
// the spawn point is absent, the machine's own position serves as the base.
void PrizeMachine::PrepareForSpin()
{
    SetSorting(SortingLayer(LGF::Layers::SortingLayerIds::Scenery), SORT_CLOSE);
    Show();
    Vector3 target = GetTransform().Position();
    if (::Level* level = Game::Level())
        if (LevelChunk* start = level->SectionStart())
            if (platform::SceneObject* spawn = start->GetSpawnPoint()) target = spawn->GetTransform().Position();
    m_targetPos = target + Vector3{0.0f, HOVER_HEIGHT, 0.0f};
}

// An empty order changes the layer but leaves the group's order as it is. The backing goes one
// step behind the given order, for example 49 for 50, or to -2 when none is given.
void PrizeMachine::SetSorting(int layer, std::optional<int> order)
{
    if (platform::SceneObject* holder = m_prizeHolder.Get())
        if (auto* group = holder->GetComponent<platform::SortingGroup>()) {
            group->SetSortingLayerId(layer);
            if (order) group->SetSortingOrder(*order);
        }
    platform::SceneObject* backing = m_spinnerBacking.Get();
    if (!backing) return;
    for (platform::RenderComponent* renderer : backing->GetComponentsInChildren<platform::RenderComponent>(true)) {
        renderer->SetSortingLayerId(layer);
        renderer->SetSortingOrder(order ? *order - 1 : -2);
    }
}

// Switches the balls between two ways of moving. When on, they hang under the holder and physics
// moves them beside the machine; when off, they are children of the machine and follow its
// transform. Calls may be repeated, and balls that no longer exist are skipped.
void PrizeMachine::SetPrizesPhysicsEnabled(bool on)
{
    platform::SceneObject* holder = m_prizeHolder.Get();
    const Vector3 here = GetTransform().Position();
    for (const auto& ref : m_prizeSceneObjects) {
        platform::SceneObject* ball = ref ? &ref->GetSceneObject() : nullptr;
        if (!ball) continue;
        ball->SetParent(on ? holder : &GetSceneObject(), true);
        const Vector3 at = ball->GetTransform().Position();
        // A ball too far from the machine is put back on a circle of radius 1 around its centre,
        // with its own depth kept. The random angle keeps several strays from landing on the same
        // point.
        if (Vector2::Distance({at.x, at.y}, {here.x, here.y}) > MAX_PRIZE_DISTANCE) {
            const float angle = platform::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
            ball->GetTransform().SetPosition({here.x + std::cos(angle), here.y + std::sin(angle), at.z});
            platform::Logger::Error("Prize got out of place. Moving back to prize machine.");
        }
        if (auto* body = ball->GetComponent<platform::Rigidbody2D>()) body->SetSimulated(on);
        for (platform::Collider2D* collider : ball->GetComponentsInChildren<platform::Collider2D>(true)) collider->SetEnabled(on);
    }
    // The spinner's simulated flag changes with the balls, and MoveSpinner reads it to decide
    // between moving the body and moving the transform.
    if (platform::Rigidbody2D* spinner = m_spinner.Get()) spinner->SetSimulated(on);
}

// The stored angle has to be cleared with the transforms, because MoveSpinner would otherwise turn
// the spinner back to it on its next call.
void PrizeMachine::ResetSpinnerRotation()
{
    m_spinnerRotation = 0.0f;
    if (platform::Rigidbody2D* spinner = m_spinner.Get()) spinner->GetTransform().SetLocalRotation(platform::Quaternion::Identity());
    if (platform::SceneObject* backing = m_spinnerBacking.Get()) backing->GetTransform().SetLocalRotation(platform::Quaternion::Identity());
}

void PrizeMachine::TweenSpinnerVelocity(float from, float to, float time, int ease)
{
    // The spinner's own tween: state changes leave it running; a newer one replaces it.
    m_spinnerTween.Cancel();
    platform::Ref<PrizeMachine> self(this);
    m_spinnerTween = GetEngine()
                         .Tweens()
                         .Value(nullptr, from, to, time,
                                [self](float v) {
                                    // The tween is tied to no object, so it could outlive the
                                    // machine; the weak reference turns such late steps into
                                    // no-ops.
                                    if (PrizeMachine* machine = self.Get()) machine->SetSpinnerVelocity(v);
                                })
                         .SetEase(ease);
}

// The sorting is set here because PRIZE_SEQUENCE sets none on entry. Entering that state also
// stops a depth move still under way.
void PrizeMachine::StartSpin()
{
    SetSorting(SortingLayer(LGF::Layers::SortingLayerIds::Level), std::nullopt);
    SetState(State::PRIZE_SEQUENCE);
    m_startTime = GetEngine().GetTime().SinceStart();
    TweenSpinnerVelocity(0.0f, SPIN_SPEED, SPIN_UP_TIME, Ease(LGF::EaseType::easeInCubic));
    m_eyeTarget = SpinnerPosition();
}

// Slows down from SPIN_SPEED, not from the current velocity, so the change is smooth only once the
// spin-up has reached that speed.
void PrizeMachine::StopSpin(bool /*playing*/, float spinDownTime)
{
    TweenSpinnerVelocity(SPIN_SPEED, 0.0f, spinDownTime, Ease(LGF::EaseType::easeOutCubic));
}

void PrizeMachine::SetStraining(bool value) { ShowMouth(value ? m_strainMouth : m_regularMouth); }

// An empty picture name keeps the mouth now shown.
void PrizeMachine::ShowMouth(const std::string& picture)
{
    platform::SpriteRenderer* mouth = m_mouth.Get();
    if (!mouth || picture.empty()) return;
    mouth->SetSprite(GetEngine().Renderer().Sprites().Load(picture));
}

platform::SceneObject* PrizeMachine::Mouth() const
{
    platform::SpriteRenderer* mouth = m_mouth.Get();
    return mouth ? &mouth->GetSceneObject() : nullptr;
}

void PrizeMachine::FlashBelly()
{
    platform::SpriteRenderer* glow = m_glow.Get();
    if (!glow) return;
    PrizeObject::FlashGlow(GetEngine(), *glow);
    if (platform::SceneObject* effect = m_glowEffect.Get()) {
        // Switching the effect off first makes it start again even if it is still active from an
        // earlier flash.
        effect->SetActive(false);
        effect->SetActive(true);
    }
}

// Shifts the machine and what belongs to it by one offset. The target and the eye target move too,
// or the machine would fly straight back to its old place.
void PrizeMachine::Teleport(Vector3 offset)
{
    GetTransform().Translate(offset);
    if (platform::Rigidbody2D* spinner = m_spinner.Get()) spinner->GetTransform().Translate(offset);
    // Balls under the holder need their own shift. Those parented to the machine have already
    // moved with it and would move twice, and released ones stay where they are.
    for (const auto& ref : m_prizeSceneObjects)
        if (PrizeObject* ball = ref.Get(); ball && ball->GetSceneObject().Parent() == m_prizeHolder.Get())
            ball->GetTransform().Translate(offset);
    m_targetPos = m_targetPos + offset;
    if (m_eyeTarget) m_eyeTarget = *m_eyeTarget + offset;
}

void PrizeMachine::SetWingAngle(float angle)
{
    if (m_wings.size() > 0 && m_wings[0]) m_wings[0]->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    if (m_wings.size() > 1 && m_wings[1]) m_wings[1]->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -angle});
}

// Returns a signed angle, so a stored 330 reads as -30. A wing index out of range or an empty slot
// gives 0.
float PrizeMachine::WingAngle(int wing) const
{
    if (wing < 0 || static_cast<std::size_t>(wing) >= m_wings.size() || !m_wings[wing]) return 0.0f;
    return WrapDegrees(m_wings[wing]->GetTransform().LocalEulerAngles().z);
}

// Uses the machine's own position when no winning point is set, so PickWinner has a reference
// point either way.
Vector2 PrizeMachine::GetWinningPos() const
{
    const platform::SceneObject* point = m_winningPoint.Get();
    const Vector3 p = point ? point->GetTransform().Position() : GetTransform().Position();
    return {p.x, p.y};
}

Vector2 PrizeMachine::GetHoldingPos() const
{
    const platform::SceneObject* point = m_holdingPoint.Get();
    const Vector3 p = point ? point->GetTransform().Position() : GetTransform().Position();
    return {p.x, p.y};
}

Vector3 PrizeMachine::SpinnerPosition() const
{
    const platform::Rigidbody2D* spinner = m_spinner.Get();
    return spinner ? spinner->GetTransform().Position() : GetTransform().Position();
}

Vector3 PrizeMachine::CameraPosition() const
{
    GameCamera* camera = Game::Camera();
    return camera ? camera->GetTransform().Position() : Vector3{};
}

// Looks for a place near the player's progress: the last chunk touched, or the section start if
// none was. Without a level, a chunk or its spawn point, the camera position is used.
Vector3 PrizeMachine::LastTouchedSpawn() const
{
    if (::Level* level = Game::Level()) {
        LevelChunk* chunk = level->GetLastChunkTouched();
        if (!chunk) chunk = level->SectionStart();
        if (chunk)
            if (platform::SceneObject* spawn = chunk->GetSpawnPoint()) return spawn->GetTransform().Position();
    }
    return CameraPosition();
}

// Only WANDERING and FOLLOWING_PLAYER renew their target here; the other states keep the one they
// have. The movement itself happens in Steer.
void PrizeMachine::Update()
{
    if (m_state == State::WANDERING) UpdateWanderTarget();
    else if (m_state == State::FOLLOWING_PLAYER) UpdateFollowTarget();
    UpdateEyes(m_eyeTarget);
}

void PrizeMachine::UpdateFollowTarget()
{
    ::Player* player = Game::Player();
    if (!player) {
        // Without a player there is nothing to follow, so the machine goes to the start point.
        // SetState has already set that target, and returning here keeps it.
        SetState(State::PREPARE_FOR_SPIN);
        return;
    }
    const Vector3 at = player->GetTransform().Position();
    m_targetPos = {at.x, at.y + HOVER_HEIGHT, 0.0f};
}

// Picks a new target when the time is up or the old target is reached, whichever comes first. Time
// left over is added to the new draw: 6 seconds left and a draw of 5 give 11, while -30 counts as
// -1 and gives 4.
void PrizeMachine::UpdateWanderTarget()
{
    const Vector3 here = GetTransform().Position();
    const bool farFromTarget = Vector2::Distance({here.x, here.y}, {m_targetPos.x, m_targetPos.y}) >= WANDER_TARGET_REACHED;
    if (m_wanderSeconds >= 0 && farFromTarget) return;
    const Vector3 spawn = LastTouchedSpawn() + Vector3{0.0f, HOVER_HEIGHT, 0.0f};
    m_targetPos = {spawn.x + static_cast<float>(platform::Random::Range(-400, 400)), spawn.y + platform::Random::Range(0.0f, 100.0f),
                   spawn.z};
    // Kept from running far below zero, so a long-idle machine does not retarget every frame.
    m_wanderSeconds = std::max(m_wanderSeconds, -1) + platform::Random::Range(2, 10);
}

// Runs on the fixed step because Steer moves the spinner's physics body, and its smoothing factors
// apply per step.
void PrizeMachine::FixedUpdate()
{
    Steer(GetEngine().GetTime().FixedDeltaTime(), static_cast<float>(GetEngine().GetTime().SinceStart()));
}

// One step of flight: update a wandering offset around the target, turn the distance into a
// limited pull, ease m_accel toward it, then use m_accel for both tilt and movement. The spinner
// comes last, so it gets this step's position and lean.
void PrizeMachine::Steer(float dt, float t)
{
    const bool flapping = m_flapState != FlapSpeed::STOPPED;
    // The offset behaves like a spring: the farther it is from zero, the harder its velocity is
    // pulled back. The random pushes below keep it going while the wings flap.
    m_wanderVel = m_wanderVel - m_wanderPos * m_wanderAccel;
    float smoothing = 0.8f;
    if (flapping) {
        m_wanderPos.x += platform::Random::Range(-m_randomWander, m_randomWander);
        m_wanderPos.y += platform::Random::Range(-m_randomWander, m_randomWander);
        smoothing = m_wanderDamp;
    }
    m_wanderPos.x += m_wanderVel.x;
    m_wanderPos.y = (m_wanderPos.y + m_wanderVel.y) * 0.8f;
    m_wanderPos = LGF::ExtensionsVector::DampToTarget(m_wanderPos, {0.0f, 0.0f}, smoothing, dt);

    const Vector3 local = GetTransform().LocalPosition();
    // The pull grows with distance and is capped at m_maxRot. At half of m_distanceFalloff it is
    // half of m_maxRot; at the full distance or beyond it stays at m_maxRot.
    Vector2 d = (Vector2{local.x, local.y} - (Vector2{m_targetPos.x, m_targetPos.y} + m_wanderPos)) * (m_maxRot / m_distanceFalloff);
    if (const float length = d.Magnitude(); length > m_maxRot) d = d * (m_maxRot / length);
    // The share of the gap closed per step. A wandering machine closes 1 percent, so it turns
    // slowly; the clamp keeps m_accel from overshooting the pull.
    const float k = std::clamp(m_state == State::WANDERING ? 0.01f : m_speedLerp, 0.0f, 1.0f);
    m_accel = m_accel + (d * -1.0f - m_accel) * k;

    if (flapping) {
        // The bob is added to m_accel, so it carries over into later steps and fades through the
        // easing above.
        m_accel.y += std::sin(t * m_flapSpeed) * m_flapPower;
        FlapWings(t);
        if (m_flapState == FlapSpeed::FAST) m_accel.x += std::sin(t * m_strainSpeed) * m_strainPower;
    } else {
        SettleWings();
    }
    // The horizontal part of m_accel is used directly as degrees of lean, in the direction of
    // travel. The length cap above therefore also limits the tilt that the pull can cause.
    GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -m_accel.x});
    // Here m_accel acts as a velocity: at length m_maxRot the machine covers m_speedMod units per
    // second, and at half that length half as many.
    const Vector2 step = m_accel * (dt * m_speedMod / m_maxRot);
    // Local z stays 0, because depth is the holder's alone.
    GetTransform().SetLocalPosition({local.x + step.x, local.y + step.y, 0.0f});
    m_spinnerRotation += m_spinnerVelocity * dt;
    MoveSpinner();
}

// Swings the wings in mirrored directions. The inner sine bends the wave so that it rises faster
// than it falls: at p = pi/2 the outer argument is already pi/2 + 0.5, past the peak.
void PrizeMachine::FlapWings(float t)
{
    // A quarter beat behind the bob in Steer, which uses the same time and speed without this
    // shift.
    const float p = t * m_flapSpeed - std::numbers::pi_v<float> / 2.0f;
    // Shifts the second wing's phase by a slowly changing amount, so the two do not beat in
    // perfect step. With m_flapWackiness at 0 they mirror each other exactly.
    const float q = p + std::sin(2.0f * t) * m_flapWackiness;
    const float radToDeg = 180.0f / std::numbers::pi_v<float>;
    if (m_wings.size() > 0 && m_wings[0])
        m_wings[0]->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, std::sin(p + 0.5f * std::sin(p)) * m_flapSize * radToDeg});
    if (m_wings.size() > 1 && m_wings[1])
        m_wings[1]->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -std::sin(q + 0.5f * std::sin(q)) * m_flapSize * radToDeg});
}

// Eases stopped wings to their full spread, one tenth of the remaining angle per step: a gap of 40
// degrees becomes 36, then 32.4.
void PrizeMachine::SettleWings()
{
    const float radToDeg = 180.0f / std::numbers::pi_v<float>;
    for (std::size_t i = 0; i < m_wings.size() && i < 2; ++i) {
        platform::SceneObject* wing = m_wings[i].Get();
        if (!wing) continue;
        const float target = (i == 0 ? 1.0f : -1.0f) * m_flapSize * radToDeg;
        // Signed form, so a wing stored at 350 starts from -10 and does not swing almost a full
        // turn toward its target.
        const float angle = WrapDegrees(wing->GetTransform().LocalEulerAngles().z);
        wing->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle + (target - angle) * 0.1f});
    }
}

// Puts the spinner on the machine with the lean and its own turning added. A simulated body moves
// through the physics engine, so it can push the balls; otherwise the transform is set directly,
// since no physics step would carry out the move.
void PrizeMachine::MoveSpinner()
{
    platform::Rigidbody2D* spinner = m_spinner.Get();
    const Vector3 here = GetTransform().Position();
    const float lean = -m_accel.x;
    if (spinner) {
        if (spinner->IsSimulated() && spinner->GetSceneObject().ActiveInHierarchy()) {
            spinner->MovePosition({here.x, here.y});
            // The shortest way round: a lean crossing zero must not whip the spinner a full turn.
            const float target = lean + m_spinnerRotation;
            // With the body at 350 and a target of 730, the difference of 380 wraps to 20. The
            // body turns to 370, which is the same direction as 730.
            const float current = spinner->Rotation();
            spinner->MoveRotation(current + WrapDegrees(target - current));
        } else {
            // The depth is kept, because x and y are all the spinner takes from the machine.
            spinner->GetTransform().SetPosition({here.x, here.y, spinner->GetTransform().Position().z});
            spinner->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, lean + m_spinnerRotation});
        }
    }
}

// Spreads starting balls evenly on a circle of radius 3: index 1 of 4 lands at (0, 3). A count of
// zero gives angle 0 and avoids a division by zero.
Vector3 PrizeMachine::StartupOffset(int index, int count)
{
    const float theta = count > 0 ? static_cast<float>(index) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(count) : 0.0f;
    return {3.0f * std::cos(theta), 3.0f * std::sin(theta), 0.0f};
}

// Makes the ball for one record and adds it to the list. Returns false, with nothing added, when
// the record, the inventory or the item is absent or the template has no fitting component; an
// unknown item class throws.
bool PrizeMachine::AddPrizeObject(const PrizeHandle& record, bool animate)
{
    InventoryBopple* inventory = Game::Inventory();
    const CatalogItemDefinition* item = record && inventory ? record->GetCatalogItem(*inventory) : nullptr;
    if (!item) return false;
    std::string templateName;
    if (item->ItemClass == "head") templateName = Egg::EGG_TEMPLATE_PATH;
    else if (item->ItemClass == "powerup") templateName = "powerupPrize";
    else if (item->ItemClass == "bundle") templateName = "currencyPrize";
    else throw std::logic_error("Prize machine: no ball for item class " + item->ItemClass);

    const PrizeManager::PrizeList* list = CurrentList();
    // Counts the whole list, including records without a ball yet. With five records of which
    // three are NORMAL, those three start at 0, 72 and 144 degrees.
    const int count = list ? static_cast<int>(list->size()) : 1;
    Vector3 at = SpinnerPosition();
    if (animate) {
        const float angle = platform::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        // The square root spreads the points evenly over the disc; a plain random radius would
        // crowd them in the middle.
        const float radius = std::sqrt(platform::Random::Value());
        at = at + Vector3{radius * std::cos(angle), 2.5f + radius * std::sin(angle), 0.0f};
    } else {
        // The number of balls already made serves as the index, so the ball must not be in the
        // list yet.
        at = at + StartupOffset(static_cast<int>(m_prizeSceneObjects.size()), count);
    }
    platform::SceneObject* object = GetEngine().GetTemplates().Instantiate(templateName, m_prizeHolder.Get());
    float scale = 1.0f;
    PrizeObject* ball = nullptr;
    if (item->ItemClass == "head") {
        if (Egg* egg = object ? object->GetComponent<Egg>() : nullptr) {
            egg->InitPrizeEgg(*this, record);
            scale = Egg::ScaleForHead(item->Id);
            ball = egg;
        }
    } else if (item->ItemClass == "powerup") {
        if (PowerupPrize* powerup = object ? object->GetComponent<PowerupPrize>() : nullptr) {
            powerup->Init(*this, record);
            scale = PrizeObject::PowerupScale(record->prize.amount);
            ball = powerup;
        }
    } else if (CurrencyPrize* coins = object ? object->GetComponent<CurrencyPrize>() : nullptr) {
        const int value = CurrencyPrize::BundleValue(*item);
        coins->Init(*this, record, value);
        scale = PrizeObject::CurrencyScale(value);
        ball = coins;
    }
    if (!ball) {
        platform::Logger::Error("Prize machine: the template '" + templateName + "' makes no prize ball");
        // The object was made before its component was looked up, so it has to be destroyed here
        // or it would stay in the scene without an owner.
        if (object) GetScene().Destroy(*object);
        return false;
    }
    object->GetTransform().SetPosition(at);
    if (item->ItemClass != "head") object->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, platform::Random::Range(-20.0f, 20.0f)});
    // Has to come before PlayEntrance, which takes the throwing direction from the size of the
    // list.
    m_prizeSceneObjects.emplace_back(ball);
    const float final = scale * PrizeObject::FINAL_SCALE;
    if (!animate) {
        object->GetTransform().SetLocalScale({final, final, final});
        return true;
    }
    PlayEntrance(*ball, item->ItemClass == "head");
    object->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    GetEngine().Tweens().Scale(*object, {final, final, final}, 0.5f).SetEase(Ease(LGF::EaseType::easeOutElastic)).SetOvershoot(0.5f);
    return true;
}

// Gives a new ball its effects and a push up and to one side.
void PrizeMachine::PlayEntrance(PrizeObject& ball, bool isEgg)
{
    const Vector3 at = ball.GetTransform().Position();
    if (LGF::Entities::ParticleManager* particles = Game::Particles()) particles->Spawn(isEgg ? "eggAppear" : "powerupAppear", at);
    // The record of this egg still counts as UNACKED here, because CoAddPrizeObject acknowledges
    // it only after the ball is made.
    if (isEgg) LGF::Sound::Play("event:/PrizeMachine/newEgg" + std::to_string(NewEggSoundNumber(UnackedHeadCount())));
    ball.Appear();
    if (platform::Rigidbody2D* body = ball.GetRigidbody2D()) {
        // Alternates sides by list size: the first ball goes left with size 1, the second right
        // with size 2.
        const float side = m_prizeSceneObjects.size() % 2 == 1 ? -1.0f : 1.0f;
        body->SetVelocity({side * platform::Random::Range(6.0f, 8.0f), platform::Random::Range(6.0f, 8.0f)});
    }
}

// Keeps the number within 1 to 3, so 0 gives 1 and 5 gives 3.
int PrizeMachine::NewEggSoundNumber(int unackedHeads) { return std::clamp(unackedHeads, 1, 3); }

const PrizeManager::PrizeList* PrizeMachine::CurrentList() const
{
    PrizeManager* prizes = Game::Prizes();
    return prizes ? prizes->GetCurrentPrizes(m_prizeType) : nullptr;
}

int PrizeMachine::UnackedHeadCount() const
{
    const PrizeManager::PrizeList* list = CurrentList();
    InventoryBopple* inventory = Game::Inventory();
    if (!list || !inventory) return 0;
    int count = 0;
    for (const PrizeHandle& record : *list) {
        if (!record || record->state != PrizeRecord::State::UNACKED) continue;
        const CatalogItemDefinition* item = record->GetCatalogItem(*inventory);
        if (item && item->ItemClass == "head") ++count;
    }
    return count;
}

// Adds one ball, then waits so that the next does not come at the same time. If no ball could be
// made, the record is not acknowledged and there is no wait.
platform::Routine PrizeMachine::CoAddPrizeObject(PrizeHandle record, int i)
{
    if (!AddPrizeObject(record, true)) co_return;
    record->AckNewPrize();
    // The last argument rises with the position in the list: 0.6 for index 0, 0.8 for 1 and 1.0
    // for 2.
    LGF::Sound::Play("event:/General/subtlePop", 1.0f, 0.6f + 0.2f * static_cast<float>(i));
    InventoryBopple* inventory = Game::Inventory();
    const CatalogItemDefinition* item = inventory ? record->GetCatalogItem(*inventory) : nullptr;
    co_await platform::Seconds{item && item->ItemClass == "head" ? 0.8f : 0.4f};
}

// Brings the balls in line with the prize list: first those whose record is gone disappear, then
// UNACKED ones come in one by one. The machine may be destroyed during a wait, so self is tested
// before members are used again.
platform::Routine PrizeMachine::CoSeqNewPrizes()
{
    platform::Ref<PrizeMachine> self(this);
    SetFlapSpeed(FlapSpeed::MEDIUM);
    // A copy of the handles: the list may change while the balls come in.
    const PrizeManager::PrizeList* current = CurrentList();
    const PrizeManager::PrizeList records = current ? *current : PrizeManager::PrizeList{};
    const bool anyNew = std::any_of(records.begin(), records.end(),
                                    [](const PrizeHandle& r) { return r && r->state == PrizeRecord::State::UNACKED; });
    if (anyNew) {
        SetEyeTarget(SpinnerPosition());
        co_await platform::Seconds{0.8f};
        if (!self) co_return;
    }
    // Runs backward, so an erase does not shift entries still to be checked. Slots whose ball no
    // longer exists are erased as well.
    for (std::size_t i = m_prizeSceneObjects.size(); i-- > 0;) {
        PrizeObject* ball = m_prizeSceneObjects[i].Get();
        const bool kept = ball && std::find(records.begin(), records.end(), ball->GetPrize()) != records.end();
        if (kept) continue;
        if (ball) ball->Disappear();
        m_prizeSceneObjects.erase(m_prizeSceneObjects.begin() + static_cast<std::ptrdiff_t>(i));
        co_await platform::Seconds{0.4f};
        if (!self) co_return;
        // Other code may have shortened the list during the wait. The clamp keeps the next index
        // in range, and an empty list ends the loop.
        i = std::min(i, m_prizeSceneObjects.size());
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i] || records[i]->state != PrizeRecord::State::UNACKED) continue;
        co_await CoAddPrizeObject(records[i], static_cast<int>(i));
        if (!self) co_return;
    }
    ClearEyeTarget();
}

// Adds new prizes other than eggs, and only on the HEAD machine; elsewhere the record list stays
// empty. Unlike CoSeqNewPrizes it removes nothing and leaves UNACKED eggs for that routine.
platform::Routine PrizeMachine::CoTopUpPowerups()
{
    platform::Ref<PrizeMachine> self(this);
    const PrizeManager::PrizeList* current = m_prizeType == PrizeManager::PrizeBirdType::HEAD && Game::Prizes()
                                                 ? Game::Prizes()->GetCurrentPrizes(PrizeManager::PrizeBirdType::HEAD)
                                                 : nullptr;
    const PrizeManager::PrizeList records = current ? *current : PrizeManager::PrizeList{};
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Refers into the local copy, which lives in the coroutine's frame, so the reference holds
        // across the wait below.
        const PrizeHandle& record = records[i];
        if (!record || record->state != PrizeRecord::State::UNACKED) continue;
        InventoryBopple* inventory = Game::Inventory();
        const CatalogItemDefinition* item = inventory ? record->GetCatalogItem(*inventory) : nullptr;
        if (!item || item->ItemClass == "head") continue;
        SetEyeTarget(SpinnerPosition());
        co_await CoAddPrizeObject(record, static_cast<int>(i));
        if (!self) co_return;
    }
    ClearEyeTarget();
}

// Returns the index of the closest position, or nothing for an empty list. On a tie the earlier
// one wins: distances 3, 1, 1 give index 1.
std::optional<std::size_t> PrizeMachine::NearestTo(const std::vector<Vector2>& positions, Vector2 point)
{
    std::optional<std::size_t> best;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const float distance = Vector2::Distance(positions[i], point);
        if (!best || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// The winner is the ball lying nearest the winning point at this moment, so the result comes from
// the physics and not from a draw.
std::optional<std::size_t> PrizeMachine::PickWinner() const
{
    std::vector<Vector2> positions;
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < m_prizeSceneObjects.size(); ++i)
        if (const PrizeObject* ball = m_prizeSceneObjects[i].Get()) {
            positions.push_back(ball->GetPosition());
            // Remembers the real slot, since dead balls are left out of positions. If slot 1 of
            // three is dead, nearest index 1 means slot 2.
            indices.push_back(i);
        }
    const std::optional<std::size_t> nearest = NearestTo(positions, GetWinningPos());
    if (!nearest) return std::nullopt;
    return indices[*nearest];
}

// Detaches the ball, so it no longer follows the machine or the holder.
void PrizeMachine::Release(PrizeObject& ball)
{
    ball.GetSceneObject().SetParent(nullptr, true);
    ball.SetSortingOrder(100);
}

// Runs the end of a spin: slow down, pick, strain, drop, then hand over according to item class.
// If the machine or the winner is gone after a wait, the routine ends without calling onComplete.
platform::Routine PrizeMachine::CoFinishSpin(OnSpinComplete onComplete)
{
    platform::Ref<PrizeMachine> self(this);
    // Drops a wait left over from an earlier spin, whose callback is then not called.
    EndPadWait();
    FlashBelly();
    // The time to slow down varies by up to two seconds either way, but the pick always follows
    // three seconds later.
    StopSpin(true, SPIN_DOWN_TIME + platform::Random::Range(-2.0f, 2.0f));
    co_await platform::Seconds{3.0f};
    if (!self) co_return;

    const std::optional<std::size_t> index = PickWinner();
    if (!index) {
        platform::Logger::Info("Prizes: no prize to win");
        // An empty machine still reports back, with a null ball, so the callback has to accept
        // null.
        if (onComplete) onComplete(nullptr);
        co_return;
    }
    platform::Ref<PrizeObject> winner = m_prizeSceneObjects[*index];
    // Once out of the list, the ball is no longer reparented, pulled back or shifted by
    // SetPrizesPhysicsEnabled and Teleport.
    m_prizeSceneObjects.erase(m_prizeSceneObjects.begin() + static_cast<std::ptrdiff_t>(*index));
    LGF::Sound::Play("event:/PrizeMachine/shuffle");
    co_await winner->CoEscapePrizeSpinner();
    if (!self || !winner) co_return;

    // As a child of the machine, the winner shares its shaking and the jolt of the drop.
    winner->GetSceneObject().SetParent(&GetSceneObject(), true);
    co_await platform::Seconds{0.25f};
    if (!self || !winner) co_return;
    SetFlapSpeed(FlapSpeed::FAST);
    LGF::Sound::Play("event:/Jams/fast");
    SetStraining(true);
    co_await platform::Seconds{1.0f};
    if (!self || !winner) co_return;
    SetFlapSpeed(FlapSpeed::STOPPED);
    co_await platform::Seconds{0.5f};
    if (!self || !winner) co_return;

    LGF::Sound::Play("event:/PrizeMachine/drop");
    const float restY = GetTransform().LocalPosition().y;
    // Lifts the machine by 0.4 first, so the tween to restY starts above it and springs back down.
    GetTransform().SetLocalPosition(GetTransform().LocalPosition() + Vector3{0.0f, 0.4f, 0.0f});
    GetEngine().Tweens().MoveLocalY(GetSceneObject(), restY, 0.6f).SetEase(Ease(LGF::EaseType::easeOutBack)).SetOvershoot(2.0f);
    SetFlapSpeed(FlapSpeed::SLOW);
    SetStraining(false);
    if (LGF::Entities::ParticleManager* particles = Game::Particles()) {
        const Vector2 hold = GetHoldingPos();
        particles->Spawn("prizePop", {hold.x, hold.y, GetTransform().Position().z});
    }

    const CatalogItemDefinition* item = winner->GetItem();
    if (!item && winner->GetPrize() && Game::Inventory()) item = winner->GetPrize()->GetCatalogItem(*Game::Inventory());
    const std::string itemClass = item ? item->ItemClass : std::string();
    if (itemClass == "head") {
        Egg* egg = winner->GetSceneObject().GetComponent<Egg>();
        platform::Rigidbody2D* body = winner->GetRigidbody2D();
        if (!egg || !body) co_return;
        // Listens before the egg starts to fall, so an early contact is not lost. The callback now
        // belongs to the pad wait, which calls it instead of this branch.
        WaitForPad(*egg, std::move(onComplete));
        body->SetBodyType(platform::RigidbodyType2D::Dynamic);
        body->SetGravityScale(1.0f);
        body->SetSimulated(true);
        body->SetVelocity({0.0f, -10.0f});
        // The egg stays attached to the machine for this delay and is then released, so it falls
        // on its own.
        co_await platform::Seconds{EGG_RELEASE_DELAY};
        if (!self || !winner) co_return;
        Release(*winner);
        co_await platform::Seconds{0.3f};
    } else if (itemClass == "powerup") {
        // Lowering returns after 0.2 seconds and the wait adds 0.3, which together match the 0.5
        // seconds of the downward tween.
        co_await CoLowerAndRelease(winner);
        if (!self || !winner) co_return;
        co_await platform::Seconds{0.3f};
        if (!self || !winner) co_return;
        // The machine leaves before the powerup row opens. The winner is already detached, so it
        // stays where it was lowered.
        SetState(State::WANDERING);
        co_await platform::Seconds{0.5f};
        if (!self || !winner) co_return;
        if (::UI* ui = Game::Ui())
            if (UIPowerups* row = ui->Powerups())
                row->ShowPowerups(winner->GetPrize().get(), winner->GetSceneObject().GetTransform().Position());
        if (onComplete) onComplete(winner.Get());
    } else if (itemClass == "bundle") {
        co_await CoLowerAndRelease(winner);
        if (!self || !winner) co_return;
        co_await platform::Seconds{0.8f};
        if (!self || !winner) co_return;
        if (onComplete) onComplete(winner.Get());
    }
}

platform::Routine PrizeMachine::CoLowerAndRelease(platform::Ref<PrizeObject> winner)
{
    // In world space: the ball is let go halfway, and a local target would then mean another place.
    const Vector3 at = winner->GetTransform().Position();
    GetEngine().Tweens().MoveY(winner->GetSceneObject(), at.y - 3.0f, 0.5f).SetEase(Ease(LGF::EaseType::easeOutCubic));
    co_await platform::Seconds{0.2f};
    if (PrizeObject* ball = winner.Get()) Release(*ball);
}

// Starts the wait for a won egg to touch the start chunk. Either the contact or the timed fallback
// ends it, and both go through EndPadWait, so the callback runs at most once.
void PrizeMachine::WaitForPad(Egg& egg, OnSpinComplete onComplete)
{
    EndPadWait();
    LevelChunk* pad = Game::Level() ? Game::Level()->SectionStart() : nullptr;
    m_padEgg.Reset(&egg);
    m_padChunk.Reset(pad);
    // An empty callback is replaced by one that does nothing. A set m_padOnComplete thus means
    // that a wait is running, and OnPadContact can call it without a test.
    m_padOnComplete = onComplete ? std::move(onComplete) : OnSpinComplete([](PrizeObject*) {});
    platform::Ref<PrizeMachine> self(this);
    // Counted from the registration, so it holds even when the drop is cut short.
    m_padFallback = GetEngine().GetScheduler().Delay(
        EGG_RELEASE_DELAY + PAD_FALLBACK_SECONDS,
        [self] {
            if (PrizeMachine* machine = self.Get()) machine->LandOnPad();
        },
        GetSceneObject().Id());
    // With no start chunk there is nothing to listen to, and the fallback alone completes the
    // wait.
    if (!pad) return;
    pad->RegisterPlatformCollisionListener([self](platform::Collider2D& other) {
        if (PrizeMachine* machine = self.Get()) machine->OnPadContact(other);
    });
}

// Ignores contacts from the player or other balls: only the body on the awaited egg's own object
// counts, and only while the egg is still a prize.
void PrizeMachine::OnPadContact(platform::Collider2D& other)
{
    Egg* egg = m_padEgg.Get();
    const platform::Rigidbody2D* body = other.AttachedRigidbody();
    if (!egg || !body || !egg->IsPrize() || &body->GetSceneObject() != &egg->GetSceneObject()) return;
    egg->HitPrizePad();
    egg->GetSceneObject().SetParent(nullptr, true);
    // The callback is moved out before EndPadWait clears it, and called last. If it starts another
    // wait, that one is not wiped out here.
    OnSpinComplete onComplete = std::move(m_padOnComplete);
    EndPadWait();
    onComplete(egg);
}

// Finishes the wait when no contact came in time. The egg is put at the spawn point's x and y with
// its own depth; without a spawn point it stays put, but the callback still runs.
void PrizeMachine::LandOnPad()
{
    Egg* egg = m_padEgg.Get();
    if (!egg || !m_padOnComplete) {
        EndPadWait();
        return;
    }
    if (LevelChunk* pad = m_padChunk.Get())
        if (platform::SceneObject* spawn = pad->GetSpawnPoint()) {
            const Vector3 at = spawn->GetTransform().Position();
            egg->GetTransform().SetPosition({at.x, at.y, egg->GetTransform().Position().z});
        }
    platform::Logger::Info("Prizes: the won egg missed the start pillar; placed on it");
    egg->HitPrizePad();
    egg->GetSceneObject().SetParent(nullptr, true);
    OnSpinComplete onComplete = std::move(m_padOnComplete);
    EndPadWait();
    onComplete(egg);
}

// Clears the wait without calling its callback, and may be called when none is running. The
// listeners go first, since m_padChunk is needed to reach them.
void PrizeMachine::EndPadWait()
{
    if (LevelChunk* pad = m_padChunk.Get()) pad->UnRegisterPlatformCollisionListeners();
    m_padFallback.Cancel();
    m_padEgg.Reset();
    m_padChunk.Reset();
    m_padOnComplete = nullptr;
}
