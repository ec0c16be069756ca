/*
 * Turns what the screen shows each frame into presses and releases of one touch, and runs the game
 * with them until a condition holds. The loop checks the condition, passes a fresh view to the
 * policy, sends its answer to the driver and steps one frame. Hold lengths and waits are thus
 * counted in decisions, so the policy must be asked exactly once a frame.
 */
#include "HopPolicy.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace play {

HopPolicy::Act HopPolicy::Decide(const HeadView& view)
{
    if (m_held >= 0) {
        // A hold of 5 answers NONE four times after the press and RELEASE on the fifth, whatever
        // the head does meanwhile.
        if (++m_held < m_hold) return Act::NONE;
        m_held = -1;
        return Act::RELEASE;
    }
    if (!view.alive || !view.grounded || !view.mouthClosed) {
        m_still = 0;
        return Act::NONE;
    }
    const int hold = HoldFor(view);
    if (hold <= 0) return Act::NONE;
    // A forced length replaces any chosen hold, shakes included, but never causes a press by
    // itself.
    m_hold = m_forcedHold > 0 ? m_forcedHold : hold;
    m_held = 0;
    m_still = 0;
    m_waited = 0;
    ++m_hops;
    return Act::PRESS;
}

int HopPolicy::HoldFor(const HeadView& view)
{
    const bool lying = view.lean >= m_settings.lieFrom && view.lean <= m_settings.lieTo;
    const bool calm = std::abs(view.velocity.x) < m_settings.settleSpeed && std::abs(view.spin) < m_settings.settleSpin;
    m_still = calm ? m_still + 1 : 0;
    // The count survives time in the air and restarts only at a press; with a patience of 40, the
    // 41st waiting frame is the first that can be stuck.
    const bool stuck = ++m_waited > m_settings.patience && std::abs(view.velocity.x) < m_settings.stuckSpeed;
    if (m_tired) return stuck ? m_settings.shakeHold : 0;
    constexpr float FAR = std::numeric_limits<float>::infinity();
    // With no known edge the distance is infinite, which permits little hops but rules out a
    // lunge.
    const float toOwnEdge = view.hereFar ? *view.hereFar - view.position.x : FAR;
    if (lying) {
        // Only from a calm slide: a head still flying from the last stretch would be pulled back.
        if (view.nextNear && toOwnEdge <= m_settings.lungeAt && m_still >= m_settings.settleFrames) return m_settings.holdLunge;
        // A head sliding on its side is best left to slide.
        return stuck ? m_settings.shakeHold : 0;
    }
    const float toNext = view.nextNear ? *view.nextNear - view.position.x : FAR;
    const bool tipping = view.lean >= m_settings.tipFrom && view.lean < m_settings.lieFrom;
    // No settling is asked for here, since a tipping head is already moving.
    if (toNext <= m_settings.edge && tipping) return m_settings.holdLong;
    if (m_still >= m_settings.settleFrames && toOwnEdge > m_settings.hopUntil) return m_settings.holdHop;
    return stuck && std::abs(view.spin) <= m_settings.settleSpin ? m_settings.shakeHold : 0;
}

bool HopPolicy::LetGo()
{
    const bool holding = m_held >= 0;
    m_held = -1;
    return holding;
}

bool PlayUntil(PlayDriver& driver, HopPolicy& policy, const std::function<bool()>& done, int limit)
{
    const platform::Vector2 thumb = driver.ScreenCentre();
    // The thumb comes off the screen when the play stops, so the next tap is a new press.
    auto stop = [&](bool result) {
        if (policy.LetGo()) {
            driver.Release(thumb);
            driver.Frames(1);
        }
        return result;
    };
    for (int i = 0; i < limit; ++i) {
        if (done()) return stop(true);
        switch (policy.Decide(driver.Look())) {
        case HopPolicy::Act::PRESS: driver.Press(thumb); break;
        case HopPolicy::Act::RELEASE: driver.Release(thumb); break;
        case HopPolicy::Act::NONE: break;
        }
        driver.Frames(1);
    }
    // The condition is checked once more after the last frame, so it can run `limit` + 1 times.
    return stop(done());
}

RunOutcome PlayRunToTheWater(PlayDriver& driver, HopPolicy& policy, int limit,
                             const std::function<bool(const HeadView&, int frames)>& keepGoing)
{
    RunOutcome outcome;
    bool playing = true;
    auto inTheWater = [&] {
        const HeadView view = driver.Look();
        outcome.score = std::max(outcome.score, view.score);
        // Once this fails it is not asked again, and the policy stays tired, so another run needs
        // a new one.
        if (playing && !(keepGoing ? keepGoing(view, outcome.frames) : outcome.frames < PLAY_FRAMES)) {
            playing = false;
            outcome.tired = true;
            policy.Tire();
        }
        ++outcome.frames;
        return !view.alive;
    };
    outcome.ended = PlayUntil(driver, policy, inTheWater, limit);
    return outcome;
}

} // namespace play
