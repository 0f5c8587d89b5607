/*
 * Reads a JSON file into memory and looks values up by path. load turns open and parse errors into
 * SettingsError and hands the values to fromJson, which insists on an object at the top. The typed
 * getters find the value through at and then check its type, so a missing key and a wrong type
 * give different messages.
 */
#include "platform/services/Settings.hpp"

#include <fstream>

namespace drovix {

std::filesystem::path Settings::defaultPath() { return std::filesystem::path(DROVIX_SOURCE_DIR) / "config" / "settings.json"; }

Settings Settings::load(const std::filesystem::path& file) {
    std::error_code ec;
    // A folder can open as a stream on some systems and would then be reported as bad JSON. With
    // ec, a failed check does not throw and the open below decides.
    if (std::filesystem::is_directory(file, ec))
        throw SettingsError("settings file " + file.string() + " is a folder, not a file");
    std::ifstream in(file);
    if (!in) throw SettingsError("settings file " + file.string() + " cannot be opened");
    try {
        return fromJson(nlohmann::json::parse(in), file);
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors and numbers beyond a double's range alike.
        throw SettingsError("settings file " + file.string() + " is not valid JSON: " + e.what());
    }
}

Settings Settings::fromJson(nlohmann::json values, std::filesystem::path origin) {
    if (!values.is_object()) throw SettingsError("settings file " + origin.string() + " must hold a JSON object");
    Settings s;
    s.values_ = std::move(values);
    s.file_ = std::move(origin);
    return s;
}

const nlohmann::json& Settings::at(const std::string& key) const {
    // "links/store_page" becomes the pointer "/links/store_page", which steps into "links" and
    // then "store_page".
    const nlohmann::json::json_pointer pointer("/" + key);
    if (!values_.contains(pointer))
        throw SettingsError("settings file " + file_.string() + " has no key \"" + key + "\"");
    return values_.at(pointer);
}

// A null value counts as present, though the typed getters reject it.
bool Settings::has(const std::string& key) const { return values_.contains(nlohmann::json::json_pointer("/" + key)); }

namespace {
template <class T> T as(const nlohmann::json& v, const std::string& key, const std::string& file, const char* what) {
    try {
        return v.get<T>();
    } catch (const nlohmann::json::exception&) {
        throw SettingsError("settings file " + file + ": key \"" + key + "\" must be " + what);
    }
}
} // namespace

std::string Settings::string(const std::string& key) const {
    return as<std::string>(at(key), key, file_.string(), "a string");
}
double Settings::number(const std::string& key) const {
    const auto& v = at(key);
    // Whole numbers pass too: 3 is returned as 3.0.
    if (!v.is_number()) throw SettingsError("settings file " + file_.string() + ": key \"" + key + "\" must be a number");
    return v.get<double>();
}
bool Settings::boolean(const std::string& key) const { return as<bool>(at(key), key, file_.string(), "true or false"); }

} // namespace drovix
