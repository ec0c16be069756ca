#pragma once

#include "../root/GameWorld.h"

#include "platform/engine/Clock.h"
#include "ui/screens/UIPrize.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class PrizeMachine;

namespace game_tests {

// What the store holds before a start-up with a prize machine due.
struct VisitStore {
    float headPlays = 0.0f;
    float coinPlays = 0.0f;
    int coins = 200;
    // Head records of unowned heads in the head machine; the first `unacked` are new balls.
    int headRecords = 8;
    int unacked = 3;
    // The coin machine is due instead of the head machine.
    bool coinsDue = false;
    // An older player's coin machine: played this many hours before the start (0: as above),
    // with these bundles left in its list since.
    float hoursSinceCoinPlay = 0.0f;
    std::vector<std::string> coinPrizes{};
    // The head machine's countdown, in seconds of play.
    int headCountdown = 0;
    // A new powerup ball of this item after the heads; none when empty.
    std::string powerup{};
};

// The whole game started over a store written for a due prize machine, on a manual clock that
// moves with the frames; it answers the machine's offer as a player would.
class PrizeVisitWorld {
public:
    using Offer = UIPrize::PrizeOfferResult;
    static constexpr const char* UNOWNED_HEADS[] = {"pelletta", "gundar",   "wenna",    "ambrose",
                                                    "odela",    "quillan",  "serafina", "bramwell"};
    static inline const platform::Clock::TimePoint START =
        std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{9};

    struct OfferSeen {
        bool skip = false;
        bool advert = false;
    };

    // `screen`: width and height in pixels.
    explicit PrizeVisitWorld(const VisitStore& store, std::pair<int, int> screen = {540, 960});

    // Boots and runs until the home entry has begun.
    bool Start();
    // One frame, the clock moving with it.
    void Frames(int count);
    // Answers each offer with the next of `answers` (and, when they run out, the last one) and
    // taps stop when asked, until the visit has ended or `frameLimit` frames have passed.
    void PlayVisit(const std::vector<Offer>& answers, int frameLimit = 60 * 60);
    // The egg of a won head is on the pillar, waiting to be tapped.
    bool WaitingForCracks() const;
    bool VisitOver() const;

    GameWorld& World() { return m_world; }
    platform::ManualClock& Clock() { return *m_clock; }
    const std::vector<OfferSeen>& Offers() const { return m_offers; }
    int Coins() const;
    float Stat(const char* key) const;
    PrizeMachine* HeadMachine() const;

private:
    void AnswerOffer(const std::vector<Offer>& answers);

    platform::ManualClock* m_clock = nullptr;
    GameWorld m_world;
    std::vector<OfferSeen> m_offers;
    int m_framesSinceAnswer = 1000;
    bool m_watchingAdvert = false;
};

// The store of a player with a machine due at `PrizeVisitWorld::START`, consent answered.
void SeedVisit(platform::SettingsStore& settings, const VisitStore& store);
std::string StatsText(float totalRuns, float headPlays, float coinPlays);
std::string PrizesText(const VisitStore& store, std::int64_t nowMillis);

} // namespace game_tests
