/*
 * Checks helpers that change or measure drawable objects in a scene, and the typed loading of
 * files below an asset root. The scene tests build a small tree of objects, run one helper on its
 * root and read the components back, including those it should leave alone. Inactive objects and
 * objects outside the tree are placed on purpose, since the helpers differ in whether they count
 * them. Loading is tried on real files in a temporary directory, with the log telling one kind of
 * null result from another.
 */
#include "core/toolkit/ExtensionsColor.h"
#include "core/toolkit/ExtensionsSceneObject.h"
#include "core/toolkit/ExtensionsSprite.h"
#include "core/toolkit/ExtensionsTransform.h"
#include "core/toolkit/LarkUtils.h"
#include "core/toolkit/ResourceLoad.h"
#include "platform/data/JsonField.h"
#include "platform/log/LogCapture.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/video/MeshRenderer.h"
#include "platform/video/SortingLayers.h"
#include "platform/video/SpriteRenderer.h"
#include "platform/video/WorldText.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace LGF;
using platform::Bounds;
using platform::Color;
using platform::SceneObject;
using platform::SpriteRenderer;
using platform::Vector3;

namespace {

constexpr float EPS = 1e-4f;

void ExpectColor(Color got, Color want)
{
    EXPECT_NEAR(got.r, want.r, EPS);
    EXPECT_NEAR(got.g, want.g, EPS);
    EXPECT_NEAR(got.b, want.b, EPS);
    EXPECT_NEAR(got.a, want.a, EPS);
}

// Compares corners instead of centre and size, so expected boxes can be written as plain world
// ranges.
void ExpectBox(const Bounds& got, Vector3 min, Vector3 max)
{
    EXPECT_NEAR(got.Min().x, min.x, EPS);
    EXPECT_NEAR(got.Min().y, min.y, EPS);
    EXPECT_NEAR(got.Min().z, min.z, EPS);
    EXPECT_NEAR(got.Max().x, max.x, EPS);
    EXPECT_NEAR(got.Max().y, max.y, EPS);
    EXPECT_NEAR(got.Max().z, max.z, EPS);
}

// width x height world units (100 pixels a unit), pivot given.
std::shared_ptr<platform::Sprite> SizedSprite(float width, float height, platform::Vector2 pivot = {0.5f, 0.5f})
{
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->rect = {0.0f, 0.0f, width * 100.0f, height * 100.0f};
    // The pivot is a fraction of the size: {0.5, 0.5} puts the object's position at the centre,
    // {0, 0} at the lower left corner.
    sprite->pivot = pivot;
    return sprite;
}

class DrawingHelpersTest : public ::testing::Test {
protected:
    // The position is local, so the parent's place and scale apply on top of it. A null parent
    // gives an object at the top of the scene. The scene owns the object and its renderer, and the
    // returned reference must not outlive it.
    SpriteRenderer& AddSprite(const char* name, SceneObject* parent, Vector3 localPosition,
                              std::shared_ptr<platform::Sprite> sprite)
    {
        SceneObject& object = scene.CreateObject(name, parent);
        object.GetTransform().SetLocalPosition(localPosition);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(std::move(sprite));
        return renderer;
    }

