/*
 * Checks the key-value store in memory and against SQLite files: typed reads, saving only what
 * changed, and files that are locked, damaged or on failing storage. Most tests with a file share
 * a fixture whose open() gathers the store's warnings, so the number and wording of messages are
 * part of what is checked. One table of damages makes bad files that the store has to move aside
 * before it starts empty. Another table of conditions needs mounts of its own, so each of those
 * runs in a forked child, which sends what it saw through a pipe as text for the parent to judge.
 */
#include "platform/store/Store.hpp"
#include "support/Run.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sched.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace drovix {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Replaces the whole content. The stream is a temporary, so it is closed and the bytes are written
// out when the function returns.
void writeBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Extends the file name itself, where operator/ would start a new path component: "save.db" and
// "-wal" give "save.db-wal".
fs::path withSuffix(fs::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

// The search goes on one character after each hit, so overlapping matches count too.
int occurrences(std::string_view text, std::string_view part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Floats as their bits, so that comparisons are exact.
std::string describe(const Store::Value* value) {
    if (!value) return "absent";
    if (const auto* i = std::get_if<std::int32_t>(value)) return "int " + std::to_string(*i);
    // Bits also keep 0.0f and -0.0f apart, which compare equal as floats: they read as 0 and
    // 2147483648.
    if (const auto* f = std::get_if<float>(value))
        return "float bits " + std::to_string(std::bit_cast<std::uint32_t>(*f));
    return "string " + std::get<std::string>(*value);
}

std::string describe(const Store::Value& value) { return describe(&value); }

// Picks the setter by the type the variant holds, so that a table of mixed values can be written
// in one loop.
void set(Store& store, const std::string& key, const Store::Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value))
        store.setInt(key, *i);
    else if (const auto* f = std::get_if<float>(&value))
        store.setFloat(key, *f);
    else
        store.setString(key, std::get<std::string>(value));
}

// Another connection to the save file, as a second process would see it.
class Sql {
  public:
    explicit Sql(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
    // sqlite3_open can hand back a connection even when it fails, and closing a null one does
    // nothing, so no check is needed here.
    ~Sql() { sqlite3_close(db_); }
    // A copy would close the same connection a second time.
    Sql(const Sql&) = delete;
    Sql& operator=(const Sql&) = delete;

    // Leaves the result code to the caller. The text may hold several statements; the first one
    // that fails ends the run.
    int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    // The first column of every row, as text.
    std::vector<std::string> column(const std::string& sql) {
        std::vector<std::string> rows;
        // Captures nothing, because SQLite takes a plain function pointer; the rows arrive through
        // the void pointer instead. Returning anything but 0 would abort the query.
        auto collect = [](void* out, int, char** values, char**) {
            static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "NULL");
            return 0;
        };
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), collect, &rows, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        return rows;
    }

  private:
    sqlite3* db_ = nullptr;
};

TEST(StoreTest, AbsentKeysReadAsDefaults) {
    Store store;
    EXPECT_EQ(store.getInt("Coins"), 0);
    EXPECT_EQ(store.getInt("Coins", 7), 7);
    EXPECT_EQ(store.getFloat("Volume"), 0.0f);
    EXPECT_EQ(store.getString("TutorialWatched", "false"), "false");
    // Reading with a default must not create the key.
    EXPECT_FALSE(store.has("Coins"));
    EXPECT_EQ(store.find("Coins"), nullptr);
}

TEST(StoreTest, WritesAreVisibleAtOnceAndRemoveMakesKeysAbsent) {
    Store store;
    store.setInt("Coins", 250);
    store.setFloat("Volume", 0.5f);
    store.setString("HE", "2024-05-01 10:00");
    EXPECT_EQ(store.getInt("Coins"), 250);
    EXPECT_EQ(store.getFloat("Volume"), 0.5f);
    EXPECT_EQ(store.getString("HE"), "2024-05-01 10:00");
    EXPECT_TRUE(store.has("Volume"));
    EXPECT_FALSE(store.has("coins")) << "keys are case-sensitive";

    store.setString("Coins", "many");
    EXPECT_EQ(describe(store.find("Coins")), "string many")
        << "a key holds the type it was last written with";

    store.remove("Coins");
    // This key was never written: removing an absent key is allowed and changes nothing.
    store.remove("Check");
    EXPECT_FALSE(store.has("Coins"));
    EXPECT_EQ(store.getInt("Coins", 3), 3);
    store.setInt("Coins", 1);
    EXPECT_EQ(store.getInt("Coins"), 1);
}

