#pragma once

#include "platform/storage/SettingsStore.h"

#include <filesystem>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Stored settings in one SQLite file. The file runs in WAL mode with synchronous=FULL and every
// setter is its own committed transaction, so a value is on disk when the setter returns and a
// crash at any moment leaves each key with either its old or its new value, never a mix.
// Only bound parameters reach SQLite.
class SqliteSettingsStore final : public SettingsStore {
public:
    static constexpr const char* kFileName = "settings.db";

    // Opens the file, creating it when missing. A file that is not a usable settings database
    // (corrupt, not a database at all, a foreign schema) is logged, renamed aside with a
    // ".corrupt-<UTC time>" suffix (with its journal files) and a fresh store takes its place.
    // Gives null, after logging, only when no store can be made at that path (no folder,
    // no permission, or the bad file cannot be moved).
    static std::unique_ptr<SqliteSettingsStore> Open(const std::filesystem::path& file);

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override;
    bool SetInt(std::string_view key, std::int32_t value) override;
    std::int64_t GetInt64(std::string_view key, std::int64_t fallback = 0) const override;
    bool SetInt64(std::string_view key, std::int64_t value) override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    bool SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    bool SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    void Flush() override;

    const std::filesystem::path& File() const { return m_file; }

private:
    struct Connection;
    class Row;

    SqliteSettingsStore(std::filesystem::path file, std::unique_ptr<Connection> connection);

    template <typename BindValue>
    bool Write(std::string_view key, int kind, BindValue bindValue);
    bool Run(sqlite3_stmt* statement, std::string_view what, std::string_view key);

    std::filesystem::path m_file;
    std::unique_ptr<Connection> m_connection;
};

} // namespace platform
