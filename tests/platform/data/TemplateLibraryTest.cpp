/*
 * Checks how TemplateLibrary builds scene objects from JSON templates. The fixture registers two
 * component types with their fields and gives the library a loader that looks names up in a map,
 * so a test fills the map and then calls Instantiate. Building has an order the tests rely on:
 * children, field values and references must be in place before Awake runs. Bad entries are logged
 * and skipped, while an unknown template name gives null and adds nothing to the scene.
 */
#include "platform/data/TemplateLibrary.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

using namespace platform;
using nlohmann::json;

namespace {

class Jaw : public Component {
public:
    float speed = 1.0f;
};

// Has plain fields and references of three sorts: to a component, to an object and to a list of
// components.
class Head : public Component {
public:
    int hops = 0;
    std::string title = "none";
    Vector3 offset;
    Color tint = Color::White();
    Ref<Jaw> jaw;
    Ref<SceneObject> mouth;
    std::vector<Ref<Jaw>> jaws;
    // What the fields held when Awake ran.
    int hopsAtAwake = -1;
    bool jawAtAwake = false;
    void Awake() override
    {
        hopsAtAwake = hops;
        jawAtAwake = static_cast<bool>(jaw);
    }
};

class TemplateLibraryTest : public ::testing::Test {
protected:
    TemplateLibraryTest()
    {
        registry.Register<Head>("Head")
            .Field("hops", &Head::hops).Field("title", &Head::title).Field("offset", &Head::offset)
            .Field("tint", &Head::tint).Field("jaw", &Head::jaw).Field("mouth", &Head::mouth).Field("jaws", &Head::jaws);
        registry.Register<Jaw>("Jaw").Field("speed", &Jaw::speed);
        // The map is searched at each load, so tests may add templates after the library is set
        // up. An empty result tells the library that there is no such template.
        library.SetLoader([this](std::string_view name) -> std::optional<json> {
            auto it = templates.find(std::string(name));
            if (it == templates.end()) return std::nullopt;
            return it->second;
        });
    }

    // The library is built from the scene and the registry, so both are declared before it and are
    // destroyed after it.
    Scene scene;
    ComponentRegistry registry;
    TemplateLibrary library{scene, registry};
    std::map<std::string, json> templates;
};

// Reference paths start below the object that carries the component: "Mouth/Upper" is the child
// Upper of the child Mouth. They name objects listed further down, so they can be resolved only
// once the children exist. The offset has no z and Lower gives no speed, which leaves both at
// their defaults.
const char* const HEAD_TEMPLATE = R"({
  "name": "Head", "layer": 8, "tag": "Player", "position": [1, 2, 3],
  "components": [{"type": "Head", "fields": {
      "hops": 7, "title": "Mr Pop", "offset": {"x": 1, "y": 2}, "tint": "#FF000080",
      "jaw": "Mouth/Upper", "mouth": "Mouth", "jaws": ["Mouth/Upper", "Mouth/Lower"]}}],
  "children": [{"name": "Mouth", "children": [
      {"name": "Upper", "components": [{"type": "Jaw", "fields": {"speed": 4}}]},
      {"name": "Lower", "components": [{"type": "Jaw"}]}]}]
})";

} // namespace

TEST_F(TemplateLibraryTest, FieldsAndReferencesAreInPlaceBeforeAwake)
{
    templates["Head"] = json::parse(HEAD_TEMPLATE);
    SceneObject* head = library.Instantiate("Head");
    ASSERT_NE(head, nullptr);
    Head* component = head->GetComponent<Head>();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->hopsAtAwake, 7);
    EXPECT_TRUE(component->jawAtAwake);
    EXPECT_EQ(component->title, "Mr Pop");
    EXPECT_EQ(component->offset, (Vector3{1, 2, 0}));
    // The last two digits of "#FF000080" are the alpha: hex 80 is 128 out of 255.
    EXPECT_NEAR(component->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(component->jaw->speed, 4.0f);
    EXPECT_EQ(component->mouth->Name(), "Mouth");
    ASSERT_EQ(component->jaws.size(), 2u);
    EXPECT_EQ(component->jaws[1]->speed, 1.0f);
    EXPECT_EQ(head->Layer(), 8);
    EXPECT_TRUE(head->CompareTag("Player"));
    EXPECT_EQ(head->GetTransform().Position(), (Vector3{1, 2, 3}));
}

TEST_F(TemplateLibraryTest, TwoCopiesReferToTheirOwnObjects)
{
    templates["Head"] = json::parse(HEAD_TEMPLATE);
    SceneObject* first = library.Instantiate("Head");
    SceneObject* second = library.Instantiate("Head");
    EXPECT_TRUE(first->GetComponent<Head>()->jaw->GetSceneObject().GetTransform().IsChildOf(first->GetTransform()));
    // Both copies hold objects of the same names. A search by name through the whole scene could
    // give the second head the first one's jaw.
    EXPECT_TRUE(second->GetComponent<Head>()->jaw->GetSceneObject().GetTransform().IsChildOf(second->GetTransform()));
}

TEST_F(TemplateLibraryTest, BadDataIsLoggedAndSkipped)
{
    // The unknown type comes first, so the test also shows that the components after it are still
    // built.
    templates["Broken"] = json::parse(R"({"name": "B", "components": [
        {"type": "Nope"},
        {"type": "Head", "fields": {"hops": "many", "jaw": "Missing/Path", "colour": 1}}]})");
    LogCapture log;
    SceneObject* object = library.Instantiate("Broken");
    ASSERT_NE(object, nullptr);
    Head* head = object->GetComponent<Head>();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->hops, 0);
    EXPECT_FALSE(head->jaw);
    EXPECT_TRUE(log.Contains("Resource: template 'Broken': unknown component type 'Nope'"));
    EXPECT_TRUE(log.Contains("Resource: template 'Broken': object 'B': bad value \"many\" for Head.hops, keeping the default"));
    EXPECT_TRUE(log.Contains("Resource: template 'Broken': Head has no field 'colour'"));
}

TEST_F(TemplateLibraryTest, MissingTemplateGivesNone)
{
    LogCapture log;
    EXPECT_EQ(library.Instantiate("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("Resource: no template 'Nowhere'"));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(TemplateLibraryTest, NestedTemplatesResolveAgainstTheirOwnRoot)
{
    templates["Head"] = json::parse(HEAD_TEMPLATE);
    // The name beside "template" replaces the nested template's own, which is how the two heads
    // are told apart. Their path "Mouth/Upper" must be followed from the nested head, since Pair
    // itself has no child called Mouth.
    templates["Pair"] = json::parse(R"({"name": "Pair", "children": [
        {"template": "Head", "name": "Left"}, {"template": "Head", "name": "Right"}]})");
    SceneObject* pair = library.Instantiate("Pair");
    ASSERT_NE(pair, nullptr);
    SceneObject* right = pair->FindDescendant("Right");
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(right->GetComponent<Head>()->jaw->GetSceneObject().GetTransform().IsChildOf(right->GetTransform()));
}

TEST_F(TemplateLibraryTest, SelfNestingTemplateStops)
{
    templates["Loop"] = json::parse(R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    SceneObject* loop = library.Instantiate("Loop");
    ASSERT_NE(loop, nullptr);
    // A loose upper limit: it only shows that nesting ends, without fixing the depth at which it
    // does.
    EXPECT_LE(scene.ObjectCount(), 40u);
}
