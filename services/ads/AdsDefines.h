#pragma once

// The game's advert placements and the ids of its offer slots.
struct AdsDefines {
    // Named moments of the game's flow at which an advert may be offered.
    struct AdSlots {
        static constexpr const char* POST_RUN = "postRun";
        static constexpr const char* REVIVE = "revive";
        static constexpr const char* PRIZE = "prize";
    };
    struct OfferIds {
        static constexpr const char* OFFER_POST_RUN_INTERSTITIAL = "offerPostRunInterstitial";
        static constexpr const char* OFFER_POST_RUN_REWARDED = "offerPostRunRewarded";
        static constexpr const char* OFFER_REVIVE = "offerReviveRewarded";
        static constexpr const char* OFFER_PRIZE = "offerPrizeRewarded";
    };
};
