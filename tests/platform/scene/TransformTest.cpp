/*
 * Checks how a child's world pose is built from its parent's and how world values are turned back
 * into local ones. Each test poses objects in a fresh Scene through their transforms and compares
 * the results with values worked out by hand. ExpectNear allows 1e-4 per axis because rotations
 * leave rounding errors.
 */
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

} // namespace

TEST(Transform, ChildFollowsRotatedScaledParent)
{
    Scene scene;
    SceneObject& parent = scene.CreateObject("P");
    parent.GetTransform().SetLocalPosition({10, 0, 5});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    SceneObject& child = scene.CreateObject("C", &parent);
    child.GetTransform().SetLocalPosition({1, 0, 0});

    // Scale comes first, then rotation, then translation: (1, 0, 0) grows to (2, 0, 0), turns to
    // (0, 2, 0) and lands at (10, 2, 5).
    ExpectNear(child.GetTransform().Position(), {10, 2, 5});
    ExpectNear(child.GetTransform().InverseTransformPoint({10, 2, 5}), {0, 0, 0});
    EXPECT_NEAR(child.GetTransform().EulerAngles().z, 90.0f, 1e-3f);

    // The way back undoes those steps in reverse: the offset (0, 4, 0) turns back to (4, 0, 0) and
    // halves to (2, 0, 0).
    child.GetTransform().SetPosition({10, 4, 5});
    ExpectNear(child.GetTransform().LocalPosition(), {2, 0, 0});
}

TEST(Transform, SetParentKeepsWorldPoseOrLocalValues)
{
    Scene scene;
    SceneObject& parent = scene.CreateObject("P");
    parent.GetTransform().SetLocalPosition({3, 4, 0});
    SceneObject& child = scene.CreateObject("C");
    child.GetTransform().SetLocalPosition({5, 5, 0});

    child.SetParent(&parent, true);
    ExpectNear(child.GetTransform().Position(), {5, 5, 0});
    // 5 - 3 = 2 and 5 - 4 = 1.
    ExpectNear(child.GetTransform().LocalPosition(), {2, 1, 0});

    // With false the local (2, 1, 0) is kept, and without a parent it becomes the world position.
    child.SetParent(nullptr, false);
    ExpectNear(child.GetTransform().Position(), {2, 1, 0});
}

TEST(Transform, ZeroZScaleAboveDoesNotBreakTheInverse)
{
    Scene scene;
    SceneObject& parent = scene.CreateObject("P");
    parent.GetTransform().SetLocalScale({1, 1, 0});
    SceneObject& child = scene.CreateObject("C", &parent);
    child.GetTransform().SetPosition({2, 3, 7});
    // A zero scale cannot be divided out of 7, so local z has to come out as 0 and not as
    // infinity.
    ExpectNear(child.GetTransform().LocalPosition(), {2, 3, 0});
    EXPECT_TRUE(std::isfinite(child.GetTransform().Position().x));
}

TEST(Transform, ReparentingUnderADescendantIsRefused)
{
    Scene scene;
    SceneObject& a = scene.CreateObject("A");
    SceneObject& b = scene.CreateObject("B", &a);
    // Accepting this would close a loop between A and B, so both links must stay as they were.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
}

TEST(Transform, ParentMoveMarksChildrenChanged)
{
    Scene scene;
    SceneObject& parent = scene.CreateObject("P");
    SceneObject& child = scene.CreateObject("C", &parent);
    const auto before = child.GetTransform().Version();
    parent.GetTransform().SetLocalPosition({1, 0, 0});
    EXPECT_NE(child.GetTransform().Version(), before);
    ExpectNear(child.GetTransform().Position(), {1, 0, 0});
}
