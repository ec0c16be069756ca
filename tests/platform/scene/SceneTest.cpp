/*
 * Checks the life cycle of scene objects and components: which hooks run when, how destruction is
 * deferred, when references go null and what lookups find. Recorder components write each hook
 * into the fixture's journal, and the tests take and compare it after each step. Destroy only
 * marks its target; FlushDestroyed performs the teardown, so tests check the state both between
 * the two calls and after them.
 */
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Records every hook it receives into a shared journal.
class Recorder : public Component {
public:
    // Leaves the journal null, for tests that need a component but not its hooks.
    Recorder() = default;
    Recorder(std::vector<std::string>* journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    // Noted before the callback, so the journal shows "Update" ahead of whatever the callback
    // causes.
    void Update() override { Note("Update"); if (onUpdate) onUpdate(); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
    std::function<void()> onUpdate;

private:
    void Note(const char* hook) { if (m_journal) m_journal->push_back(m_label + "." + hook); }
    std::vector<std::string>* m_journal = nullptr;
    std::string m_label;
};

class SceneTest : public ::testing::Test {
protected:
    // Declared before the scene and therefore destroyed after it, so hooks that run during the
    // scene's destruction can still write here.
    std::vector<std::string> journal;
    Scene scene;
    // Hands over the journal and leaves it empty, so each check sees just the hooks since the
    // previous one.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

} // namespace

// Awake and OnEnable run inside AddComponent, while Start waits for the first update pass and is
// not repeated in the second.
TEST_F(SceneTest, HooksFollowActivationStartAndDestroy)
{
    SceneObject& object = scene.CreateObject("A");
    object.AddComponent<Recorder>(&journal, "a");
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

    scene.RunUpdate();
    scene.RunUpdate();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.Update", "a.Update"}));

    // While inactive the object gets no Update. Activating it again brings OnEnable alone, because
    // Awake belongs to the first activation.
    object.SetActive(false);
    scene.RunUpdate();
    object.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));

    scene.Destroy(object);
    scene.RunUpdate(); // a pending object gets no more hooks
    EXPECT_TRUE(Take().empty());
    // OnDisable comes here too, not at Destroy, and precedes OnDestroy.
    scene.FlushDestroyed();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

// The child is never deactivated itself; its parent's state is enough to hold back the hooks.
// Activating the parent must then reach down to the child's components.
TEST_F(SceneTest, InactiveParentHoldsBackAwakeUntilActivated)
{
    SceneObject& parent = scene.CreateObject("Parent");
    parent.SetActive(false);
    SceneObject& child = scene.CreateObject("Child", &parent);
    child.AddComponent<Recorder>(&journal, "c");
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(Take().empty());
    parent.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(SceneTest, ComponentAddedDuringUpdateWaitsForTheNextPass)
{
    SceneObject& object = scene.CreateObject("A");
    auto& spawner = object.AddComponent<Recorder>(&journal, "a");
    spawner.onUpdate = [&] {
        // Creates B just once; without the check every update would add another one.
        if (!scene.Find("B")) scene.CreateObject("B").AddComponent<Recorder>(&journal, "b");
    };
    Take();
    scene.RunUpdate();
    // B's Awake and OnEnable run at once, inside A's Update. Its Start and Update wait, so the
    // running pass is not extended by components added to it.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.Update", "b.Awake", "b.OnEnable"}));
    scene.RunUpdate();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "b.Start", "b.Update"}));
}

