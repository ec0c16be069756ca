/*
 * These tests drive a headless engine frame by frame with fixed deltas, so timing, input, shutdown
 * and file output can be checked against exact numbers. Where order matters, components, an engine
 * system and scheduled routines append words to one shared journal, which is then compared as a
 * whole. Some tests step the engine themselves with RunFrame(), while those about frame budgets
 * and screenshots hand control to Run(). The parsing tests need no engine and check both the
 * accepted values and the error text.
 */
#include "platform/engine/Engine.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/log/LogCapture.h"
#include "support/PngFile.h"
#include "support/TestPaths.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

using Journal = std::vector<std::string>;

// Writes its callbacks into the test's journal. The pointer must be set before the first frame,
// because the callbacks use it unchecked.
class FrameRecorder : public Component {
public:
    Journal* journal = nullptr;
    void FixedUpdate() override { journal->push_back("FixedUpdate"); }
    void Update() override { journal->push_back("Update"); }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
};

// Records the moment of destruction, which shows when a Destroy() call really takes effect within
// a frame.
class Doomed : public Component {
public:
    Journal* journal = nullptr;
    void OnDestroy() override { journal->push_back("OnDestroy"); }
};

// The "system." prefix keeps its entries apart from the component entries, since both kinds land
// in the same journal.
class SystemRecorder : public EngineSystem {
public:
    explicit SystemRecorder(Journal& journal) : m_journal(journal) {}
    void FixedStep(float) override { m_journal.push_back("system.FixedStep"); }
    void FrameUpdate(float, float) override { m_journal.push_back("system.FrameUpdate"); }
    void Draw() override { m_journal.push_back("system.Draw"); }

private:
    Journal& m_journal;
};

// Waits before it writes, so starting it leaves no entry; each "routine" entry marks one
// resumption. The loop has no exit, so it ends only when its coroutine is dropped from outside.
Routine EveryFrame(Journal& journal)
{
    for (;;) {
        co_await NextFrame{};
        journal.push_back("routine");
    }
}

// Same shape as EveryFrame, but it resumes with the physics steps, so its entry shows where such
// waits are served relative to FixedUpdate and the system's FixedStep.
Routine EveryStep(Journal& journal)
{
    for (;;) {
        co_await NextPhysicsStep{};
        journal.push_back("routine.physics");
    }
}


} // namespace

TEST(Engine, FrameRunsItsStagesInOrder)
{
    Engine engine(platform::EngineOptions::Headless());
    Journal journal;
    engine.AddSystem<SystemRecorder>(journal);
    SceneObject& object = engine.GetScene().CreateObject("Recorder");
    object.AddComponent<FrameRecorder>().journal = &journal;
    engine.GetScheduler().Start(EveryFrame(journal));
    engine.GetScheduler().Start(EveryStep(journal));
    // A warm-up frame gets both routines past their start. Its entries are cleared, so the
    // expected list covers exactly one frame. A delta of one fixed step gives one FixedUpdate per
    // frame.
    engine.RunFrame(Time::FIXED_DELTA);
    journal.clear();

    SceneObject& doomed = engine.GetScene().CreateObject("Doomed");
    doomed.AddComponent<Doomed>().journal = &journal;
    // A delay of zero still does not run the call here: its entry is expected in the next frame,
    // after the system's FrameUpdate.
    engine.GetScheduler().Delay(0.0f, [&] { journal.push_back("delayed"); });
    // Destruction is deferred. The journal is already empty at this point, so an immediate
    // OnDestroy would be its first entry, but it is expected between LateUpdate and Draw.
    engine.GetScene().Destroy(doomed);
    engine.RunFrame(Time::FIXED_DELTA);

    EXPECT_EQ(journal, (Journal{"FixedUpdate", "routine.physics", "system.FixedStep", "Update", "routine",
                                "system.FrameUpdate", "delayed", "LateUpdate", "OnDestroy", "system.Draw"}));
}

