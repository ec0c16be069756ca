#include "core/toolkit/ComparisonType.h"

#include "platform/log/Logger.h"

#include <fmt/format.h>

namespace LGF::ComparisonDetail {

void LogUnknown(ComparisonType comp)
{
    // Every named member has its case, so only a number outside the enumeration gets here.
    platform::Logger::Error(fmt::format("Unknown Comparison {}", static_cast<std::int32_t>(comp)));
}

} // namespace LGF::ComparisonDetail