    // GoogleTest builds a new fixture for each test, so objects from one test are absent from the
    // next.
    platform::Scene scene;
};

TEST(SpriteTintTest, EachHelperChangesOneChannelOnly)
{
    // Four different values, so a helper that writes the wrong channel, or more than one, shows up
    // in the comparison.
    const Color start{0.1f, 0.2f, 0.3f, 0.4f};
    using Apply = std::function<void(SpriteRenderer&)>;
    // The colour channels double as parameters here: the ramp goes into red, brightness into blue
    // and special alpha into alpha. A real colour tint would therefore be overwritten by them.
    const std::vector<std::tuple<const char*, Apply, Color>> cases{
        {"special alpha", [](SpriteRenderer& s) { ExtensionsSprite::SetSpecialAlpha(s, 0.9f); }, {0.1f, 0.2f, 0.3f, 0.9f}},
        {"brightness", [](SpriteRenderer& s) { ExtensionsSprite::SetSpecialBrightness(s, 0.9f); }, {0.1f, 0.2f, 0.9f, 0.4f}},
        {"ramp", [](SpriteRenderer& s) { ExtensionsSprite::SetSpecialRamp(s, 0.9f); }, {0.9f, 0.2f, 0.3f, 0.4f}},
        {"graphic alpha", [](SpriteRenderer& s) { ExtensionsColor::SetAlpha(s, 0.0f); }, {0.1f, 0.2f, 0.3f, 0.0f}},
    };
    platform::Scene scene;
    for (const auto& [name, apply, want] : cases) {
        SCOPED_TRACE(name);
        auto& sprite = scene.CreateObject(name).AddComponent<SpriteRenderer>();
        sprite.SetColor(start);
        apply(sprite);
        ExpectColor(sprite.GetColor(), want);
    }

    auto& text = scene.CreateObject("text").AddComponent<platform::WorldText>();
    text.SetColor(start);
    ExtensionsColor::SetAlpha(text, 0.75f);
    ExpectColor(text.GetColor(), {0.1f, 0.2f, 0.3f, 0.75f});
}

TEST_F(DrawingHelpersTest, TemplateSpriteCopiesTheLookOrOnlyDisablesWithoutASource)
{
    auto& target = AddSprite("target", nullptr, {}, SizedSprite(1, 1));
    target.SetColor(Color::Red());
    // Without a source the target is switched off but keeps its colour, so the old look is still
    // there if it is enabled again.
    ExtensionsSprite::ApplyTemplateSprite(target, nullptr);
    EXPECT_FALSE(target.IsEnabled());
    ExpectColor(target.GetColor(), Color::Red());

    // The values set on the source differ from those of the target, so a property left out of the
    // copy is noticed.
    auto& source = AddSprite("source", nullptr, {1, 2, 3}, SizedSprite(2, 2));
    source.GetTransform().SetLocalScale({2, 3, 1});
    source.GetTransform().SetLocalEulerAngles({0, 0, 45});
    source.SetFlipX(true);
    source.SetSortingLayerId(platform::SortingLayers::Level);
    source.SetSortingOrder(7);
    source.SetSharedMaterial(std::make_shared<platform::Material>(platform::MaterialLook::Scenery));
    source.SetColor({0.5f, 0.25f, 0.75f, 1.0f});
    ExtensionsSprite::ApplyTemplateSprite(target, &source);

    // The same target was disabled above, so a copy from a real source must also switch it back
    // on.
    EXPECT_TRUE(target.IsEnabled());
    EXPECT_EQ(target.GetTransform().LocalPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(target.GetTransform().LocalScale(), (Vector3{2, 3, 1}));
    EXPECT_NEAR(target.GetTransform().LocalEulerAngles().z, 45.0f, 1e-3f);
    EXPECT_TRUE(target.FlipX());
    EXPECT_FALSE(target.FlipY());
    // The sprite, like the material below, is compared by pointer: both renderers share one object
    // and no duplicate is made.
    EXPECT_EQ(target.GetSprite(), source.GetSprite());
    EXPECT_EQ(target.SortingLayerId(), platform::SortingLayers::Level);
    EXPECT_EQ(target.SortingOrder(), 7);
    EXPECT_EQ(target.SharedMaterial(), source.SharedMaterial());
    ExpectColor(target.GetColor(), source.GetColor());
}

TEST_F(DrawingHelpersTest, VertexColoursGoToTheFirstMeshBelowTheObject)
{
    SceneObject& root = scene.CreateObject("root");
    SceneObject& holder = scene.CreateObject("holder", &root);
    auto& mesh = holder.AddComponent<platform::MeshRenderer>();
    mesh.SetMesh(platform::Mesh::Quad({1, 1}));

    const Color tint{0.2f, 0.4f, 0.6f, 0.5f};
    // The root has no mesh of its own, so the helper has to go down to the child to find one.
    LarkUtils::SetVertexColours(root, tint);
    // Stops the test if the colours were not sized to the quad's four vertices. With an empty list
    // the loop below would pass without checking anything.
    ASSERT_EQ(mesh.GetMesh().colors.size(), 4u);
    for (Color c : mesh.GetMesh().colors) ExpectColor(c, tint);

    platform::LogCapture log;
    SceneObject& bare = scene.CreateObject("bare");
    LarkUtils::SetVertexColours(bare, tint);
    LarkUtils::SetVertexColoursRandom(bare);
    // The random version reports under the same name as the plain one, so the two calls add up to
    // 2.
    EXPECT_EQ(log.Count("SetVertexColours: No Mesh on bare"), 2u);
}

TEST_F(DrawingHelpersTest, RandomVertexColoursDrawThreeValuesPerVertexInOrder)
{
    // The shared generator is global state, so it is put back at the end and this test's seed does
    // not leak into later ones.
    const auto saved = platform::Random::GetState();
    auto& mesh = scene.CreateObject("strip").AddComponent<platform::MeshRenderer>();
    mesh.SetMesh(platform::Mesh::Strip({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}}));
    const std::size_t vertexCount = mesh.GetMesh().vertices.size();
    ASSERT_GT(vertexCount, 0u);

    platform::Random::InitState(321);
    // A private generator with the same seed predicts the values. It has to be read in the
    // helper's own order, red, green, blue, vertex after vertex, or the colours no longer match.
    platform::RandomGenerator expected(321);
    LarkUtils::SetVertexColoursRandom(mesh.GetSceneObject());

    const auto& colours = mesh.GetMesh().colors;
    ASSERT_EQ(colours.size(), vertexCount);
    for (Color c : colours) {
        const float r = expected.Value();
        const float g = expected.Value();
        const float b = expected.Value();
        // Alpha is written as 0 and takes no draw.
        ExpectColor(c, {r, g, b, 0.0f});
    }
    // Exactly three draws a vertex: the shared generator stands where the copy stands.
    EXPECT_EQ(platform::Random::GetState(), expected.GetState());
    platform::Random::SetState(saved);
}

TEST_F(DrawingHelpersTest, BoundsOfChildrenCoverActiveRenderersOnly)
{
    SceneObject& root = scene.CreateObject("root");
    root.GetTransform().SetPosition({10, 0, 0});
    // With no renderer to measure, the result is a box of zero size at the object's world
    // position, not at the origin.
    EXPECT_EQ(ExtensionsSceneObject::GetBoundsOfChildren(root), (Bounds{{10, 0, 0}, {}}));

    AddSprite("own", &root, {}, SizedSprite(2, 1));                                       // x 9..11, y -0.5..0.5
    auto& child = AddSprite("child", &root, {0, 2, 0}, SizedSprite(1, 1, {0, 0}));        // x 10..11, y 2..3
    // Flipping mirrors the box around the pivot, which here is the left edge at x = 10, so the
    // sprite now covers the other side of it.
    child.SetFlipX(true);                                                                  // mirrored: x 9..10
    SceneObject& group = scene.CreateObject("group", &root);
    // The scale doubles both offset and size: local y = -1 lands at -2, and a sprite one unit high
    // reaches 1 to either side, giving -3 to -1.
    group.GetTransform().SetLocalScale({2, 2, 1});
    AddSprite("grandchild", &group, {0, -1, 0}, SizedSprite(1, 1));                       // x 9..11, y -3..-1
    // At (60, 50) in the world this sprite would stretch the box far out, so the result shows at
    // once if an inactive child is counted.
    auto& hidden = AddSprite("hidden", &root, {50, 50, 0}, SizedSprite(1, 1));
    hidden.GetSceneObject().SetActive(false);

    // The union takes x from the root's sprite, its bottom from the grandchild and its top from
    // the flipped child.
    ExpectBox(ExtensionsSceneObject::GetBoundsOfChildren(root), {9, -3, 0}, {11, 3, 0});

    // The object's own renderer counts even while the object is inactive.
    SceneObject& lone = scene.CreateObject("lone");
    auto& loneSprite = AddSprite("loneSprite", &lone, {}, SizedSprite(1, 1));
    loneSprite.GetSceneObject().SetActive(false);
    ExpectBox(ExtensionsSceneObject::GetBoundsOfChildren(loneSprite.GetSceneObject()), {-0.5f, -0.5f, 0},
              {0.5f, 0.5f, 0});
}

TEST_F(DrawingHelpersTest, SortingLayerAndMaterialWalksReachEveryRendererBelow)
{
    SceneObject& root = scene.CreateObject("root");
    auto& own = AddSprite("own", &root, {}, SizedSprite(1, 1));
    SceneObject& off = scene.CreateObject("off", &root);
    // Unlike the bounds above, these walks must pass through inactive objects, so the deep sprite
    // and the mesh below it are expected to change.
    off.SetActive(false);
    auto& deep = AddSprite("deep", &off, {}, SizedSprite(1, 1));
    auto& mesh = scene.CreateObject("mesh", &deep.GetSceneObject()).AddComponent<platform::MeshRenderer>();
    auto& outside = AddSprite("outside", nullptr, {}, SizedSprite(1, 1));

    ExtensionsTransform::SetSortingLayerOnAllSpriteRenderers(root.GetTransform(), "Player");
    EXPECT_EQ(own.SortingLayerId(), platform::SortingLayers::Player);
    EXPECT_EQ(deep.SortingLayerId(), platform::SortingLayers::Player);
    // The mesh lies on the walked path but is no sprite renderer, so it keeps its layer.
    EXPECT_EQ(mesh.SortingLayerId(), platform::SortingLayers::Default);

    ExtensionsTransform::SetSortingLayerOnAllRenderers(root.GetTransform(), "Water");
    // The pointers go through the common base class, since the list mixes sprite and mesh
    // renderers.
    for (platform::RenderComponent* r : std::vector<platform::RenderComponent*>{&own, &deep, &mesh})
        EXPECT_EQ(r->SortingLayerId(), platform::SortingLayers::Water);
    // An unknown name is not ignored: it replaces Water with the default layer.
    ExtensionsTransform::SetSortingLayerOnAllRenderers(root.GetTransform(), "NoSuchLayer");
    EXPECT_EQ(own.SortingLayerId(), platform::SortingLayers::Default);
    EXPECT_EQ(outside.SortingLayerId(), platform::SortingLayers::Default);

    auto water = std::make_shared<platform::Material>(platform::MaterialLook::Water);
    ExtensionsTransform::SetMaterialOnAllSpriteRenderers(root.GetTransform(), water);
    EXPECT_EQ(own.SharedMaterial(), water);
    EXPECT_EQ(deep.SharedMaterial(), water);
    // Still null, because this walk sets sprite renderers only. That lets the mesh check further
    // down show what the other walk did.
    EXPECT_EQ(mesh.SharedMaterial(), nullptr);
    EXPECT_EQ(outside.SharedMaterial(), nullptr);

    auto sky = std::make_shared<platform::Material>(platform::MaterialLook::Sky);
    const std::vector<std::shared_ptr<platform::Material>> list{sky, water};
    ExtensionsTransform::SetMaterialsOnAllMeshRenderers(root.GetTransform(), list);
    // The first entry of the list is what the mesh reads back as its shared material. The sprites
    // keep water.
    EXPECT_EQ(mesh.SharedMaterial(), sky);
    EXPECT_EQ(own.SharedMaterial(), water);
}

struct Tuning {
    float m_speed = 1.0f;
    int m_lives = 3;
    // Ties each JSON key to its member. A key missing from the file leaves the member's
    // initialiser in place, as m_lives shows when only the speed is given.
    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("m_speed", &Tuning::m_speed), platform::Field("m_lives", &Tuning::m_lives));
    }
};

