/*
 * Holds the game's debug switches as plain values and describes them for loading and saving as
 * data. The nested GameSpecific keeps the values, the accessors and the two cheats, while the
 * outer class joins them to the framework's own options. Both levels have a Fields function that
 * pairs a data key with a member pointer, so data reaches the members directly without passing
 * through the setters. A switch added here therefore needs a member and a Fields entry, and an
 * accessor only if code wants one.
 */
#pragma once

#include "core/debug/DebugOptionsLGF.h"
#include "platform/data/JsonField.h"
#include "progress/prizes/PrizeManager.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

// The game's debug switches for a developer panel, on top of the framework's. Play reads none
// of them; only the two cheats and the quality readout act when called.
class DebugOptions : public LGF::DebugOptionsLGF {
public:
    // The values are independent of each other: no setter here changes a second switch or checks
    // for conflicts between them.
    class GameSpecific {
    public:
        using PrizeBirdType = PrizeManager::PrizeBirdType;
        // No machine's visit is forced.
        static constexpr PrizeBirdType NO_PRIZE_MACHINE = PrizeBirdType::TOTAL;
        // Added on each GimmeMoney call, so three calls give 3000.
        static constexpr int GIMME_COINS = 1000;
        // The item class that GimmeFractionHeads looks up in the catalogue.
        static constexpr const char* HEAD_CLASS = "head";
        // Draws for the head cheat are whole numbers below this, over it: [0, 1) exactly.
        static constexpr std::int32_t FRACTION_STEPS = 1 << 24;

        // Returns a reference to the member, so a caller that needs the old text after a later set
        // must copy it.
        const std::string& ForceCharacter() const { return m_forceCharacter; }
        // Taken by value and moved into place, which spares a copy when the caller passes a
        // temporary.
        void SetForceCharacter(std::string id) { m_forceCharacter = std::move(id); }
        const std::string& ForcePowerup() const { return m_forcePowerup; }
        void SetForcePowerup(std::string id) { m_forcePowerup = std::move(id); }
        // Separate from AlwaysOfferRevive: setting one leaves the other as it was.
        bool AlwaysRevive() const { return m_alwaysRevive; }
        void SetAlwaysRevive(bool on) { m_alwaysRevive = on; }
        bool AlwaysOfferRevive() const { return m_alwaysOfferRevive; }
        void SetAlwaysOfferRevive(bool on) { m_alwaysOfferRevive = on; }
        bool SkipPrizeMachine() const { return m_skipPrizeMachine; }
        void SetSkipPrizeMachine(bool on) { m_skipPrizeMachine = on; }
        // Compare with NO_PRIZE_MACHINE before using the result as a kind, because that value
        // means nothing is forced.
        PrizeBirdType ForcePrizeMachine() const { return m_forcePrizeMachine; }
        void SetForcePrizeMachine(PrizeBirdType kind) { m_forcePrizeMachine = kind; }
        bool ManyPickups() const { return m_manyPickups; }
        void SetManyPickups(bool on) { m_manyPickups = on; }
        bool FastPrizeRollover() const { return m_fastPrizeRollover; }
        void SetFastPrizeRollover(bool on) { m_fastPrizeRollover = on; }
        bool FreezePrizes() const { return m_freezePrizes; }
        void SetFreezePrizes(bool on) { m_freezePrizes = on; }
        bool ForceTutorial() const { return m_forceTutorial; }
        void SetForceTutorial(bool on) { m_forceTutorial = on; }
        bool AllowCollectionVoices() const { return m_allowCollectionVoices; }
        void SetAllowCollectionVoices(bool on) { m_allowCollectionVoices = on; }
        // Gives the stored flag only.
        bool ShowQuality() const { return m_showQuality; }
        // Also shows or hides the quality readout on screen.
        void SetShowQuality(bool on);
        float GimmeFraction() const { return m_gimmeFraction; }
        // The value is not clamped. GimmeFractionHeads awards nothing at 0 or below and every
        // listed head at 1 or above.
        void SetGimmeFraction(float fraction) { m_gimmeFraction = fraction; }

        // A thousand coins, the counter refreshed, the game saved.
        void GimmeMoney();
        // Awards each head of the catalogue with the chance GimmeFraction, then saves.
        void GimmeFractionHeads();
        // The ids, in order, that one draw each from the shared generator picks at `fraction`.
        static std::vector<std::string> PickFraction(const std::vector<std::string>& ids, float fraction);

