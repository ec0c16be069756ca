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

} // namespace play
