#pragma once

#include "PlayDriver.h"

namespace play {

// A player's thumb. The head rolls along a pillar by itself and comes to stand, creeping forward,
// leaning a little onto its jaw; from there a press throws it a short, sure way forward. At its
// pillar's edge it tips forward, and from there a press throws it far. So the thumb waits until
// the head stands and hops it along a long pillar, and hops over the gap when the head tips over
// the edge. A head lying the wrong way for a while gets a short shake.
class HopPolicy {
public:
    enum class Act { NONE, PRESS, RELEASE };
    struct Settings {
        // The lean of a standing head, and how still it must be, for how long.
        float leanFrom = 12.0f;
        float leanTo = 32.0f;
        float settleSpeed = 2.0f;
        float settleSpin = 90.0f;
        int settleFrames = 4;
        // Standing farther than `along` from the next pillar, the head hops along its own: a
        // hold of `holdShort` throws it about 2.3 on.
        float along = 5.5f;
        int holdShort = 12;
        // Within `edge` of the next pillar the head comes to its own pillar's edge and tips
        // forward over it; leaning from `tipFrom` to `tipTo` a hold of `holdLong` throws it five
        // or six on, well onto the next pillar.
        float edge = 3.2f;
        float tipFrom = 30.0f;
        float tipTo = 100.0f;
        int holdLong = 15;
        // A head lying still the wrong way this long gets a shake: a full hop while the edge is
        // far, a small one near it.
        int patience = 40;
        int shakeHold = 6;
    };

    HopPolicy() = default;
    explicit HopPolicy(Settings settings) : m_settings(settings) {}

    // One decision from what is on screen this frame.
    Act Decide(const HeadView& view);
    // From now on every hold is `frames` long.
    void HoldEveryHopFor(int frames) { m_forcedHold = frames; }
    // A tired thumb hops no more and only shakes a head that lies still: it rolls into the water.
    void Tire() { m_tired = true; }
    int Hops() const { return m_hops; }
    bool Holding() const { return m_held >= 0; }
    // Ends a hold; whether there was one to end.
    bool LetGo();

private:
    // The hold for a hop this frame, or 0 for none.
    int HoldFor(const HeadView& view);

    Settings m_settings;
    int m_held = -1;
    int m_hold = 0;
    int m_still = 0;
    int m_waited = 0;
    int m_hops = 0;
    int m_forcedHold = 0;
    bool m_tired = false;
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
// `PLAY_FRAMES`), then tires, so the head rolls on into the water; at most `limit` frames.
inline constexpr int PLAY_FRAMES = 1500;
RunOutcome PlayRunToTheWater(PlayDriver& driver, HopPolicy& policy, int limit,
                             const std::function<bool(const HeadView&, int frames)>& keepGoing = {});

} // namespace play
