#pragma once

#include "platform/services/JsonLinesFile.h"
#include "platform/services/ServiceClock.h"

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

enum class CrashLogKind { Line, HandledError, UserId };

struct CrashLogRecord {
    CrashLogKind kind = CrashLogKind::Line;
    std::string text;
    double time = 0.0;
};

// The cloud crash reporter: log lines, handled errors and the user id, written as JSON
// lines to "crashlog.jsonl" in the data folder and kept in memory. Main thread only.
class CloudCrashLog {
public:
    static constexpr const char* kFileName = "crashlog.jsonl";

    explicit CloudCrashLog(const std::filesystem::path& dataDir, SecondsClock clock);

    void Log(const std::string& line);
    void RecordHandledError(const std::string& description);
    void SetUserId(const std::string& userId);

    const std::vector<CrashLogRecord>& Records() const { return m_records; }
    const std::string& UserId() const { return m_userId; }
    const std::filesystem::path& FilePath() const { return m_file.Path(); }

private:
    void Add(CrashLogKind kind, const std::string& text);

    JsonLinesFile m_file;
    SecondsClock m_clock;
    std::vector<CrashLogRecord> m_records;
    std::string m_userId;
};

} // namespace platform
