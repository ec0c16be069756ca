#pragma once

#include "PlayDriver.h"

namespace play {

// A player's thumb. A head on its side slides along its pillar by itself, and once it is near
// the edge a long hold stretches it out over the gap onto the next pillar, where it lands on its
// side again. A head standing upright is given little hops until one lays it down; left
// standing it creeps to the edge and tips over, and a press as it tips throws it on. A head
// that lies still the wrong way for a while gets a short shake.
class HopPolicy {
public:
    enum class Act { NONE, PRESS, RELEASE };
    struct Settings {
        // How still a head must be, for how long, before a little hop or a stretch: a head still
        // flying from the last stretch would only be pulled back.
        float settleSpeed = 2.0f;
        float settleSpin = 90.0f;
        int settleFrames = 4;
        // A head leaning this far either way lies on its side.
        float lieFrom = 60.0f;
        float lieTo = 120.0f;
        // Lying `lungeAt` from its pillar's edge, a hold of `holdLunge` stretches it onto the
        // next pillar: about three times in four over a gap up to 2.2, less over wider ones,
        // where it catches the next pillar's edge and slides back. Nearer the edge than 2.3 the
        // stretch only tips it in.
        float lungeAt = 3.3f;
        int holdLunge = 26;
        // Standing farther than `hopUntil` from its pillar's edge, a hold of `holdHop` gives a
        // little hop of a unit or two that lays it on its side about one time in three and
        // never throws it off; longer holds throw a standing head about and often into the water.
        float hopUntil = 4.0f;
        int holdHop = 5;
        // Within `edge` of the next pillar a standing head comes to its own pillar's edge and
        // tips forward over it; leaning from `tipFrom` until it lies, a hold of `holdLong` throws
        // it on towards the next pillar. This is the thumb's weak throw: few get across.
        float edge = 3.2f;
        float tipFrom = 30.0f;
        int holdLong = 15;
        // A head slower than `stuckSpeed` this long gets a shake.
        int patience = 40;
        float stuckSpeed = 0.5f;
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
