#pragma once

#include <array>
#include <cstdint>

namespace platform {
class Time;
}

namespace LGF {

class TweeningValueBase;
class TweeningFloat;
class TweeningVector2;
class TweeningVector4;

// A small tweener for plain values: a fixed list of 32 running tweens with swap removal,
// stepped once a frame by its owner. Allocates nothing once built.
class TweeningValueGroup {
public:
    using TweeningFloat = LGF::TweeningFloat;
    using TweeningVector2 = LGF::TweeningVector2;
    using TweeningVector4 = LGF::TweeningVector4;
    static constexpr std::int32_t CAPACITY = 32;

    // Steps read the frame time (scaled game time) of `time`.
    explicit TweeningValueGroup(const platform::Time& time) : m_time(time) {}
    TweeningValueGroup(const TweeningValueGroup&) = delete;
    TweeningValueGroup& operator=(const TweeningValueGroup&) = delete;

    // False (with a log line) when all 32 slots are taken; true when added or already running.
    bool AddToRunning(TweeningValueBase* tweeningValue);
    void RemoveFromRunning(TweeningValueBase* tweeningValue);
    void UpdateRunning();

    std::int32_t NumRunning() const { return m_numRunning; }
    bool IsRunning(const TweeningValueBase* tweeningValue) const { return IndexOf(tweeningValue) >= 0; }
    float DeltaTime() const;

private:
    std::int32_t IndexOf(const TweeningValueBase* tweeningValue) const;

    const platform::Time& m_time;
    std::array<TweeningValueBase*, CAPACITY> m_tweens{};
    std::int32_t m_numRunning = 0;
};

} // namespace LGF
