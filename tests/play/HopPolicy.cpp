#include "HopPolicy.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace play {

HopPolicy::Act HopPolicy::Decide(const HeadView& view)
{
    if (m_held >= 0) {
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
    m_hold = m_forcedHold > 0 ? m_forcedHold : hold;
    m_held = 0;
    m_still = 0;
    m_waited = 0;
    ++m_hops;
    return Act::PRESS;
}

int HopPolicy::HoldFor(const HeadView& view)
{
    const bool standing = view.lean >= m_settings.leanFrom && view.lean <= m_settings.leanTo &&
                          std::abs(view.velocity.x) < m_settings.settleSpeed && std::abs(view.spin) < m_settings.settleSpin;
    m_still = standing ? m_still + 1 : 0;
    const bool impatient = ++m_waited > m_settings.patience;
    if (m_tired) return impatient && std::abs(view.velocity.x) < 0.5f ? m_settings.shakeHold : 0;
    const float toEdge = view.nextNear ? *view.nextNear - view.position.x : std::numeric_limits<float>::infinity();
    const bool tipping = view.lean >= m_settings.tipFrom && view.lean <= m_settings.tipTo;
    if (toEdge <= m_settings.edge && tipping) return m_settings.holdLong;
    if (m_still >= m_settings.settleFrames && toEdge > m_settings.along) return m_settings.holdShort;
    if (!impatient || standing || std::abs(view.spin) > m_settings.settleSpin) return 0;
    // Facing back, a full hop would only throw it back.
    const bool facingBack = view.lean > 90.0f;
    return toEdge > m_settings.along && !facingBack ? m_settings.holdShort : m_settings.shakeHold;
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
