#include "VisitPlay.h"

#include "gameplay/root/Game.h"
#include "platform/engine/InputScript.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/Renderer.h"
#include "ui/root/UI.h"

#include <filesystem>

namespace play {

void VisitPlay::Shot(const std::string& name)
{
    const auto path = std::filesystem::path(BOPPLE_TEST_TOOLS_DIR) / (name + ".png");
    EXPECT_TRUE(visit.World().Engine().Renderer().SaveScreenshot(path.string())) << name;
}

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
    const std::int64_t next = visit.World().Engine().GetTime().FrameCount() + 1;
    platform::InputScript script;
    script.Press(next, at).Release(next + 1, at);
    visit.World().Engine().SetInputScript(std::move(script));
    visit.Frames(2);
}

bool VisitPlay::Shown(const platform::SceneObject* object) { return object && object->ActiveInHierarchy(); }

UIPrize& VisitPlay::Prize() { return *Game::Ui()->Prize(); }

} // namespace play
