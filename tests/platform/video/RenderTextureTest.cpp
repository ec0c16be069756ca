/*
 * Checks drawing into a texture and the order in which several cameras draw. Layer masks decide
 * which camera sees which sprite, so a subject can appear on screen only by way of the texture.
 * Pixels are read both from the texture itself and from the final frame, which separates a fault
 * in the first drawing from one in showing it.
 */
#include "VideoTestScene.h"

#include "platform/video/RenderTexture.h"
#include "platform/video/SortingLayers.h"

using namespace platform;
using namespace video_test;

namespace {

constexpr int RENDER_LAYER = 15;

TEST(RenderTextureTest, ATargetShowsWhatItsCameraSaw)
{
    VideoScene scene;
    // Hides the subject's layer from the screen camera by clearing bit 15; the portrait camera's
    // mask has just that bit set.
    scene.camera->cullingMask = ~(1u << RENDER_LAYER);
    // A green subject far off at x = 100, seen only by the portrait camera.
    SpriteRenderer& subject = scene.AddSprite("subject", scene.SolidSprite(Color::Green()), {100, 0, 0});
    subject.GetSceneObject().SetLayer(RENDER_LAYER);
    subject.GetTransform().SetLocalScale({2, 2, 1});

    auto target = RenderTexture::Create(scene.GetRenderer(), 32, 32);
    ASSERT_NE(target, nullptr);
    SceneObject& portraitObject = scene.engine.GetScene().CreateObject("portrait camera");
    portraitObject.GetTransform().SetPosition({100, 0, -10});
    auto& portrait = portraitObject.AddComponent<Camera>();
    // With the same field of view, half the picture height gives half the scale: 4 texture pixels
    // a unit. The subject, 2 units wide, therefore covers about 12 to 20 of the 32 columns, and
    // pixel (1, 1) is background.
    portrait.fieldOfView = scene.camera->fieldOfView;
    portrait.backgroundColor = Color::Red();
    portrait.cullingMask = 1u << RENDER_LAYER;
    portrait.depth = 5; // drawn before the screen camera anyway: it feeds a texture
    portrait.SetTargetTexture(target);

    // The picture on screen: 32 texture pixels at 8 a unit, 4 units, 32 screen pixels.
    scene.AddSprite("picture", target->AsSprite(8.0f), {0, 0, 0}, SortingLayers::UI);

    const PixelImage frame = scene.Frame();
    const PixelImage picture = scene.GetRenderer().ReadPixels(*target->GetTexture());
    ASSERT_EQ(picture.width, 32);
    EXPECT_TRUE(PixelIs(picture, 16, 16, Color::Green()));
    EXPECT_TRUE(PixelIs(picture, 1, 1, Color::Red()));
    EXPECT_TRUE(PixelIs(frame, 32, 32, Color::Green())) << "the subject, through the texture";
    // The picture covers screen pixels 16 to 48, so (18, 18) is just inside its corner and (4, 4)
    // lies outside.
    EXPECT_TRUE(PixelIs(frame, 18, 18, Color::Red())) << "the portrait camera's background";
    EXPECT_TRUE(PixelIs(frame, 4, 4, Color::Black())) << "outside the picture";
}

TEST(RenderTextureTest, BadSizesGiveNoTexture)
{
    VideoScene scene;
    // A width of zero is answered with null, so callers have to test the result before using it.
    EXPECT_EQ(RenderTexture::Create(scene.GetRenderer(), 0, 16), nullptr);
}

TEST(RenderTextureTest, CamerasDrawInDepthOrder)
{
    VideoScene scene;
    scene.AddSprite("red", scene.SolidSprite(Color::Red()), {0, 0, 0});
    SceneObject& overlayObject = scene.engine.GetScene().CreateObject("overlay");
    overlayObject.GetTransform().SetPosition({0, 0, -10});
    auto& overlay = overlayObject.AddComponent<Camera>();
    overlay.fieldOfView = scene.camera->fieldOfView;
    overlay.backgroundColor = Color::Blue();
    overlay.depth = 1;
    // With an empty mask this camera draws no sprites, so its clearing is the only thing it can
    // add to the frame.
    overlay.cullingMask = 0;
    EXPECT_TRUE(PixelIs(scene.Frame(), 32, 32, Color::Blue())) << "the later camera clears over the first";
    // Without clearing, the later camera leaves the first camera's red sprite in place.
    overlay.clear = CameraClear::Nothing;
    EXPECT_TRUE(PixelIs(scene.Frame(), 32, 32, Color::Red()));
    overlay.depth = -1;
    // Clearing is turned on again so that the blue would show if the order were wrong.
    overlay.clear = CameraClear::SolidColor;
    EXPECT_TRUE(PixelIs(scene.Frame(), 32, 32, Color::Red())) << "drawn first, then covered";
}

} // namespace