TEST(ResourceLoadTest, LoadsByTypeInsideTheRootOnly)
{
    testing_support::TempDir dir;
    // The root is one level below the temporary directory, so secret.txt exists on disk but lies
    // outside the root.
    const auto root = dir.Path() / "assets";
    std::filesystem::create_directories(root / "data");
    // These streams are temporaries and close at the end of their statement, so the files are
    // written out before loading starts.
    std::ofstream(dir.Path() / "secret.txt") << "outside";
    std::ofstream(root / "data" / "note.txt") << "hello";
    std::ofstream(root / "data" / "tuning.json") << R"({"m_speed": 2.5})";
    std::ofstream(root / "data" / "broken.json") << "{not json";
    const platform::AssetPaths assets(root);

    auto note = ResourceLoad<std::string>(assets, "data/note.txt");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(*note, "hello");
    auto tuning = ResourceLoad<Tuning>(assets, "data/tuning.json");
    ASSERT_NE(tuning, nullptr);
    EXPECT_FLOAT_EQ(tuning->m_speed, 2.5f);
    EXPECT_EQ(tuning->m_lives, 3);

    // Opened after the successful loads, so it holds messages from the failing ones alone.
    platform::LogCapture log;
    EXPECT_EQ(ResourceLoad<std::string>(assets, "../secret.txt"), nullptr);
    // The file is there, so a null result comes from the form of the path and not from a failed
    // lookup. The two messages name the reason: a parent segment or an absolute path.
    const std::string absolute = (dir.Path() / "secret.txt").string();
    EXPECT_EQ(ResourceLoad<std::string>(assets, absolute), nullptr);
    EXPECT_EQ(log.Count("Resource: '../secret.txt' refused: parent segment '..'."), 1u);
    EXPECT_EQ(log.Count("Resource: '" + absolute + "' refused: absolute path."), 1u);

    // The next check counts lines exactly, so the refusals have to be removed first.
    log.Clear();
    EXPECT_EQ(ResourceLoad<std::string>(assets, "data/missing.txt"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, platform::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "Resource: 'data/missing.txt' not found.");

    log.Clear();
    // Broken JSON is reported as null with a log line; the caller gets no exception.
    EXPECT_EQ(ResourceLoad<platform::Json>(assets, "data/broken.json"), nullptr);
    EXPECT_TRUE(log.Contains("Resource: 'data/broken.json' is not valid JSON."));
}

} // namespace
