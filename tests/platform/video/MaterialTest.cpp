/*
 * Checks how materials store and look up their values, and how the scenery, sky and water looks
 * turn those values into colours. Some tests only read values or call the tint function directly;
 * others draw a frame and compare pixels. The drawing tests depend on who owns a material: a
 * change made through the shared pointer shows up in the next frame until the renderer has been
 * asked for its own copy. In the default scene one unit is 8 pixels at depth 10, so an 8 by 8 quad
 * at the origin just fills the 64 by 64 picture.
 */
#include "VideoTestScene.h"

#include "platform/video/MaterialLooks.h"
#include "platform/video/MeshRenderer.h"
#include "platform/video/SortingLayers.h"

using namespace platform;
using namespace video_test;

namespace {

// The mesh ends up sharing the caller's material, since only the parameter's own pointer is moved
// from. Callers can therefore keep editing their material between frames.
MeshRenderer& AddSurface(VideoScene& scene, std::shared_ptr<Material> material, Vector2 size)
{
    SceneObject& object = scene.engine.GetScene().CreateObject("surface");
    auto& mesh = object.AddComponent<MeshRenderer>();
    mesh.SetMesh(Mesh::Quad(size));
    mesh.SetSharedMaterial(std::move(material));
    return mesh;
}

TEST(MaterialTest, InstancesCopyTheSharedMaterialAndGlobalsFillGaps)
{
    VideoScene scene;
    auto shared = std::make_shared<Material>(MaterialLook::Scenery, "scenery");
    shared->SetFloat("_Hue", 0.25f);
    SpriteRenderer& a = scene.AddSprite("a", scene.SolidSprite(Color::Red()), {0, 0, 0});
    SpriteRenderer& b = scene.AddSprite("b", scene.SolidSprite(Color::Red()), {0, 0, 0});
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    // Asking for the material through GetMaterial gives this renderer a private copy, so 0.5 lands
    // there while the shared material and the other sprite stay at 0.25.
    a.GetMaterial().SetFloat("_Hue", 0.5f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Hue"), 0.25f);
    EXPECT_FLOAT_EQ(b.ActiveMaterial()->GetFloat("_Hue"), 0.25f);
    EXPECT_FLOAT_EQ(a.ActiveMaterial()->GetFloat("_Hue"), 0.5f);

    Renderer& renderer = scene.GetRenderer();
    // The lookup goes from the material's own value to the globals and then to the fallback. The
    // fallback of -1 differs from the values set below, so each result shows which step answered.
    EXPECT_FLOAT_EQ(shared->GetFloat("_Offset", -1.0f, &renderer.Globals()), -1.0f);
    renderer.SetGlobalFloat("_Offset", 100.5f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Offset", -1.0f, &renderer.Globals()), 100.5f);
    shared->SetFloat("_Offset", 3.0f); // a material's own value wins
    EXPECT_FLOAT_EQ(shared->GetFloat("_Offset", -1.0f, &renderer.Globals()), 3.0f);
}

TEST(MaterialTest, SceneryTintShiftsHueAndFogsByDepth)
{
    // Left empty, so nothing but the material and the defaults can affect the tint.
    MaterialParameters globals;
    Material material(MaterialLook::Scenery);
    material.SetFloat("_Hue", 1.0f / 3.0f);
    material.SetColor("_Horizon", Color(1.0f, 1.0f, 1.0f));
    material.SetFloat("_FogClose", 0.2f);
    material.SetFloat("_FogFar", 0.6f);
    // A hue of 1/3 is a shift of a third of the colour circle, which takes red to green. The three
    // results fit a depth divided by 500: 50 gives 0.1, short of the close value 0.2; 200 gives
    // 0.4, halfway to 0.6 and so half white; 400 gives 0.8, past the far value and fully fogged.
    EXPECT_TRUE(Near(MaterialLooks::SceneryTint(Color::Red(), material, 50.0f, globals), Color::Green()));
    EXPECT_TRUE(Near(MaterialLooks::SceneryTint(Color::Red(), material, 200.0f, globals), Color(0.5f, 1.0f, 0.5f)));
    EXPECT_TRUE(Near(MaterialLooks::SceneryTint(Color::Red(), material, 400.0f, globals), Color::White()));
    // Full uniformity makes every tint the material's hue.
    material.SetFloat("_HueUniformity", 1.0f);
    // A plain shift would take blue, at 2/3, round to red; green shows that the hue was replaced
    // instead.
    EXPECT_TRUE(Near(MaterialLooks::SceneryTint(Color::Blue(), material, 0.0f, globals), Color::Green()));
    // Neutral parameters keep the tint.
    const Material plain(MaterialLook::Scenery);
    const Color orange{1.0f, 0.5f, 0.1f, 0.7f};
    const Color kept = MaterialLooks::SceneryTint(orange, plain, 0.0f, globals);
    EXPECT_TRUE(Near(kept, orange, 0.01f));
    EXPECT_FLOAT_EQ(kept.a, 0.7f);
}

TEST(MaterialTest, SceneryLookAppliesOnScreen)
{
    VideoScene scene;
    auto material = std::make_shared<Material>(MaterialLook::Scenery);
    material->SetFloat("_Hue", 2.0f / 3.0f); // red -> blue
    // Starts the fog far beyond this sprite, which is only 10 units away, so that fog cannot mix
    // into the blue.
    material->SetFloat("_FogClose", 0.9f);
    SpriteRenderer& sprite = scene.AddSprite("hill", scene.SolidSprite(Color::White()), {0, 0, 0});
    sprite.SetColor(Color::Red());
    sprite.SetSharedMaterial(material);
    EXPECT_TRUE(PixelIs(scene.Frame(), 32, 32, Color::Blue()));
}

TEST(MaterialTest, SkyBlendsFromHorizonAndCrossFadesTextures)
{
    VideoScene scene;
    auto sky = std::make_shared<Material>(MaterialLook::Sky);
    sky->SetColor("_Horizon", Color::Red());
    sky->SetColor("_Sky", Color::Blue());
    sky->SetFloat("_SkyPower", 1.0f);
    AddSurface(scene, sky, {8, 8}).SetSortingLayerId(SortingLayers::Sky);
    PixelImage frame = scene.Frame();
    // Row 62 is about 2 percent of the way up the quad and row 1 about 98 percent, so both still
    // hold a trace of the other colour.
    EXPECT_TRUE(PixelIs(frame, 32, 62, Color(0.97f, 0.0f, 0.03f), 0.08f)) << "horizon at the bottom";
    EXPECT_TRUE(PixelIs(frame, 32, 1, Color(0.03f, 0.0f, 0.97f), 0.08f)) << "sky at the top";
    EXPECT_TRUE(PixelIs(frame, 32, 32, Color(0.5f, 0.0f, 0.5f), 0.08f));

    // No renderer copy was ever made here, so switching the look on the shared pointer changes the
    // surface already in the scene.
    sky->SetLook(MaterialLook::SkyTransition);
    sky->SetTexture("_Texture0", scene.SolidTexture(Color::Green()));
    sky->SetTexture("_Texture1", scene.SolidTexture(Color::White()));
    sky->SetFloat("_Transition", 0.0f);
    EXPECT_TRUE(PixelIs(scene.Frame(), 32, 32, Color::Green()));
    sky->SetFloat("_Transition", 1.0f);
    EXPECT_TRUE(PixelIs(scene.Frame(), 32, 32, Color::White()));
    // The transition value is still 1 at this point, so green also shows that the plain sky look
    // takes no notice of it.
    sky->SetLook(MaterialLook::Sky); // settled: only the first texture
    EXPECT_TRUE(PixelIs(scene.Frame(), 32, 32, Color::Green()));
}

TEST(MaterialTest, WaterRunsFromNearToHorizonWithRipplesFixedInTheWorld)
{
    VideoScene scene;
    auto water = std::make_shared<Material>(MaterialLook::Water);
    water->SetColor("_Water", Color::Blue());
    water->SetColor("_Horizon", Color::Green());
    // Zero alpha hides the ripples, leaving only the gradient to measure.
    water->SetColor("_RippleColor", Color(1, 1, 1, 0));
    MeshRenderer& surface = AddSurface(scene, water, {8, 8});
    PixelImage frame = scene.Frame();
    EXPECT_TRUE(PixelIs(frame, 32, 62, Color(0.0f, 0.03f, 0.97f), 0.08f));
    EXPECT_TRUE(PixelIs(frame, 32, 1, Color(0.0f, 0.97f, 0.03f), 0.08f));

    // With ripples, a floating-origin shift (world moved by -x, "_Offset" grown by x) leaves
    // the picture as it was.
    water->SetColor("_RippleColor", Color::Red());
    water->SetFloat("_RipplePeriod", 1.0f);
    surface.GetMaterial(); // from here on the renderer draws its own copy
    surface.GetMaterial().SetColor("_RippleColor", Color::Red());
    surface.GetMaterial().SetFloat("_RipplePeriod", 1.0f);
    surface.GetTransform().SetPosition({0.25f, 0, 0});
    scene.cameraObject->GetTransform().SetPosition({0.25f, 0, -10});
    const PixelImage before = scene.Frame();
    // Surface and camera both move by -10, which keeps the view the same, and -9.75 + 10 gives
    // back the earlier ripple coordinate of 0.25.
    surface.GetTransform().SetPosition({-9.75f, 0, 0});
    scene.cameraObject->GetTransform().SetPosition({-9.75f, 0, -10});
    scene.GetRenderer().SetGlobalFloat("_Offset", 10.0f);
    const PixelImage after = scene.Frame();
    int differing = 0;
    int rippled = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            if (!Near(before.At(x, y), after.At(x, y), 0.1f)) ++differing;
            // The water and horizon colours have no red, so a red pixel can only be a ripple. The
            // count guards against comparing two pictures without ripples.
            if (before.At(x, y).r > 0.5f) ++rippled;
        }
    EXPECT_GT(rippled, 20);
    // A few of the 4096 pixels may differ, which leaves room for rounding at ripple edges.
    EXPECT_LT(differing, 10);
}

} // namespace