TEST(Engine, FixedStepsCatchUpAtMostATenthOfASecond)
{
    struct Case {
        std::vector<float> deltas;
        int expectedSteps;
    };
    // The counts follow from a step of 0.02 s. Four frames of 0.01 give 2 steps because unused
    // time is carried over. Three frames of 1/60 add up to 0.05, so 2 steps run and 0.01 remains.
    // A single frame of 1.0 is cut to 0.1, hence 5 steps. Two frames of 0.05 give 2 steps and then
    // 3, as the second starts with 0.01 left over.
    const Case cases[] = {
        {{0.02f, 0.02f, 0.02f}, 3},
        {{0.01f, 0.01f, 0.01f, 0.01f}, 2},
        {{1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 60.0f}, 2},
        {{1.0f}, 5},
        {{0.05f, 0.05f}, 5},
    };
    for (const Case& c : cases) {
        // A new engine per case keeps the time left over from one case out of the next.
        Engine engine(platform::EngineOptions::Headless());
        int steps = 0;
        // With a zero interval on the physics clock the call fires once per fixed step, so the
        // counter equals the number of steps run.
        engine.GetScheduler().Periodic(0.0f, [&] { ++steps; }, 0, true);
        for (float delta : c.deltas) engine.RunFrame(delta);
        EXPECT_EQ(steps, c.expectedSteps) << "first delta " << c.deltas.front();
    }
}

TEST(Engine, TimeScaleSlowsScaledTimeOnly)
{
    Engine engine(platform::EngineOptions::Headless());
    engine.GetTime().SetTimeScale(0.5f);
    // Ten frames of 0.1 s make 1.0 s of unscaled time and, at half speed, 0.5 s of scaled time.
    // The comparison has a tolerance because 0.1 has no exact float form.
    for (int i = 0; i < 10; ++i) engine.RunFrame(0.1f);
    EXPECT_NEAR(engine.GetTime().SinceStart(), 0.5, 1e-5);
    EXPECT_NEAR(engine.GetTime().UnscaledSinceStart(), 1.0, 1e-5);
    EXPECT_EQ(engine.GetTime().FrameCount(), 10);
}

// Whatever the game counts by the clock comes at the same frame however fast the frames run.
TEST(Engine, AHeadlessEnginesClockStartsOnAWholeSecondAndMovesOnlyWithItsFrames)
{
    using namespace std::chrono;
    EngineOptions options = platform::EngineOptions::Headless();
    // The budget matters for the Run() call at the end. The loop below calls RunFrame() itself and
    // goes on to frame 125, past the 90.
    options.frames = 90;
    Engine engine(options);
    const Clock::TimePoint start = engine.GetClock().UtcNow();
    // Flooring to seconds changes nothing, so the start has no fraction. That is what puts the
    // second boundaries below on fixed frames.
    EXPECT_EQ(start, floor<seconds>(start));
    EXPECT_EQ(engine.GetClock().UtcNow(), start) << "no frame, no time";
    const SystemClock device;
    // The device's two readings are taken at slightly different moments, so their difference is
    // rounded to whole seconds. The engine's clock stands still between its two readings and needs
    // no rounding.
    EXPECT_EQ(engine.GetClock().LocalNow() - engine.GetClock().UtcNow(), round<seconds>(device.LocalNow() - device.UtcNow()))
        << "the device's local offset";
    std::vector<int> secondTicks;
    // At 1/60 s per frame the second changes at frames 60 and 120. The last 5 frames must not add
    // a third change.
    for (int frame = 1; frame <= 125; ++frame) {
        const auto before = floor<seconds>(engine.GetClock().UtcNow());
        engine.RunFrame(1.0f / 60.0f);
        if (floor<seconds>(engine.GetClock().UtcNow()) != before) secondTicks.push_back(frame);
    }
    EXPECT_EQ(secondTicks, (std::vector<int>{60, 120}));
    EXPECT_NEAR(duration<double>(engine.GetClock().UtcNow() - start).count(), 125.0 / 60.0, 1e-5);

    Engine run(options);
    const Clock::TimePoint runStart = run.GetClock().UtcNow();
    EXPECT_EQ(run.Run(), 0);
    // Run() is given no delta, yet 90 frames move the clock by 1.5 s, which is 1/60 s per frame.
    EXPECT_NEAR(duration<double>(run.GetClock().UtcNow() - runStart).count(), 1.5, 1e-5) << "Run() steps it the same way";
}