        // Empty until set or loaded, as are the other text switches.
        std::string m_forceCharacter;
        std::string m_forcePowerup;
        // Stored under the key "AlwaysRevive", without the member's prefix.
        bool m_alwaysRevive = false;
        bool m_alwaysOfferRevive = false;
        // Stored with its prefix, unlike the two revive switches above, so a key cannot be worked
        // out from the member's name; look it up in Fields.
        bool m_skipPrizeMachine = false;
        // Starts at the "none forced" value; a plain zero initializer would depend on what the
        // first enumerator means.
        PrizeBirdType m_forcePrizeMachine = NO_PRIZE_MACHINE;
        bool m_manyPickups = false;
        bool m_fastPrizeRollover = false;
        bool m_freezePrizes = false;
        // Has no getter or setter, like m_lotsOfScenery, m_alwaysTriggerPoint, m_disableOnboarding
        // and the server and network switches below. These are reached through Fields or as public
        // members.
        std::string m_forceScenery;
        bool m_lotsOfScenery = false;
        bool m_forceTutorial = false;
        std::string m_alwaysTriggerPoint;
        bool m_disableOnboarding = false;
        bool m_allowCollectionVoices = false;
        bool m_useStagingServer = false;
        // Loading data writes this flag directly, so SetShowQuality does not run at that point.
        bool m_showQuality = false;
        bool m_reduceNetworkMaxTimeToHoldSync = false;
        bool m_forceFailedLarkspireCentral = false;
        // The default of 1 makes the head cheat award the whole head class until a smaller
        // fraction is set.
        float m_gimmeFraction = 1.0f;

        // Switches written as plain properties keep their property names in the asset.
        static constexpr auto Fields()
        {
            using G = GameSpecific;
            // Each key must stay as it is for existing data to find its member, even if the member
            // is renamed. Six keys drop the prefix: AlwaysRevive, AlwaysOfferRevive,
            // ForcePrizeMachine, ManyPickups, AllowCollectionVoices and GimmeFraction.
            return std::tuple(platform::Field("m_forceCharacter", &G::m_forceCharacter),
                              platform::Field("m_forcePowerup", &G::m_forcePowerup),
                              platform::Field("AlwaysRevive", &G::m_alwaysRevive),
                              platform::Field("AlwaysOfferRevive", &G::m_alwaysOfferRevive),
                              platform::Field("m_skipPrizeMachine", &G::m_skipPrizeMachine),
                              platform::Field("ForcePrizeMachine", &G::m_forcePrizeMachine),
                              platform::Field("ManyPickups", &G::m_manyPickups),
                              platform::Field("m_fastPrizeRollover", &G::m_fastPrizeRollover),
                              platform::Field("m_freezePrizes", &G::m_freezePrizes),
                              platform::Field("m_forceScenery", &G::m_forceScenery),
                              platform::Field("m_lotsOfScenery", &G::m_lotsOfScenery),
                              platform::Field("m_forceTutorial", &G::m_forceTutorial),
                              platform::Field("m_alwaysTriggerPoint", &G::m_alwaysTriggerPoint),
                              platform::Field("m_disableOnboarding", &G::m_disableOnboarding),
                              platform::Field("AllowCollectionVoices", &G::m_allowCollectionVoices),
                              platform::Field("m_useStagingServer", &G::m_useStagingServer),
                              platform::Field("m_showQuality", &G::m_showQuality),
                              platform::Field("m_reduceNetworkMaxTimeToHoldSync", &G::m_reduceNetworkMaxTimeToHoldSync),
                              platform::Field("m_forceFailedLarkspireCentral", &G::m_forceFailedLarkspireCentral),
                              platform::Field("GimmeFraction", &G::m_gimmeFraction));
        }
    };

    // Held by value, so the switches live exactly as long as the options object and need no null
    // check.
    GameSpecific gameSpecific;

    static constexpr auto Fields()
    {
        // This Fields hides the base's, so the framework's entries are joined in explicitly;
        // without them the inherited options would be missing from the list. The game's switches
        // follow as one nested entry under "gameSpecific".
        return std::tuple_cat(DebugOptionsLGF::Fields(),
                              std::tuple(platform::Field("gameSpecific", &DebugOptions::gameSpecific)));
    }
};
