#pragma once

#include <functional>

// One moment the title screen introduces: its condition and whether it has been shown.
struct OnboardingPoint {
    std::function<bool()> m_test;
    bool m_triggered = false;
    // Never set: nothing chats after a point.
    bool m_awaitingPostChat = false;
    bool m_autoTrigger = false;
};
