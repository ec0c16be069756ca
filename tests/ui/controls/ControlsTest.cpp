/*
 * Drives buttons and toggles with scripted touches, then checks their colours, scale, sounds and
 * stored options. The fixture builds one canvas from JSON, and most tests work on that tree; those
 * for other options build a second tree from the same JSON with one field changed. Press and
 * ReleaseAt each run a single frame, so a test can look at a control while it is held, whereas
 * TapObject performs the whole tap. A toggle takes its state from the player options in Init, so
 * each test calls that before checking it.
 */
#include "ui/support/UiWorld.h"

#include "core/host/GameLGF.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/InputScript.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIToggle.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Color;

namespace {

// Compares with a tolerance because the colours come from bytes divided by 255 and from float
// products. One byte step is about 0.0039, far more than 1e-4, so neighbouring byte values still
// count as different.
bool Same(Color a, Color b)
{
    return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f &&
           std::fabs(a.a - b.a) < 1e-4f;
}

// One overlay canvas holding a button (half-transparent red background, an opaque-ish blue
// icon, a white caption) and one toggle per option row.
const char* kControls = R"({
  "name": "Controls", "components": [{"type": "RectTransform"},
    {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 50}},
    {"type": "CanvasScaler", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0}},
    {"type": "GraphicRaycaster"}],
  "children": [
    {"name": "Button", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [0, 600], "sizeDelta": [400, 160]}},
      {"type": "Image", "fields": {"color": "#FF000080"}}, {"type": "UIButton"}],
     "children": [
       {"name": "Icon", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [80, 80]}},
                                       {"type": "Image", "fields": {"color": "#0000FFCC", "raycastTarget": false}}]},
       {"name": "Caption", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [300, 100]}},
                                          {"type": "Label", "fields": {"text": "Go", "color": "#FFFFFFFF"}}]}]},
    {"name": "Toggle", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [0, 0], "sizeDelta": [160, 160]}},
      {"type": "Image"}, {"type": "UIToggle", "fields": {"m_check": "Toggle/Check", "m_option": "SFX"}}],
     "children": [{"name": "Check", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [100, 100]}},
                                                   {"type": "Image", "fields": {"raycastTarget": false}}]}]},
    {"name": "NoCheck", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [0, -400], "sizeDelta": [160, 160]}},
      {"type": "Image"}, {"type": "UIToggle", "fields": {"m_option": "ARROW"}}]}]
})";

class ControlsTest : public ::testing::Test {
protected:
    ControlsTest() : world(false)
    {
        LGF::PlayerOptions* options = LGF::GameLGF::PlayerOptions();
        // The options have to exist before a toggle reads them. They start at 1, which is why the
        // tests find the toggles on after Init.
        for (const char* id : {"voiceSounds", "crowdSounds", "useArrow", "rewardedAds"}) options->RegisterPlayerOption(id, 1);
        root = world.Engine().GetTemplates().InstantiateTree(nlohmann::json::parse(kControls));
        world.Frames(1);
        button = root->FindDescendant("Button")->GetComponent<UIButton>();
        toggle = root->FindDescendant("Toggle")->GetComponent<UIToggle>();
        button->OnClick().Subscribe([this] { ++clicks; });
        // Tests compare the whole list of sounds, so it has to start empty.
        world.Sound().played.clear();
    }

    // Searches only the fixture's own tree, and the name must be in it because the result is
    // dereferenced unchecked. Tests that build a second tree search from that tree's root instead.
    platform::Image& ImageOf(const char* name) { return *root->FindDescendant(name)->GetComponent<platform::Image>(); }
    platform::Label& Caption() { return *root->FindDescendant("Caption")->GetComponent<platform::Label>(); }
    std::vector<std::string>& Played() { return world.Sound().played; }

