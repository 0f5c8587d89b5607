#include "app/Automation.hpp"
#include "app/Desktop.hpp"
#include "app/Script.hpp"
#include "app/Session.hpp"

#include <CLI/CLI.hpp>

#include <atomic>
#include <csignal>
#include <fstream>
#include <iostream>

using namespace drovix;

namespace {

std::atomic<bool> interrupted{false};

struct Options {
    bool headless = false;
    std::string script;
    std::string save;
    std::string events;
    std::string settings = Settings::defaultPath().string();
    std::string scene = "Loading";
    int fps = 60;
    std::uint32_t seed = 1;
    std::string window = "1280x800";
};

int runHeadless(Session& session, const Options& options, std::vector<ScriptLine> lines) {
    const float frameTime = 1.0f / static_cast<float>(options.fps);
    if (options.script.empty()) {
        // No script: run until the game quits or we are told to stop.
        while (!session.runtime().quitRequested() && !interrupted) session.frame(frameTime);
        return 0;
    }
    Automation automation(session, std::move(lines), frameTime, {[&] { session.frame(frameTime); }, nullptr});
    if (const auto refused = automation.unavailable(options.script); !refused.empty()) {
        for (const auto& message : refused) std::cerr << "drovix: " << message << '\n';
        return 2;
    }
    const int status = automation.run();
    if (status != 0) std::cerr << "drovix: " << options.script << ": " << automation.failure() << '\n';
    return status;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"Drovix - arcade car racing"};
    app.set_version_flag("--version", std::string("drovix ") + DROVIX_VERSION);
    app.add_flag("--headless", options.headless, "Run without a window (needs --script for automation)");
    app.add_option("--script", options.script, "Drive the game from an automation script")->check(CLI::ExistingFile);
    app.add_option("--save", options.save, "Save file (default: " + defaultSaveFile().string() + "; :memory: keeps nothing)");
    app.add_option("--events", options.events, "Write the event log (JSON lines) to this file");
    app.add_option("--fps", options.fps, "Frames per second of headless time")->check(CLI::Range(1, 1000));
    app.add_option("--seed", options.seed, "Seed of the game's random numbers");
    app.add_option("--scene", options.scene, "Start in this scene instead of \"Loading\"");
    app.add_option("--settings", options.settings, "Build settings file");
    WindowOptions windowOptions;
    app.add_option("--window", options.window, "Window size in pixels, WxH")
        ->check([&windowOptions](const std::string& text) {
            return parseWindowSize(text, windowOptions) ? std::string() : "expected a size like 1280x800";
        });
    CLI11_PARSE(app, argc, argv);

    std::vector<ScriptLine> lines;
    try {
        if (!options.script.empty()) lines = loadScript(options.script);
    } catch (const ScriptError& e) {
        std::cerr << "drovix: " << e.what() << '\n';
        return 2;
    }

    std::unique_ptr<Desktop> desktop;
    if (!options.headless) {
        try {
            desktop = std::make_unique<Desktop>(windowOptions);
        } catch (const std::exception& e) {
            std::cerr << "drovix: " << e.what() << '\n';
            return 1;
        }
    }

    std::signal(SIGINT, [](int) { interrupted = true; });
    std::signal(SIGTERM, [](int) { interrupted = true; });

    std::ofstream eventFile;
    if (!options.events.empty()) {
        eventFile.open(options.events, std::ios::trunc);
        if (!eventFile) {
            std::cerr << "drovix: cannot write the event log " << options.events << '\n';
            return 1;
        }
    }
    SessionOptions sessionOptions;
    if (options.save != ":memory:")
        sessionOptions.saveFile = options.save.empty() ? defaultSaveFile() : std::filesystem::path(options.save);
    sessionOptions.events = eventFile.is_open() ? &eventFile : nullptr;
    sessionOptions.seed = options.seed;
    // A person at the window gets the desktop's services; scripts get scripted ones, so that they repeat.
    sessionOptions.scripted = options.headless || !options.script.empty();
    sessionOptions.settingsFile = options.settings;
    sessionOptions.firstScene = options.scene;
    sessionOptions.keepEventHistory = !options.script.empty();
    try {
        Session session(sessionOptions);
        if (session.runtime().scene().name() != options.scene) {
            std::cerr << "drovix: there is no scene \"" << options.scene << "\"\n";
            return 2;
        }
        if (!desktop) return runHeadless(session, options, std::move(lines));
        if (options.script.empty()) return desktop->play(session, interrupted);
        return desktop->runScript(session, options.script, std::move(lines),
                                  1.0f / static_cast<float>(options.fps));
    } catch (const SettingsError& e) {
        std::cerr << "drovix: " << e.what() << '\n';
        return 1;
    }
}
