/*
 * Writes a time span into a label with unit tags in the current language, and holds a subscription
 * to a once-a-second beat while enabled. Set and SetText both find the label on first use, so
 * neither depends on an enable callback having run. Set then refreshes the tags, rounds, formats
 * into a buffer kept between calls and passes the text on. OnEnable and OnDisable pair Listen with
 * StopListening, and the stored token belongs to whichever source was subscribed to, the supplied
 * event or the game clock.
 */
#include "core/text/UITimerText.h"

#include "core/host/GameLGF.h"
#include "core/localisation/Localisation.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Logger.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace LGF {

namespace {

// A value outside the listed components gives a zero span, so rounding up would then add nothing.
platform::TimeSpan OneUnit(ExtensionsStringBuilder::TimerComponent component)
{
    using TC = ExtensionsStringBuilder::TimerComponent;
    switch (component) {
    case TC::SPLITS: return platform::TimeSpan(platform::TimeSpan::TicksPerMillisecond);
    case TC::SECONDS: return platform::TimeSpan(platform::TimeSpan::TicksPerSecond);
    case TC::MINS: return platform::TimeSpan(platform::TimeSpan::TicksPerMinute);
    case TC::HOURS: return platform::TimeSpan(platform::TimeSpan::TicksPerHour);
    case TC::DAYS: return platform::TimeSpan(platform::TimeSpan::TicksPerDay);
    }
    return platform::TimeSpan(0);
}

} // namespace

void UITimerText::Register(platform::ComponentRegistry& registry)
{
    registry.Register<UITimerText>("LGF.UITimerText").Field("m_componentMin", &UITimerText::m_componentMin);
}

// Only success is remembered. Without a label each call repeats the lookup and logs again, so a
// label added later is still picked up.
bool UITimerText::EnsureInitialized()
{
    if (m_initialized) return true;
    m_text = GetComponent<platform::Label>();
    if (!m_text) {
        platform::Logger::Error("UITimerText: no label on " + GetSceneObject().Name());
        return false;
    }
    m_text->SetText("");
    m_rect = GetComponent<platform::RectTransform>();
    m_initialized = true;
    return true;
}

// Fetches the four tags again only when the language code differs from the one they were fetched
// for; the empty optional forces the first fetch.
void UITimerText::RefreshTags()
{
    const std::string code = Localisation::GetLanguageCode();
    if (m_langCode && *m_langCode == code) return;
    m_dayTag = Localisation::Localise("GAME/DAY_TAG");
    m_hourTag = Localisation::Localise("GAME/HOUR_TAG");
    m_minTag = Localisation::Localise("GAME/MINUTE_TAG");
    m_secTag = Localisation::Localise("GAME/SECOND_TAG");
    m_langCode = code;
}

bool UITimerText::Set(platform::TimeSpan span, bool roundUp, int numberOfCoponents, bool appendHourMinuteTags,
                      std::string_view baseTerm)
{
    if (!EnsureInitialized()) return false;
    RefreshTags();
    // Adds one whole smallest unit: with minutes, 90 seconds become 150, whose whole minutes are 2
    // rather than 1. Zero and negative spans are left alone, so a finished timer does not gain a
    // unit.
    if (roundUp && span.ticks > 0) span = platform::TimeSpan(span.ticks + OneUnit(m_componentMin).ticks);
    ExtensionsStringBuilder::FormatTimer(m_builder, span, m_componentMin, numberOfCoponents, m_dayTag, m_hourTag, m_minTag,
                                         m_secTag, appendHourMinuteTags);
    // With a term, the formatted time is inserted into that localised sentence; otherwise it is
    // the whole text.
    if (!baseTerm.empty()) m_text->SetText(Localisation::LocaliseWithInsertions(baseTerm, m_builder));
    else m_text->SetText(m_builder);
    return true;
}

void UITimerText::SetText(const std::string& text)
{
    if (EnsureInitialized()) m_text->SetText(text);
}

void UITimerText::SetSecondSource(SecondEvent* source)
{
    const bool listening = m_listening;
    // Must run before the pointer changes, because StopListening uses m_secondSource to decide
    // where the token is handed back.
    StopListening();
    m_secondSource = source;
    // An inactive text only stores the source and subscribes at its next OnEnable. Null returns
    // the text to the game clock.
    if (listening || IsActiveAndEnabled()) Listen();
}

// With neither a source nor a game clock, m_listening stays false, so a later call can still
// subscribe.
void UITimerText::Listen()
{
    if (m_listening) return;
    if (m_secondSource) {
        m_secondToken = m_secondSource->Subscribe([this] { UpdateTime(); });
        m_listening = true;
    } else if ((m_clock = GameLGF::TimeManager())) {
        m_secondToken = m_clock->RegisterOnSecond([this] { UpdateTime(); });
        m_listening = true;
    }
}

void UITimerText::StopListening()
{
    if (!m_listening) return;
    if (m_secondSource) m_secondSource->Unsubscribe(m_secondToken);
    // The clock dies with its host, which may go before this label does (engine teardown).
    else if (m_clock && m_clock == GameLGF::TimeManager()) m_clock->UnregisterOnSecond(m_secondToken);
    m_listening = false;
    m_clock = nullptr;
}

void UITimerText::OnEnable() { Listen(); }
void UITimerText::OnDisable() { StopListening(); }

} // namespace LGF
