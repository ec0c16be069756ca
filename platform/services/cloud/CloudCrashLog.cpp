/*
 * Funnels log lines, handled errors and user ids through one private append step, which stamps
 * each entry and stores it in both the file and memory in call order. A change of user therefore
 * sits between the entries before and after it.
 */
#include "platform/services/cloud/CloudCrashLog.h"

namespace platform {

namespace {
const char* KindName(CrashLogKind kind)
{
    switch (kind) {
    case CrashLogKind::Line: return "log";
    case CrashLogKind::HandledError: return "handled_error";
    case CrashLogKind::UserId: return "user_id";
    }
    return "unknown";
}
} // namespace

CloudCrashLog::CloudCrashLog(const std::filesystem::path& dataDir, SecondsClock clock)
    : m_file(dataDir / kFileName), m_clock(std::move(clock))
{
}

void CloudCrashLog::Log(const std::string& line)
{
    Add(CrashLogKind::Line, line);
}

void CloudCrashLog::RecordHandledError(const std::string& description)
{
    Add(CrashLogKind::HandledError, description);
}

void CloudCrashLog::SetUserId(const std::string& userId)
{
    // Only the latest id is held here; earlier ones remain as records.
    m_userId = userId;
    Add(CrashLogKind::UserId, userId);
}

void CloudCrashLog::Add(CrashLogKind kind, const std::string& text)
{
    // One clock reading serves both copies.
    CrashLogRecord record{kind, text, m_clock()};
    nlohmann::ordered_json line;
    line["time"] = record.time;
    line["kind"] = KindName(kind);
    line["text"] = text;
    m_file.Append(line);
    m_records.push_back(std::move(record));
}

} // namespace platform