    // Puts the finger down and leaves it down, so the pressed look can be checked until ReleaseAt
    // lifts it.
    void Press(platform::SceneObject& at)
    {
        // The event is dated one frame ahead because that is the frame Frames(1) is about to run.
        const std::int64_t next = world.Engine().GetTime().FrameCount() + 1;
        platform::InputScript script;
        script.Press(next, world.ScreenPointOf(at));
        world.Engine().SetInputScript(std::move(script));
        world.Frames(1);
    }
    // Takes a point and not an object, so that a test can lift the finger away from the control it
    // pressed.
    void ReleaseAt(platform::Vector2 point)
    {
        const std::int64_t next = world.Engine().GetTime().FrameCount() + 1;
        platform::InputScript script;
        script.Release(next, point);
        world.Engine().SetInputScript(std::move(script));
        world.Frames(1);
    }

    ui_tests::UiWorld world;
    // These three point into the world's scene, which owns the objects; they are good only while
    // that tree exists.
    platform::SceneObject* root = nullptr;
    UIButton* button = nullptr;
    UIToggle* toggle = nullptr;
    int clicks = 0;
};

TEST_F(ControlsTest, PressedAndDisabledLooksKeepTheBackgroundsOwnTransparencyAside)
{
    platform::SceneObject& object = button->GetSceneObject();
    Press(object);
    // The pressed look sets the background's alpha and does not scale it: "80" in the JSON is
    // 128/255, about 0.502, and scaling that by 0.7 would give 0.35.
    EXPECT_TRUE(Same(ImageOf("Button").GetColor(), {1, 0, 0, 0.7f})) << "image 0 keeps its colour at alpha 0.7";
    // Here the colour is scaled, blue 1 to 0.7, and the alpha goes from 204/255 to 1.
    EXPECT_TRUE(Same(ImageOf("Icon").GetColor(), {0, 0, 0.7f, 1})) << "other images darken and turn opaque";
    EXPECT_TRUE(Same(Caption().GetColor(), {0.7f, 0.7f, 0.7f, 1}));
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 0.95f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"event:/General/uiButtonTap 0.5 1"}));

    ReleaseAt(world.ScreenPointOf(object));
    EXPECT_EQ(clicks, 1);
    // The colours from the JSON must come back exactly, alpha included: hex 80 is 128 and hex CC
    // is 204.
    EXPECT_TRUE(Same(ImageOf("Button").GetColor(), {1, 0, 0, 128.0f / 255.0f}));
    EXPECT_TRUE(Same(ImageOf("Icon").GetColor(), {0, 0, 1, 204.0f / 255.0f}));
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1.0f);
    // The list still holds the press sound, so the release adds two entries: a second tap sound
    // with other numbers, then the click.
    EXPECT_EQ(Played(), (std::vector<std::string>{"event:/General/uiButtonTap 0.5 1", "event:/General/uiButtonTap 0.25 1.5",
                                                  "event:/General/uiButtonClick 0.5 1"}));

    button->Disable();
    // The disabled look follows the pressed one with 0.5 in place of 0.7. It is close to the
    // background's own 128/255, but the gap of about 0.002 is well above the tolerance in Same, so
    // the check still tells them apart.
    EXPECT_TRUE(Same(ImageOf("Button").GetColor(), {1, 0, 0, 0.5f}));
    EXPECT_TRUE(Same(ImageOf("Icon").GetColor(), {0, 0, 0.5f, 1}));
    EXPECT_TRUE(Same(Caption().GetColor(), {0.5f, 0.5f, 0.5f, 1}));
    // Emptied so that the check below sees only what the tap on the disabled button plays.
    Played().clear();
    world.TapObject(object);
    EXPECT_EQ(clicks, 1) << "a disabled button ignores taps";
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(Same(ImageOf("Button").GetColor(), {1, 0, 0, 0.5f})) << "and keeps its look";

    button->Enable();
    // The icon's own alpha is back after two changed looks, so neither of them was taken for the
    // original colour.
    EXPECT_TRUE(Same(ImageOf("Icon").GetColor(), {0, 0, 1, 204.0f / 255.0f}));
}

