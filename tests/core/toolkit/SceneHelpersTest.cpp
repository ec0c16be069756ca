/*
 * Checks component lookup, hierarchy walks and partial transform setters on a small scene rebuilt
 * for each test. Every test hangs its objects below the fixture's root, then checks which objects
 * a helper visits and in what order. Whether the root itself and inactive objects take part varies
 * by helper, and the tests fix that for each one they cover.
 */
#include "core/toolkit/ExtensionsSceneObject.h"
#include "core/toolkit/ExtensionsTransform.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <array>

using namespace LGF;
using platform::SceneObject;

namespace {

// Empty component types, so a lookup can only tell them apart by type.
struct Marker : platform::Component {};
struct Other : platform::Component {};

class SceneHelpersTest : public ::testing::Test {
protected:
    platform::Scene scene;
    // Must stay below scene: members initialise in declaration order, and this one creates its
    // object in the scene.
    SceneObject& root = scene.CreateObject("root");
};

TEST_F(SceneHelpersTest, NonAllocLookupFillsOnlyTheGivenSlots)
{
    for (int i = 0; i < 5; ++i) {
        SceneObject& child = scene.CreateObject("c", &root);
        if (i != 1) child.AddComponent<Marker>();
    }
    std::array<Marker*, 2> two{};
    // The return value is the number of slots filled, not the number of matches. Four children
    // carry a Marker, but only two fit here.
    EXPECT_EQ(ExtensionsSceneObject::GetComponentsInChildrenNonAlloc<Marker>(root, two), 2);
    EXPECT_EQ(two[0], root.GetTransform().GetChild(0)->GetSceneObject().GetComponent<Marker>());
    EXPECT_EQ(two[1], root.GetTransform().GetChild(2)->GetSceneObject().GetComponent<Marker>()); // child 1 has none
    std::array<Marker*, 8> many{};
    EXPECT_EQ(ExtensionsSceneObject::GetComponentsInChildrenNonAlloc<Marker>(root, many), 4);
}

TEST_F(SceneHelpersTest, MissingComponentIsLoggedWithItsTypeName)
{
    platform::LogCapture log;
    EXPECT_EQ(ExtensionsSceneObject::GetComponentSafe<Other>(root), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    // The message contains the qualified type name, so renaming Other or moving it out of the
    // unnamed namespace changes this text.
    EXPECT_EQ(log.Lines()[0].text, "Expected to find component of type (anonymous namespace)::Other but found none");
    root.AddComponent<Other>();
    EXPECT_NE(ExtensionsSceneObject::GetComponentSafe<Other>(root), nullptr);
    // The successful lookup must add nothing to the log.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SceneHelpersTest, FindChildRecursiveIsDepthFirst)
{
    SceneObject& first = scene.CreateObject("first", &root);
    SceneObject& deep = scene.CreateObject("target", &first);
    scene.CreateObject("target", &root);
    // The nested target wins over the root's direct child because the branch under first is
    // searched completely before the next sibling.
    EXPECT_EQ(ExtensionsTransform::FindChildRecursive(root.GetTransform(), "target"), &deep.GetTransform());
    std::vector<platform::Transform*> all;
    ExtensionsTransform::FindChildrenRecursive(root.GetTransform(), "target", all);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], &deep.GetTransform());
    EXPECT_EQ(ExtensionsTransform::FindChildRecursive(root.GetTransform(), "root"), nullptr); // itself excluded

    std::vector<std::string> order;
    ExtensionsTransform::DoOnAllTransforms(root.GetTransform(),
                                           [&](platform::Transform& t) { order.push_back(t.GetSceneObject().Name()); });
    // Parents come before their children, and the starting transform is visited too, unlike in the
    // Find helpers.
    EXPECT_EQ(order, (std::vector<std::string>{"root", "first", "target", "target"}));
    ExtensionsTransform::SetLayerOnAllChildren(root.GetTransform(), 5);
    EXPECT_EQ(deep.Layer(), 5);
    // The starting object receives the layer as well as its children.
    EXPECT_EQ(root.Layer(), 5);

    deep.AddComponent<Marker>();
    // Deactivating the parent makes the Marker below it inactive in the hierarchy, and the lookup
    // must still return it.
    first.SetActive(false);
    EXPECT_NE(ExtensionsTransform::GetComponentInChildrenTemplate<Marker>(root.GetTransform()), nullptr); // inactive included
}

TEST_F(SceneHelpersTest, SingleComponentSettersKeepTheRest)
{
    platform::Transform& t = root.GetTransform();
    t.SetLocalPosition({1, 2, 3});
    ExtensionsTransform::SetLocalPos2D(t, {7, 8});
    // Only x and y are replaced; z stays 3, and in the scale below it stays 1.
    EXPECT_EQ(t.LocalPosition(), (platform::Vector3{7, 8, 3}));
    ExtensionsTransform::SetLocalScale2D(t, {2, 4});
    EXPECT_EQ(t.LocalScale(), (platform::Vector3{2, 4, 1}));

    t.SetLocalEulerAngles({10, 0, 0});
    ExtensionsTransform::SetLocalRotZ(t, 30);
    const platform::Vector3 e = t.LocalEulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3f);
    EXPECT_NEAR(e.z, 30, 1e-3f);

    // Positive angles turn counter-clockwise, taking +x to +y.
    const platform::Vector2 turned = ExtensionsTransform::Rotate({1, 0}, 90);
    EXPECT_NEAR(turned.x, 0, 1e-6f);
    EXPECT_NEAR(turned.y, 1, 1e-6f);
}

} // namespace
