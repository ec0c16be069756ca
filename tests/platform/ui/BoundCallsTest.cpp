/*
 * Checks that handlers named in a template's JSON run when buttons, toggles, sliders and event
 * triggers raise their events. The fixture registers Listener with its handler names, Build
 * instantiates the JSON under the canvas, and simulated taps or setters fire the events. The
 * handlers write to one shared journal, so the tests can compare both which calls arrived and in
 * what order.
 */
#include "UiTestSupport.h"

#include "platform/data/TemplateLibrary.h"
#include "platform/log/LogCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace ui_testing;

namespace {

// A screen-like component whose handlers a template binds by name.
class Listener : public Component {
public:
    // Static because the template creates the Listener, leaving the test no moment to hand it a
    // journal. SetUp must set it before an event fires, since the handlers dereference it
    // directly.
    static inline std::vector<std::string>* s_journal = nullptr;
    void OnBack() { s_journal->push_back(GetSceneObject().Name() + " back"); }
    void OnFlag(bool on) { s_journal->push_back(std::string("flag ") + (on ? "on" : "off")); }
    void OnAmount(float value) { s_journal->push_back("amount " + std::to_string(int(value))); }
    void OnPoint(Vector2 at) { s_journal->push_back("point " + std::to_string(int(at.x))); }
};

class BoundCallsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Listener::s_journal = &journal;
        // Registration has to come before Build: bindings are resolved by these strings during
        // instantiation.
        ui.engine->GetComponents()
            .Register<Listener>("Listener")
            .Handler("OnBack", &Listener::OnBack)
            .Handler("OnFlag", &Listener::OnFlag)
            .Handler("OnAmount", &Listener::OnAmount)
            .Handler("OnPoint", &Listener::OnPoint);
    }

    // Lays the tree out after creating it, so positions are settled before a tap is aimed at them.
    SceneObject* Build(const std::string& json)
    {
        SceneObject* made = ui.engine->GetTemplates().InstantiateTree(nlohmann::json::parse(json), &ui.canvas->GetSceneObject());
        ui.Refresh();
        return made;
    }

    UiFixture ui;
    std::vector<std::string> journal;
};

// The target "." means the template's root, not the child holding the binding, which is why Back's
// click is journalled as "Screen back". Back also carries two bindings that cannot resolve, one by
// object and one by handler.
const char* kScreen = R"({
  "name": "Screen", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [1080, 1920]}}, {"type": "Listener"}],
  "children": [
    {"name": "Back", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [0, 400], "sizeDelta": [200, 100]}},
      {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [{"target": ".", "type": "Listener", "handler": "OnBack"},
                                               {"target": "Missing", "type": "Listener", "handler": "OnBack"},
                                               {"target": ".", "type": "Listener", "handler": "NoSuchHandler"}]}}]},
    {"name": "Tick", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [0, 0], "sizeDelta": [100, 100]}},
      {"type": "Image"},
      {"type": "Toggle", "fields": {"isOn": false, "onValueChanged": [{"target": ".", "type": "Listener", "handler": "OnFlag"}]}}]},
    {"name": "Age", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [100, 100]}},
      {"type": "Slider", "fields": {"maxValue": 80, "wholeNumbers": true,
        "onValueChanged": [{"target": ".", "type": "Listener", "handler": "OnAmount"},
                           {"target": ".", "type": "Listener", "handler": "OnAmount", "argument": 7}]}}]},
    {"name": "Pad", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [0, -400], "sizeDelta": [300, 100]}},
      {"type": "Image"},
      {"type": "EventTrigger", "fields": {"pointerDown": [{"target": ".", "type": "Listener", "handler": "OnPoint"}],
                                          "pointerUp": [{"target": ".", "type": "Listener", "handler": "OnBack"}]}}]}]
})";

TEST_F(BoundCallsTest, TemplateBindingsCallTheNamedHandlersAfterCodeListeners)
{
    // Capturing starts before Build because unresolved bindings are reported at instantiation, not
    // on the click.
    LogCapture log;
    SceneObject* screen = Build(kScreen);
    EXPECT_TRUE(log.Contains("Resource: template '': bound call Listener.OnBack on 'Missing': no such component there"));
    EXPECT_TRUE(log.Contains("Resource: template '': bound call Listener.NoSuchHandler on '.': the type has no such handler"));

    Button* back = screen->FindDescendant("Back")->GetComponent<Button>();
    back->OnClick().Subscribe([this] { journal.push_back("code"); });
    // Back sits 400 units above the screen's centre, so its middle is at (540, 1360). "code" comes
    // first even though it subscribed after the template's binding was made.
    ui.Tap({540, 960 + 400});
    EXPECT_EQ(journal, (std::vector<std::string>{"code", "Screen back"}));

    journal.clear();
    back->OnClick().Clear();
    ui.Tap({540, 960 + 400});
    EXPECT_EQ(journal, (std::vector<std::string>{"Screen back"})) << "clearing code listeners keeps the template's";

    journal.clear();
    ui.Tap({540, 960});
    screen->FindDescendant("Age")->GetComponent<Slider>()->SetValue(33);
    screen->FindDescendant("Age")->GetComponent<Slider>()->SetValueWithoutNotify(34);
    EXPECT_EQ(journal, (std::vector<std::string>{"flag on", "amount 33", "amount 7"}))
        << "the event's value is passed on unless the template fixed one; silent writes call nothing";

    journal.clear();
    // Pad is centred on (540, 560) and 300 wide, so x = 640 is still inside it. OnPoint receives
    // the screen position, while OnBack takes no parameter and the event's data is dropped.
    ui.Press({540 + 100, 960 - 400});
    ui.Release({540 + 100, 960 - 400});
    EXPECT_EQ(journal, (std::vector<std::string>{"point 640", "Screen back"}));
}

TEST_F(BoundCallsTest, ACallWhoseTargetWasDestroyedIsSkipped)
{
    SceneObject* screen = Build(kScreen);
    screen->FindDescendant("Tick")->GetComponent<Toggle>()->SetIsOn(true);
    ASSERT_EQ(journal.size(), 1u);
    Toggle* tick = screen->FindDescendant("Tick")->GetComponent<Toggle>();
    screen->GetComponent<Listener>()->SetEnabled(false);
    ui.Scene().Destroy(*screen->GetComponent<Listener>());
    // The flush completes the destruction before the toggle changes. A call still reaching the
    // Listener would journal "flag off" and raise the count to 2.
    ui.Scene().FlushDestroyed();
    tick->SetIsOn(false);
    EXPECT_EQ(journal.size(), 1u);
}

} // namespace
