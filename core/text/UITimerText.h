#pragma once

#include "core/toolkit/ExtensionsStringBuilder.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/time/TimeSpan.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class ComponentRegistry;
class Label;
class RectTransform;
} // namespace platform

namespace LGF {

class TimeManager;

// A time span with localised day, hour, minute and second tags. While enabled it hears the
// game clock's once-a-second beat and calls UpdateTime, which a derived text fills.
class UITimerText : public platform::Component {
public:
    using TimerComponent = ExtensionsStringBuilder::TimerComponent;
    using SecondEvent = platform::Event<>;

    // "LGF.UITimerText" with its editor field "m_componentMin".
    static void Register(platform::ComponentRegistry& registry);

    // False (with a log line) when the object has no label.
    bool Set(platform::TimeSpan span, bool roundUp, int numberOfCoponents, bool appendHourMinuteTags,
             std::string_view baseTerm = {});
    void SetText(const std::string& text);
    platform::RectTransform* Rect() const { return m_rect; }
    virtual void UpdateTime() {}

    void SetComponentMin(TimerComponent componentMin) { m_componentMin = componentMin; }
    // The beat to hear instead of the game clock's (tests, tools); it must outlive this text.
    void SetSecondSource(SecondEvent* source);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool EnsureInitialized();
    void RefreshTags();
    void Listen();
    void StopListening();

    TimerComponent m_componentMin = TimerComponent::MINS;
    platform::Label* m_text = nullptr;
    std::string m_builder;
    bool m_initialized = false;
    platform::RectTransform* m_rect = nullptr;
    std::string m_dayTag;
    std::string m_hourTag;
    std::string m_minTag;
    std::string m_secTag;
    std::optional<std::string> m_langCode;
    SecondEvent* m_secondSource = nullptr;
    TimeManager* m_clock = nullptr; // the game clock heard while listening without a source
    bool m_listening = false;
    platform::EventToken m_secondToken{};
};

} // namespace LGF
