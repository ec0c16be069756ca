/*
 * Plays a head's hop across a gap in a real physics scene and checks where it ends up. HopScene
 * seeds the random numbers, builds the water and two pillars and then spawns the head; a hop waits
 * for the right lean, presses, holds for some frames and lets go. One test does this for each head
 * folder on disk, and two more cover an overlong hold with a revive and the exact repeat of a
 * fixed script.
 */
#include "CharacterScene.h"

#include "gameplay/character/Extender.h"
#include "gameplay/character/Player.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Transform.h"
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace game_tests {
namespace {

using platform::Vector2;

// A player's hop: wait for the roll to lean the head 42–60° forward, then hold.
constexpr float LEAN_MIN = 42.0f;
constexpr float LEAN_MAX = 60.0f;
constexpr int HOP_HOLD_FRAMES = 12;
// Held so long that the head lands with its mouth still open and topples off the far side.
constexpr int LONG_HOLD_FRAMES = 75;

// Two pillar tops 8 apart over the water, as a short gap in the level.
class HopScene {
public:
    HopScene()
    {
        // The seed is set before a head is spawned, so runs that make the same calls draw the same
        // random numbers; the comparison of two PlayScript runs rests on it.
        platform::Random::InitState(77);
        scene.Water();
        scene.Block({0.0f, -1.0f}, 3.0f, 4.0f);
        // Four wide around x = 8, so this top spans 6 to 10 while the first spans -2 to 2, which
        // leaves a gap of 4. The landing checks use 6 and 10 as their bounds.
        scene.Block({8.0f, -1.0f}, 3.0f, 4.0f);
    }
    bool Loaded() const { return scene.loaded; }
    Player& Spawn(const std::string& head) { return scene.Spawn(head, {0.0f, 3.0f}); }
    // Waits for the lean, holds for `hold` frames and lets go; the highest point of the flight.
    float Hop(Player& player, int hold)
    {
        // EXPECT rather than ASSERT, since an ASSERT macro returns without a value and does not
        // compile in a function that returns a float; after a miss the hop goes on anyway.
        EXPECT_TRUE(scene.RollUntilLeaning(player, LEAN_MIN, LEAN_MAX, 240)) << "the head never leaned forward";
        scene.Press();
        float highest = player.GetPosition().y;
        for (int i = 0; i < hold; ++i) {
            scene.Frames(1);
            highest = std::max(highest, player.GetPosition().y);
        }
        scene.Release();
        for (int i = 0; i < 30; ++i) {
            scene.Frames(1);
            highest = std::max(highest, player.GetPosition().y);
        }
        return highest;
    }
    // Frames until it stands on something again or has gone.
    void Land(Player& player)
    {
        // The loop also ends when the head goes inactive, as it does in the water. The 30 frames
        // after it give a landed head time to settle or slip off before the caller looks.
        for (int i = 0; i < 150 && player.GetSceneObject().ActiveSelf() && !player.IsTouchingGround(); ++i) scene.Frames(1);
        scene.Frames(30);
    }

    CharacterScene scene;
};

std::vector<std::string> HeadIds()
{
    std::vector<std::string> ids;
    // Runs while GoogleTest registers the tests, before a test body starts; a missing folder makes
    // the iterator throw.
    for (const auto& folder : std::filesystem::directory_iterator(std::filesystem::path(BOPPLE_ASSET_DIR) / "templates/Heads")) {
        std::string id = folder.path().filename().string();
        // Just the first letter is lowered, so a folder Tovrin gives the id tovrin. The cast to
        // unsigned char matters because tolower is undefined for negative values other than EOF.
        id[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(id[0])));
        ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

class EveryHead : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryHead, AHeldPressFromTheFirstPillarLandsOnTheSecond)
{
    HopScene hop;
    ASSERT_TRUE(hop.Loaded());
    Player& player = hop.Spawn(GetParam());
    hop.scene.Frames(20);
    ASSERT_TRUE(player.IsTouchingGround());
    EXPECT_GT(player.GetPosition().x, 0.05f) << "the rolling push moves a resting head on";
    const bool shots = GetParam() == "tovrin";
    platform::SceneObject* lens = shots ? &hop.scene.AddCamera({4.0f, 5.0f}) : nullptr;
    if (shots) hop.scene.SaveShot("tovrin_shut");
    // The steps of Hop are written out here so that shots can be taken between them and a missed
    // lean ends the test at once.
    ASSERT_TRUE(hop.scene.RollUntilLeaning(player, LEAN_MIN, LEAN_MAX, 240));
    hop.scene.Press();
    hop.scene.Frames(HOP_HOLD_FRAMES);
    if (shots) hop.scene.SaveShot("tovrin_open");
    hop.scene.Release();
    float highest = player.GetPosition().y;
    for (int i = 0; i < 30; ++i) {
        hop.scene.Frames(1);
        highest = std::max(highest, player.GetPosition().y);
        if (shots && i == 8) hop.scene.SaveShot("tovrin_flight");
    }
    EXPECT_GT(highest, 6.0f) << "a real hop";
    hop.Land(player);
    ASSERT_TRUE(player.GetSceneObject().ActiveSelf()) << "fell in the water";
    EXPECT_GT(player.GetPosition().x, 6.0f);
    EXPECT_LT(player.GetPosition().x, 10.0f);
    EXPECT_GT(player.GetPosition().y, 3.0f);
    if (shots) {
        lens->GetTransform().SetPosition({player.GetPosition().x, 5.0f, -14.0f});
        hop.scene.Frames(1);
        hop.scene.SaveShot("tovrin_landed");
    }
}

// The id doubles as the test's name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Heads, EveryHead, ::testing::ValuesIn(HeadIds()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(PlayerHop, AHoldTooLongLandsOpenTopplesIntoTheWaterAndAReviveLaunchesItBack)
{
    HopScene hop;
    ASSERT_TRUE(hop.Loaded());
    Player& player = hop.Spawn("tovrin");
    player.ApplyPowerup("revive");
    hop.Hop(player, LONG_HOLD_FRAMES);
    bool died = false;
    for (int i = 0; i < 200 && !died; ++i) {
        hop.scene.Frames(1);
        died = !player.GetSceneObject().ActiveSelf();
    }
    ASSERT_TRUE(died) << "the long hold should have ended in the water, at x " << player.GetPosition().x;
    EXPECT_GT(player.GetPosition().x, 6.0f) << "it reached the second pillar before toppling off";
    EXPECT_TRUE(player.HasRevivedThisSession());
    // Back out of the water, flying toward the pillars.
    for (int i = 0; i < 120 && !player.GetSceneObject().ActiveSelf(); ++i) hop.scene.Frames(1);
    ASSERT_TRUE(player.GetSceneObject().ActiveSelf());
    hop.scene.Frames(2);
    EXPECT_GT(player.Rigidbody()->Velocity().y, 20.0f);
    // Half a second on, the powerup is used up and the flight steers for a landing.
    bool steering = false;
    for (int i = 0; i < 60 && !steering; ++i) {
        hop.scene.Frames(1);
        steering = player.IsSteeringToLanding();
    }
    EXPECT_TRUE(steering);
    EXPECT_FALSE(player.HasPowerupActive("revive"));
}

// Every float of the head's and its jaws' poses, frame by frame.
std::vector<std::uint32_t> PlayScript()
{
    HopScene hop;
    Player& player = hop.Spawn("tovrin");
    std::vector<std::uint32_t> bits;
    auto sample = [&] {
        std::vector<const platform::Transform*> parts{&player.GetTransform()};
        for (const Extender* arm : player.Extenders()) parts.push_back(&arm->GetTransform());
        for (const platform::Transform* part : parts) {
            const platform::Vector3 p = part->Position();
            const platform::Quaternion q = part->Rotation();
            // Four values for the head and for each of its two jaws make 12 a frame. Comparing
            // bits instead of floats makes 0 and -0 count as different.
            for (float value : {p.x, p.y, q.z, q.w}) bits.push_back(std::bit_cast<std::uint32_t>(value));
        }
    };
    // Fixed frames, so both runs press at the same moments whatever the roll does.
    const std::vector<std::pair<int, bool>> script{{50, true}, {62, false}, {150, true}, {160, false}, {240, true}, {300, false}};
    std::size_t next = 0;
    for (int frame = 0; frame < 360; ++frame) {
        // Input goes in before the frame of the same number is run. The entries must be in rising
        // frame order, one at most per frame, since an entry is not looked at until the one before
        // it has been used up.
        if (next < script.size() && script[next].first == frame) {
            if (script[next].second) hop.scene.Press();
            else hop.scene.Release();
            ++next;
        }
        hop.scene.Frames(1);
        sample();
    }
    return bits;
}

TEST(PlayerHop, TwoRunsOfOneScriptGiveBitIdenticalPoses)
{
    const std::vector<std::uint32_t> first = PlayScript();
    const std::vector<std::uint32_t> second = PlayScript();
    // mismatch walks the second run by the length of the first, so a shorter second run would be
    // read past its end.
    ASSERT_EQ(first.size(), second.size());
    const auto mismatch = std::mismatch(first.begin(), first.end(), second.begin());
    // Index 29, for example, is reported as frame 2, value 5: the y of the first jaw.
    EXPECT_TRUE(mismatch.first == first.end())
        << "first difference at frame " << (mismatch.first - first.begin()) / 12 << ", value "
        << (mismatch.first - first.begin()) % 12;
}

} // namespace
} // namespace game_tests
