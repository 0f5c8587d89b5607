#include "platform/store/Store.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <system_error>
#include <type_traits>
#include <vector>

namespace drovix {

// Why a save could not be opened or read. Only `damaged` content justifies setting the file aside; a lock,
// a permission or a full disk leaves it where it is.
struct StoreProblem {
    std::string reason;
    int code = SQLITE_OK; // SQLite's primary result code; SQLITE_OK for the store's own checks
    bool damaged = false;
    explicit operator bool() const { return !reason.empty(); }
};

namespace {

using Problem = StoreProblem;

namespace fs = std::filesystem;

// WITHOUT ROWID: the key is the table's only index. The type column holds the Value's variant index.
#define DROVIX_KV_TABLE "kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID"
// As SQLite keeps it in its schema, which drops "IF NOT EXISTS".
constexpr const char* schemaSql = "CREATE TABLE " DROVIX_KV_TABLE;
constexpr const char* createSql = "CREATE TABLE IF NOT EXISTS " DROVIX_KV_TABLE;
#undef DROVIX_KV_TABLE

void warnOnStderr(const std::string& message) { std::cerr << "drovix: " << message << '\n'; }

template <class T> constexpr const char* typeName() {
    if constexpr (std::is_same_v<T, std::int32_t>)
        return "an int";
    else if constexpr (std::is_same_v<T, float>)
        return "a float";
    else
        return "a string";
}

const char* typeName(const Store::Value& value) {
    return std::visit([](const auto& v) { return typeName<std::decay_t<decltype(v)>>(); }, value);
}

// Floats compare by bits: -0 replacing 0 must be saved.
bool sameValue(const Store::Value& a, const Store::Value& b) {
    const auto* fa = std::get_if<float>(&a);
    const auto* fb = std::get_if<float>(&b);
    if (fa && fb) return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb);
    return a == b;
}

template <class Set> bool insertKey(Set& set, std::string_view key) {
    if (set.find(key) != set.end()) return false;
    set.emplace(key);
    return true;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : "";
}

// Floats are kept as their bit pattern (an INTEGER) so they come back exact, NaN payloads included.
int bindValue(sqlite3_stmt* statement, const Store::Value& value) {
    sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
    if (const auto* i = std::get_if<std::int32_t>(&value)) return sqlite3_bind_int(statement, 3, *i);
    if (const auto* f = std::get_if<float>(&value))
        return sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(*f));
    const auto& s = std::get<std::string>(value);
    return sqlite3_bind_text(statement, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
}

// Columns: key, type, value.
std::optional<Store::Value> decodeValue(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER)
        return std::nullopt;
    const int storage = sqlite3_column_type(row, 2);
    const sqlite3_int64 number = sqlite3_column_int64(row, 2);
    switch (sqlite3_column_int64(row, 1)) {
    case 0:
        if (storage == SQLITE_INTEGER && number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(number);
        break;
    case 1:
        if (storage == SQLITE_INTEGER && number >= 0 && number <= std::numeric_limits<std::uint32_t>::max())
            return std::bit_cast<float>(static_cast<std::uint32_t>(number));
        break;
    case 2:
        if (storage == SQLITE_TEXT) return columnText(row, 2);
        break;
    }
    return std::nullopt;
}

Problem damage(std::string reason) { return {std::move(reason), SQLITE_OK, true}; }

Problem failure(sqlite3* db) {
    const int code = sqlite3_errcode(db) & 0xff;
    std::string reason = sqlite3_errmsg(db);
    // "disk I/O error" alone does not tell a full disk from a read-only one.
    const int system = sqlite3_system_errno(db);
    if (system != 0 && (code == SQLITE_IOERR || code == SQLITE_CANTOPEN || code == SQLITE_FULL))
        reason += ": " + std::generic_category().message(system);
    return {std::move(reason), code, code == SQLITE_CORRUPT || code == SQLITE_NOTADB};
}

// Runs one statement to its end, handing each row to `row`, which may reject it as damaged with a reason.
Problem query(sqlite3* db, const char* sql, const std::function<std::string(sqlite3_stmt*)>& row = {}) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return failure(db);
    std::string rejected;
    int rc = SQLITE_DONE;
    while (rejected.empty() && (rc = sqlite3_step(statement)) == SQLITE_ROW)
        if (row) rejected = row(statement);
    const Problem problem = !rejected.empty() ? damage(rejected) : rc != SQLITE_DONE ? failure(db) : Problem{};
    sqlite3_finalize(statement);
    return problem;
}