// Neither object nor component is destroyed by a new lending, yet references from the earlier one
// must read null. That keeps a former borrower from reaching an object that now serves someone
// else. References taken afterwards work until the teardown.
TEST_F(SceneTest, HandleReadsNullAfterTeardownAndAfterANewLending)
{
    SceneObject& object = scene.CreateObject("A");
    auto& recorder = object.AddComponent<Recorder>();
    Ref<SceneObject> objectRef(&object);
    Ref<Recorder> componentRef(&recorder);

    object.BeginNewLending(); // a pool took it back and lent it again
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    Ref<SceneObject> fresh(&object);
    EXPECT_EQ(fresh.Get(), &object);

    scene.Destroy(object);
    EXPECT_TRUE(fresh) << "destruction is deferred to the end of the frame";
    scene.FlushDestroyed();
    EXPECT_FALSE(fresh);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// The child is due for teardown twice, by its own Destroy and as part of its parent. It must still
// get its hooks once, and the event must be raised once per object, so 2 in all.
TEST_F(SceneTest, DestroyingAParentTearsDownChildrenOnceEvenIfBothWereDestroyed)
{
    SceneObject& parent = scene.CreateObject("P");
    SceneObject& child = scene.CreateObject("C", &parent);
    child.AddComponent<Recorder>(&journal, "c");
    Take();
    int destroying = 0;
    scene.ObjectDestroying.Subscribe([&](SceneObject&) { ++destroying; });
    scene.Destroy(child);
    scene.Destroy(parent);
    scene.FlushDestroyed();
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(destroying, 2);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneTest, OnDestroyMayDestroyMoreObjects)
{
    SceneObject& first = scene.CreateObject("First");
    SceneObject& second = scene.CreateObject("Second");
    Ref<SceneObject> secondRef(&second);
    auto& recorder = first.AddComponent<Recorder>();
    // Marks the second object while FlushDestroyed is already at work on the first. The same flush
    // must also handle it, so the list of pending objects may grow while it is being processed.
    scene.ObjectDestroying.Subscribe([&](SceneObject& dying) {
        if (&dying == &first) scene.Destroy(second);
    });
    (void)recorder;
    scene.Destroy(first);
    scene.FlushDestroyed();
    EXPECT_FALSE(secondRef);
}

TEST_F(SceneTest, ComponentLookups)
{
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& hidden = scene.CreateObject("Hidden", &root);
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>();
    // Active itself, but inactive in the hierarchy because of Hidden.
    SceneObject& deep = scene.CreateObject("Deep", &hidden);
    deep.AddComponent<Recorder>();

    // By default the search leaves out inactive objects, so neither recorder is found; passing
    // true includes them.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The search upwards begins with the object itself.
    EXPECT_EQ(deep.GetComponentInParent<Recorder>(), deep.GetComponent<Recorder>());
    EXPECT_EQ(root.FindDescendant("Deep"), &deep);
    // Find on a transform follows a path of names separated by slashes, whereas FindDescendant
    // above takes a single name at any depth.
    EXPECT_EQ(root.GetTransform().Find("Hidden/Deep"), &deep.GetTransform());
    EXPECT_EQ(scene.Find("Deep"), &deep);
}

TEST_F(SceneTest, DestroyingOneComponentKeepsTheObject)
{
    SceneObject& object = scene.CreateObject("A");
    auto& recorder = object.AddComponent<Recorder>(&journal, "a");
    Take();
    scene.Destroy(recorder);
    // The component is no longer found right after Destroy, although its OnDisable and OnDestroy
    // run only in the flush.
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    scene.FlushDestroyed();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_TRUE(object.Components().empty());
    scene.RunUpdate();
    EXPECT_TRUE(Take().empty());
}

namespace {

// Not derived from Component, so a lookup by this type cannot rely on the component base class.
class Marker {
public:
    virtual ~Marker() = default;
};

// With two polymorphic bases, the Marker part generally has a different address from the Component
// part.
class MarkedRecorder : public Recorder, public Marker {};

} // namespace

// Lookups are remembered per object, and every change of its components shows at once:
// found, none, by base, by an interface, after adds, destroys and teardowns.
TEST_F(SceneTest, RememberedLookupsFollowEveryChangeOfTheComponents)
{
    SceneObject& object = scene.CreateObject("A");
    // These two lookups come first on purpose: they make the object remember that nothing was
    // found.
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);

    auto& first = object.AddComponent<Recorder>();
    EXPECT_EQ(object.GetComponent<Recorder>(), &first) << "a remembered none must not hide a new component";
    EXPECT_EQ(object.GetComponent<Component>(), &first);
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);

    auto& marked = object.AddComponent<MarkedRecorder>();
    EXPECT_EQ(object.GetComponent<Recorder>(), &first) << "the first of a type still wins";
    // The cast adjusts the pointer to the Marker part of the object, which is what the lookup must
    // return.
    EXPECT_EQ(object.GetComponent<Marker>(), static_cast<Marker*>(&marked));
    EXPECT_EQ(object.GetComponent<MarkedRecorder>(), &marked);
    ASSERT_EQ(object.ComponentsOfType<Recorder>().size(), 2u);
    // An entry holds the same component twice, as a pointer to the requested type and as a plain
    // component. The list follows the order of adding, so the second entry is the marked one.
    EXPECT_EQ(object.ComponentsOfType<Recorder>()[1].typed, &marked);
    ASSERT_EQ(object.ComponentsOfType<Marker>().size(), 1u);
    EXPECT_EQ(object.ComponentsOfType<Marker>()[0].component, &marked);

    // The remembered answer still names this component and has to be dropped at Destroy, not at
    // the flush, where the component is freed.
    scene.Destroy(first);
    EXPECT_EQ(object.GetComponent<Recorder>(), &marked) << "a component being destroyed is not found";
    ASSERT_EQ(object.ComponentsOfType<Recorder>().size(), 1u);
    scene.FlushDestroyed();
    // Asked again after the flush, because the teardown changes the component list a second time.
    EXPECT_EQ(object.GetComponent<Recorder>(), &marked);
    EXPECT_EQ(object.GetComponent<Component>(), &marked);

    scene.Destroy(marked);
    scene.FlushDestroyed();
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(object.GetComponent<Component>(), nullptr);
    EXPECT_TRUE(object.ComponentsOfType<Marker>().empty());

    // The first object has just remembered that it has no Recorder, and adding one to another
    // object must leave that answer alone.
    SceneObject& other = scene.CreateObject("B");
    auto& elsewhere = other.AddComponent<Recorder>();
    EXPECT_EQ(other.GetComponent<Recorder>(), &elsewhere);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr) << "lookups belong to their own object";
}
