/*
 * Runs four UI effects frame by frame in a test world and reads back what they left on their
 * objects: a flashing canvas group, a shadowed text, a sprite icon written into a label's text,
 * and a camera that films a target into a texture. The first three share a bare fixture that can
 * create scene objects; the camera tests need the whole game, since they read the game camera.
 * Each test builds an object, adds the component, runs frames and then looks at alpha, text, log
 * lines or pixels. The effects work per frame, so the number of frames run before a check is part
 * of what is tested.
 */
#include "ui/support/UiWorld.h"

#include "gameplay/camera/GameCamera.h"
#include "gameplay/root/Game.h"
#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/video/Camera.h"
#include "platform/video/RenderTexture.h"
#include "platform/video/Renderer.h"
#include "platform/video/SpriteLibrary.h"
#include "platform/video/SpriteRenderer.h"
#include "ui/effects/SpriteAnimation.h"
#include "ui/effects/UICameraRenderController.h"
#include "ui/effects/UIFlasher.h"
#include "ui/effects/UIShadowText.h"
#include "ui/effects/UITextSpriteAnimation.h"
#include "ui/root/UI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Base for the tests that need a scene but no running game; Make() gives them an empty named
// object in the world's scene.
class EffectsTest : public ::testing::Test {
protected:
    EffectsTest() : world(false) {}

    platform::SceneObject& Make(const char* name) { return world.Engine().GetScene().CreateObject(name); }

    ui_tests::UiWorld world;
};

TEST_F(EffectsTest, TheFlasherIsOnForThreeQuartersOfASecondAndOffForASixth)
{
    platform::SceneObject& object = Make("flash");
    auto& group = object.AddComponent<platform::CanvasGroup>();
    // 0.3 is neither of the two values the flasher may leave, so the alpha check in the frame loop
    // proves that the flasher wrote the group.
    group.SetAlpha(0.3f);
    auto& flasher = object.AddComponent<UIFlasher>();
    flasher.SetCanvasGroup(group);
    // The object goes inactive before the record starts, so the SetActive(true) below is a fresh
    // activation and the count of frames begins there.
    object.SetActive(false);
    std::string seen;
    // Adds one mark per frame and checks that the group's alpha is fully on or fully off, in step
    // with IsVisible(), with no fade between.
    auto frame = [&] {
        world.Engine().RunFrame(0.1f);
        seen += flasher.IsVisible() ? '#' : '.';
        EXPECT_FLOAT_EQ(group.Alpha(), flasher.IsVisible() ? 1.0f : 0.0f);
    };
    object.SetActive(true);
    for (int i = 0; i < 12; ++i) frame();
    // A switch can only show at a frame's end, so the phases come out as whole frames: marks 1 to
    // 8 lit, 9 and 10 dark, 11 and 12 lit again.
    EXPECT_EQ(seen, "########..##") << "on 0.8 s, off 0.2 s at 0.1 s frames";
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(flasher.IsVisible()) << "every activation starts on";
}

TEST_F(EffectsTest, AShadowTextWritesBothLabelsOrSaysWhichObjectLacksOne)
{
    // This object never gets a label, so the text has nowhere to be drawn. Text() must still
    // return what was set, and the log line must carry the object's name so that the faulty object
    // can be found.
    platform::SceneObject& object = Make("score");
    auto& text = object.AddComponent<UIShadowText>();
    platform::LogCapture log;
    text.SetShadowText("42");
    EXPECT_EQ(text.Text(), "42");
    EXPECT_TRUE(log.Contains("Shadow not defined on score"));
}

// What InlineAnimationTest::Make() hands back. The pointers are plain ones to things living in the
// world's scene, so they are good no longer than the test's world.
struct KeyedLabel {
    platform::SceneObject* object = nullptr;
    platform::Label* label = nullptr;
    UITextSpriteAnimation* animation = nullptr;
};

// Adds a two-key sprite animation and a label that plays it. The icon is a tag at the front of the
// label's text, so these tests read the animation's state from the text itself.
class InlineAnimationTest : public EffectsTest {
protected:
    InlineAnimationTest()
    {
        anim.m_spriteAsset = "sprites/ui/coin_spin.json";
        // Each pair is a sprite index and a frame count. A key is held for one frame more than its
        // count, so sprite 0 stays 4 frames and sprite 1 stays 6, a round of 10 frames.
        anim.m_keys = {{0, 3}, {1, 5}};
    }

