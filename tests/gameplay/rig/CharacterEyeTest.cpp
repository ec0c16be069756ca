/*
 * Drives a character eye through its pupil movement, blinking, wandering and template choice. Most
 * tests build an eye, pupil and lid in a headless engine, call InitTemplate and then alternate
 * engine frames with UpdateEye: the frame moves the clock on, and the update uses that time to
 * blink or move the pupil. A position passed to UpdateEye is a suggested target; without one the
 * eye wanders or, if it has a parent, takes over the parent's target and blink. The remaining
 * tests boot a game world for its camera and the level's eye templates.
 */
#include "gameplay/rig/CharacterEye.h"

#include "gameplay/camera/GameCamera.h"
#include "gameplay/character/Player.h"
#include "gameplay/level/Level.h"
#include "gameplay/scenery/LevelSceneryManager.h"
#include "gameplay/scenery/Scenery.h"
#include "gameplay/root/Game.h"
#include "gameplay/root/GameWorld.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/video/Camera.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using platform::Vector2;
using platform::Vector3;

class EyeScene : public ::testing::Test {
protected:
    EyeScene() : engine(platform::EngineOptions::Headless())
    {
        platform::Scene& scene = engine.GetScene();
        eyeObject = &scene.CreateObject("eye");
        pupil = &scene.CreateObject("pupil", eyeObject);
        pupil->GetTransform().SetLocalPosition({0.0f, 0.0f, -0.1f});
        // The lid is a root object and not a child of the eye, because a blink deactivates the eye
        // object and would hide its children too.
        lid = &scene.CreateObject("lid");
        lid->SetActive(false);
        eye = &eyeObject->AddComponent<CharacterEye>();
        eye->m_movingPart.Reset(pupil);
        eye->m_blink.Reset(lid);
        // Ranges with equal ends leave nothing to chance: the eye stays open 0.5 s, shuts for 0.1
        // s and locks a target for 3 s.
        params.m_blinkOpenTimeRange = {0.5f, 0.5f};
        params.m_blinkCloseTime = 0.1f;
        params.m_targetLockTimeRange = {3.0f, 3.0f};
    }

    Vector2 PupilOffset() const
    {
        const Vector3 p = pupil->GetTransform().Position() - eyeObject->GetTransform().Position();
        return {p.x, p.y};
    }
    void Frames(int count, float dt)
    {
        for (int i = 0; i < count; ++i) engine.RunFrame(dt);
    }

    platform::Engine engine;
    // The scene owns these objects; the fixture borrows the pointers and deletes none of them.
    platform::SceneObject* eyeObject = nullptr;
    platform::SceneObject* pupil = nullptr;
    platform::SceneObject* lid = nullptr;
    CharacterEye* eye = nullptr;
    CharacterEyeParams params;
};

// Target and expected pupil are offsets from the eye, not world positions.
struct PupilCase {
    std::string name;
    Vector2 target;
    float yClamp;
    Vector2 lazy;
    Vector2 pupil;
};

class EyePupil : public EyeScene, public ::testing::WithParamInterface<PupilCase> {};

TEST_P(EyePupil, DartsTowardTheTargetWithinItsRadius)
{
    const PupilCase& c = GetParam();
    // Moving the eye off the origin checks that offsets are measured from the eye. A single
    // update, with no frame run, already brings the pupil all the way.
    eyeObject->GetTransform().SetPosition({3.0f, 2.0f, 0.0f});
    eye->m_moveYClamp = c.yClamp;
    params.m_lazyEyeOffset = c.lazy;
    eye->InitTemplate(&params);
    eye->UpdateEye(Vector3{3.0f + c.target.x, 2.0f + c.target.y, 0.0f});
    EXPECT_EQ(eye->TargetType(), CharacterEye::CurrentTarget::SUGGESTED_TARGET);
    EXPECT_FALSE(eye->IsBlinking()) << "the first update opens the eye";
    EXPECT_NEAR(PupilOffset().x, c.pupil.x, 1e-4f);
    EXPECT_NEAR(PupilOffset().y, c.pupil.y, 1e-4f);
    EXPECT_FLOAT_EQ(pupil->GetTransform().Position().z, -0.1f) << "the pupil keeps its depth";
}

