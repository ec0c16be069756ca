/*
 * Composes warnings in one reused string and passes them to the platform logger, so text that fits
 * its capacity needs no new allocation.
 */
#include "core/debug/DebugLog.h"

#include "platform/log/Logger.h"

#include <string>

namespace LGF {
namespace {

std::string& Builder()
{
    static std::string builder = [] {
        std::string text;
        text.reserve(128);
        return text;
    }();
    // Drops the previous message, so a returned reference holds its text only until the next call.
    builder.clear();
    return builder;
}

} // namespace

void DebugLog::LogMissingReference(std::string_view where, std::string_view what)
{
    std::string& line = Builder();
    line.append("Null reference in ").append(where).append(" for ").append(what);
    platform::Logger::Warning(line);
}

void DebugLog::LogMissingEntity(std::string_view entityId)
{
    std::string& line = Builder();
    line.append(entityId).append(" does not exist");
    platform::Logger::Warning(line);
}

} // namespace LGF