fs::path withSuffix(fs::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

bool present(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Frames of a session that ended without closing the store, which belong to the save.
bool journalHoldsData(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(withSuffix(file, "-wal"), ec);
    return (!ec && size > 0) || present(withSuffix(file, "-journal"));
}

std::uint32_t bigEndian(const std::array<unsigned char, 100>& header, std::size_t at, std::size_t bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        value = value << 8 | header[at + i];
    return value;
}

// SQLite takes a file shorter than one page for an empty database and deletes its journal, and reads the
// missing end of a page as zeros, so a file cut short must be caught before SQLite opens it.
std::string checkHeader(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    const bool journal = journalHoldsData(file);
    if (ec || size == 0) return journal ? "the file is missing or empty but has a journal" : "";
    std::ifstream in(file, std::ios::binary);
    if (!in) return {}; // not a matter of content: SQLite will say why
    std::array<unsigned char, 100> header{};
    constexpr std::string_view magic("SQLite format 3\0", 16);
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()) ||
        !std::equal(magic.begin(), magic.end(), header.begin()))
        return "not a database";
    const std::uint32_t stored = bigEndian(header, 16, 2);
    const std::uint32_t pageSize = stored == 1 ? 65536 : stored;
    if (pageSize < 512 || !std::has_single_bit(pageSize)) return "not a database";
    if (size % pageSize != 0) return "the file is cut short";
    // The page count is kept when the change counter matches the one it was written with. A checkpoint
    // writes the first page before the others, so a file with a journal may be shorter than its count: the
    // journal then still holds the pages the file lacks.
    const bool countValid = bigEndian(header, 92, 4) == bigEndian(header, 24, 4);
    if (!journal && countValid && size / pageSize < bigEndian(header, 28, 4)) return "the file is cut short";
    return {};
}

// A URI for sqlite3_open_v2, so that `parameters` ("mode=ro", "immutable=1") can be given.
std::string fileUri(const fs::path& file, std::string_view parameters) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    const std::string path = (ec ? file : absolute).string();
    std::string uri = path.starts_with('/') ? "file://" : "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr std::string_view hex = "0123456789abcdef";
            const auto byte = static_cast<unsigned char>(c);
            uri += {'%', hex[byte >> 4], hex[byte & 15]};
        } else {
            uri += c;
        }
    }
    return uri + "?" + std::string(parameters);
}

// Moves the file and its journal companions to the first "<file>.damaged-N" none of whose names is taken,
// keeping SQLite's naming so the moved file still opens with its own journal.
fs::path moveAside(const fs::path& file, std::error_code& ec) {
    constexpr std::array<std::string_view, 4> companions = {"", "-wal", "-shm", "-journal"};
    for (int n = 1;; ++n) {
        const fs::path target = withSuffix(file, ".damaged-" + std::to_string(n));
        if (std::any_of(companions.begin(), companions.end(), [&](auto suffix) { return present(withSuffix(target, suffix)); }))
            continue;
        for (const auto suffix : companions) {
            const fs::path from = withSuffix(file, suffix);
            if (present(from)) fs::rename(from, withSuffix(target, suffix), ec);
            if (ec) return {};
        }
        return target;
    }
}

} // namespace

Store::Store() : warn_(warnOnStderr) {}

Store::Store(const std::filesystem::path& file, Warn warn)
    : warn_(warn ? std::move(warn) : Warn(warnOnStderr)), file_(file) {
    open();
}

Store::~Store() {
    flush();
    close();
}