TEST_F(ControlsTest, ANonInteractiveButtonFiresSilentlyAndAnUpOutsideDoesNotClick)
{
    platform::SceneObject& object = button->GetSceneObject();
    // Not interactive is different from disabled: the click still reaches subscribers, but the
    // button neither shrinks nor makes a sound.
    button->SetInteractive(false);
    Press(object);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1.0f);
    ReleaseAt(world.ScreenPointOf(object));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Played().empty());

    button->SetInteractive(true);
    Press(object);
    ReleaseAt({10, 10});
    // The count is still the 1 from the silent click in the first half.
    EXPECT_EQ(clicks, 1) << "released outside: no click";
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1.0f);
    EXPECT_TRUE(Same(ImageOf("Icon").GetColor(), {0, 0, 1, 204.0f / 255.0f}));
    // The last sound is the release sound, so no click sound followed it.
    EXPECT_EQ(Played().back(), "event:/General/uiButtonTap 0.25 1.5");
}

TEST_F(ControlsTest, TheSoundToggleWritesItsOptionAndSamplesOnlyWhenSwitchedOn)
{
    LGF::PlayerOptions& options = *LGF::GameLGF::PlayerOptions();
    // Init reads the option, so the toggle comes up on and its check mark is active.
    toggle->Init();
    ASSERT_TRUE(toggle->IsOn());
    platform::SceneObject& check = *root->FindDescendant("Check");
    EXPECT_TRUE(check.ActiveSelf());

    // The six frames after the tap outlast the sample's 0.05 s delay, so a sample played by
    // mistake would be counted.
    world.TapObject(toggle->GetSceneObject(), 6);
    EXPECT_FALSE(options.SoundEffects());
    EXPECT_FALSE(check.ActiveSelf());
    EXPECT_EQ(world.Sound().Count("event:/General/singleHit"), 0) << "no sample when switched off";
    EXPECT_EQ(world.Sound().Count("event:/General/uiButtonClick"), 2) << "the base click and the toggle's own";

    Played().clear();
    // No frames follow the tap, so the next checks run while the sample is still pending.
    world.TapObject(toggle->GetSceneObject(), 0);
    EXPECT_TRUE(options.SoundEffects());
    EXPECT_EQ(world.Sound().Count("event:/General/singleHit"), 0) << "the sample waits 0.05 s";
    world.Frames(4);
    EXPECT_EQ(world.Sound().Count("event:/General/singleHit"), 1);
    EXPECT_EQ(Played().back(), "event:/General/singleHit 1 1");

    // Switched on, then off again within 0.05 s: the pending sample is dropped.
    world.TapObject(toggle->GetSceneObject(), 6);
    // The double tap below must start from off; from on it would test the opposite order.
    ASSERT_FALSE(options.SoundEffects());
    Played().clear();
    const platform::Vector2 at = world.ScreenPointOf(toggle->GetSceneObject());
    const std::int64_t next = world.Engine().GetTime().FrameCount() + 1;
    platform::InputScript script;
    // The first release switches the option on and the second, two frames later, switches it off
    // again, before the 0.05 s are over.
    script.Press(next, at).Release(next + 1, at).Press(next + 2, at).Release(next + 3, at);
    world.Engine().SetInputScript(std::move(script));
    // Four frames carry the touches, and the other six give a sample that was not dropped time to
    // play.
    world.Frames(10);
    EXPECT_FALSE(options.SoundEffects());
    EXPECT_EQ(world.Sound().Count("event:/General/singleHit"), 0);
}

