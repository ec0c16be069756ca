/*
 * Feeds damaged templates to TemplateLibrary and checks both the log line and what is left in the
 * scene. TemplateShapes registers a Gauge with fields of many types and a Spawner that
 * instantiates another template from Awake. One table gives single fields values they can't hold,
 * and the other damages the structure of a template or makes templates nest without end. In both,
 * the object must still be built and the Gauge must keep its defaults. The closing test shows that
 * the depth count recovers after such a chain.
 */
#include "platform/data/TemplateLibrary.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace platform;
using nlohmann::json;

// Damaged and hostile templates: each shape gives its line and leaves a safe default; none
// crashes (the sanitizer build checks float-to-integer casts too).
namespace {

enum class Shade { Red, Green, Blue };
// Names the values for JSON. With this macro the library turns an unknown name into the first
// pair, here Red. The default in Gauge is Green, so a silent fallback to Red shows up as a
// failure.
NLOHMANN_JSON_SERIALIZE_ENUM(Shade, {{Shade::Red, "red"}, {Shade::Green, "green"}, {Shade::Blue, "blue"}})

enum class Size : std::uint8_t { Small = 1, Large = 2 };

// Each default except the empty target differs from zero or empty, so a field that was reset
// instead of left alone is noticed.
class Gauge : public Component {
public:
    int count = 5;
    float ratio = 0.5f;
    bool on = true;
    std::string label = "gauge";
    Shade shade = Shade::Green;
    // One byte wide: 300 would wrap to 44 if it were cast without a range check.
    Size size = Size::Small;
    std::uint16_t port = 80;
    Vector3 offset{1, 2, 3};
    std::vector<int> steps{1, 2};
    Ref<SceneObject> target;
};

// Instantiates a template of its choosing when it wakes, as a bootstrap does.
class Spawner : public Component {
public:
    // The registry creates the components and the templates only fill their fields, so the library
    // is handed over through a static.
    static TemplateLibrary* s_library;
    std::string spawn;
    void Awake() override
    {
        // Runs inside the Instantiate call that is waking this object, so a template that spawns
        // itself goes one level deeper each time. An empty name or a null library ends the chain.
        if (s_library && !spawn.empty()) s_library->Instantiate(spawn);
    }
};

TemplateLibrary* Spawner::s_library = nullptr;

class TemplateShapes : public ::testing::Test {
protected:
    TemplateShapes()
    {
        registry.Register<Gauge>("Gauge")
            .Field("count", &Gauge::count).Field("ratio", &Gauge::ratio).Field("on", &Gauge::on)
            .Field("label", &Gauge::label).Field("shade", &Gauge::shade).Field("size", &Gauge::size)
            .Field("port", &Gauge::port).Field("offset", &Gauge::offset).Field("steps", &Gauge::steps)
            .Field("target", &Gauge::target);
        registry.Register<Spawner>("Spawner").Field("spawn", &Spawner::spawn);
        library.SetLoader([this](std::string_view name) -> std::optional<json> {
            auto it = templates.find(std::string(name));
            if (it == templates.end()) return std::nullopt;
            // The parse throws on malformed text, so each template here must be valid JSON; the
            // damage lies in its shape and values.
            return json::parse(it->second);
        });
        Spawner::s_library = &library;
    }
    // Runs before the members are destroyed, so the static doesn't outlive the library it points
    // to.
    ~TemplateShapes() override { Spawner::s_library = nullptr; }

