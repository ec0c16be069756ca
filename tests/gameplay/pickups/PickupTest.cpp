/*
 * Runs pickups inside a booted game world, from spawning by template name to collection and return
 * to the pool. The fixture loads the world first, because spawning goes through the game's entity
 * manager, and the tests then step frames by hand to move the animations on. Collecting has no
 * effect outside a run, so the last two tests start one before they collect.
 */
#include "../root/GameWorld.h"
#include "../root/SoundJournal.h"

#include "core/entities/EntityManager.h"
#include "gameplay/pickups/Pickup.h"
#include "gameplay/level/ThemeManager.h"
#include "gameplay/pickups/PowerupManager.h"
#include "gameplay/rig/AnimationRotate.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "progress/inventory/InventoryBopple.h"
#include "platform/log/LogCapture.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Ref.h"
#include "platform/video/SpriteRenderer.h"

#include <cmath>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class Pickups : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here skips the test body, which could not spawn anything without a
        // loaded world.
        ASSERT_TRUE(world.Boot());
        ASSERT_TRUE(world.RunUntilLoaded());
    }
    Pickup* Spawn(const std::string& look, platform::Vector3 at = {0.0f, 5.0f, 0.0f})
    {
        return Game::Entities()->Spawn<Pickup>("pickup", look, at);
    }

    game_tests::GameWorld world{game_tests::SeedAnsweredConsent};
};

TEST_F(Pickups, EachLookComesFromItsTemplateName)
{
    Pickup* coin = Spawn("softCurrency");
    Pickup* prize = Spawn("pickupPrize");
    Pickup* theme = Spawn("pickupTheme");
    ASSERT_TRUE(coin && prize && theme);
    EXPECT_EQ(coin->GetPickupType(), PickupType::SOFT_CURRENCY);
    EXPECT_EQ(theme->GetPickupType(), PickupType::THEME_CHANGE);
    EXPECT_FALSE(coin->IsCollected());
    // Coins show no extra effects and do not spin; prizes do both.
    EXPECT_FALSE(coin->Effects().front()->ActiveSelf());
    EXPECT_FALSE(coin->Rotator()->IsEnabled());
    EXPECT_TRUE(prize->Effects().front()->ActiveSelf());
    EXPECT_TRUE(prize->Rotator()->IsEnabled());
    EXPECT_FLOAT_EQ(prize->Rotator()->m_rotateSpeed, Pickup::PRIZE_SPIN_SPEED);
    EXPECT_TRUE(coin->Collider()->IsEnabled());
    EXPECT_EQ(coin->Collider()->GetSceneObject().Tag(), "Pickup");
}

TEST_F(Pickups, BobAndTurnThroughTheirFramesEverySecondFrame)
{
    Pickup* coin = Spawn("softCurrency");
    ASSERT_TRUE(coin);
    const auto firstSprite = coin->Renderer()->GetSprite();
    world.Frames(1);
    const auto afterOne = coin->Renderer()->GetSprite();
    world.Frames(1);
    const auto afterTwo = coin->Renderer()->GetSprite();
    EXPECT_EQ(firstSprite, afterOne);
    EXPECT_NE(afterOne, afterTwo);
    const float t = static_cast<float>(world.Engine().GetTime().SinceStart());
    // The bob is a sine of the engine's time since start, 0.4 high at 3 radians a second, so one
    // period is about 2.1 s. The moment of spawning plays no part in it.
    EXPECT_NEAR(coin->Holder()->GetTransform().LocalPosition().y, 0.4f * std::sin(3.0f * t), 1e-4f);
}

TEST_F(Pickups, CollectingOutsideARunDoesNothing)
{
    game_tests::SoundJournal sounds;
    Pickup* coin = Spawn("softCurrency");
    ASSERT_TRUE(coin);
    coin->OnCollect();
    EXPECT_FALSE(coin->IsCollected());
    EXPECT_TRUE(coin->Holder()->ActiveSelf());
    EXPECT_TRUE(sounds.lines.empty());
}