// The pupil reaches 0.15 from the centre, so a diagonal gives 0.15 x 0.7071 = 0.1061 on each axis.
// A clamp of 0.5 stops the height at 0.075 and x shrinks with it, which keeps the direction;
// looking down is not clamped. A target nearer than the radius is met exactly. The lazy offset is
// added last and may pass the radius: 0.15 + 0.02 = 0.17.
INSTANTIATE_TEST_SUITE_P(
    CharacterEye, EyePupil,
    ::testing::Values(PupilCase{"Diagonal", {1, 1}, 1.0f, {}, {0.1061f, 0.1061f}},
                      PupilCase{"DiagonalClampedUp", {1, 1}, 0.5f, {}, {0.075f, 0.075f}},
                      PupilCase{"DownIsNotClamped", {1, -1}, 0.5f, {}, {0.1061f, -0.1061f}},
                      PupilCase{"Level", {1, 0}, 1.0f, {}, {0.15f, 0.0f}},
                      PupilCase{"Near", {0.05f, 0.0f}, 1.0f, {}, {0.05f, 0.0f}},
                      PupilCase{"LazyEye", {1, 0}, 1.0f, {0.02f, -0.01f}, {0.17f, -0.01f}}),
    [](const auto& info) { return info.param.name; });

TEST_F(EyeScene, BlinksShutForTheCloseTimeThenStaysOpenForTheOpenTime)
{
    eye->InitTemplate(&params);
    // The frame runs first so that the update sees the new time. The open time counts from the
    // update before the first step.
    auto step = [&](float dt) {
        engine.RunFrame(dt);
        eye->UpdateEye(Vector3{1.0f, 0.0f, 0.0f});
    };
    eye->UpdateEye(Vector3{1.0f, 0.0f, 0.0f});
    EXPECT_FALSE(eye->IsBlinking());
    EXPECT_TRUE(eyeObject->ActiveSelf());
    EXPECT_FALSE(lid->ActiveSelf());

    for (int i = 0; i < 9; ++i) step(0.05f); // 0.45 s
    EXPECT_FALSE(eye->IsBlinking());
    step(0.05f); // 0.5 s: shut
    EXPECT_TRUE(eye->IsBlinking());
    EXPECT_FALSE(eyeObject->ActiveSelf()) << "a closed eye hides";
    EXPECT_TRUE(lid->ActiveSelf());
    step(0.05f);
    EXPECT_TRUE(eye->IsBlinking());
    step(0.05f); // 0.6 s: open again
    EXPECT_FALSE(eye->IsBlinking());
    EXPECT_TRUE(eyeObject->ActiveSelf());
    EXPECT_FALSE(lid->ActiveSelf());
}

TEST_F(EyeScene, AClosedPupilStaysAndAnOpenOneStepsAtMostEverySaccade)
{
    eye->InitTemplate(&params);
    eye->UpdateEye(Vector3{1.0f, 0.0f, 0.0f});
    ASSERT_NEAR(PupilOffset().x, 0.15f, 1e-4f);

    // Following a suggestion that moves every 0.01 s: the pupil moves on every fourth frame.
    int moves = 0;
    Vector2 last = PupilOffset();
    // These 0.2 s stay below the 0.5 s open time, so no blink interrupts. The target turns 0.3
    // radians a frame, beyond the pupil's reach, so each step is visible. A move on every fourth
    // frame gives 5 in 20; the bounds allow one either way for rounding in the summed times.
    for (int i = 1; i <= 20; ++i) {
        engine.RunFrame(0.01f);
        const float angle = 0.3f * static_cast<float>(i);
        eye->UpdateEye(Vector3{std::cos(angle), std::sin(angle), 0.0f});
        if ((PupilOffset() - last).Magnitude() > 1e-6f) ++moves;
        last = PupilOffset();
    }
    EXPECT_EQ(eye->TargetType(), CharacterEye::CurrentTarget::SUGGESTED_TARGET);
    EXPECT_GE(moves, 4);
    EXPECT_LE(moves, 6);

    eye->SetIsBlinking(true);
    const Vector2 shut = PupilOffset();
    // Five frames would include a move if the eye were open, yet they total 0.05 s, less than the
    // 0.1 s close time, so the eye does not reopen midway.
    for (int i = 0; i < 5; ++i) {
        engine.RunFrame(0.01f);
        eye->UpdateEye(Vector3{-1.0f, -1.0f, 0.0f});
    }
    EXPECT_NEAR((PupilOffset() - shut).Magnitude(), 0.0f, 1e-6f);
}