TEST(StoreTest, AddingToAnIntStopsAtTheInt32Limits) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // Only a sum outside the range is cut. kMax - 100 plus 250 would pass the limit by 150 and
    // stops at kMax, while kMax plus kMin is exactly -1 and kMin plus 250 stays as it is.
    const struct {
        std::optional<std::int32_t> start; // nullopt: absent
        std::int32_t delta, sum;
    } cases[] = {
        {std::nullopt, 250, 250}, {-100, 250, 150},       {kMax - 100, 250, kMax}, {kMax - 1, 1, kMax},
        {kMax, 1, kMax},          {kMax, kMin, -1},        {kMin, -1, kMin},        {kMin + 5, -10, kMin},
        {kMin, kMax, -1},         {kMin, 250, kMin + 250},
    };
    for (const auto& c : cases) {
        Store store;
        // Without a start the key stays absent, and addInt has to count from 0.
        if (c.start) store.setInt("Coins", *c.start);
        EXPECT_EQ(store.addInt("Coins", c.delta), c.sum) << c.start.value_or(0) << " + " << c.delta;
        EXPECT_EQ(store.getInt("Coins"), c.sum);
    }
}

TEST(StoreTest, NaNIsNeverStored) {
    Store store;
    store.setFloat("Volume", 0.5f);
    store.setFloat("Volume", std::numeric_limits<float>::quiet_NaN());
    // This NaN has its sign bit set, so the refusal must not depend on one bit pattern. A refused
    // first write leaves the key absent, not 0.
    store.setFloat("Fresh", -std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store.getFloat("Volume"), 0.5f);
    EXPECT_FALSE(store.has("Fresh"));
    store.setFloat("Volume", std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.getFloat("Volume"), std::numeric_limits<float>::infinity()) << "only NaN is refused";
}

class StoreFileTest : public ::testing::Test {
  protected:
    // Opens a new store on whatever `file` names at the time, so a test that changes the path does
    // so first. The callback points into the fixture, so a store must not outlive it. Warnings add
    // up over all stores a test opens.
    std::unique_ptr<Store> open() {
        return std::make_unique<Store>(file,
                                       [this](const std::string& message) { warnings.push_back(message); });
    }

    test::TempDir dir;
    // Built from dir, so it has to be declared after it.
    fs::path file = dir.path / "save.db";
    std::vector<std::string> warnings;
};

TEST_F(StoreFileTest, ReadingWithAnotherTypeGivesTheDefaultAndWarnsOncePerKey) {
    auto store = open();
    store->setString("Volume", "loud");
    store->setFloat("Car1_Camber_Check", 0.5f);

    EXPECT_EQ(store->getFloat("Volume", 1.0f), 1.0f);
    EXPECT_EQ(store->getFloat("Volume", 1.0f), 1.0f);
    EXPECT_EQ(store->getInt("Volume", 3), 3);
    EXPECT_EQ(store->getInt("Car1_Camber_Check"), 0);
    EXPECT_EQ(store->getString("Volume"), "loud");

    // The three wrong reads of Volume give one warning between them, although one asked for an int
    // and not a float. Reading it as the string it is adds none.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_THAT(warnings[0], AllOf(HasSubstr("\"Volume\""), HasSubstr("a string"), HasSubstr("a float")));
    EXPECT_THAT(warnings[1],
                AllOf(HasSubstr("\"Car1_Camber_Check\""), HasSubstr("a float"), HasSubstr("an int")));
}

