/*
 * Keeps settings as rows of one SQLite table, with a column recording each value's kind so that a
 * getter can refuse another kind. Open builds a Connection, which checks the file, prepares the
 * statements and reports Ready, Damaged or Failed; only a Damaged file is renamed and replaced.
 * Getters then go through Row on the shared select, while setters and deletes bind and go through
 * Run. The statements are reused, so each must be reset before its next use.
 */
#include "platform/storage/SqliteSettingsStore.h"

#include "platform/log/Logger.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <array>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

namespace platform {

namespace {

// The kind column keeps integers, floats and texts apart (see SettingsStore).
enum Kind : int { kInteger = 1, kFloat = 2, kText = 3 };

// The value column has no declared type, so SQLite converts nothing on the way in: a text such as
// 007 stays text and does not become a number.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";
constexpr const char* kSelect = "SELECT kind, value FROM settings WHERE key = ?1";
// An existing key has both kind and value overwritten, so it can change kind without a delete
// first. ON CONFLICT relies on key being unique.
constexpr const char* kUpsert =
    "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";
constexpr const char* kCountSettingsTables =
    "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'settings'";

// Another process (a second copy of the game) may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 2000;

// sqlite3_bind_text treats a null pointer as SQL NULL; an empty view may carry one.
const char* TextPointer(std::string_view text)
{
    return text.data() ? text.data() : "";
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text)
{
    // The explicit length keeps embedded zero bytes and needs no terminator. SQLITE_TRANSIENT
    // makes SQLite copy the bytes during the call, so the view need not outlive it.
    return sqlite3_bind_text64(statement, index, TextPointer(text), text.size(), SQLITE_TRANSIENT,
        SQLITE_UTF8);
}

bool IsDamagedFileCode(int code)
{
    // Extended result codes carry the primary code in the low byte: SQLITE_CORRUPT_INDEX, 779,
    // masks to 11, which is SQLITE_CORRUPT.
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

std::string UtcStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm parts {};
    gmtime_r(&now, &parts);
    std::array<char, 32> text {};
    std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &parts);
    return text.data();
}

std::filesystem::path UnusedName(const std::string& base)
{
    // Two moves within one second share a stamp, so the name gets -1, then -2 and so on until it
    // is free; a rename could otherwise replace an earlier copy.
    std::filesystem::path candidate = base;
    for (int n = 1; std::filesystem::exists(candidate); ++n)
        candidate = fmt::format("{}-{}", base, n);
    return candidate;
}

// Renames the file and its journal companions; gives the new name of the main file, or an
// empty path when a rename failed (nothing is ever deleted).
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error)
{
    const std::string suffix = ".corrupt-" + UtcStamp();
    std::filesystem::path movedMain;
    // The main file comes first, so movedMain takes its name when it exists. The journals go along
    // because SQLite ties them to the database by name, and a WAL can hold commits that never
    // reached the main file.
    for (const char* companion : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::path source = file.string() + companion;
        std::error_code status;
        if (!std::filesystem::exists(source, status))
            continue;
        std::filesystem::path target = UnusedName(source.string() + suffix);
        std::filesystem::rename(source, target, status);
        if (status) {
            error = fmt::format("cannot rename '{}': {}", source.string(), status.message());
            return {};
        }
        if (movedMain.empty())
            movedMain = target;
    }
    return movedMain;
}

} // namespace

struct SqliteSettingsStore::Connection {
    enum class Outcome { Ready, Damaged, Failed };

    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    std::string error;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ~Connection()
    {
        // Statements go first, since sqlite3_close refuses with SQLITE_BUSY while one is still
        // unfinalized. Both calls accept null, so a Connection that failed half-way through Open
        // is released the same way.
        for (sqlite3_stmt* statement : {select, upsert, remove, removeAll})
            sqlite3_finalize(statement);
        sqlite3_close(db);
    }

