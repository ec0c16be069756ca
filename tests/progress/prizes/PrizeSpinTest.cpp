/*
 * Runs the game frame by frame and takes its head and coin prize machines through a spin: fly in,
 * swap the prize list, let the machine make its balls, spin, finish and report a winner. The
 * fixture starts the game first and then puts a recording sound backend in front of the real one,
 * so tests can check which events were played. Routines run on the engine's scheduler and advance
 * as the tests step frames. The finishing callback writes into the fixture's winners and
 * completedAtFrame, which the tests read afterwards.
 */
#include "../support/GameRun.h"

#include "core/scene/Layers.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundBackend.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelChunk.h"
#include "gameplay/pickups/TriggerAction.h"
#include "gameplay/root/Game.h"
#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/routine/Scheduler.h"
#include "platform/video/Renderer.h"
#include "progress/prizes/Egg.h"
#include "progress/prizes/PrizeMachine.h"
#include "progress/prizes/PrizeMachineCoins.h"
#include "progress/prizes/PrizeObject.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bird = PrizeManager::PrizeBirdType;
using State = PrizeMachine::State;
using platform::Vector2;

constexpr const char* MISSED_PAD = "Prizes: the won egg missed the start pillar; placed on it";

// Passes every call on to the game's own backend and writes down which events were played.
class SoundTap final : public LGF::SoundBackend {
public:
    // Remembers the backend in use at this moment and forwards to it, so the tap has to be made
    // after the game has started.
    SoundTap() : m_inner(LGF::Sound::Backend()) { LGF::Sound::SetBackend(this); }
    ~SoundTap() override
    {
        // If something else has replaced the tap meanwhile, that backend stays in place.
        if (LGF::Sound::Backend() == this) LGF::Sound::SetBackend(m_inner);
    }

    std::vector<std::string> played;
    std::vector<std::pair<std::string, float>> parameters;

    // Keeps the order of playing and any repeats, so a test can compare a whole sequence or count
    // how often an event came.
    std::vector<std::string> Starting(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& path : played)
            if (path.rfind(prefix, 0) == 0) found.push_back(path);
        return found;
    }

    bool HasEvent(const std::string& path) const override { return m_inner && m_inner->HasEvent(path); }
    bool PlayOneShot(const std::string& path) override
    {
        // Noted before the call is passed on, so the event is listed even if the backend fails to
        // play it.
        played.push_back(path);
        return m_inner->PlayOneShot(path);
    }
    Handle CreateInstance(const std::string& path) override
    {
        // Creating an instance counts as playing it. Start adds nothing, so an instance started
        // twice is still listed once.
        played.push_back(path);
        return m_inner->CreateInstance(path);
    }
    void Start(Handle instance) override { m_inner->Start(instance); }
    void Stop(Handle instance, LGF::SoundStopMode mode) override { m_inner->Stop(instance, mode); }
    void Release(Handle instance) override { m_inner->Release(instance); }
    void SetVolume(Handle instance, float volume) override { m_inner->SetVolume(instance, volume); }
    void SetPitch(Handle instance, float pitch) override { m_inner->SetPitch(instance, pitch); }
    void SetParameter(Handle instance, const std::string& name, float value) override
    {
        parameters.emplace_back(name, value);
        m_inner->SetParameter(instance, name, value);
    }
    void SetBusMuted(const std::string& bus, bool muted) override { m_inner->SetBusMuted(bus, muted); }
    void MuteAll(bool muted) override { m_inner->MuteAll(muted); }

private:
    LGF::SoundBackend* m_inner;
};

// The record is shared: the test keeps its handle, sees the state the machine writes into it, and
// can check by pointer that a ball carries this very record.
PrizeHandle Record(const std::string& id, PrizeRecord::State state = PrizeRecord::State::UNACKED, int amount = 1)
{
    auto record = std::make_shared<PrizeRecord>();
    record->prize.itemId = id;
    record->prize.amount = amount;
    record->state = state;
    return record;
}

class PrizeSpinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes the framework skip the test body, so no test runs without a
        // game or with an empty tap.
        ASSERT_TRUE(run.Start());
        tap.emplace();
    }

    PrizeMachine& Machine(Bird bird) { return *Game::GetPrizeMachine(bird); }

    // Swaps the stored list and nothing else. Balls already in the machine stay until
    // CoSeqNewPrizes replaces them.
    void SetList(Bird bird, PrizeManager::PrizeList list)
    {
        PrizeStateData& state = Game::Prizes()->State();
        (bird == Bird::HEAD ? state.m_prizes : state.m_coinPrizes) = std::move(list);
    }

    void FlyIn(PrizeMachine& machine)
    {
        machine.SetState(State::PREPARE_FOR_SPIN);
        // Gives up after 600 frames, ten seconds at 60 frames a second. The assertion below leaves
        // this helper but not the test that called it.
        for (int frame = 0; frame < 10 * 60 && !machine.IsInPosition(); ++frame) run.Frames(1);
        ASSERT_TRUE(machine.IsInPosition());
    }

    // Frames until the routine ended (or the limit).
    int RunToEnd(platform::Routine routine, int limit = 20 * 60)
    {
        // The result is the number of frames stepped, so dividing it by 60 gives the routine's
        // length in seconds. Reaching the limit marks the test as failed but still returns.
        const platform::RoutineHandle handle = run.Engine().GetScheduler().Start(std::move(routine));
        int frames = 0;
        while (handle.IsRunning() && frames < limit) {
            run.Frames(1);
            ++frames;
        }
        EXPECT_FALSE(handle.IsRunning()) << "the routine is still running after " << limit << " frames";
        return frames;
    }

    // A machine in place holding just this record's ball, spinning.
    void SpinWith(PrizeMachine& machine, const PrizeHandle& record)
    {
        // The order matters: the machine flies in with its start-up balls, then the list is
        // replaced, and CoSeqNewPrizes trades those balls for the one wanted. The count of 1
        // proves the old ones are gone before the spin starts.
        FlyIn(machine);
        SetList(machine.PrizeType(), {record});
        RunToEnd(machine.CoSeqNewPrizes());
        ASSERT_EQ(machine.PrizeObjectCount(), 1u);
        machine.StartSpin();
        run.Frames(60);
    }

    void StartFinish(PrizeMachine& machine)
    {
        // A ball or null is added on each call, so the size of winners counts the calls and a
        // second report would show.
        finish = run.Engine().GetScheduler().Start(machine.CoFinishSpin([this](PrizeObject* winner) {
            winners.emplace_back(winner);
            // FramesUntilWon raises frame after stepping, so a report during the first step is
            // stored as 0. Times taken from here can be one frame short, hence the 6 * 60 - 1
            // further down.
            completedAtFrame = frame;
        }));
    }

    // The limit is compared with the running counter and is not a number of further frames. Frames
    // stepped directly through run do not move that counter.
    void FramesUntilWon(int limit = 15 * 60)
    {
        while (winners.empty() && frame < limit) {
            run.Frames(1);
            ++frame;
        }
    }

    Vector2 SpawnPoint() const
    {
        const platform::Vector3 at = Game::Level()->SectionStart()->GetSpawnPoint()->GetTransform().Position();
        return {at.x, at.y};
    }

    std::size_t PadListeners() const
    {
        // Gives 0 both when the platform has no TriggerAction and when there is no platform.
        platform::SceneObject* pad = Game::Level()->SectionStart()->MainPlatform();
        return pad ? pad->GetComponents<TriggerAction>().size() : 0u;
    }

    void Screenshot(const char* name)
    {
        const auto path = std::filesystem::path(BOPPLE_TEST_TOOLS_DIR) / name;
        EXPECT_TRUE(run.Engine().Renderer().SaveScreenshot(path.string()));
    }

    // Declared before run, which takes its path, so the directory outlives the game at teardown.
    testing_support::TempDir data;
    progress_tests::GameRun run{data.Path()};
    // Declared after run and therefore destroyed before it, which puts the old backend back while
    // the game still exists.
    std::optional<SoundTap> tap;
    platform::RoutineHandle finish;
    std::vector<platform::Ref<PrizeObject>> winners;
    int frame = 0;
    // Stays -1 until the callback has been called.
    int completedAtFrame = -1;
};

