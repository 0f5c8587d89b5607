/*
 * Binds each option to a field of Options, so parsing writes the values straight in, and turns the
 * parser's exceptions into exit statuses. The two compound values, window size and safe area, are
 * parsed by their own checks, which store the result in options.window. An empty return means the
 * run goes on.
 */
#include "app/CommandLine.hpp"

#include "app/Desktop.hpp"
#include "app/Session.hpp"

#include <CLI/CLI.hpp>

#include <iostream>

namespace drovix {

namespace {

// An empty value would quietly mean the default, the player's own save among them.
const CLI::Validator kNotEmpty(
    [](const std::string& value) { return value.empty() ? std::string("must not be empty") : std::string(); },
    "", "not empty");

} // namespace

std::optional<int> readCommandLine(int argc, char** argv, Options& options) {
    // Set before the options are declared, because capture_default_str() copies the value of that
    // moment into the help text.
    options.save = defaultSaveFile().string();
    options.settings = Settings::defaultPath().string();
    // These hold only the raw text and must live until parse() is done, as the options refer to
    // them. Checks run on given values alone, so without --window the defaults of WindowOptions
    // stand, not this string.
    std::string window = "1280x800";
    std::string safeArea = "0,0,0,0";

    CLI::App app{"Drovix - arcade car racing"};
    app.set_version_flag("--version", std::string("drovix ") + DROVIX_VERSION);
    app.add_flag("--headless", options.headless, "Run without a window (needs --script for automation)");
    app.add_option("--script", options.script, "Drive the game from an automation script")
        ->check(CLI::ExistingFile);
    app.add_option("--save", options.save, "Save file (\":memory:\" keeps nothing)")
        ->check(kNotEmpty)
        ->capture_default_str();
    app.add_option("--events", options.events, "Write the event log (JSON lines) to this file")
        ->check(kNotEmpty);
    app.add_option("--fps", options.fps, "Frames per second of headless time")->check(CLI::Range(1, 1000));
    app.add_option("--seed", options.seed, "Seed of the game's random numbers");
    app.add_option("--scene", options.scene, "Start in this scene instead of \"Loading\"")->check(kNotEmpty);
    app.add_option("--settings", options.settings, "Build settings file")
        ->check(kNotEmpty)
        ->capture_default_str();
    app.add_option("--window", window, "Window size in pixels, WxH")
        ->check([&options](const std::string& text) {
            // The check does the storing too: on success it has filled options.window and returns
            // the empty string, which CLI11 reads as valid.
            return parseWindowSize(text, options.window) ? std::string() : "expected a size like 1280x800";
        });
    app.add_option("--safe-area", safeArea, "Insets of the screen kept clear, in window coordinates: L,T,R,B")
        ->check([&options](const std::string& text) {
            return parseSafeArea(text, options.window) ? std::string() : "expected four numbers like 0,0,0,88";
        });
    try {
        // Success, thrown for --help and --version, derives from ParseError, so it has to be
        // caught first; otherwise asking for help would end with status 2. app.exit() prints the
        // requested text and returns 0.
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "drovix: " << e.what() << "\nRun drovix --help for the options.\n";
        return 2;
    }
    return std::nullopt;
}

} // namespace drovix