TEST_F(ControlsTest, VoiceAndCrowdToggleMuteTheirBusAndRememberTheCustomOption)
{
    LGF::PlayerOptions& options = *LGF::GameLGF::PlayerOptions();
    // One row for each option: its name in the toggle's field, its key in the player options, the
    // bus it mutes and the sample it plays when switched on.
    struct Case {
        const char* option;
        const char* id;
        const char* bus;
        const char* sample;
    };
    for (const Case& c : {Case{"VOICE", "voiceSounds", "bus:/voice", "event:/Voice/voiceExample"},
                          Case{"CROWD", "crowdSounds", "bus:/crowd", "event:/Crowd/clap"}}) {
        SCOPED_TRACE(c.option);
        auto tree = nlohmann::json::parse(kControls);
        // Child 1 is the Toggle object and its component 2 is the UIToggle, so this path depends
        // on the order inside kControls.
        tree["children"][1]["components"][2]["fields"]["m_option"] = c.option;
        platform::SceneObject* made = world.Engine().GetTemplates().InstantiateTree(tree);
        world.Frames(1);
        // Looked up from the new tree, because the fixture's own Toggle is still in the scene
        // under the same name.
        UIToggle* bound = made->FindDescendant("Toggle")->GetComponent<UIToggle>();
        bound->Init();
        EXPECT_TRUE(bound->IsOn());
        // Cleared after Init, so the list holds only what the tap does to the buses.
        world.Sound().buses.clear();
        world.TapObject(bound->GetSceneObject(), 6);
        EXPECT_FALSE(options.GetCustomOption(c.id));
        EXPECT_EQ(world.Sound().buses, (std::vector<std::string>{std::string("mute ") + c.bus}));
        world.TapObject(bound->GetSceneObject(), 6);
        EXPECT_TRUE(options.GetCustomOption(c.id));
        // The count covers both taps, so switching off played no sample.
        EXPECT_EQ(world.Sound().Count(c.sample), 1);
        // Each copy sits at the same place on screen, so this one has to be gone before the next
        // case taps there.
        world.Engine().GetScene().Destroy(*made);
        world.Frames(1);
    }
}

TEST_F(ControlsTest, TheNotificationsToggleStaysAwayUntilThePlayerHasBeenAsked)
{
    LGF::PlayerOptions& options = *LGF::GameLGF::PlayerOptions();
    auto tree = nlohmann::json::parse(kControls);
    tree["children"][1]["components"][2]["fields"]["m_option"] = "NOTIFICATIONS";
    platform::SceneObject* made = world.Engine().GetTemplates().InstantiateTree(tree);
    world.Frames(1);
    UIToggle* bound = made->FindDescendant("Toggle")->GetComponent<UIToggle>();
    // Init hides the toggle only in this state, so the check below would prove nothing from
    // another one.
    ASSERT_EQ(options.Notifications(), LGF::NotificationState::UNREQUESTED);
    bound->Init();
    EXPECT_FALSE(bound->GetSceneObject().ActiveSelf());

    options.SetNotifications(LGF::NotificationState::DECLINED_REQUESTED);
    // The first Init switched the object off, and the test has to switch it on again before it can
    // be tapped.
    bound->GetSceneObject().SetActive(true);
    bound->Init();
    EXPECT_FALSE(bound->IsOn());
    platform::SceneObject& check = *made->FindDescendant("Check");
    EXPECT_FALSE(check.ActiveSelf());
    // Nothing accepts the tap here: the mark shows the tap, the state what is stored.
    world.TapObject(bound->GetSceneObject());
    EXPECT_TRUE(check.ActiveSelf());
    EXPECT_FALSE(bound->IsOn());
    bound->Init();
    EXPECT_FALSE(check.ActiveSelf()) << "the next showing puts the mark right";
}

TEST_F(ControlsTest, AToggleWithoutItsCheckMarkSaysSo)
{
    // The capture has to exist before Init, which is where the message is logged.
    platform::LogCapture log;
    root->FindDescendant("NoCheck")->GetComponent<UIToggle>()->Init();
    EXPECT_TRUE(log.Contains("Missing check on: NoCheck"));
}

} // namespace