TEST(PrizeWinner, TheNearestBallWinsAndOfEqualDistancesTheEarlier)
{
    const Vector2 point{0.0f, 0.0f};
    EXPECT_EQ(PrizeMachine::NearestTo({}, point), std::nullopt);
    EXPECT_EQ(PrizeMachine::NearestTo({{1.0f, 0.0f}, {0.0f, 1.0f}}, point), 0u);
    // The distances are 2, 1 and 1, so index 1 wins over index 2 because it comes first.
    EXPECT_EQ(PrizeMachine::NearestTo({{2.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}}, point), 1u);
    // 2.999 against 3 is enough for the last ball, so near-equal distances do not count as a tie.
    EXPECT_EQ(PrizeMachine::NearestTo({{3.0f, 0.0f}, {0.0f, 3.0f}, {0.0f, 2.999f}}, point), 2u);
}

struct NewEggsCase {
    const char* name;
    std::vector<std::string> heads;
    // Endings of the expected event names, in playing order.
    std::vector<std::string> sounds;
};

// Lets the test framework print a case by its name in failure messages.
void PrintTo(const NewEggsCase& c, std::ostream* os) { *os << c.name; }

class PrizeNewEggs : public PrizeSpinTest, public ::testing::WithParamInterface<NewEggsCase> {};

TEST_P(PrizeNewEggs, CountDownTheHeadsStillToCome)
{
    const NewEggsCase& c = GetParam();
    PrizeMachine& head = Machine(Bird::HEAD);
    FlyIn(head);
    const std::size_t before = head.PrizeObjectCount();
    // Without old balls the count after the sequence could not show that they were removed.
    ASSERT_GT(before, 0u) << "the start-up list placed balls";
    PrizeManager::PrizeList list;
    for (const std::string& id : c.heads) list.push_back(Record(id));
    // A prize that is no head, placed last. It gets a ball but must neither play a newEgg sound
    // nor raise the countdown.
    list.push_back(Record("revive", PrizeRecord::State::UNACKED, 3));
    SetList(Bird::HEAD, list);

    RunToEnd(head.CoSeqNewPrizes());
    std::vector<std::string> expected;
    for (const std::string& n : c.sounds) expected.push_back("event:/PrizeMachine/newEgg" + n);
    EXPECT_EQ(tap->Starting("event:/PrizeMachine/newEgg"), expected);
    ASSERT_EQ(head.PrizeObjectCount(), list.size()) << "the old balls went, the new ones came";
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]->state, PrizeRecord::State::NORMAL) << i;
        // Compares pointers, so the balls must hold the listed records themselves, in list order.
        EXPECT_EQ(head.PrizeObjectAt(i)->GetPrize(), list[i]) << i;
    }
    EXPECT_NE(dynamic_cast<Egg*>(head.PrizeObjectAt(0)), nullptr);
}

// The number is the count of heads still to come, this one included, capped at 3. With four heads
// that is 4, 3, 2, 1, heard as 3, 3, 2, 1.
INSTANTIATE_TEST_SUITE_P(Heads, PrizeNewEggs,
                         ::testing::Values(NewEggsCase{"three", {"pelletta", "gundar", "wenna"}, {"3", "2", "1"}},
                                           NewEggsCase{"four", {"pelletta", "gundar", "wenna", "ambrose"}, {"3", "3", "2", "1"}}),
                         [](const ::testing::TestParamInfo<NewEggsCase>& info) { return std::string(info.param.name); });

TEST_F(PrizeSpinTest, TopUpsBringOnlyTheUnshownPowerups)
{
    PrizeMachine& head = Machine(Bird::HEAD);
    FlyIn(head);
    const PrizeHandle egg = Record("pelletta");
    const PrizeHandle powerup = Record("bigger", PrizeRecord::State::UNACKED, 2);
    const PrizeHandle missing = Record("noSuchThing");
    // The list changes but CoSeqNewPrizes is not run, so the start-up balls remain and the top-up
    // has to add to them: one ball for three unshown records.
    SetList(Bird::HEAD, {egg, powerup, missing});
    const std::size_t before = head.PrizeObjectCount();
    RunToEnd(head.CoTopUpPowerups());
    EXPECT_EQ(head.PrizeObjectCount(), before + 1);
    EXPECT_EQ(powerup->state, PrizeRecord::State::NORMAL);
    EXPECT_EQ(egg->state, PrizeRecord::State::UNACKED);
    EXPECT_EQ(missing->state, PrizeRecord::State::UNACKED) << "an id the catalogue lacks gets no ball";
}