TEST_F(EyeScene, AMissingTemplateLeavesTheEyeInactive)
{
    eye->InitTemplate(nullptr);
    EXPECT_FALSE(eyeObject->ActiveSelf());
    EXPECT_FALSE(eye->IsEnabled());
    // A disabled eye ignores the suggestion and takes no target; a later InitTemplate with a real
    // template enables it again.
    eye->UpdateEye(Vector3{1.0f, 1.0f, 0.0f});
    EXPECT_FALSE(eye->EyeTarget().has_value());

    eye->InitTemplate(&params);
    EXPECT_TRUE(eye->IsEnabled());
}

// Wanders 1,000 times from one seed; counts the glances at `lensPosition`.
int CountCameraGlances(CharacterEye& eye, const CharacterEyeParams& params, Vector3 lensPosition)
{
    // The fixed seed makes the count repeatable from run to run.
    platform::Random::InitState(1234);
    int glances = 0;
    for (int i = 0; i < 1000; ++i) {
        // Taking the template again drops the previous target, so each round draws anew instead of
        // holding one for its lock time.
        eye.InitTemplate(&params);
        eye.UpdateEye(std::nullopt);
        EXPECT_EQ(eye.TargetType(), CharacterEye::CurrentTarget::WANDER);
        // -1 fails the checks of both callers, the band from 250 to 350 and the exact 0.
        if (!eye.EyeTarget()) return -1;
        if ((*eye.EyeTarget() - lensPosition).Magnitude() < 1e-4f) {
            ++glances;
            continue;
        }
        // A target that is not the lens must be a random point, up to 20 to each side of the eye
        // and 20 away along negative z.
        const Vector3 offset = *eye.EyeTarget() - eye.GetTransform().Position();
        EXPECT_LE(std::abs(offset.x), 20.0f);
        EXPECT_LE(std::abs(offset.y), 20.0f);
        EXPECT_FLOAT_EQ(offset.z, -20.0f);
    }
    return glances;
}

TEST(CharacterEyeInGame, WithoutASuggestionItGlancesAtTheGameCameraAboutAThirdOfTheTime)
{
    game_tests::GameWorld world;
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntilLoaded());
    ASSERT_NE(Game::Camera(), nullptr);
    ASSERT_NE(Game::Camera()->Camera(), nullptr);
    platform::SceneObject& eyeObject = world.Engine().GetScene().CreateObject("eye");
    platform::SceneObject& pupil = world.Engine().GetScene().CreateObject("pupil", &eyeObject);
    auto& eye = eyeObject.AddComponent<CharacterEye>();
    eye.m_movingPart.Reset(&pupil);
    const CharacterEyeParams params;
    const int glances = CountCameraGlances(eye, params, Game::Camera()->Camera()->GetTransform().Position());
    EXPECT_GT(glances, 250);
    EXPECT_LT(glances, 350);
}

TEST_F(EyeScene, WithoutAGameCameraEveryWanderIsARandomPoint)
{
    // A camera in the scene is not the game's camera.
    platform::SceneObject& lensObject = engine.GetScene().CreateObject("lens");
    lensObject.AddComponent<platform::Camera>();
    // The count can be exactly 0: the lens lies level with the eye, while random points lie 20
    // away along z, so none matches it by accident.
    EXPECT_EQ(CountCameraGlances(*eye, CharacterEyeParams{}, lensObject.GetTransform().Position()), 0);
}