TEST_F(StoreFileTest, ValuesSurviveReopeningExactly) {
    // Covers the limits of each number type, quoting, text outside ASCII and lengths from nothing
    // to 100000. Nul gives its length because a plain literal would end at the zero byte.
    const std::vector<std::pair<std::string, Store::Value>> values = {
        {"Max", std::numeric_limits<std::int32_t>::max()},
        {"Min", std::numeric_limits<std::int32_t>::min()},
        {"Zero", 0},
        {"Volume", 0.1f},
        {"Denormal", std::numeric_limits<float>::denorm_min()},
        {"Infinity", -std::numeric_limits<float>::infinity()},
        {"Quotes", "it's \"quoted\"'); DROP TABLE kv; --"},
        {"Unicode", "Zürich – 東京 🏎"},
        {"Empty", ""},
        {"Nul", std::string("a\0b", 3)},
        {"Long", std::string(100000, 'x')},
        {"käy 'avain' 🔑", 5},
    };
    {
        auto store = open();
        for (const auto& [key, value] : values)
            set(*store, key, value);
        store->setFloat("Sign", 0.0f);
        store->setInt("Removed", 1);
        store->setInt("Retyped", 1);
        // Puts the first values on file, so that the edits below have to change, delete or retype
        // rows that already exist.
        store->flush();
        // 0.0f == -0.0f, so a store that looked for changes by comparing floats would drop this
        // write.
        store->setFloat("Sign", -0.0f);
        store->remove("Removed");
        store->setString("Retyped", "one");
        // Set and removed between two saves, so no row may be left behind.
        store->setInt("NeverSaved", 1);
        store->remove("NeverSaved");
        // No flush: closing the store saves what is left.
    }
    auto store = open();
    for (const auto& [key, value] : values)
        EXPECT_EQ(describe(store->find(key)), describe(value)) << key;
    EXPECT_EQ(describe(store->find("Sign")), describe(Store::Value(-0.0f)));
    EXPECT_FALSE(store->has("Removed"));
    EXPECT_FALSE(store->has("NeverSaved"));
    EXPECT_EQ(store->getString("Retyped"), "one");
    EXPECT_THAT(warnings, IsEmpty());
}

TEST_F(StoreFileTest, ANaNInTheFileReadsAsAbsentAndTheRestLoads) {
    // The store is a temporary that closes at the end of the statement. That saves the key and
    // leaves the table that the INSERT below needs.
    open()->setInt("Coins", 7);
    {
        Sql sql(file);
        // Type 1 marks a float, whose value is kept as its bits in an integer. setFloat refuses
        // NaN, so the row has to be written past the store.
        ASSERT_EQ(sql.exec("INSERT INTO kv VALUES('Volume', 1, " +
                           std::to_string(std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN())) +
                           ")"),
                  SQLITE_OK);
    }
    {
        auto store = open();
        EXPECT_FALSE(store->has("Volume"));
        EXPECT_EQ(store->getFloat("Volume", 1.0f), 1.0f);
        EXPECT_EQ(store->getInt("Coins"), 7);
        store->setFloat("Volume", 0.5f);
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], AllOf(HasSubstr("\"Volume\""), HasSubstr("NaN")));
    // The 0.5 saved above has replaced the NaN row, so this opening has nothing to warn about.
    EXPECT_EQ(open()->getFloat("Volume"), 0.5f);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(StoreFileTest, FlushWritesOnlyTheChangedKeys) {
    auto store = open();
    for (int i = 0; i < 50; ++i)
        store->setInt("Key" + std::to_string(i), i);
    store->setFloat("Volume", 1.0f);
    EXPECT_EQ(store->flush(), 51u);

    Sql sql(file);
    // Triggers belong to the database and not to a connection, so these also record the rows the
    // store writes. They are added after the store has opened, because an extra table makes a
    // newly opened file count as damaged.
    ASSERT_EQ(
        sql.exec(
            "CREATE TABLE written(row TEXT);"
            "CREATE TRIGGER i AFTER INSERT ON kv BEGIN INSERT INTO written VALUES('set ' || new.key); END;"
            "CREATE TRIGGER u AFTER UPDATE ON kv BEGIN INSERT INTO written VALUES('set ' || new.key); END;"
            "CREATE TRIGGER d AFTER DELETE ON kv BEGIN INSERT INTO written VALUES('remove ' || old.key); "
            "END;"),
        SQLITE_OK);

    store->setInt("Key1", 100);
    store->setInt("Key2", 2);
    store->setString("Key3", "3");
    store->remove("Key4");
    store->remove("Absent");
    store->setFloat("Volume", 1.0f);
    store->setInt("New", 1);
    // Of the seven calls above, three change nothing: Key2 already held 2, Absent was never there,
    // and Volume already held 1.0. Key1, Key3, Key4 and New remain.
    EXPECT_EQ(store->pendingChanges(), 4u);
    EXPECT_EQ(store->flush(), 4u);
    EXPECT_THAT(sql.column("SELECT row FROM written"),
                UnorderedElementsAre("set Key1", "set Key3", "remove Key4", "set New"));

    // Frames that only rewrite what is already there, as the main menu does with the volume, write nothing.
    ASSERT_EQ(sql.exec("DELETE FROM written"), SQLITE_OK);
    // This number changes when another connection commits, so finding it the same below shows that
    // not even an empty transaction was written. It only has meaning within one connection, hence
    // the same sql object both times.
    const auto dataVersion = sql.column("PRAGMA data_version");
    for (int frame = 0; frame < 3; ++frame) {
        store->setFloat("Volume", 1.0f);
        store->setInt("Key1", 100);
        store->remove("Key4");
        EXPECT_EQ(store->flush(), 0u);
    }
    EXPECT_THAT(sql.column("SELECT row FROM written"), IsEmpty());
    EXPECT_EQ(sql.column("PRAGMA data_version"), dataVersion);
    EXPECT_THAT(warnings, IsEmpty());
}

