#pragma once

#include "PlayDriver.h"

namespace play {

// A player's thumb: it waits until the head stands on a pillar leaning forward, presses, and
// lets go after a hold that grows with the gap to the next pillar. A head that will not lean
// forward gets a short shake after a while, as an impatient player would give it.
class HopPolicy {
public:
    enum class Act { NONE, PRESS, RELEASE };
    struct Settings {
        float leanFrom = 10.0f;
        float leanTo = 25.0f;
        int holdShort = 10;
        int holdPerUnit = 1;
        int holdLong = 18;
        int patience = 40;
        int shakeHold = 8;
        float edge = 2.0f;
    };

    HopPolicy() = default;
    explicit HopPolicy(Settings settings) : m_settings(settings) {}

    // One decision from what is on screen this frame.
    Act Decide(const HeadView& view);
    // From now on every hold is `frames` long: the way to overshoot and fall in.
    void HoldEveryHopFor(int frames) { m_forcedHold = frames; }
    int Hops() const { return m_hops; }
    bool Holding() const { return m_held >= 0; }
    // Ends a hold; whether there was one to end.
    bool LetGo();

private:
    int HoldFor(const HeadView& view) const;

    Settings m_settings;
    int m_held = -1;
    int m_hold = 0;
    int m_waited = 0;
    int m_hops = 0;
    int m_forcedHold = 0;
};

// Plays frames with the policy until `done` or the limit; whether `done` came.
bool PlayUntil(PlayDriver& driver, HopPolicy& policy, const std::function<bool()>& done, int limit);

// How one run went: whether the head reached the water, the best score it showed, the frames
// it took and whether the thumb had to tire to end it.
struct RunOutcome {
    bool ended = false;
    int score = 0;
    int frames = 0;
    bool tired = false;
};
// A run played to the water: the thumb plays its best while `keepGoing` says so (by default for
// `PLAY_FRAMES`), then tires and holds every hop too long, as a tired player overshoots, so the
// run ends; at most `limit` frames in all.
inline constexpr int PLAY_FRAMES = 1500;
inline constexpr int TIRED_HOLD_FRAMES = 60;
RunOutcome PlayRunToTheWater(PlayDriver& driver, HopPolicy& policy, int limit,
                             const std::function<bool(const HeadView&, int frames)>& keepGoing = {});

} // namespace play
