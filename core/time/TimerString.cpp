/*
 * Formats seconds as a clock text in a buffer that is reused between calls. SetTime rebuilds it
 * when the whole second changes, or on every call at hundredths accuracy, and ToString hands out
 * the last result.
 */
#include "core/time/TimerString.h"

namespace LGF {

namespace {
constexpr std::size_t kBuilderCapacity = 12;
}

TimerString::TimerString()
{
    m_timeBuilder.reserve(kBuilderCapacity);
}

void TimerString::SetAccuracy(Accuracy acc)
{
    m_acc = acc;
    if (m_acc == Accuracy::HUNDREDTHS) Rebuild();
}

void TimerString::SetTime(float seconds)
{
    const bool wholeSecondsChanged = static_cast<int>(seconds) != static_cast<int>(m_seconds);
    // Below hundredths accuracy, going from 5.2 to 5.9 would show the same text, so nothing is
    // built.
    if (!wholeSecondsChanged && m_acc != Accuracy::HUNDREDTHS) return;
    m_seconds = seconds;
    Rebuild();
}

void TimerString::AppendTwoDigits(std::string& builder, int value)
{
    if (value < 10) builder += '0';
    builder += std::to_string(value);
}

// The hours appear only from one hour on, and only then are the minutes padded: 3725 gives
// 1:02:05, while 65 gives 1:05.
void TimerString::Rebuild()
{
    const int total = static_cast<int>(m_seconds);
    const int hours = total / 3600;
    const int minutes = (total / 60) % 60;
    const int seconds = total % 60;

    m_timeBuilder.clear();
    if (hours > 0) {
        m_timeBuilder += std::to_string(hours);
        m_timeBuilder += ':';
        AppendTwoDigits(m_timeBuilder, minutes);
    } else {
        m_timeBuilder += std::to_string(minutes);
    }
    if (m_acc == Accuracy::MINUTES) return;
    m_timeBuilder += ':';
    AppendTwoDigits(m_timeBuilder, seconds);
    if (m_acc != Accuracy::HUNDREDTHS) return;
    m_timeBuilder += '.';
    // Cut rather than rounded, so 5.999 shows 99 hundredths and needs no carry into the seconds.
    const int hundredths = static_cast<int>(static_cast<double>(m_seconds) * 100.0) % 100;
    AppendTwoDigits(m_timeBuilder, hundredths);
}

} // namespace LGF