TEST_F(StoreFileTest, FailedFlushKeepsTheChangesAndRetries) {
    auto store = open();
    store->setInt("Lock2", 1);
    store->flush();

    Sql other(file);
    // Takes the write lock, so that the store's flushes fail until the COMMIT below.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    store->remove("Lock2");
    store->setInt("Coins", 250);
    EXPECT_EQ(store->flush(), 0u);
    // The second failure must not warn again: one warning is expected for both.
    EXPECT_EQ(store->flush(), 0u);
    EXPECT_EQ(store->pendingChanges(), 2u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr(file.string()));

    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
    // The removal and the new value were both kept, and one flush now writes the two of them.
    EXPECT_EQ(store->flush(), 2u);
    EXPECT_THAT(other.column("SELECT key || '=' || value FROM kv"), ElementsAre("Coins=250"));
}

TEST_F(StoreFileTest, CreatesMissingFolders) {
    // Characters that mean something in an SQLite URI.
    file = dir.path / "data 100%25?#" / "drovix" / "save.db";
    open()->setInt("Coins", 3);
    EXPECT_EQ(open()->getInt("Coins"), 3);
    EXPECT_THAT(warnings, IsEmpty());
}

TEST_F(StoreFileTest, FileThatCannotBeCreatedLeavesAStoreInMemory) {
    // A plain file where a folder is needed stops even root, which permission bits would not.
    writeBytes(dir.path / "plain", "a file, not a folder");
    file = dir.path / "plain" / "save.db";
    auto store = open();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr(file.string()));

    store->setInt("Coins", 3);
    store->flush();
    EXPECT_EQ(store->getInt("Coins"), 3);
    // With no file to write to, a flush still clears the changes, so they cannot pile up while the
    // game runs.
    EXPECT_EQ(store->pendingChanges(), 0u);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(StoreFileTest, FileLockedByAnotherProgramIsLeftAlone) {
    open()->setInt("Coins", 250);
    const std::string original = test::readFile(file);
    Sql other(file);
    // In WAL mode BEGIN EXCLUSIVE by itself still lets others read; the locking mode shuts them
    // out as well.
    ASSERT_EQ(other.exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE kv SET value = 1"),
              SQLITE_OK);

    auto store = open();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr(file.string()));
    // A lock is no sign of damage. Moving the file would take it away from the program that is
    // using it.
    EXPECT_FALSE(fs::exists(withSuffix(file, ".damaged-1")));
    EXPECT_EQ(test::readFile(file), original);
    store->setInt("Coins", 3);
    EXPECT_EQ(store->getInt("Coins"), 3);
}

// One way to spoil a save. `make` gets the path of a file that does not exist yet and has to leave
// a bad one there. The name also becomes part of the test's name, so it may hold only letters,
// digits and underscores.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// GoogleTest finds this through the argument's namespace, so it has to stay in the same one as
// Damage.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

// Makes a good save and then runs one SQL edit on it. The 300 strings of 200 characters take at
// least 60000 bytes, so the file spans many pages and a case can spoil one in the middle. The
// store is closed before the edit, so that its values are on file.
void saveThenEdit(const fs::path& file, const std::string& edit) {
    {
        Store store(file);
        for (int i = 0; i < 300; ++i)
            store.setString("Key" + std::to_string(i), std::string(200, 'a' + i % 26));
        store.setInt("Coins", 250);
    }
    // Cases that spoil bytes instead of rows pass an empty edit.
    if (!edit.empty()) {
        ASSERT_EQ(Sql(file).exec(edit), SQLITE_OK);
    }
}

