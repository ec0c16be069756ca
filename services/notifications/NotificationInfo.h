#pragma once

#include <chrono>
#include <string>

namespace LGF {

// One notification a source wants sent: its texts and how long from now it fires.
struct NotificationInfo {
    using Span = std::chrono::duration<double>;

    std::string body;
    std::string action; // the notification's title
    std::string sound;
    Span timeTillFire{0.0};

    // "Notifications <body> in <hours> hrs", the hours to two decimals.
    std::string ToString() const;
};

} // namespace LGF
