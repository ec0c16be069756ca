/*
 * Checks how player options are read, changed, announced and saved. Each test builds the options
 * through Start, which loads the record from an in-memory store; a second Start on the same store
 * acts as the next launch. Setters raise their event before writing the record, so listeners still
 * see the old stored text. Custom options use their registered default until a value is set, and
 * unregistered ids are logged and ignored.
 */
#include "core/options/PlayerOptions.h"

#include "core/save/GameSave.h"
#include "platform/log/LogCapture.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using LGF::NotificationState;
using LGF::PlayerOptions;
using LGF::SimpleOptionState;

class PlayerOptionsTest : public ::testing::Test {
protected:
    // A start of the game: the options object with the game's registrations, then Init.
    PlayerOptions& Start()
    {
        // Assigning a new object destroys the one from an earlier Start, so references returned
        // before must not be used again; only what reached the store carries over.
        options = std::make_unique<PlayerOptions>("options", save);
        options->RegisterPlayerOption("voiceSounds", 1);
        options->RegisterPlayerOption("useArrow", 0);
        options->Init();
        return *options;
    }

    // The order matters: save works on store and the options work on save. Members are destroyed
    // in reverse order, so each user goes before what it uses.
    platform::MemorySettingsStore store;
    LGF::GameSave save{store};
    std::unique_ptr<PlayerOptions> options;
};

TEST_F(PlayerOptionsTest, ReadsStoredStates)
{
    struct Case {
        int stored;
        bool reads;
    };
    // Stored 0 (UNSET) and 1 both read as true, and 2 reads as off. Game services differ: their
    // getter returns the state itself instead of a bool.
    const Case cases[] = {{0, true}, {1, true}, {2, false}};
    for (const Case& c : cases) {
        const std::string n = std::to_string(c.stored);
        store.SetString("options", R"({"soundEffects":)" + n + R"(,"music":)" + n + R"(,"gameServices":)" + n + "}");
        PlayerOptions& o = Start();
        EXPECT_EQ(o.SoundEffects(), c.reads) << "stored " << c.stored;
        EXPECT_EQ(o.Music(), c.reads) << "stored " << c.stored;
        EXPECT_EQ(o.GameServices(), static_cast<SimpleOptionState>(c.stored));
    }
}

TEST_F(PlayerOptionsTest, AFreshRecordHasTheDefaults)
{
    PlayerOptions& o = Start();
    EXPECT_TRUE(o.SoundEffects());
    EXPECT_TRUE(o.Music());
    EXPECT_EQ(o.GameServices(), SimpleOptionState::UNSET);
    EXPECT_EQ(o.Notifications(), NotificationState::UNREQUESTED);
}

TEST_F(PlayerOptionsTest, WritesRaiseTheEventBeforeTheSave)
{
    PlayerOptions& o = Start();
    std::vector<std::string> seen;
    o.OnSetOptionSoundEffects.Subscribe([&](bool on) {
        seen.push_back(std::string(on ? "on" : "off") + " stored=" + store.GetString("options"));
    });
    o.SetSoundEffects(false);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "off stored=") << "the record reaches the store after the listeners ran";
    // The whole record is written, not just the changed option. Off is stored as 2, music carries
    // its default of 1, and game services stay at 0.
    EXPECT_EQ(store.GetString("options"),
              R"({"notifications":0,"soundEffects":2,"music":1,"gameServices":0,"additionalIds":[],"additionalValues":[]})");
    EXPECT_FALSE(o.SoundEffects());
}