const Damage damages[] = {
    {"Garbage", [](const fs::path& file) { writeBytes(file, std::string(3000, '\x5a') + "not a database"); }},
    {"OtherSchema",
     [](const fs::path& file) {
         // A sound database of some other program: it opens without error, but has no kv table.
         ASSERT_EQ(
             Sql(file).exec("CREATE TABLE settings(name TEXT, value); INSERT INTO settings VALUES('a', 1)"),
             SQLITE_OK);
     }},
    {"SimilarSchema",
     [](const fs::path& file) {
         // The table's name and its key column match, but there is no type column, so comparing
         // names alone would let it through.
         ASSERT_EQ(Sql(file).exec("CREATE TABLE kv(key TEXT PRIMARY KEY, value)"), SQLITE_OK);
     }},
    {"ExtraTable", [](const fs::path& file) { saveThenEdit(file, "CREATE TABLE extra(x)"); }},
    {"UnknownType",
     [](const fs::path& file) { saveThenEdit(file, "UPDATE kv SET type = 7 WHERE key = 'Coins'"); }},
    {"IntOutOfRange",
     [](const fs::path& file) { saveThenEdit(file, "UPDATE kv SET value = 1 << 40 WHERE key = 'Coins'"); }},
    {"FloatAsText",
     [](const fs::path& file) {
         // A float row has to hold its bits as an integer; this one holds readable text.
         saveThenEdit(file, "UPDATE kv SET type = 1, value = '0.5' WHERE key = 'Coins'");
     }},
    {"CutShort",
     [](const fs::path& file) {
         saveThenEdit(file, "");
         // Closing the last connection removes the real journal, so one is put there to show that
         // it moves along with its file.
         writeBytes(withSuffix(file, "-wal"), "frames of the last session");
         fs::resize_file(file, 1000);
     }},
    {"LastPageMissing",
     [](const fs::path& file) {
         saveThenEdit(file, "");
         // Takes off one whole page, so the file still ends on a page boundary while its header
         // counts a page more.
         fs::resize_file(file, fs::file_size(file) - 4096);
     }},
    // Judged before anything is switched: the moved file is still in its old journal mode.
    {"BadValueInRollbackJournalFile",
     [](const fs::path& file) {
         // Written without the store, so the file has SQLite's default journal mode. Its layout is
         // good; only the text in an int row is wrong.
         ASSERT_EQ(Sql(file).exec("CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT "
                                  "ROWID; INSERT INTO kv VALUES('Coins', 0, 'many')"),
                   SQLITE_OK);
     }},
    {"CorruptPage",
     [](const fs::path& file) {
         saveThenEdit(file, "");
         std::string bytes = test::readFile(file);
         // The bytes replaced below lie in the fourth page, from offset 3 * 4096 + 16 = 12304 on.
         // The check makes sure that they are inside the file, and the file keeps its length.
         ASSERT_GT(bytes.size(), 5u * 4096);
         bytes.replace(3 * 4096 + 16, 2000, 2000, '\xab');
         writeBytes(file, bytes);
     }},
    // Found by fuzzing: a key out of its place in the tree passes the quick check, and a write to it
    // lands beside it instead of on it.
    {"KeyOutOfOrder",
     [](const fs::path& file) {
         // Copied ready-made, because SQL statements put every key in its right place.
         fs::copy_file(fs::path(DROVIX_SOURCE_DIR) / "fuzz/corpus/save/key-out-of-order.db", file);
     }},
    // Loading never reads the free pages, but later writes would reuse them.
    {"CorruptFreeList",
     [](const fs::path& file) {
         // Deleting the long rows leaves whole pages unused, and SQLite keeps those in its free
         // list.
         saveThenEdit(file, "DELETE FROM kv WHERE key LIKE 'Key%'");
         std::string bytes = test::readFile(file);
         // char may be signed; a byte from 0x80 up would then turn negative and spoil the higher
         // bytes when the four are joined.
         const auto byteAt = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
         // The SQLite header holds the first page of the free list here, highest byte first. Pages
         // count from 1, so bytes 0, 0, 0, 9 mean page 9, which starts at 8 * 4096 = 32768. The
         // four bytes at offset 4 of that page count its entries, and the value written there is
         // far more than a page can hold.
         const std::size_t trunk = byteAt(32) << 24 | byteAt(33) << 16 | byteAt(34) << 8 | byteAt(35);
         // 0 would mean an empty free list, and page 1 is the one with the header.
         ASSERT_GT(trunk, 1u);
         bytes.replace((trunk - 1) * 4096 + 4, 4, "\x7f\xff\xff\xff");
         writeBytes(file, bytes);
     }},
};