TEST_F(EyeScene, AnEyeWithAParentCopiesItsTargetAndBlink)
{
    platform::SceneObject& otherObject = engine.GetScene().CreateObject("other");
    platform::SceneObject& otherPupil = engine.GetScene().CreateObject("otherPupil", &otherObject);
    otherObject.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    auto& other = otherObject.AddComponent<CharacterEye>();
    other.m_movingPart.Reset(&otherPupil);
    other.m_parent.Reset(eye);
    eye->InitTemplate(&params);
    other.InitTemplate(&params);

    // The parent is updated first, since the other eye reads its target from there. That eye sits
    // at x = 1, so the target (0, 5) lies at (-1, 5) from it.
    eye->UpdateEye(Vector3{0.0f, 5.0f, 0.0f});
    other.UpdateEye(std::nullopt);
    ASSERT_TRUE(other.EyeTarget().has_value());
    EXPECT_NEAR(other.EyeTarget()->y, 5.0f, 1e-6f);
    EXPECT_FALSE(other.IsBlinking());
    const Vector3 offset = otherPupil.GetTransform().Position() - otherObject.GetTransform().Position();
    EXPECT_LT(offset.x, 0.0f) << "looks up and back toward the shared target";
    EXPECT_GT(offset.y, 0.0f);

    eye->SetIsBlinking(true);
    other.UpdateEye(std::nullopt);
    EXPECT_TRUE(other.IsBlinking());
    other.ClearTarget();
    EXPECT_TRUE(other.EyeTarget().has_value()) << "only an eye of its own forgets its target";
    eye->ClearTarget();
    EXPECT_FALSE(eye->EyeTarget().has_value());
}

} // namespace

namespace {

// Scenery copies lie under the level root, inactive while pooled.
std::vector<CharacterEye*> SceneryEyes()
{
    // Passing true to the searches includes inactive objects, without which pooled copies would be
    // missed.
    std::vector<CharacterEye*> eyes;
    for (Scenery* copy : Game::Level()->GetSceneObject().GetComponentsInChildren<Scenery>(true))
        for (CharacterEye* eye : copy->GetSceneObject().GetComponentsInChildren<CharacterEye>(true)) eyes.push_back(eye);
    return eyes;
}

} // namespace

TEST(CharacterEyeInGame, EyesTakeTheLevelsTemplateByTheirOwnIdOrTheirOwnersDefault)
{
    game_tests::GameWorld world;
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntilLoaded());
    ::Level* level = Game::Level();
    ASSERT_NE(level, nullptr);

    // Every zone draws from the eyed templates often enough over a few zones.
    std::set<std::string> seen;
    for (int zone = 0; zone < 6 && seen.size() < 2; ++zone) {
        level->SceneryManager()->SetScenerySelection(zone, true);
        for (CharacterEye* eye : SceneryEyes()) {
            ASSERT_NE(eye->Params(), nullptr);
            EXPECT_EQ(eye->Params()->Id(), eye->m_paramsId) << eye->GetSceneObject().Name();
            EXPECT_EQ(eye->Params()->m_chanceOfWatchingTarget, level->GetEyeParams(eye->m_paramsId).m_chanceOfWatchingTarget);
            seen.insert(eye->Params()->Id());
        }
    }
    EXPECT_TRUE(seen.count("scenery")) << "no scenery eye was made";

    platform::SceneObject* head = world.Engine().GetTemplates().Instantiate(Game::PlayerTemplatePath("tovrin"));
    ASSERT_NE(head, nullptr);
    // Init hands the player's default id to the head's eyes, whereas the scenery eyes above go by
    // the id they carry.
    head->GetComponent<Player>()->Init("tovrin", Player::Mode::PLAYING);
    const auto headEyes = head->GetComponentsInChildren<CharacterEye>(true);
    ASSERT_FALSE(headEyes.empty());
    for (CharacterEye* eye : headEyes) {
        ASSERT_NE(eye->Params(), nullptr);
        EXPECT_EQ(eye->Params()->Id(), Player::EYE_PARAMS_DEFAULT);
    }

    // An id the level does not know takes its first template.
    platform::SceneObject& stray = world.Engine().GetScene().CreateObject("stray");
    auto& eye = stray.AddComponent<CharacterEye>();
    eye.m_paramsId = "nobodyKnowsThisOne";
    // An unknown id falls back to the front of the level's list, so the eye still has parameters
    // to work with.
    eye.Init("");
    ASSERT_NE(eye.Params(), nullptr);
    EXPECT_EQ(eye.Params()->Id(), level->m_eyeTemplates.front().Id());
}
