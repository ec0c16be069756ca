#pragma once

#include <string>

namespace LGF {

// A reusable hours:minutes:seconds text that is only rebuilt when what it shows changes.
class TimerString {
public:
    enum class Accuracy : int { MINUTES = 0, SECONDS = 1, HUNDREDTHS = 2 };

    TimerString();

    void SetAccuracy(Accuracy acc);
    void SetTime(float seconds);
    const std::string& ToString() const { return m_timeBuilder; }

private:
    void Rebuild();
    static void AppendTwoDigits(std::string& builder, int value);

    std::string m_timeBuilder;
    float m_seconds = 0.0f;
    Accuracy m_acc = Accuracy::SECONDS;
};

} // namespace LGF
