#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace drovix {

struct StoreProblem;

// Typed key-value saved state. Reads and writes go to memory; `flush` writes the keys changed since the
// last flush to the SQLite file in one transaction (the runtime calls it at the end of every frame).
class Store {
  public:
    using Value = std::variant<std::int32_t, float, std::string>;
    using Warn = std::function<void(const std::string&)>;

    // A store with no file behind it (tests, --save :memory:).
    Store();
    // Opens or creates the save file. A file whose content cannot be read is moved aside as it was (never
    // overwritten or deleted), `warn` gets one message naming both files, and the store starts empty on a
    // new file. A good file that cannot be written (read-only, full disk) is loaded and left in place with
    // one message; flushes keep the changes and retry quietly until it can be written.
    explicit Store(const std::filesystem::path& file, Warn warn = {});
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // A key stored with another type reads as the default (and is reported once through `warn`). The store
    // holds no NaN: setting one is refused (the key keeps its value), and one in the file reads as absent.
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    // Adds to an int and returns the sum, held at the int32 limits so that credits and counters never wrap.
    std::int32_t addInt(std::string_view key, std::int32_t delta);
    bool has(std::string_view key) const;
    void remove(std::string_view key);

    // Writes the changed keys; returns the number of keys written (0: nothing changed, nothing written).
    std::size_t flush();
    std::size_t pendingChanges() const { return dirty_.size(); }
    // Flushes that reached the file so far: a copy of the file taken after a change to it is current.
    std::uint64_t fileWrites() const { return fileWrites_; }
    const std::filesystem::path& file() const { return file_; }
    // The value as stored, for diagnostics and the automation's `expect saved`.
    const Value* find(std::string_view key) const;

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    enum Statement { Begin, Commit, Rollback, Upsert, Erase, StatementCount };

    template <class T> const T* read(std::string_view key) const;
    void write(std::string_view key, Value value);
    void open();
    StoreProblem load();
    StoreProblem loadValues(std::string_view parameters);
    std::string openForWriting(bool starting);
    std::string writeDirty();
    void close();

    std::unordered_map<std::string, Value, Hash, std::equal_to<>> values_;
    std::unordered_set<std::string, Hash, std::equal_to<>> dirty_;
    mutable std::unordered_set<std::string, Hash, std::equal_to<>> reportedMismatch_;
    Warn warn_;
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::array<sqlite3_stmt*, StatementCount> statements_{};
    bool flushFailing_ = false;
    std::uint64_t fileWrites_ = 0;
    bool reopen_ = false; // loaded, but the file could not be opened for writing

};

} // namespace drovix