    Outcome Open(const std::filesystem::path& file)
    {
        int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
            nullptr);
        if (code != SQLITE_OK)
            return Fail("open", code);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);

        // Check before anything writes to the file, so a damaged one is moved aside as found.
        std::string check;
        if ((code = QueryText("PRAGMA quick_check", check)) != SQLITE_OK)
            return Fail("check", code);
        if (check != "ok") {
            error = "integrity check: " + check;
            return Outcome::Damaged;
        }

        // A settings table of another shape (not our file) is refused before anything writes.
        std::string tables;
        if ((code = QueryText(kCountSettingsTables, tables)) != SQLITE_OK)
            return Fail("check", code);
        // Preparing against an existing table is the schema test: a missing column, or no unique
        // constraint on key for the upsert, gives SQLITE_ERROR, which Fail turns into Damaged. A
        // count of 0 means there is no table yet, so preparation waits until it has been created.
        if (tables != "0" && (code = PrepareStatements()) != SQLITE_OK)
            return Fail("schema", code, true);

        std::string mode;
        if ((code = QueryText("PRAGMA journal_mode=WAL", mode)) != SQLITE_OK)
            return Fail("journal mode", code);
        if (mode != "wal")
            Logger::Warning(fmt::format("Settings: WAL mode unavailable, journal mode is '{}'", mode));
        if ((code = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
            return Fail("synchronous mode", code);

        if ((code = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK)
            return Fail("schema", code);
        if (!select && (code = PrepareStatements()) != SQLITE_OK)
            return Fail("schema", code);
        return Outcome::Ready;
    }

    // Leaves a bad file exactly as found: no checkpoint of its journal on close.
    void CloseUntouched()
    {
        if (db)
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }

private:
    int PrepareStatements()
    {
        for (auto [sql, statement] : {std::pair {kSelect, &select}, std::pair {kUpsert, &upsert},
                 std::pair {kDelete, &remove}, std::pair {kDeleteAll, &removeAll}}) {
            int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
            if (code != SQLITE_OK)
                return code;
        }
        return SQLITE_OK;
    }

    Outcome Fail(const char* step, int code, bool schemaStep = false)
    {
        error = fmt::format("{}: {}", step, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
        // SQLITE_ERROR is a generic code, so it counts as a foreign schema only while an existing
        // table is being tested. A code such as SQLITE_BUSY, from a lock held elsewhere, gives
        // Failed and the file stays where it is.
        bool foreignSchema = schemaStep && (code & 0xff) == SQLITE_ERROR;
        return IsDamagedFileCode(code) || foreignSchema ? Outcome::Damaged : Outcome::Failed;
    }

    // Gives the first column of the first row as text, so a count arrives as "0" or "1". A
    // statement without rows returns SQLITE_DONE, which the callers treat as failure. The text is
    // copied before finalize frees it.
    int QueryText(const char* sql, std::string& text)
    {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_step(statement);
            if (code == SQLITE_ROW) {
                const auto* row = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                text = row ? row : "";
                code = SQLITE_OK;
            }
        }
        sqlite3_finalize(statement);
        return code;
    }
};

// One lookup of a key; resets the shared statement when it goes out of scope.
class SqliteSettingsStore::Row {
public:
    Row(sqlite3* db, sqlite3_stmt* statement, std::string_view key)
        : m_statement(statement)
    {
        // Parameters count from 1 but result columns from 0, so the key is parameter 1 while the
        // value is column 1. A failed bind is kept in m_result and reads as not found.
        int code = BindText(statement, 1, key);
        m_result = code == SQLITE_OK ? sqlite3_step(statement) : code;
        if (m_result != SQLITE_ROW && m_result != SQLITE_DONE)
            Logger::Error(fmt::format("Settings: reading '{}' failed: {}", key, sqlite3_errmsg(db)));
    }
    ~Row()
    {
        // A select left on its row keeps a read transaction open and cannot take new bindings. The
        // one select is shared, so two Rows must not be alive at once.
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;

    // False for a missing key, a failed lookup and another kind, which is how all three end in the
    // caller's fallback. The numbers of Kind are stored in the file, so renumbering them would
    // change how existing rows read.
    bool Holds(int kind) const
    {
        return m_result == SQLITE_ROW && sqlite3_column_int(m_statement, 0) == kind;
    }
    bool Found() const { return m_result == SQLITE_ROW; }
    bool ValueIsNull() const { return sqlite3_column_type(m_statement, 1) == SQLITE_NULL; }
    std::int64_t Integer() const { return sqlite3_column_int64(m_statement, 1); }
    double Real() const { return sqlite3_column_double(m_statement, 1); }
    std::string Text() const
    {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, 1));
        auto size = static_cast<std::size_t>(sqlite3_column_bytes(m_statement, 1));
        return bytes ? std::string(bytes, size) : std::string();
    }

private:
    sqlite3_stmt* m_statement;
    int m_result;
};

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::filesystem::path& file)
{
    auto connection = std::make_unique<Connection>();
    auto outcome = connection->Open(file);
    if (outcome == Connection::Outcome::Damaged) {
        // The reason is copied before reset destroys the Connection that holds it. The
        // no-checkpoint setting must precede the close, and the close precedes the rename so that
        // this store has no handle open on the files being moved.
        std::string reason = connection->error;
        connection->CloseUntouched();
        connection.reset();
        std::string moveError;
        auto moved = MoveAside(file, moveError);
        if (moved.empty()) {
            Logger::Error(fmt::format("Settings: '{}' is not a usable settings database ({}) and "
                                      "could not be moved aside ({})",
                file.string(), reason, moveError));
            return nullptr;
        }
        Logger::Error(fmt::format("Settings: '{}' is not a usable settings database ({}); moved "
                                  "it to '{}' and started a fresh store",
            file.string(), reason, moved.string()));
        connection = std::make_unique<Connection>();
        outcome = connection->Open(file);
    }
    if (outcome != Connection::Outcome::Ready) {
        Logger::Error(fmt::format("Settings: cannot open '{}' ({})", file.string(), connection->error));
        return nullptr;
    }
    return std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(file, std::move(connection)));
}

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path file,
    std::unique_ptr<Connection> connection)
    : m_file(std::move(file))
    , m_connection(std::move(connection))
{
}