TEST(Engine, AClockGivenToTheEngineIsLeftToItsOwner)
{
    const Clock::TimePoint noon = std::chrono::sys_days{std::chrono::year{2024} / 5 / 10} + std::chrono::hours{12};
    // A clock passed in is not stepped by the engine: after 60 frames, a full second of game time,
    // it still reads noon.
    Engine engine(platform::EngineOptions::Headless(), std::make_unique<ManualClock>(noon));
    for (int i = 0; i < 60; ++i) engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(engine.GetClock().UtcNow(), noon);
}

TEST(Engine, DestroyedOwnerStopsItsRoutinesAndCalls)
{
    Engine engine(platform::EngineOptions::Headless());
    Journal journal;
    SceneObject& object = engine.GetScene().CreateObject("Owner");
    // Passing the object's id ties the routine, and the delayed call below, to the object's
    // lifetime.
    engine.GetScheduler().Start(EveryFrame(journal), object.Id());
    engine.GetScheduler().Delay(0.5f, [&] { journal.push_back("late call"); }, object.Id());
    engine.RunFrame(0.1f);
    // Only 0.1 s has passed here, so the call due at 0.5 s is still pending when its owner goes.
    engine.GetScene().Destroy(object);
    engine.RunFrame(0.1f);
    // The routine has written entries in the frames before this, and destruction waits for the end
    // of a frame. Clearing now leaves only what would run after the owner is gone.
    journal.clear();
    // Another 1.0 s takes the time well past the 0.5 s at which the call was due, so an empty
    // journal means it was dropped and not merely late.
    for (int i = 0; i < 10; ++i) engine.RunFrame(0.1f);
    EXPECT_TRUE(journal.empty());
}

TEST(Engine, CloseIsAFocusLossThenAQuitRequest)
{
    Engine engine(platform::EngineOptions::Headless());
    Journal journal;
    engine.FocusChanged.Subscribe([&](bool focused) { journal.push_back(focused ? "focus" : "unfocus"); });
    engine.QuitRequested.Subscribe([&] { journal.push_back("quit?"); });
    engine.RequestClose();
    // The repeated request must add nothing: the journal holds one focus loss and one quit
    // request.
    engine.RequestClose();
    EXPECT_EQ(journal, (Journal{"unfocus", "quit?"}));
    EXPECT_FALSE(engine.IsQuitting()) << "the game decides when to quit";
    // The limit of 200 frames, about 3.3 s, keeps the loop finite and is also the longest grace
    // period this test accepts.
    for (int i = 0; i < 200 && !engine.IsQuitting(); ++i) engine.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(engine.IsQuitting()) << "a game that never answers is closed after a grace period";
}

TEST(Engine, CloseWithoutListenersQuitsAtOnce)
{
    Engine engine(platform::EngineOptions::Headless());
    // Nobody subscribed to QuitRequested, so there is no answer to wait for and the grace period
    // is skipped.
    engine.RequestClose();
    EXPECT_TRUE(engine.IsQuitting());
}

TEST(Engine, FrameBudgetEndsTheRunLikeAClose)
{
    EngineOptions options = platform::EngineOptions::Headless();
    options.frames = 30;
    Engine engine(options);
    bool unfocused = false;
    engine.FocusChanged.Subscribe([&](bool focused) { unfocused = !focused; });
    EXPECT_EQ(engine.Run(), 0);
    // The count is exactly the budget, so closing at the end adds no extra frame.
    EXPECT_EQ(engine.GetTime().FrameCount(), 30);
    EXPECT_TRUE(unfocused);
}

TEST(Engine, InputScriptPressesAtItsFrames)
{
    Engine engine(platform::EngineOptions::Headless());
    // The tap goes down at frame 2 and, lasting 3 frames, comes up at frame 5. The key press at
    // frame 4 falls inside it, so both kinds of input overlap.
    engine.SetInputScript(InputScript().Tap(2, {100, 200}, 3).KeyPress(4, Key::Escape));
    std::vector<std::string> seen;
    for (int frame = 1; frame <= 6; ++frame) {
        engine.RunFrame(1.0f / 60.0f);
        const Input& input = engine.GetInput();
        // Each pointer word adds a trailing space and the key word comes last, so the expected
        // strings below depend on this order and spacing.
        std::string state = std::to_string(frame) + ":";
        if (input.PointerDown()) state += "down ";
        if (input.PointerHeld()) state += "held ";
        if (input.PointerUp()) state += "up ";
        if (input.KeyDown(Key::Escape)) state += "back";
        seen.push_back(state);
    }
    // The frame of the press reads both down and held, while the frame of the release reads up but
    // no longer held. Down and up each last one frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"1:", "2:down held ", "3:held ", "4:held back", "5:up ", "6:"}));
    // The position stays where the tap was, even one frame after the release.
    EXPECT_EQ(engine.GetInput().PointerPosition(), (Vector2{100, 200}));
}

