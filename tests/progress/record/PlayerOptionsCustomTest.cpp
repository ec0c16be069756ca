/*
 * Checks the defaults of the custom options and that a changed option is kept in the save. Both
 * tests work over the in-memory settings of a HostFixture and call Init before reading anything.
 */
#include "../support/StoreHost.h"

#include "core/save/GameSave.h"
#include "progress/record/PlayerOptionsCustom.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerOptionsCustom, RegistersTheFiveOptionsWithTheirDefaults)
{
    progress_tests::HostFixture host;
    PlayerOptionsCustom options("customOptions", host.Save());
    options.Init();
    EXPECT_TRUE(options.GetCustomOption(PlayerOptionsCustom::OPTION_USE_ARROW));
    EXPECT_TRUE(options.GetCustomOption(PlayerOptionsCustom::OPTION_SOUND_CROWD));
    EXPECT_TRUE(options.GetCustomOption(PlayerOptionsCustom::OPTION_SOUND_VOICE));
    EXPECT_TRUE(options.GetCustomOption(PlayerOptionsCustom::OPTION_OFFER_REWARDED));
    EXPECT_TRUE(options.GetCustomOption(PlayerOptionsCustom::OPTION_QUALITY));
    // A name that was never registered reads as false, just like an option switched off.
    EXPECT_FALSE(options.GetCustomOption("fireworks"));
}

TEST(PlayerOptionsCustom, KeepsAChoiceAcrossARestart)
{
    progress_tests::HostFixture host;
    {
        PlayerOptionsCustom options("customOptions", host.Save());
        options.Init();
        options.SetCustomOption(PlayerOptionsCustom::OPTION_SOUND_VOICE, false);
    }
    // A new object over the same save plays the restart: it shares only the stored settings with
    // the first one.
    PlayerOptionsCustom options("customOptions", host.Save());
    options.Init();
    EXPECT_FALSE(options.GetCustomOption(PlayerOptionsCustom::OPTION_SOUND_VOICE));
    EXPECT_TRUE(options.GetCustomOption(PlayerOptionsCustom::OPTION_SOUND_CROWD));
}

} // namespace
