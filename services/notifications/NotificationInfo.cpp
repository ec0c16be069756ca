#include "services/notifications/NotificationInfo.h"

#include <fmt/format.h>

namespace LGF {

std::string NotificationInfo::ToString() const
{
    // Two decimals and no leading zero below one hour (".50"), as the game always wrote it.
    const double hours = timeTillFire.count() / 3600.0;
    std::string text = fmt::format("{:.2f}", hours);
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
    return fmt::format("Notifications {} in {} hrs", body, text);
}

} // namespace LGF