TEST_F(Pickups, DisappearingShrinksThenReturnsToThePool)
{
    Pickup* coin = Spawn("softCurrency");
    ASSERT_TRUE(coin);
    coin->Disappear();
    // The collider goes off at once, before the shrink has run a frame. After 15 frames the coin
    // is smaller than its template but still lent out; by frame 35 it is back in the pool.
    EXPECT_FALSE(coin->Collider()->IsEnabled());
    world.Frames(15);
    EXPECT_TRUE(coin->IsSpawned());
    EXPECT_LT(coin->GetTransform().LocalScale().x, Game::Entities()->GetTemplate<PickupTemplate>("pickup", "softCurrency")->GetTransform().LocalScale().x);
    world.Frames(20);
    EXPECT_FALSE(coin->IsSpawned());
}

TEST_F(Pickups, APickupLentAgainWhileDisappearingStays)
{
    Pickup* coin = Spawn("softCurrency");
    ASSERT_TRUE(coin);
    coin->Disappear();
    world.Frames(10);
    // Despawning by hand cuts the shrink short after 10 frames. The pool must then lend the same
    // object again, or the checks below would say nothing about leftovers from the first loan.
    coin->Despawn();
    Pickup* again = Spawn("softCurrency");
    ASSERT_EQ(again, coin);
    const float fullScale = again->GetTransform().LocalScale().x;
    EXPECT_GT(fullScale, 0.0f);
    // A shrink left over from the first loan would have ended by now: the test above sees one
    // finish within 35 frames, and 10 + 40 is 50.
    world.Frames(40);
    EXPECT_TRUE(again->IsSpawned());
    EXPECT_FLOAT_EQ(again->GetTransform().LocalScale().x, fullScale);
    EXPECT_TRUE(again->Collider()->IsEnabled());
}

TEST_F(Pickups, PowerupDefinitionsAreFoundByIdAndAMissingOneIsLogged)
{
    const PowerupManager* powerups = Game::PowerupManager();
    ASSERT_NE(powerups, nullptr);
    for (const char* id : {"revive", "highJump", "bigger"}) {
        const auto* definition = powerups->GetPowerup(id);
        ASSERT_NE(definition, nullptr) << id;
        EXPECT_FALSE(definition->Icon().empty());
    }
    EXPECT_NE(powerups->GetPowerup("revive")->BallColor(), powerups->GetPowerup("bigger")->BallColor());
    platform::LogCapture log;
    // An unknown id gives null as well as a log line, so a caller has to check the result.
    EXPECT_EQ(powerups->GetPowerup("fly"), nullptr);
    EXPECT_TRUE(log.Contains("Powerup: fly not found."));
}

} // namespace

namespace {

TEST_F(Pickups, ACoinCollectedInARunGivesOneCoinOnce)
{
    game_tests::SoundJournal sounds;
    // The wait is capped at 300 frames so that a home state that does not become ready cannot hang
    // the test.
    for (int i = 0; i < 300 && !Game::StateHome().ReadyToStart(); ++i) world.Frames(1);
    Game::StateHome().StartGame();
    ASSERT_EQ(Game::StateCurrentId(), "playing");
    const int before = Game::Inventory()->GetCurrency("SO");
    Pickup* coin = Spawn("softCurrency");
    ASSERT_TRUE(coin);
    coin->OnCollect();
    // The second call must change nothing: a collected pickup pays once and plays one sound, so
    // the balance rises by 1 and not 2.
    coin->OnCollect();
    EXPECT_TRUE(coin->IsCollected());
    EXPECT_FALSE(coin->Holder()->ActiveSelf());
    EXPECT_EQ(Game::Inventory()->GetCurrency("SO"), before + 1);
    EXPECT_EQ(std::count(sounds.lines.begin(), sounds.lines.end(), "play event:/General/pickupCollect"), 1);
}

TEST_F(Pickups, AThemePickupInARunFadesToTheNextTheme)
{
    for (int i = 0; i < 300 && !Game::StateHome().ReadyToStart(); ++i) world.Frames(1);
    Game::StateHome().StartGame();
    ASSERT_EQ(Game::StateCurrentId(), "playing");
    // The target theme is compared because the current one changes later, when the fade has run.
    const std::string before = Game::ThemeManager()->TargetTheme().ID();
    Pickup* theme = Spawn("pickupTheme");
    ASSERT_TRUE(theme);
    theme->OnCollect();
    EXPECT_NE(Game::ThemeManager()->TargetTheme().ID(), before);
}

} // namespace