TEST(InputScript, ParsesTextAndRejectsMalformedLines)
{
    std::string error;
    // A comment line and a blank line are accepted between the commands.
    EXPECT_TRUE(InputScript::Parse("# tap the title\n10 press 270 480\n12 release 270 480\n\n20 key back\n", &error));
    // Key names in any case, as the play driver writes them.
    EXPECT_TRUE(InputScript::Parse("1 key Space\n2 keyup Space\n3 key T\n4 keyup t\n", &error)) << error;
    EXPECT_EQ(KeyFromName("Escape"), Key::Escape);
    // Messages count lines from 1. The last case has a valid first line, so it shows that the
    // number follows the failing line.
    const std::pair<const char*, const char*> bad[] = {
        {"ten press 1 2", "line 1: expected a frame number"},
        {"10 poke 1 2", "line 1: unknown action 'poke'"},
        {"10 press 1", "line 1: expected a position"},
        {"1 key space\n2 key nope", "line 2: unknown key 'nope'"},
    };
    for (const auto& [text, why] : bad) {
        EXPECT_FALSE(InputScript::Parse(text, &error)) << text;
        // The same string is used for each case, so a failed parse must replace the earlier
        // message and not append to it.
        EXPECT_EQ(error, why);
    }
}

TEST(EngineOptions, ParsesTheCommandLine)
{
    // The first entry is the program name, as in main(), and counts towards the 8 passed to
    // Parse().
    const char* argv[] = {"bopple", "--headless", "--frames", "120", "--data-dir", "/tmp/x", "--size", "270x480"};
    std::string error;
    auto options = EngineOptions::Parse(8, argv, &error);
    // A fatal check, because the lines below dereference the result.
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 120);
    EXPECT_EQ(options->dataDir, "/tmp/x");
    EXPECT_EQ(options->width, 270);
    const char* bad[] = {"bopple", "--frames", "-3"};
    EXPECT_FALSE(EngineOptions::Parse(3, bad, &error));
    const char* unknown[] = {"bopple", "--fly"};
    EXPECT_FALSE(EngineOptions::Parse(2, unknown, &error));
}

TEST(Engine, TemplatesLoadFromTheAssetRootAndNamesStayInside)
{
    testing_support::TempDir assets;
    std::filesystem::create_directories(assets.Path() / "templates/Heads");
    // The temporary stream closes at the end of the statement, so the template is fully written
    // before the engine looks for it.
    std::ofstream(assets.Path() / "templates/Heads/Tovrin.json") << R"({"name": "Tovrin", "layer": 8})";
    std::ofstream(assets.Path() / "templates/Broken.json") << "{not json";
    EngineOptions options = platform::EngineOptions::Headless();
    options.assetRoot = assets.Path().string();
    Engine engine(options);
    LogCapture log;

    SceneObject* head = engine.GetTemplates().Instantiate("Heads/Tovrin");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->Layer(), 8);
    // This path leads out of the templates folder and back to a file that exists, so the null
    // result comes from the form of the name and not from a missing file.
    EXPECT_EQ(engine.GetTemplates().Instantiate("../templates/Heads/Tovrin"), nullptr);
    EXPECT_EQ(engine.GetTemplates().Instantiate("Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Resource: 'templates/Broken.json' is not valid JSON."));
    // Just the one good template is in the scene; the two failed calls left no half-made object
    // behind.
    EXPECT_EQ(engine.GetScene().ObjectCount(), 1u);
}