    // Hides the base class's Make(), which is why the object is made through the qualified
    // EffectsTest::Make(). The label gets its text before the animation component is added, so
    // there is a text for the icon to stand in front of.
    KeyedLabel Make(const std::string& text)
    {
        KeyedLabel made;
        made.object = &EffectsTest::Make("coins");
        made.label = &made.object->AddComponent<platform::Label>();
        made.label->SetText(text);
        made.animation = &made.object->AddComponent<UITextSpriteAnimation>();
        world.Frames(1); // its start, which finds no screen root to give it an animation
        made.animation->SetAnimation(&anim);
        // Switching the object off and on gives the component an activation with its animation
        // already set; the first one came before there was anything to play.
        made.object->SetActive(false);
        made.object->SetActive(true);
        return made;
    }

    // Reads the sprite index from a leading tag, or gives -1 when the text does not begin with
    // one. The tag's opening is 8 characters long, and stoi stops at the closing bracket:
    // "<sprite=1>25" leaves "1>25", which gives 1.
    static int SpriteOf(const platform::Label& label)
    {
        const std::string& text = label.Text();
        if (text.rfind("<sprite=", 0) != 0) return -1;
        return std::stoi(text.substr(8));
    }

    SpriteAnimation anim;
};

TEST_F(InlineAnimationTest, AKeyStaysOneFrameLongerThanItsCount)
{
    KeyedLabel coins = Make("25");
    std::vector<int> sprites;
    for (int i = 0; i < 20; ++i) {
        world.Frames(1);
        sprites.push_back(SpriteOf(*coins.label));
    }
    // The run opens with the second key, not the first: six frames of sprite 1, then four of
    // sprite 0, and the same again. Twenty frames are two full rounds, so the wrap back to the
    // start is covered too.
    const std::vector<int> expected{1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0};
    EXPECT_EQ(sprites, expected);
    // The tag is replaced, not piled up: after twenty frames there is still just one in front of
    // the original text.
    EXPECT_EQ(coins.label->Text(), "<sprite=0>25");
    EXPECT_EQ(coins.label->SpriteSheet(), "sprites/ui/coin_spin.json");
}

TEST_F(InlineAnimationTest, TextWrittenElsewhereGoesBehindTheIconAtOnce)
{
    KeyedLabel coins = Make("25");
    world.Frames(2);
    // The new text has no tag, as other code would write it. One frame later the icon must be back
    // in front, still sprite 1, because frame 3 lies within its first six frames.
    coins.label->SetText("12");
    world.Frames(1);
    EXPECT_EQ(coins.label->Text(), "<sprite=1>12");
    // This brings the total to nine frames, inside frames 7 to 10 where sprite 0 shows.
    world.Frames(6);
    EXPECT_EQ(coins.label->Text(), "<sprite=0>12");
}

TEST_F(InlineAnimationTest, WithoutAnAnimationNothingIsWrittenAndOneLineNamesTheObject)
{
    platform::LogCapture log;
    platform::SceneObject& object = EffectsTest::Make("timerText");
    auto& label = object.AddComponent<platform::Label>();
    label.SetText("5m");
    object.AddComponent<UITextSpriteAnimation>();
    // Five frames but a count of one: the message must come once, not on every frame, or a single
    // unset label would flood the log.
    world.Frames(5);
    EXPECT_EQ(label.Text(), "5m");
    EXPECT_EQ(log.Count("UITextSpriteAnimation: nothing to animate on timerText"), 1);
}

// Uses the whole game because the controllers take their places from a counter on Game::Camera().
class RenderControllerTest : public ::testing::Test {
protected:
    RenderControllerTest() : world(ui_tests::UiWorld::WholeGame{}) {}

    UICameraRenderController& MakeController()
    {
        platform::SceneObject& object = world.Engine().GetScene().CreateObject("portrait");
        object.AddComponent<platform::RawImage>();
        auto& controller = object.AddComponent<UICameraRenderController>();
        return controller;
    }