// The file is read through a read-only connection first, so that nothing about it changes before it is
// judged; only a file judged damaged is moved aside, and only a good one is opened for writing.
void Store::open() {
    const std::string name = file_.string();
    const std::string lost = "progress made in this run will not be saved.";
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (ec) {
        warn_("Saved state " + name + " cannot be created (cannot create its folder: " + ec.message() + "); " +
              lost);
        return;
    }
    const bool existed = present(file_) || journalHoldsData(file_);
    const Problem problem = existed ? load() : Problem{};
    if (!problem) {
        const std::string unwritable = openForWriting(true);
        if (unwritable.empty()) return;
        close();
        if (!existed) {
            warn_("Saved state " + name + " cannot be created (" + unwritable + "); " + lost);
            return;
        }
        reopen_ = flushFailing_ = true;
        warn_("Saved state " + name + " cannot be written (" + unwritable +
              "); it was loaded and left as it is, and progress will not be saved until that is fixed.");
        return;
    }
    values_.clear();
    if (!problem.damaged) {
        warn_("Saved state " + name +
              (problem.code == SQLITE_BUSY ? " is in use by another program (" : " cannot be opened (") +
              problem.reason + "); it was left as it is, the game starts with an empty store and " + lost);
        return;
    }
    const fs::path moved = moveAside(file_, ec);
    if (moved.empty()) {
        warn_("Saved state " + name + " could not be read (" + problem.reason + ") nor moved aside (" +
              ec.message() + "); the game starts with an empty store and " + lost);
        return;
    }
    const std::string fresh = openForWriting(true);
    if (!fresh.empty()) close();
    warn_("Saved state " + name + " could not be read (" + problem.reason + "); it was moved to " +
          moved.string() + " and the game starts with an empty store" +
          (fresh.empty() ? "." : ", which cannot be saved either (" + fresh + ")."));
}

// Where a read-only connection cannot work (no journal index can be made: read-only folder, full disk), a
// file without journal data holds the whole save and is read as it lies.
Problem Store::load() {
    if (std::string damaged = checkHeader(file_); !damaged.empty()) return damage(damaged);
    Problem problem = loadValues("mode=ro");
    if (!problem || problem.damaged || problem.code == SQLITE_BUSY || journalHoldsData(file_)) return problem;
    values_.clear();
    return loadValues("immutable=1");
}

Problem Store::loadValues(std::string_view parameters) {
    sqlite3* db = nullptr;
    const int opened =
        sqlite3_open_v2(fileUri(file_, parameters).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection(db, sqlite3_close);
    if (opened != SQLITE_OK) return failure(db);
    // Another process may be recovering or checkpointing the file: wait for it here, but never in a flush.
    sqlite3_busy_timeout(db, 500);

    // The full check: the quick one does not see keys out of order, after which a key is found twice
    // and a write to it lands beside it instead of on it.
    Problem problem = query(db, "PRAGMA integrity_check", [](sqlite3_stmt* row) {
        const std::string result = columnText(row, 0);
        return result == "ok" ? std::string() : "damaged: " + result;
    });
    if (problem) return problem;

    std::vector<std::string> schema;
    problem = query(db, "SELECT sql FROM sqlite_schema", [&](sqlite3_stmt* row) {
        schema.push_back(columnText(row, 0));
        return std::string();
    });
    if (problem) return problem;
    if (schema.empty()) return {};
    if (schema != std::vector<std::string>{schemaSql}) return damage("its tables are not those of a saved state");

    return query(db, "SELECT key, type, value FROM kv", [this](sqlite3_stmt* row) {
        std::optional<Value> value = decodeValue(row);
        if (!value) return "unreadable value for key \"" + columnText(row, 0) + "\"";
        if (const auto* f = std::get_if<float>(&*value); f && std::isnan(*f)) {
            warn_("Saved key \"" + columnText(row, 0) + "\" holds NaN and is read as absent.");
            return std::string();
        }
        if (!values_.emplace(columnText(row, 0), std::move(*value)).second)
            return "key \"" + columnText(row, 0) + "\" is saved twice";
        return std::string();
    });
}

// At start the file may be new, and another process may need a moment to release it; a retry in a flush
// neither waits nor makes a file that has gone.
std::string Store::openForWriting(bool starting) {
    const int flags = SQLITE_OPEN_READWRITE | (starting ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr) != SQLITE_OK) return failure(db_).reason;
    // SQLite falls back to reading when the file cannot be opened for writing.
    if (sqlite3_db_readonly(db_, "main") == 1) return "the file is read-only";
    sqlite3_busy_timeout(db_, starting ? 500 : 0);
    std::string mode;
    Problem problem = query(db_, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* row) {
        mode = columnText(row, 0);
        return std::string();
    });
    if (!problem && mode != "wal") return "cannot keep a journal beside it";
    for (const char* sql : {"PRAGMA synchronous = NORMAL", createSql})
        if (!problem) problem = query(db_, sql);
    if (problem) return problem.reason;

    constexpr std::array<const char*, StatementCount> statementSql = {
        "BEGIN IMMEDIATE",
        "COMMIT",
        "ROLLBACK",
        "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
        "DELETE FROM kv WHERE key = ?1",
    };
    for (std::size_t i = 0; i < statementSql.size(); ++i)
        if (sqlite3_prepare_v3(db_, statementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i],
                               nullptr) != SQLITE_OK)
            return failure(db_).reason;
    sqlite3_busy_timeout(db_, 0);
    return {};
}