    Scene scene;
    ComponentRegistry registry;
    TemplateLibrary library{scene, registry};
    std::map<std::string, std::string> templates;
};

// Compares with a newly made Gauge instead of fixed numbers, so the checks follow when a default
// is changed.
void ExpectDefaults(const Gauge& gauge)
{
    const Gauge fresh;
    EXPECT_EQ(gauge.count, fresh.count);
    EXPECT_EQ(gauge.ratio, fresh.ratio);
    EXPECT_EQ(gauge.on, fresh.on);
    EXPECT_EQ(gauge.label, fresh.label);
    EXPECT_EQ(gauge.shade, fresh.shade);
    EXPECT_EQ(gauge.size, fresh.size);
    EXPECT_EQ(gauge.port, fresh.port);
    EXPECT_EQ(gauge.offset, fresh.offset);
    EXPECT_EQ(gauge.steps, fresh.steps);
    EXPECT_FALSE(gauge.target);
}

// ---- a field given a value it cannot hold -------------------------------------------------

struct FieldCase {
    const char* name;
    const char* field;
    // Pasted into the template as it is, so a text value brings its own quotes: "12" with quotes
    // is a text, without them a number.
    const char* value; // JSON text
};

void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

// Takes the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second copy of that base.
class TemplateFieldValues : public TemplateShapes, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(TemplateFieldValues, KeepTheDefaultAndSayWhichTemplateObjectAndField)
{
    const FieldCase& c = GetParam();
    // For the field count and the value 2.5 this ends in "fields": {"count": 2.5}.
    templates["Shape"] = std::string(R"({"name": "Dial", "components": [{"type": "Gauge", "fields": {")") + c.field
                         + "\": " + c.value + "}}]}";
    LogCapture log;
    SceneObject* dial = library.Instantiate("Shape");
    ASSERT_NE(dial, nullptr);
    const Gauge* gauge = dial->GetComponent<Gauge>();
    ASSERT_NE(gauge, nullptr);
    ExpectDefaults(*gauge);
    // The log shows the value as the JSON library dumps it, which may differ from the text in the
    // table: "[1e39, 0, 0]" becomes [1e+39,0,0]. Parsing and dumping here gives the same form.
    const std::string expected = "Resource: template 'Shape': object 'Dial': bad value " + json::parse(c.value).dump()
                                 + " for Gauge." + c.field + ", keeping the default";
    // Compares the whole log, so a second line about the same field would fail the test too.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{expected});
}

// Several numbers sit just past a limit or would wrap to a plausible value: 2147483648 is one
// above the largest int, and 70000 cut to 16 bits is 4464. Range has to be checked before the
// cast, because casting 1e20 to int is undefined. A list or vector is taken whole or not at all:
// [1, "2"] leaves steps at {1, 2} and not at {1}.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateFieldValues,
    ::testing::Values(FieldCase{"IntFromHugeNumber", "count", "1e20"},
                      FieldCase{"IntFromHugeNegativeNumber", "count", "-1e20"},
                      FieldCase{"IntFromJustAboveItsRange", "count", "2147483648"},
                      FieldCase{"IntFromFraction", "count", "2.5"},
                      FieldCase{"IntFromNaNText", "count", R"("NaN")"},
                      FieldCase{"IntFromText", "count", R"("12")"},
                      FieldCase{"IntFromBoolean", "count", "true"},
                      FieldCase{"IntFromNull", "count", "null"},
                      FieldCase{"IntFromArray", "count", "[3]"},
                      FieldCase{"IntFromObject", "count", R"({"value": 3})"},
                      FieldCase{"NarrowIntFromNegative", "port", "-1"},
                      FieldCase{"NarrowIntFromTooLarge", "port", "70000"},
                      FieldCase{"FloatFromNaNText", "ratio", R"("NaN")"},
                      FieldCase{"FloatBeyondItsRange", "ratio", "1e39"},
                      FieldCase{"FloatFromBoolean", "ratio", "false"},
                      FieldCase{"BooleanFromNumber", "on", "1"},
                      FieldCase{"TextFromNumber", "label", "7"},
                      FieldCase{"NamedEnumFromUnknownName", "shade", R"("purple")"},
                      FieldCase{"NamedEnumFromNumber", "shade", "2"},
                      FieldCase{"EnumBeyondItsUnderlyingType", "size", "300"},
                      FieldCase{"EnumFromHugeNumber", "size", "1e20"},
                      FieldCase{"VectorWithHugeComponent", "offset", "[1e39, 0, 0]"},
                      FieldCase{"VectorWithTextComponent", "offset", R"(["1", 0, 0])"},
                      FieldCase{"VectorFromNumber", "offset", "4"},
                      FieldCase{"ListWithTextItem", "steps", R"([1, "2"])"},
                      FieldCase{"ListWithHugeItem", "steps", "[1, -1e20]"},
                      FieldCase{"ListFromObject", "steps", R"({"a": 1})"},
                      FieldCase{"ReferenceFromNumber", "target", "5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TemplateShapes, ValuesThatFitAreTaken)
{
    // The counterpart to the table above, with values at the edge of what is allowed. 7.0 has no
    // fraction and so passes for an int, 65535 is the largest port value, and steps holds both
    // ends of the int range. The path "." refers to the object that carries the component.
    templates["Shape"] = R"({"name": "Dial", "components": [{"type": "Gauge", "fields": {
        "count": 7.0, "ratio": -1e-3, "on": false, "label": "ok", "shade": "blue", "size": 2, "port": 65535,
        "offset": [0, 1e6, -1], "steps": [-2147483648, 2147483647], "target": "."}}]})";
    LogCapture log;
    SceneObject* dial = library.Instantiate("Shape");
    ASSERT_NE(dial, nullptr);
    const Gauge* gauge = dial->GetComponent<Gauge>();
    EXPECT_EQ(gauge->count, 7);
    EXPECT_EQ(gauge->ratio, -1e-3f);
    EXPECT_FALSE(gauge->on);
    EXPECT_EQ(gauge->label, "ok");
    EXPECT_EQ(gauge->shade, Shade::Blue);
    EXPECT_EQ(gauge->size, Size::Large);
    EXPECT_EQ(gauge->port, 65535);
    EXPECT_EQ(gauge->offset, (Vector3{0, 1e6f, -1}));
    // The lowest int is written as a subtraction because 2147483648 by itself doesn't fit an int.
    EXPECT_EQ(gauge->steps, (std::vector<int>{-2147483647 - 1, 2147483647}));
    EXPECT_EQ(gauge->target.Get(), dial);
    EXPECT_TRUE(log.Texts().empty());
}