class StoreDamagedFileTest : public StoreFileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(StoreDamagedFileTest, IsMovedAsideAndTheStoreStartsEmpty) {
    GetParam().make(file);
    // Both files are read before the store opens, since opening moves them.
    const std::string original = test::readFile(file);
    const std::string journal = test::readFile(withSuffix(file, "-wal"));
    auto store = open();

    const fs::path moved = withSuffix(file, ".damaged-1");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr(moved.string()));
    // The moved file's path begins with the original path and so counts as one hit itself. A
    // second hit shows that the original is named too.
    EXPECT_GE(occurrences(warnings[0], file.string()), 2) << warnings[0] << " names the original file";
    EXPECT_EQ(test::readFile(moved), original);
    EXPECT_EQ(test::readFile(withSuffix(moved, "-wal")), journal);
    EXPECT_FALSE(store->has("Coins"));

    store->setInt("Coins", 5);
    // Closing saves the value into the new file. The next opening must then find that file good
    // and add no warning.
    store.reset();
    EXPECT_EQ(open()->getInt("Coins"), 5);
    EXPECT_EQ(warnings.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, StoreDamagedFileTest, ::testing::ValuesIn(damages),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(StoreFileTest, MovingAsideNeverReplacesEarlierFiles) {
    writeBytes(file, "garbage");
    writeBytes(withSuffix(file, "-wal"), "its journal");
    writeBytes(withSuffix(file, ".damaged-1"), "older");
    // Only the journal's name is taken for number 2. A number can be used only if both names are
    // free, so 1 fails for the file, 2 for the journal, and 3 is chosen.
    writeBytes(withSuffix(file, ".damaged-2-wal"), "older journal");
    auto store = open();

    EXPECT_EQ(test::readFile(withSuffix(file, ".damaged-1")), "older");
    EXPECT_EQ(test::readFile(withSuffix(file, ".damaged-2-wal")), "older journal");
    // A file put here would stand next to a journal that is not its own, and SQLite pairs the two
    // by name.
    EXPECT_FALSE(fs::exists(withSuffix(file, ".damaged-2")));
    EXPECT_EQ(test::readFile(withSuffix(file, ".damaged-3")), "garbage");
    EXPECT_EQ(test::readFile(withSuffix(file, ".damaged-3-wal")), "its journal");
    EXPECT_THAT(warnings, ElementsAre(HasSubstr(withSuffix(file, ".damaged-3").string())));
}

// What a store showed in a child process, sent back as lines.
struct Seen {
    std::string skipped; // why the condition cannot be made on this system
    std::string loaded;
    bool bytesKept = false; // the player's file, or its set-aside copy, is as it was when the store opened
    std::vector<std::size_t> flushes; // written keys: twice while the condition holds, then once after
    std::string reopened;
    std::vector<std::string> warnings;

    // One line for each field, in the order in which parse reads them, so the two must change
    // together. The warnings come last because their number varies. A line break inside a field
    // would shift all that follows.
    std::string text() const {
        std::ostringstream out;
        out << skipped << '\n' << loaded << '\n' << bytesKept << '\n' << reopened << '\n';
        for (const std::size_t n : flushes)
            out << n << ' ';
        out << '\n';
        for (const auto& warning : warnings)
            out << warning << '\n';
        return out.str();
    }
    static Seen parse(const std::string& text) {
        std::istringstream in(text);
        Seen seen;
        std::string line;
        std::getline(in, seen.skipped);
        std::getline(in, seen.loaded);
        std::getline(in, line);
        seen.bytesKept = line == "1";
        std::getline(in, seen.reopened);
        std::getline(in, line);
        std::istringstream numbers(line);
        // Ends at the first thing that is no number; an empty line, as a skipped run sends, gives
        // no flushes.
        for (std::size_t n = 0; numbers >> n;)
            seen.flushes.push_back(n);
        while (std::getline(in, line))
            seen.warnings.push_back(line);
        return seen;
    }
};

// Gives the calling process a mount namespace of its own (as root directly, otherwise through a user
// namespace) with a small tmpfs at `folder`, where it may also bind read-only. Empty on success, else why not.
std::string ownMounts(const fs::path& folder) {
    // Reads errno, so it has to come straight after the call that failed.
    const auto fail = [](const std::string& what) { return what + ": " + std::strerror(errno); };
    if (getuid() == 0) {
        if (unshare(CLONE_NEWNS) != 0) return fail("unshare");
    } else {
        // Both ids are read before unshare: inside a new user namespace without maps they would no
        // longer show the real ones.
        const std::string uid = std::to_string(getuid());
        const std::string gid = std::to_string(getgid());
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return fail("unshare of a user namespace");
        // The order matters: without privileges the kernel accepts a gid_map only once setgroups
        // is denied. Each map makes the caller root inside, so uid 1000 gives "0 1000 1".
        const std::pair<const char*, std::string> maps[] = {
            {"/proc/self/setgroups", "deny"}, {"/proc/self/uid_map", "0 " + uid + " 1"},
            {"/proc/self/gid_map", "0 " + gid + " 1"}};
        // The flush makes the write happen here, so that a refusal by the kernel is noticed and
        // not lost when the stream closes.
        for (const auto& [path, text] : maps)
            if (std::ofstream out(path); !(out << text).flush()) return fail(path);
    }
    // Mounts are often shared between namespaces; without this the ones made below could spread to
    // the rest of the system.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return fail("private mounts");
    // Small enough to fill at once, yet with ample room for the save of about 4000 characters that
    // runStore makes.
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=512k") != 0) return fail("tmpfs");
    return {};
}

std::string bindReadOnly(const fs::path& path) {
    // Linux ignores the read-only flag when a bind is first made, so a second call has to set it.
    // Permission bits would not do, since root passes them by.
    if (mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return std::string("read-only bind: ") + std::strerror(errno);
    return {};
}

std::string unmount(const fs::path& path) {
    return umount(path.c_str()) == 0 ? "" : std::string("umount: ") + std::strerror(errno);
}

// Fills the file system the folder is on; the filler is removed to give the space back.
std::string fill(const fs::path& folder) {
    const int fd = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
    const std::string block(4096, 'f');
    // A short write still counts as progress, so the loop ends only when no byte fits or another
    // error comes up.
    while (write(fd, block.data(), block.size()) > 0) {
    }
    // Kept before close, which may change errno.
    const int error = errno;
    ::close(fd);
    return error == ENOSPC ? "" : std::string("filling: ") + std::strerror(error);
}

struct Condition {
    const char* name;
    bool duringPlay; // made after the store opened, not before
    // Both return an empty string on success and otherwise the reason. A failing make skips the
    // test, while a failing undo adds a warning and so fails it.
    std::function<std::string(const fs::path& file)> make;
    std::function<std::string(const fs::path& file)> undo;
    const char* message; // part of the one message
    // Whether the store is expected to move the file away and start empty, or to keep it and wait
    // until it can save.
    bool setAside;
};

void PrintTo(const Condition& condition, std::ostream* out) { *out << condition.name; }

// The folder is a case of its own because SQLite creates its journal beside the database, so a
// writable file is not enough.
const Condition conditions[] = {
    {"ReadOnlyFile", false, bindReadOnly, unmount, "will not be saved until", false},
    {"ReadOnlyFolder", false, [](const fs::path& file) { return bindReadOnly(file.parent_path()); },
     [](const fs::path& file) { return unmount(file.parent_path()); }, "will not be saved until", false},
    {"FullDisk", false, [](const fs::path& file) { return fill(file.parent_path()); },
     [](const fs::path& file) {
         fs::remove(file.parent_path() / "filler");
         return "";
     },
     "will not be saved until", false},
    {"DiskFillsDuringPlay", true, [](const fs::path& file) { return fill(file.parent_path()); },
     [](const fs::path& file) {
         fs::remove(file.parent_path() / "filler");
         return "";
     },
     "database or disk is full", false},
    // SQLite reads the missing end of the page as zeros, which would change a value silently.
    {"CutInsideLastPage", false,
     [](const fs::path& file) {
         // Leaves the last page in part, unlike LastPageMissing above, which takes off a whole
         // one. Nothing needs undoing, since the store has moved the file away by then.
         fs::resize_file(file, fs::file_size(file) - 100);
         return "";
     },
     [](const fs::path&) { return ""; }, "could not be read", true},
};

// Makes a save on a small tmpfs of the child's own, brings the condition about, and runs a store through it:
// start, a change, two flushes, the condition undone, a flush, and a new start.
Seen runStore(const Condition& condition, const fs::path& folder) {
    Seen seen;
    // Has to come first: the new mount hides what the folder held, and the save must lie on it.
    if (seen.skipped = ownMounts(folder); !seen.skipped.empty()) return seen;
    const fs::path file = folder / "save.db";
    {
        Store store(file);
        for (int i = 0; i < 40; ++i)
            store.setString("Car" + std::to_string(i), std::string(100, 'a' + i % 26));
        store.setInt("Coins", 250);
    }
    const auto made = [&] {
        seen.skipped = condition.make(file);
        return seen.skipped.empty();
    };
    if (!condition.duringPlay && !made()) return seen;
    // Read after the condition is made, so for the cut file this is the cut content.
    const std::string before = test::readFile(file);

    // Both stores below report here, so the one message expected covers the reopening as well.
    auto warn = [&](const std::string& message) { seen.warnings.push_back(message); };
    auto store = std::make_unique<Store>(file, warn);
    seen.loaded = describe(store->find("Coins"));
    store->setInt("Coins", 300);
    if (condition.duringPlay && !made()) return seen;
    // A braced list is evaluated from left to right, so the first number belongs to the first
    // flush.
    seen.flushes = {store->flush(), store->flush()};
    // Checked before the undo and the last flush, which is free to change the file.
    seen.bytesKept = test::readFile(condition.setAside ? withSuffix(file, ".damaged-1") : file) == before;
    if (const std::string error = condition.undo(file); !error.empty())
        seen.warnings.push_back("undoing the condition failed: " + error);
    seen.flushes.push_back(store->flush());
    // The first store has to be closed before the file is opened again, so that the value read
    // comes from the file.
    store.reset();
    seen.reopened = describe(Store(file, warn).find("Coins"));
    return seen;
}

class StoreConditionTest : public ::testing::TestWithParam<Condition> {};

TEST_P(StoreConditionTest, StoreFacedWithReadOnlyFileReadOnlyFolderFullDiskOrCutLastPage) {
    const Condition& condition = GetParam();
    test::TempDir dir;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The mounts belong to the child and vanish when it ends, even if it dies half way, so the
    // parent has nothing to unmount.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        const std::string text = runStore(condition, dir.path).text();
        const bool sent = write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        // _exit runs no destructors, so the child does not remove the folder that the parent's dir
        // still owns, nor go on with the other tests.
        _exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[4096];
    // Reaches the end only because the parent closed its own write end above. The pipe is emptied
    // before waitpid, as a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed with status " << status;
    const Seen seen = Seen::parse(text);
    if (!seen.skipped.empty()) GTEST_SKIP() << "this system cannot make the condition: " << seen.skipped;

    const std::string file = (dir.path / "save.db").string();
    EXPECT_TRUE(seen.bytesKept);
    // The run opens the file twice and flushes three times, so a store that repeated itself would
    // show here. It stops the test on failure because the first warning is read next.
    ASSERT_EQ(seen.warnings.size(), 1u) << "one message for the whole run";
    RecordProperty("message", seen.warnings[0]);
    EXPECT_THAT(seen.warnings[0], AllOf(HasSubstr(file), HasSubstr(condition.message)));
    // In both branches Coins goes to 300. A store with a new file saves it at the first flush, 1,
    // 0, 0; one that waits saves it after the undo, 0, 0, 1.
    if (condition.setAside) {
        EXPECT_THAT(seen.warnings[0], HasSubstr(file + ".damaged-1"));
        EXPECT_EQ(seen.loaded, "absent");
        EXPECT_THAT(seen.flushes, ElementsAre(1u, 0u, 0u)) << "the new file is saved to at once";
    } else {
        EXPECT_EQ(seen.loaded, "int 250");
        EXPECT_THAT(seen.flushes, ElementsAre(0u, 0u, 1u)) << "the change waits and is saved once it can be";
    }
    // Holds for every condition: the change made during the run is never lost.
    EXPECT_EQ(seen.reopened, "int 300");
}

INSTANTIATE_TEST_SUITE_P(Conditions, StoreConditionTest, ::testing::ValuesIn(conditions),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace drovix
