#pragma once

#include <string_view>

namespace LGF {

// Warnings about things that should exist and do not, built in one reused text buffer
// (main thread only).
class DebugLog {
public:
    static void LogMissingReference(std::string_view where, std::string_view what);
    static void LogMissingEntity(std::string_view entityId);
};

} // namespace LGF