TEST_F(PlayerOptionsTest, EveryWriteRaisesItsEventAndSaves)
{
    PlayerOptions& o = Start();
    std::vector<std::string> heard;
    o.OnSetOptionMusic.Subscribe([&](bool on) { heard.push_back(on ? "music on" : "music off"); });
    o.OnSetOptionGameServices.Subscribe([&](bool on) { heard.push_back(on ? "services on" : "services off"); });
    o.OnSetOptionNotifications.Subscribe([&](NotificationState s) {
        heard.push_back("notifications " + std::to_string(static_cast<int>(s)));
    });
    o.SetMusic(false);
    o.SetGameServices(SimpleOptionState::ON);
    o.SetGameServices(SimpleOptionState::OFF);
    o.SetNotifications(NotificationState::DECLINED_REQUESTED);
    EXPECT_EQ(heard, (std::vector<std::string>{"music off", "services on", "services off", "notifications 3"}));

    PlayerOptions& again = Start();
    EXPECT_FALSE(again.Music());
    EXPECT_EQ(again.GameServices(), SimpleOptionState::OFF);
    EXPECT_EQ(again.Notifications(), NotificationState::DECLINED_REQUESTED);
}

TEST_F(PlayerOptionsTest, CustomOptionsKeepTheirDefaultUntilSet)
{
    PlayerOptions& o = Start();
    EXPECT_TRUE(o.GetCustomOption("voiceSounds"));
    EXPECT_FALSE(o.GetCustomOption("useArrow"));
    // Registering an id only supplies its default; the saved lists get an entry when a value is
    // set.
    EXPECT_TRUE(o.Data().AdditionalIds().empty());

    std::vector<std::string> changed;
    o.RegisterCustomOptionEvent("voiceSounds", [&](const std::string& id) {
        changed.push_back(id + " stored=" + store.GetString("options"));
    });
    o.SetCustomOption("voiceSounds", false);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], "voiceSounds stored=");
    EXPECT_FALSE(o.GetCustomOption("voiceSounds"));
    EXPECT_EQ(o.Data().AdditionalIds(), std::vector<std::string>{"voiceSounds"});
    EXPECT_EQ(o.Data().AdditionalValues(), std::vector<std::int32_t>{0});

    o.SetCustomOption("useArrow", 60);
    EXPECT_TRUE(o.GetCustomOption("useArrow")) << "any value above 0 is on";

    PlayerOptions& again = Start();
    EXPECT_FALSE(again.GetCustomOption("voiceSounds"));
    EXPECT_TRUE(again.GetCustomOption("useArrow"));
}

TEST_F(PlayerOptionsTest, UnregisteredIdsLogAndChangeNothing)
{
    PlayerOptions& o = Start();
    // Capturing begins after Start, so the counts cover just the calls below: the read adds the
    // first line, the rejected write the second.
    platform::LogCapture log;
    EXPECT_FALSE(o.GetCustomOption("crowdSounds"));
    EXPECT_EQ(log.Count("Player Options crowdSounds Not Registered"), 1u);
    o.SetCustomOption("crowdSounds", true);
    EXPECT_EQ(log.Count("Player Options crowdSounds Not Registered"), 2u);
    EXPECT_TRUE(store.GetString("options").empty()) << "nothing saved";
    EXPECT_FALSE(o.GetCustomOption("VoiceSounds")) << "ids compare with case";
}

TEST_F(PlayerOptionsTest, UnequalStoredListsAreReadUpToTheShorter)
{
    // Ids and values are paired by position: useArrow gets 1, overriding its default of 0, while
    // voiceSounds has no partner and keeps its default of 1. Setting it later fills the missing
    // value at the same position, giving {1, 0}, instead of adding the id again.
    store.SetString("options", R"({"additionalIds":["useArrow","voiceSounds"],"additionalValues":[1]})");
    PlayerOptions& o = Start();
    EXPECT_TRUE(o.GetCustomOption("useArrow"));
    EXPECT_TRUE(o.GetCustomOption("voiceSounds")) << "no value stored: the default";
    o.SetCustomOption("voiceSounds", 0);
    EXPECT_EQ(o.Data().AdditionalIds(), (std::vector<std::string>{"useArrow", "voiceSounds"}));
    EXPECT_EQ(o.Data().AdditionalValues(), (std::vector<std::int32_t>{1, 0}));
}

} // namespace
