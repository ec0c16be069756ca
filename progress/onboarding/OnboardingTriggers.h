/*
 * Fixed ids for onboarding points; acknowledged ids are saved as text, so changing a value makes
 * Init drop the old name and the point count as new.
 */
#pragma once

// The names of the title screen's onboarding points.
struct OnboardingTriggers {
    static constexpr const char* WHATS_NEW = "whatsNew";
    static constexpr const char* READY_FOR_ADVERTS = "readyForAds";
    static constexpr const char* OPTIONS = "options";
    static constexpr const char* COLLECTION = "collection";
    static constexpr const char* COIN_BIRD_TIMER = "coinBird";
    static constexpr const char* HEAD_BIRD_TIMER = "headBird";
    static constexpr const char* LEADERBOARD = "leaderboard";
};
