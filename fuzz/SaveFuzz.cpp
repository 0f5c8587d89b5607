// Any bytes as the save file: the store opens it (or sets it aside with a message) without failing, and
// what it writes afterwards is there when the file is opened again.
#include "platform/store/Store.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path& folder() {
    static const fs::path path = [] {
        std::string pattern = (fs::temp_directory_path() / "drovix-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = folder() / "save.db";
    for (const auto& entry : fs::directory_iterator(folder())) fs::remove_all(entry.path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    // Every case where progress will not be saved is said through the warning.
    bool saved = true;
    {
        drovix::Store store(file, [&](const std::string& message) {
            if (message.find(" be saved") != std::string::npos) saved = false;
        });
        for (const char* key : {"Coins", "CLevel", "Volume", "Sound", "Car"}) {
            store.getInt(key);
            store.getFloat(key);
            store.getString(key);
        }
        store.setInt("Coins", 1234);
        store.setString("fuzz", "written");
        if (store.flush() == 0) saved = false;
    }
    if (!saved) return 0;
    // A file the store wrote itself opens without a word and holds what was written.
    bool quiet = true;
    drovix::Store reopened(file, [&](const std::string&) { quiet = false; });
    if (!quiet || reopened.getInt("Coins") != 1234 || reopened.getString("fuzz") != "written") __builtin_trap();
    return 0;
}