TEST_F(PrizeSpinTest, TheWinnerIsPulledToTheWinningPointThenHeld)
{
    PrizeMachine& head = Machine(Bird::HEAD);
    SpinWith(head, Record("pelletta"));
    PrizeObject* ball = head.PrizeObjectAt(0);
    const Vector2 winning = head.GetWinningPos();
    // Sets the ball exactly 2 units to the side and keeps its depth, so the time of the pull can
    // be foretold.
    ball->GetTransform().SetPosition({winning.x + 2.0f, winning.y, ball->GetTransform().Position().z});

    const platform::RoutineHandle escape = run.Engine().GetScheduler().Start(ball->CoEscapePrizeSpinner());
    // Frame 30 is the half second. Checking at 29 and again at 30 shows that the ball arrives
    // neither early nor late.
    run.Frames(29);
    EXPECT_GT(Vector2::Distance(ball->GetPosition(), head.GetWinningPos()), 0.01f);
    run.Frames(1);
    EXPECT_LT(Vector2::Distance(ball->GetPosition(), head.GetWinningPos()), 1e-3f) << "2 away: 0.5 s";
    // The second leg takes 15 frames, so the routine must still run after 14 and be over after one
    // more.
    run.Frames(14);
    EXPECT_TRUE(escape.IsRunning());
    run.Frames(1);
    EXPECT_FALSE(escape.IsRunning()) << "then 0.25 s to the holding point";
    EXPECT_LT(Vector2::Distance(ball->GetPosition(), head.GetHoldingPos()), 1e-3f);
    // A held ball is out of the physics and weightless, so it stays at the holding point.
    EXPECT_FALSE(ball->GetRigidbody2D()->IsSimulated());
    EXPECT_EQ(ball->GetRigidbody2D()->GravityScale(), 0.0f);
    EXPECT_EQ(ball->GetSceneObject().Layer(), 8);
}

