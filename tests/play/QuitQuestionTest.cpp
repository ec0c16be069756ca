/*
 * Boots the game headless on an in-memory store and drives it only through scripted input,
 * checking when the engine starts to quit. The fixture brings the game to home before the test
 * body runs. Each input is then built as a script, handed to the engine and played out by running
 * a fixed number of frames, so the checks that follow see the state after those frames.
 */
#include "core/host/GameBoot.h"
#include "gameplay/root/Game.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InputScript.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "support/ConsentSeed.h"
#include "ui/controls/UIButton.h"
#include "ui/dialogs/UIDialogBase.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/root/UI.h"

#include <gtest/gtest.h>

namespace {

// The whole game, headless, started the way the app starts it.
class QuitQuestionTest : public ::testing::Test {
protected:
    QuitQuestionTest()
    {
        platform::EngineOptions options;
        options.headless = true;
        engine = std::make_unique<platform::Engine>(options);
        // The age question is answered, so Back at home meets no consent dialog.
        auto store = std::make_unique<platform::MemorySettingsStore>();
        testing_support::SeedAnsweredConsent(*store);
        LGF::GameBoot::Install(*engine, std::move(store));
        Game::RegisterComponents(engine->GetComponents());
        EXPECT_TRUE(LGF::GameBoot::LoadFirstScene(*engine));
        // Gives up after 600 frames, ten seconds of game time, without failing here; the test's
        // first assertion catches a game that never reached home.
        for (int i = 0; i < 600 && Game::StateCurrentId() != "home"; ++i) Frames(1);
        Frames(60);
    }
    ~QuitQuestionTest() override { engine.reset(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) engine->RunFrame(1.0f / 60.0f);
    }
    void Script(const std::function<void(platform::InputScript&, std::int64_t)>& build, int frames)
    {
        platform::InputScript script;
        // Steps are numbered by absolute frame, so they start one past the current count: at 700,
        // Back presses on 701 and releases on 702.
        build(script, engine->GetTime().FrameCount() + 1);
        engine->SetInputScript(std::move(script));
        Frames(frames);
    }
    void Back() { Script([](platform::InputScript& s, std::int64_t at) { s.KeyPress(at, platform::Key::Escape).KeyRelease(at + 1, platform::Key::Escape); }, 30); }
    UIDialogManager& Dialogs() { return Game::Ui()->DialogManager(); }

    std::unique_ptr<platform::Engine> engine;
};

TEST_F(QuitQuestionTest, BackAtHomeAsksToQuitBackAgainSaysNoAndYesQuits)
{
    ASSERT_EQ(Game::StateCurrentId(), "home");
    ASSERT_NE(Game::Ui(), nullptr);
    Back();
    ASSERT_TRUE(Dialogs().IsDialogUp()) << "the quit question";
    Back();
    EXPECT_FALSE(Dialogs().IsDialogUp()) << "Back presses its NO";
    EXPECT_FALSE(engine->IsQuitting());

    Back();
    ASSERT_TRUE(Dialogs().IsDialogUp());
    UIButton* yes = Dialogs().CurrentDialog()->Button(0);
    const platform::Vector2 middle = yes->GetComponent<platform::RectTransform>()->WorldRect().Center();
    // The rectangle's centre has only x and y, so the depth comes from the button's transform
    // before the canvas projects the point to the screen.
    const platform::Vector3 centre{middle.x, middle.y, yes->GetTransform().Position().z};
    const platform::Vector2 at = yes->GetSceneObject().GetComponentInParent<platform::Canvas>()->WorldToScreen(centre);
    // Three frames cover the press, the release and one more; the quit must then come within the
    // next twelve.
    Script([at](platform::InputScript& s, std::int64_t frame) { s.Press(frame, at).Release(frame + 1, at); }, 3);
    EXPECT_FALSE(engine->IsQuitting()) << "the save settles first";
    Frames(12);
    EXPECT_TRUE(engine->IsQuitting());
}

} // namespace