void Store::close() {
    for (sqlite3_stmt*& statement : statements_) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

std::size_t Store::flush() {
    if (dirty_.empty()) return 0;
    const std::size_t count = dirty_.size();
    if (reopen_) {
        // Told once at start: until the file can be written, the changes wait in memory.
        if (const std::string problem = openForWriting(false); !problem.empty()) {
            close();
            return 0;
        }
        reopen_ = false;
    }
    if (db_) {
        const std::string error = writeDirty();
        if (!error.empty()) {
            if (!flushFailing_)
                warn_("Saving to " + file_.string() + " failed (" + error +
                      "); the changes are kept and saving is retried every frame.");
            flushFailing_ = true;
            return 0;
        }
        flushFailing_ = false;
        ++fileWrites_;
    }
    dirty_.clear();
    return count;
}

std::string Store::writeDirty() {
    std::string error;
    auto step = [&](sqlite3_stmt* statement) {
        const bool done = sqlite3_step(statement) == SQLITE_DONE;
        if (!done && error.empty()) error = sqlite3_errmsg(db_);
        sqlite3_reset(statement);
        return done;
    };
    bool ok = step(statements_[Begin]);
    for (auto key = dirty_.begin(); ok && key != dirty_.end(); ++key) {
        const auto value = values_.find(*key);
        const bool removed = value == values_.end();
        sqlite3_stmt* statement = statements_[removed ? Erase : Upsert];
        ok = sqlite3_bind_text(statement, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC) ==
                 SQLITE_OK &&
             (removed || bindValue(statement, value->second) == SQLITE_OK) && step(statement);
    }
    ok = ok && step(statements_[Commit]);
    if (!ok) {
        if (error.empty()) error = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) step(statements_[Rollback]);
    }
    return ok ? std::string() : error;
}

template <class T> const T* Store::read(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (const T* value = std::get_if<T>(&it->second)) return value;
    if (insertKey(reportedMismatch_, key))
        warn_("Saved key \"" + std::string(key) + "\" holds " + typeName(it->second) + " but is read as " +
              typeName<T>() + "; the reader's default is used.");
    return nullptr;
}

std::int32_t Store::getInt(std::string_view key, std::int32_t fallback) const {
    const auto* value = read<std::int32_t>(key);
    return value ? *value : fallback;
}

float Store::getFloat(std::string_view key, float fallback) const {
    const auto* value = read<float>(key);
    return value ? *value : fallback;
}

std::string Store::getString(std::string_view key, std::string_view fallback) const {
    const auto* value = read<std::string>(key);
    return value ? *value : std::string(fallback);
}

void Store::setInt(std::string_view key, std::int32_t value) { write(key, value); }
void Store::setFloat(std::string_view key, float value) {
    if (!std::isnan(value)) write(key, value);
}
void Store::setString(std::string_view key, std::string_view value) { write(key, std::string(value)); }

std::int32_t Store::addInt(std::string_view key, std::int32_t delta) {
    using Limits = std::numeric_limits<std::int32_t>;
    const std::int64_t sum = std::int64_t{getInt(key)} + delta;
    const auto value = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max()));
    setInt(key, value);
    return value;
}

void Store::write(std::string_view key, Value value) {
    const auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else if (sameValue(it->second, value))
        return;
    else
        it->second = std::move(value);
    insertKey(dirty_, key);
}

bool Store::has(std::string_view key) const { return values_.contains(key); }

void Store::remove(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    insertKey(dirty_, key);
}

const Store::Value* Store::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

} // namespace drovix