struct EndingCase {
    const char* name;
    Bird bird;
    const char* itemId;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class PrizeSpinEnding : public PrizeSpinTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(PrizeSpinEnding, DropsTheOnlyBallAndReportsIt)
{
    const EndingCase& c = GetParam();
    PrizeMachine& machine = Machine(c.bird);
    const PrizeHandle record = Record(c.itemId, PrizeRecord::State::UNACKED, 2);
    SpinWith(machine, record);
    // Capturing starts after the spin is set up, so the log holds messages from the finish alone.
    platform::LogCapture log;
    StartFinish(machine);
    FramesUntilWon();
    ASSERT_EQ(winners.size(), 1u);
    PrizeObject* winner = winners.front().Get();
    ASSERT_NE(winner, nullptr);
    EXPECT_EQ(winner->GetPrize(), record);
    EXPECT_EQ(machine.PrizeObjectCount(), 0u);
    EXPECT_EQ(winner->GetSceneObject().Parent(), nullptr) << "released";
    EXPECT_EQ(tap->Starting("event:/PrizeMachine/shuffle").size(), 1u);
    EXPECT_EQ(tap->Starting("event:/PrizeMachine/drop").size(), 1u);
    // The case name picks the checks below. Renaming "head" would send the egg down the branch for
    // powerups and coins.
    const std::string kind = c.name;
    if (kind == "head") {
        EXPECT_FALSE(log.Contains(MISSED_PAD)) << "the egg fell onto the pillar itself";
        EXPECT_TRUE(winner->GetRigidbody2D()->IsKinematic());
        // Resting on the boards of the start pier, somewhere along it: an egg of scale s is s
        // in radius.
        const float radius = winner->GetTransform().LocalScale().y;
        EXPECT_NEAR(winner->GetPosition().y, SpawnPoint().y + radius, 0.5f);
        EXPECT_NEAR(winner->GetPosition().x, SpawnPoint().x, 8.0f);
        EXPECT_FALSE(machine.IsWaitingForPad());
        // One frame passes before counting; by then the listener that waited for the egg has to be
        // gone from the platform.
        run.Frames(1);
        EXPECT_EQ(PadListeners(), 0u);
        run.Frames(60);
        Screenshot("prize_spin_head.png");
    } else {
        // Spin-down wait, hold, strain, pause, the lowering and the last wait: 6 s at least.
        EXPECT_GE(completedAtFrame, 6 * 60 - 1);
        // After a powerup the machine goes back to wandering, while the coin machine moves on to
        // its prize sequence.
        EXPECT_EQ(machine.GetState(), kind == "powerup" ? State::WANDERING : State::PRIZE_SEQUENCE);
        if (kind == "coins") Screenshot("prize_spin_coins.png");
    }
    // Two more seconds in which a repeated report would add a second entry.
    run.Frames(120);
    EXPECT_EQ(winners.size(), 1u) << "told once";
}

INSTANTIATE_TEST_SUITE_P(Endings, PrizeSpinEnding,
                         ::testing::Values(EndingCase{"head", Bird::HEAD, "pelletta"}, EndingCase{"powerup", Bird::HEAD, "revive"},
                                           EndingCase{"coins", Bird::COIN, "coins100"}),
                         [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

// The winner leaves through the bottom of the spinner, where the other balls come to rest. It
// passes them: a ball it shoved could be squeezed through the wall and fall out of the machine.
TEST_F(PrizeSpinTest, TheWinnerPassesTheBallsInItsWay)
{
    PrizeMachine& head = Machine(Bird::HEAD);
    FlyIn(head);
    SetList(Bird::HEAD, {Record("pelletta"), Record("gundar"), Record("wenna"), Record("ambrose"), Record("revive")});
    RunToEnd(head.CoSeqNewPrizes());
    ASSERT_EQ(head.PrizeObjectCount(), 5u);
    run.Frames(60);
    // The winner above, the others side by side along the bottom, as they lie once the spin stops.
    const Vector2 winning = head.GetWinningPos();
    // Offsets from the winning point. The winner starts 1.5 above it, and the others lie in pairs
    // left and right, close to its way down.
    const Vector2 places[] = {{0.0f, 1.5f}, {-0.6f, 0.1f}, {0.6f, 0.1f}, {-1.3f, 0.4f}, {1.3f, 0.4f}};
    for (std::size_t i = 0; i < std::size(places); ++i) {
        PrizeObject* ball = head.PrizeObjectAt(i);
        ball->GetTransform().SetPosition({winning.x + places[i].x, winning.y + places[i].y, ball->GetTransform().Position().z});
        // Speed left over from the spin would carry the balls away from these places.
        ball->GetRigidbody2D()->SetVelocity({0.0f, 0.0f});
    }
    run.Frames(1);

    const platform::RoutineHandle escape = run.Engine().GetScheduler().Start(head.PrizeObjectAt(0)->CoEscapePrizeSpinner());
    // Read after the routine has started, so it is the layer the winner travels on. The later
    // assertion ties it to Player; with a wrong mask no touch would be seen and the test would
    // pass for nothing.
    const std::uint32_t winnerLayer = 1u << head.PrizeObjectAt(0)->GetSceneObject().Layer();
    // Entry 0 belongs to the winner and stays unused, which keeps the indexes equal to those of
    // the balls.
    std::vector<int> touchedFrames(std::size(places), 0);
    // This frame is a local that hides the fixture's counter.
    for (int frame = 0; frame < 60 && escape.IsRunning(); ++frame) {
        run.Frames(1);
        for (std::size_t i = 1; i < std::size(places); ++i)
            touchedFrames[i] += head.PrizeObjectAt(i)->GetRigidbody2D()->IsTouchingLayers(winnerLayer) ? 1 : 0;
    }
    ASSERT_FALSE(escape.IsRunning());
    ASSERT_EQ(winnerLayer, 1u << static_cast<int>(LGF::Layers::LayerIds::Player));
    for (std::size_t i = 1; i < std::size(places); ++i)
        EXPECT_EQ(touchedFrames[i], 0) << "ball " << i << " was touched by the winner";
}

TEST_F(PrizeSpinTest, AnEggThatNeverReachesThePillarIsPutThereAfterThreeSeconds)
{
    PrizeMachine& head = Machine(Bird::HEAD);
    SpinWith(head, Record("gundar"));
    Egg* egg = dynamic_cast<Egg*>(head.PrizeObjectAt(0));
    ASSERT_NE(egg, nullptr);
    platform::LogCapture log;
    StartFinish(head);
    bool released = false;
    while (!released && frame < 15 * 60) {
        run.Frames(1);
        ++frame;
        // Both are needed: the machine is waiting for a landing, and the egg no longer hangs under
        // a parent.
        released = head.IsWaitingForPad() && egg->GetSceneObject().Parent() == nullptr;
    }
    ASSERT_TRUE(released) << "the egg was never let go";
    egg->SetPhysicsEnabled(false); // it hangs where it was let go
    const int releasedAt = frame;
    // Allows five seconds from the release, well beyond the fallback time, so a late placing fails
    // on its timing below.
    FramesUntilWon(releasedAt + 5 * 60);
    ASSERT_EQ(winners.size(), 1u);
    EXPECT_EQ(winners.front().Get(), egg);
    EXPECT_NEAR(static_cast<float>(completedAtFrame - releasedAt) / 60.0f, PrizeMachine::PAD_FALLBACK_SECONDS, 0.05f);
    // The fallback puts the egg's centre on the spawn point itself, whereas a landed egg rests
    // about its radius higher.
    EXPECT_LT(Vector2::Distance(egg->GetPosition(), SpawnPoint()), 1e-3f);
    EXPECT_TRUE(log.Contains(MISSED_PAD));
    run.Frames(1);
    EXPECT_EQ(PadListeners(), 0u);
}

TEST_F(PrizeSpinTest, WithNoBallLeftTheSpinEndsWithNoPrize)
{
    PrizeMachine& coins = Machine(Bird::COIN);
    FlyIn(coins);
    // An empty list still has to go through CoSeqNewPrizes, which clears out the start-up balls.
    SetList(Bird::COIN, {});
    RunToEnd(coins.CoSeqNewPrizes());
    ASSERT_EQ(coins.PrizeObjectCount(), 0u);
    coins.StartSpin();
    platform::LogCapture log;
    StartFinish(coins);
    FramesUntilWon();
    ASSERT_EQ(winners.size(), 1u);
    // The callback is still called, with null, so whoever waits for the spin is told that it
    // ended.
    EXPECT_EQ(winners.front().Get(), nullptr);
    EXPECT_TRUE(log.Contains("Prizes: no prize to win"));
    // Three seconds, half of the least time a powerup or coin ball takes, as there is nothing to
    // hold or lower.
    EXPECT_NEAR(static_cast<float>(completedAtFrame) / 60.0f, 3.0f, 0.05f);
}

TEST_F(PrizeSpinTest, FarewellsAreRoutinesOfTheirOwnLength)
{
    PrizeMachine& coins = Machine(Bird::COIN);
    FlyIn(coins);
    // The same call runs a different farewell on each machine: 1.7 s with a smile and a wink for
    // the coins, 1 s for the heads.
    EXPECT_NEAR(RunToEnd(coins.CoDoFarewell()) / 60.0f, 1.7f, 0.05f);
    EXPECT_EQ(tap->Starting("event:/PrizeMachine/smile").size(), 1u);
    EXPECT_EQ(tap->Starting("event:/General/ding").size(), 1u) << "the wink";
    PrizeMachine& head = Machine(Bird::HEAD);
    FlyIn(head);
    EXPECT_NEAR(RunToEnd(head.CoDoFarewell()) / 60.0f, 1.0f, 0.05f);
}

TEST_F(PrizeSpinTest, TheCoinMusicTakesTheTrackItIsAskedFor)
{
    // The cast is unchecked and relies on the COIN machine being a PrizeMachineCoins.
    auto& coins = static_cast<PrizeMachineCoins&>(Machine(Bird::COIN));
    coins.PlayCoinPrizeTrack(0);
    coins.PlayCoinPrizeTrack(2);
    const std::vector<std::pair<std::string, float>> expected{{"TrackState", 0.0f}, {"TrackState", 2.0f}};
    // Compares the full list, so the two calls must set TrackState once each, in order, with no
    // other parameter set since the tap was installed.
    EXPECT_EQ(tap->parameters, expected);
    // Ends the music this test began before the game is torn down.
    coins.StopMusic(false);
}

} // namespace