    // The sprite sits on a child, not on the head itself, so a layer change that stopped at the
    // top object would leave the picture out of the film.
    platform::SceneObject& MakeHead()
    {
        platform::SceneObject& head = world.Engine().GetScene().CreateObject("head");
        platform::SceneObject& art = world.Engine().GetScene().CreateObject("art", &head);
        auto& sprite = art.AddComponent<platform::SpriteRenderer>();
        sprite.SetSprite(world.Engine().Renderer().Sprites().Load("sprites/head.svg", 256));
        return head;
    }

    // Pixels are four bytes with alpha last, so the walk starts at index 3 and steps by 4. Any
    // alpha above zero counts, however faint, and an empty image gives false.
    static bool AnyOpaque(const platform::PixelImage& image)
    {
        for (std::size_t i = 3; i < image.rgba.size(); i += 4)
            if (image.rgba[i] != 0) return true;
        return false;
    }

    ui_tests::UiWorld world;
};

TEST_F(RenderControllerTest, EachControllerFilmsItsOwnStretchOfTheWorld)
{
    // Other controllers may already have taken places, so positions are worked out from the count
    // found here. With a count of 2 the two new cameras stand at x = 20 and x = 30, ten units
    // apart, so neither films the other's head.
    const int before = Game::Camera()->NumRenderCameras;
    UICameraRenderController& first = MakeController();
    UICameraRenderController& second = MakeController();
    first.Init();
    second.Init();
    // A second Init() on the same controller must not take another place; the count checked below
    // would otherwise be before + 3.
    first.Init();
    ASSERT_TRUE(first.RenderCamera() && second.RenderCamera());
    EXPECT_FLOAT_EQ(first.RenderCamera()->GetTransform().Position().x, 10.0f * before);
    EXPECT_FLOAT_EQ(second.RenderCamera()->GetTransform().Position().x, 10.0f * (before + 1));
    EXPECT_EQ(Game::Camera()->NumRenderCameras, before + 2);
    EXPECT_FALSE(first.RenderCamera()->GetSceneObject().ActiveSelf()) << "idle until it has a target";
    // The mask holds layer 15 alone, and the game camera must not see that layer, so a portrait's
    // head appears in its texture and nowhere else.
    EXPECT_EQ(first.RenderCamera()->cullingMask, 1u << 15);
    EXPECT_FALSE(Game::Camera()->Camera()->Sees(15)) << "the game camera leaves the portraits out";
}

TEST_F(RenderControllerTest, ATargetIsFilmedAndDisableLeavesAClearTexture)
{
    UICameraRenderController& controller = MakeController();
    platform::SceneObject& head = MakeHead();
    // Init() is not called here, yet the camera must be there right after SetTarget(), switched on
    // and at the same x as the head.
    controller.SetTarget(head);
    EXPECT_TRUE(controller.RenderCamera()->GetSceneObject().ActiveSelf());
    EXPECT_EQ(head.FindDescendant("art")->Layer(), 15);
    EXPECT_FLOAT_EQ(head.GetTransform().Position().x, controller.RenderCamera()->GetTransform().Position().x);
    // Frames must run before the pixels are read, since the texture is filled by drawing.
    world.Frames(2);
    ASSERT_TRUE(controller.Texture());
    platform::Renderer& renderer = world.Engine().Renderer();
    EXPECT_TRUE(AnyOpaque(renderer.ReadPixels(*controller.Texture()->GetTexture()))) << "the head is drawn";

    controller.Disable();
    // These frames matter as much as the first ones: the texture outlives Disable(), so it has to
    // be emptied, or the last head would still be in it when the portrait is next shown.
    world.Frames(2);
    EXPECT_FALSE(controller.RenderCamera()->GetSceneObject().ActiveSelf());
    EXPECT_EQ(controller.Target(), nullptr);
    EXPECT_FALSE(AnyOpaque(renderer.ReadPixels(*controller.Texture()->GetTexture()))) << "no old head shows again";
}

TEST_F(RenderControllerTest, DisableAfterTheTargetWentElsewhereOnlyStopsTheCamera)
{
    UICameraRenderController& controller = MakeController();
    platform::SceneObject& head = MakeHead();
    controller.SetTarget(head);
    world.Engine().GetScene().Destroy(head);
    // The frame lets the destruction take effect, so Disable() meets a target that is gone. The
    // reference `head` must not be used from here on.
    world.Frames(1);
    controller.Disable();
    EXPECT_FALSE(controller.RenderCamera()->GetSceneObject().ActiveSelf());
}

} // namespace