TEST(EngineOptions, TakesAFrameStripEveryKFramesIntoAFolder)
{
    // The option takes two values, first the frame count and then the folder.
    const char* argv[] = {"bopple", "--headless", "--screenshot-every", "30", "strip"};
    std::string error;
    auto options = EngineOptions::Parse(5, argv, &error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->screenshotEvery, 30);
    EXPECT_EQ(options->screenshotDir, "strip");
    EXPECT_EQ(EngineOptions::Headless().screenshotEvery, 0) << "no strip unless asked";
}

struct BadStrip {
    const char* name;
    std::vector<const char*> args;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of BadStrip.
void PrintTo(const BadStrip& strip, std::ostream* out) { *out << strip.name; }

class EngineOptionsBadStrip : public ::testing::TestWithParam<BadStrip> {};

TEST_P(EngineOptionsBadStrip, IsRejectedWithTheReason)
{
    // The program name goes in front, so each case lists just the arguments under test.
    std::vector<const char*> argv{"bopple"};
    argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
    std::string error;
    EXPECT_FALSE(EngineOptions::Parse(static_cast<int>(argv.size()), argv.data(), &error));
    EXPECT_EQ(error, "--screenshot-every needs a frame count and a folder");
}

// Zero is refused here because it is the value that stands for no strip in the options. "10x"
// shows that the whole text must be a number. The case names become part of the test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineOptionsBadStrip,
    ::testing::Values(BadStrip{"NoValues", {"--screenshot-every"}}, BadStrip{"NoFolder", {"--screenshot-every", "10"}},
                      BadStrip{"EmptyFolder", {"--screenshot-every", "10", ""}},
                      BadStrip{"Zero", {"--screenshot-every", "0", "strip"}},
                      BadStrip{"Negative", {"--screenshot-every", "-5", "strip"}},
                      BadStrip{"NotANumber", {"--screenshot-every", "ten", "strip"}},
                      BadStrip{"TrailingText", {"--screenshot-every", "10x", "strip"}},
                      BadStrip{"FolderFirst", {"--screenshot-every", "strip", "10"}}),
    [](const ::testing::TestParamInfo<BadStrip>& info) { return std::string(info.param.name); });

namespace {

std::vector<std::string> FileNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // The order of a directory_iterator is unspecified, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(Engine, FrameStripWritesANumberedScreenshotEveryKFrames)
{
    testing_support::TempDir work;
    EngineOptions options = platform::EngineOptions::Headless();
    // With a strip every 3 frames, 7 frames give pictures at 3 and 6; frame 7 gives none. Files
    // carry the frame number, padded to six digits.
    options.frames = 7;
    options.width = 96;
    options.height = 64;
    options.screenshotEvery = 3;
    // Two folder levels are missing, so the engine has to create the parent as well.
    options.screenshotDir = (work.Path() / "strip" / "run").string();
    Engine engine(options);
    EXPECT_EQ(engine.Run(), 0);
    ASSERT_TRUE(std::filesystem::is_directory(options.screenshotDir)) << "the folder is made when missing";
    EXPECT_EQ(FileNames(options.screenshotDir), (std::vector<std::string>{"frame_000003.png", "frame_000006.png"}));
    const PixelImage last = testing_support::LoadPng(std::filesystem::path(options.screenshotDir) / "frame_000006.png");
    EXPECT_EQ(last.width, 96);
    EXPECT_EQ(last.height, 64);
}

TEST(Engine, FrameStripIntoAFolderThatCannotBeMadeSaysSoAndStillRuns)
{
    testing_support::TempDir work;
    // A regular file with this name makes it impossible to create a folder below it.
    std::ofstream(work.Path() / "taken") << "a file, not a folder";
    EngineOptions options = platform::EngineOptions::Headless();
    options.frames = 4;
    options.screenshotEvery = 1;
    options.screenshotDir = (work.Path() / "taken" / "strip").string();
    Engine engine(options);
    LogCapture log;
    EXPECT_EQ(engine.Run(), 0);
    EXPECT_EQ(engine.GetTime().FrameCount(), 4);
    const std::vector<std::string> lines = log.Texts();
    // Matching at position 0 checks just the start of the line, so the rest of the message is free
    // to vary.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("Engine: no folder for the frame strip ", 0) == 0;
    }));
}