// Defined here because destroying the unique_ptr needs the complete Connection type, which the
// header only declares.
SqliteSettingsStore::~SqliteSettingsStore() = default;

bool SqliteSettingsStore::Run(sqlite3_stmt* statement, std::string_view what, std::string_view key)
{
    // No transaction is opened around the step, so it commits by itself and SQLITE_DONE means the
    // commit is done. A delete that matches no row also ends in SQLITE_DONE, so removing an absent
    // key gives true.
    int code = sqlite3_step(statement);
    bool done = code == SQLITE_DONE;
    if (!done)
        Logger::Error(fmt::format("Settings: {} '{}' failed: {}", what, key,
            sqlite3_errmsg(m_connection->db)));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

template <typename BindValue>
bool SqliteSettingsStore::Write(std::string_view key, int kind, BindValue bindValue)
{
    sqlite3_stmt* upsert = m_connection->upsert;
    int code = BindText(upsert, 1, key);
    if (code == SQLITE_OK)
        code = sqlite3_bind_int(upsert, 2, kind);
    if (code == SQLITE_OK)
        code = bindValue(upsert, 3);
    // Run resets and clears the statement on the normal path; a failed bind never gets there, so
    // it is done here.
    if (code != SQLITE_OK) {
        Logger::Error(fmt::format("Settings: writing '{}' failed: {}", key, sqlite3_errstr(code)));
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        return false;
    }
    return Run(upsert, "writing", key);
}

std::int32_t SqliteSettingsStore::GetInt(std::string_view key, std::int32_t fallback) const
{
    // The fallback always fits 32 bits, so only a stored value can fail the range test: 2147483648
    // is one too large and gives the fallback.
    std::int64_t value = GetInt64(key, std::int64_t {fallback});
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return fallback;
    return static_cast<std::int32_t>(value);
}

bool SqliteSettingsStore::SetInt(std::string_view key, std::int32_t value)
{
    return SetInt64(key, value);
}

std::int64_t SqliteSettingsStore::GetInt64(std::string_view key, std::int64_t fallback) const
{
    Row row(m_connection->db, m_connection->select, key);
    return row.Holds(kInteger) ? row.Integer() : fallback;
}

bool SqliteSettingsStore::SetInt64(std::string_view key, std::int64_t value)
{
    return Write(key, kInteger, [value](sqlite3_stmt* s, int i) { return sqlite3_bind_int64(s, i, value); });
}

float SqliteSettingsStore::GetFloat(std::string_view key, float fallback) const
{
    Row row(m_connection->db, m_connection->select, key);
    if (!row.Holds(kFloat))
        return fallback;
    // SQLite keeps NaN as NULL; only a NaN float row can hold NULL.
    if (row.ValueIsNull())
        return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(row.Real());
}

bool SqliteSettingsStore::SetFloat(std::string_view key, float value)
{
    return Write(key, kFloat, [value](sqlite3_stmt* s, int i) { return sqlite3_bind_double(s, i, value); });
}

std::string SqliteSettingsStore::GetString(std::string_view key, std::string_view fallback) const
{
    Row row(m_connection->db, m_connection->select, key);
    return row.Holds(kText) ? row.Text() : std::string(fallback);
}

bool SqliteSettingsStore::SetString(std::string_view key, std::string_view value)
{
    return Write(key, kText, [value](sqlite3_stmt* s, int i) { return BindText(s, i, value); });
}

bool SqliteSettingsStore::HasKey(std::string_view key) const
{
    Row row(m_connection->db, m_connection->select, key);
    return row.Found();
}

bool SqliteSettingsStore::DeleteKey(std::string_view key)
{
    sqlite3_stmt* remove = m_connection->remove;
    if (int code = BindText(remove, 1, key); code != SQLITE_OK) {
        Logger::Error(fmt::format("Settings: deleting '{}' failed: {}", key, sqlite3_errstr(code)));
        return false;
    }
    return Run(remove, "deleting", key);
}

bool SqliteSettingsStore::DeleteAll()
{
    return Run(m_connection->removeAll, "deleting", "*");
}

void SqliteSettingsStore::Flush()
{
    // A passive checkpoint copies what it can without waiting for readers or writers, so part of
    // the WAL may stay for a later one even when the result is SQLITE_OK.
    int code = sqlite3_wal_checkpoint_v2(m_connection->db, nullptr, SQLITE_CHECKPOINT_PASSIVE,
        nullptr, nullptr);
    if (code != SQLITE_OK)
        Logger::Warning(fmt::format("Settings: checkpoint failed: {}", sqlite3_errmsg(m_connection->db)));
}

} // namespace platform
