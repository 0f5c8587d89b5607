#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace drovix {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The build settings file (links, addresses, ad ids), read once at start. Keys are paths into the JSON
// object, "links/store_page". A missing file, a file that is not JSON or a missing key throws a
// SettingsError whose message names the file and the key.
class Settings {
public:
    static std::filesystem::path defaultPath();
    static Settings load(const std::filesystem::path& file);
    static Settings fromJson(nlohmann::json values, std::filesystem::path origin = "<memory>");

    std::string string(const std::string& key) const;
    double number(const std::string& key) const;
    bool boolean(const std::string& key) const;
    bool has(const std::string& key) const;
    const std::filesystem::path& file() const { return file_; }

private:
    const nlohmann::json& at(const std::string& key) const;

    nlohmann::json values_;
    std::filesystem::path file_;
};

} // namespace drovix
