#include "core/scene/Framerate.h"
#include "core/scene/MakePersistent.h"

#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

TEST(Framerate, ShowsWholeFramesPerSecondAndSurvivesAZeroFrame)
{
    EXPECT_EQ(LGF::Framerate::Text(0.0625f), "FPS16");
    EXPECT_EQ(LGF::Framerate::Text(0.5f), "FPS2");
    EXPECT_EQ(LGF::Framerate::Text(0.3f), "FPS3");
    EXPECT_EQ(LGF::Framerate::Text(0.0f), "FPS0");
    EXPECT_EQ(LGF::Framerate::Text(-1.0f), "FPS0");

    platform::Scene scene;
    auto& framerate = scene.CreateObject("Fps").AddComponent<LGF::Framerate>();
    framerate.OnGUI(960, 0.02f);
    EXPECT_EQ(framerate.rect, (platform::Rect{0.0f, 940.0f, 60.0f, 20.0f}));
    EXPECT_EQ(framerate.ShownText(), "FPS50");
}

TEST(MakePersistent, MarksItsObjectAndEverythingBelowIt)
{
    platform::Scene scene;
    auto& kept = scene.CreateObject("Kept");
    auto& child = scene.CreateObject("Child", &kept);
    auto& other = scene.CreateObject("Other");
    kept.AddComponent<LGF::MakePersistent>();
    EXPECT_TRUE(LGF::MakePersistent::IsPersistent(kept));
    EXPECT_TRUE(LGF::MakePersistent::IsPersistent(child));
    EXPECT_FALSE(LGF::MakePersistent::IsPersistent(other));
}
