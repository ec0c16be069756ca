/*
 * Supplies the waits, taps and screenshots with which the prize visit plays drive a running game.
 * Taps are queued as scripted input for coming frames, and frames are then run so the game
 * receives them. The waits poll a condition between frames and give up at a fixed limit.
 */
#include "VisitPlay.h"

#include "gameplay/root/Game.h"
#include "platform/engine/InputScript.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/Renderer.h"
#include "ui/root/UI.h"
#include "ui/screens/UIHeadCard.h"

#include <filesystem>

namespace play {

void VisitPlay::Shot(const std::string& name)
{
    const auto path = std::filesystem::path(BOPPLE_TEST_TOOLS_DIR) / (name + ".png");
    EXPECT_TRUE(visit.World().Engine().Renderer().SaveScreenshot(path.string())) << name;
}

// The condition is tested before each frame and once more at the end, so one that already holds
// costs no frames. It is called repeatedly and should have no side effects.
bool VisitPlay::RunUntil(const std::function<bool()>& done, int limit)
{
    for (int i = 0; i < limit && !done(); ++i) visit.Frames(1);
    return done();
}

platform::Vector2 VisitPlay::PointOf(const platform::SceneObject& object)
{
    const platform::Vector2 middle = object.GetComponent<platform::RectTransform>()->WorldRect().Center();
    const platform::Vector3 centre{middle.x, middle.y, object.GetTransform().Position().z};
    return object.GetComponentInParent<platform::Canvas>()->WorldToScreen(centre);
}

void VisitPlay::TapAt(platform::Vector2 at)
{
    // At frame 10 this presses at 11 and releases at 12; the two frames run below cover both.
    const std::int64_t next = visit.World().Engine().GetTime().FrameCount() + 1;
    platform::InputScript script;
    script.Press(next, at).Release(next + 1, at);
    visit.World().Engine().SetInputScript(std::move(script));
    visit.Frames(2);
}

void VisitPlay::TapTheEggUntil(const std::function<bool()>& done)
{
    // Any touch counts as a tap on the egg.
    const platform::Renderer& screen = visit.World().Engine().Renderer();
    const platform::Vector2 middle{screen.ScreenWidth() * 0.5f, screen.ScreenHeight() * 0.5f};
    // Looks at the condition only between taps, and gives up after 20 taps of 42 frames each, 840
    // frames in total.
    for (int taps = 0; taps < 20 && !done(); ++taps) {
        visit.Frames(40);
        TapAt(middle);
    }
}

bool VisitPlay::UntilTheCardWaits()
{
    const UIHeadCard* card = Game::Ui()->HeadCard();
    if (!RunUntil([&] { return Shown(card->TapToContinue()); }, 60 * 4)) return false;
    visit.Frames(20);
    return true;
}

// Null counts as not shown, so a wait can poll an object that does not exist yet.
bool VisitPlay::Shown(const platform::SceneObject* object) { return object && object->ActiveInHierarchy(); }

UIPrize& VisitPlay::Prize() { return *Game::Ui()->Prize(); }

} // namespace play