// ---- the shape of the template itself -----------------------------------------------------

struct ShapeCase {
    const char* name;
    // A map, so that a case can bring a second template for the first one to refer to.
    std::map<std::string, std::string> templates; // "Shape" is instantiated
    // Only a pointer is kept, so a line that is put together at run time must live in a string
    // that outlasts the case, as DEEP_LINE does.
    const char* line;                             // a line that must be logged
    std::size_t objects;                          // objects in the scene afterwards
    bool hasGauge;                                // the root carries a Gauge
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class TemplateNodeShapes : public TemplateShapes, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(TemplateNodeShapes, AreLoggedAndTheRestStillBuilds)
{
    const ShapeCase& c = GetParam();
    templates = c.templates;
    LogCapture log;
    SceneObject* root = library.Instantiate("Shape");
    ASSERT_NE(root, nullptr);
    // Checked in both directions, so a Gauge built from an entry that should have been ignored
    // fails as well.
    EXPECT_EQ(root->GetComponent<Gauge>() != nullptr, c.hasGauge);
    if (const Gauge* gauge = root->GetComponent<Gauge>()) ExpectDefaults(*gauge);
    EXPECT_EQ(scene.ObjectCount(), c.objects);
    EXPECT_TRUE(log.Contains(c.line)) << ::testing::PrintToString(log.Texts());
}

// Has MAX_DEPTH + 1 names: the levels that were built and, at the end, the one that was refused.
// With a depth of 16 that is 17 times "Shape".
const std::string DEEP_CHAIN = [] {
    std::string chain = "Shape";
    for (std::size_t i = 1; i <= TemplateLibrary::MAX_DEPTH; ++i) chain += " > Shape";
    return chain;
}();

// Odd steps are Echo and even ones Shape. At a depth of 16 the last step is even, so the refused
// template is Shape, as DEEP_PAIR_LINE says; an odd depth would make it Echo.
const std::string DEEP_PAIR_CHAIN = [] {
    std::string chain = "Shape";
    for (std::size_t i = 1; i <= TemplateLibrary::MAX_DEPTH; ++i) chain += i % 2 ? " > Echo" : " > Shape";
    return chain;
}();

// Stands below the chains because objects at this level are initialised from top to bottom. The 16
// is plain text and has to be changed together with MAX_DEPTH.
const std::string DEEP_LINE = "Resource: template 'Shape' not instantiated: templates nest deeper than 16 (" + DEEP_CHAIN + ")";
const std::string DEEP_PAIR_LINE =
    "Resource: template 'Shape' not instantiated: templates nest deeper than 16 (" + DEEP_PAIR_CHAIN + ")";

// The three endless cases expect MAX_DEPTH objects, as each level adds one before the next is
// refused. In the others the count shows what survives: the child "Kid" given as a text is dropped
// while its sibling Real is built, which makes 2. A child whose template name is a number is still
// built as a plain object, which also makes 2. Where a component list is damaged in one entry, the
// valid Gauge after it must still be there. An object with an unusable name is reported under the
// default name 'Object'.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateNodeShapes,
    ::testing::Values(
        ShapeCase{"InstantiatesItselfWhenAwake",
                  {{"Shape", R"({"name": "Boot", "components": [{"type": "Spawner", "fields": {"spawn": "Shape"}}]})"}},
                  DEEP_LINE.c_str(), TemplateLibrary::MAX_DEPTH, false},
        ShapeCase{"TwoInstantiateEachOtherWhenAwake",
                  {{"Shape", R"({"name": "A", "components": [{"type": "Spawner", "fields": {"spawn": "Echo"}}]})"},
                   {"Echo", R"({"name": "B", "components": [{"type": "Spawner", "fields": {"spawn": "Shape"}}]})"}},
                  DEEP_PAIR_LINE.c_str(), TemplateLibrary::MAX_DEPTH, false},
        ShapeCase{"NestsItselfAsAChild",
                  {{"Shape", R"({"name": "Loop", "children": [{"template": "Shape"}]})"}},
                  DEEP_LINE.c_str(), TemplateLibrary::MAX_DEPTH, false},
        ShapeCase{"ComponentsAsAnObject",
                  {{"Shape", R"({"name": "Boot", "components": {"type": "Gauge"}})"}},
                  "Resource: template 'Shape': object 'Boot': 'components' is not a list, ignoring it", 1, false},
        ShapeCase{"ChildrenAsAnObject",
                  {{"Shape", R"({"name": "Boot", "children": {"name": "Kid"}})"}},
                  "Resource: template 'Shape': object 'Boot': 'children' is not a list, ignoring it", 1, false},
        ShapeCase{"AChildThatIsNotAnObject",
                  {{"Shape", R"({"name": "Boot", "children": ["Kid", {"name": "Real"}]})"}},
                  "Resource: template 'Shape': object 'Boot': a child that is not an object (\"Kid\") is skipped", 2, false},
        ShapeCase{"AComponentThatIsNotAnObject",
                  {{"Shape", R"({"name": "Boot", "components": ["Gauge", {"type": "Gauge"}]})"}},
                  "Resource: template 'Shape': object 'Boot': a component that is not an object (\"Gauge\") is skipped", 1,
                  true},
        ShapeCase{"ComponentTypeAsANumber",
                  {{"Shape", R"({"name": "Boot", "components": [{"type": 3}]})"}},
                  "Resource: template 'Shape': object 'Boot': 'type' is not a text, ignoring it", 1, false},
        ShapeCase{"FieldsAsAList",
                  {{"Shape", R"({"name": "Boot", "components": [{"type": "Gauge", "fields": [1, 2]}]})"}},
                  "Resource: template 'Shape': object 'Boot': 'fields' is not an object, ignoring it", 1, true},
        ShapeCase{"EnabledAsText",
                  {{"Shape", R"({"name": "Boot", "components": [{"type": "Gauge", "enabled": "no"}]})"}},
                  "Resource: template 'Shape': object 'Boot': 'enabled' is not true or false, ignoring it", 1, true},
        ShapeCase{"NestedTemplateNameAsANumber",
                  {{"Shape", R"({"name": "Boot", "children": [{"template": 7, "name": "Kid"}]})"}},
                  "Resource: template 'Shape': object 'Kid': 'template' is not a text, ignoring it", 2, false},
        ShapeCase{"NameAsANumber",
                  {{"Shape", R"({"name": 12, "components": [{"type": "Gauge"}]})"}},
                  "Resource: template 'Shape': object 'Object': bad value for 'name', keeping the default", 1, true},
        ShapeCase{"LayerFromHugeNumber",
                  {{"Shape", R"({"name": "Boot", "layer": 1e20, "components": [{"type": "Gauge"}]})"}},
                  "Resource: template 'Shape': object 'Boot': bad value for 'layer', keeping the default", 1, true},
        ShapeCase{"PositionAsText",
                  {{"Shape", R"({"name": "Boot", "position": "NaN", "components": [{"type": "Gauge"}]})"}},
                  "Resource: template 'Shape': object 'Boot': bad value for 'position', keeping the default", 1, true},
        ShapeCase{"ActiveAsANumber",
                  {{"Shape", R"({"name": "Boot", "active": 0, "components": [{"type": "Gauge"}]})"}},
                  "Resource: template 'Shape': object 'Boot': bad value for 'active', keeping the default", 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TemplateShapes, ADeepChainGivesUpOnTheDeepestObjectOnly)
{
    templates["Shape"] = R"({"name": "Boot", "components": [{"type": "Spawner", "fields": {"spawn": "Shape"}}]})";
    LogCapture log;
    // The outermost object is returned even though the innermost call failed, because a Spawner
    // ignores what its own Instantiate returns.
    ASSERT_NE(library.Instantiate("Shape"), nullptr);
    // One line for the entire chain: the outer levels add no further copy as they return.
    EXPECT_EQ(log.Count(DEEP_LINE), 1u);
    // Once the chain has unwound the template instantiates again as before.
    log.Clear();
    // Each level has to give back its depth on the way out, also after the refusal. If any were
    // kept, this second chain would stop earlier and leave fewer objects.
    ASSERT_NE(library.Instantiate("Shape"), nullptr);
    // The first chain's objects are still in the scene, so with a depth of 16 the total is 32.
    EXPECT_EQ(scene.ObjectCount(), 2 * TemplateLibrary::MAX_DEPTH);
    EXPECT_EQ(log.Count(DEEP_LINE), 1u);
}

} // namespace
