/*
 * Runs the game from command line to exit status. Options, script, window and event log are made
 * ready in that order, then a Session is built on them, and run plays at the window, steps frames
 * headless or carries out the script. A stop signal that came during the run decides the exit
 * status over the run's own result.
 */
#include "app/Automation.hpp"
#include "app/CommandLine.hpp"
#include "app/Desktop.hpp"
#include "app/Script.hpp"
#include "app/Session.hpp"
#include "app/Signals.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

using namespace drovix;

namespace {

int runHeadless(Session& session, const Options& options, std::vector<ScriptLine> lines) {
    // At 50 frames per second each frame is told that 0.02 s have passed, however long it really
    // took.
    const float frameTime = 1.0f / static_cast<float>(options.fps);
    if (options.script.empty()) {
        while (!session.over()) session.frame(frameTime);
        return 0;
    }
    // The script advances the session through this callback, with the same fixed step as a run
    // without a script.
    Automation automation(session, std::move(lines), frameTime, {[&] { session.frame(frameTime); }, nullptr});
    // Asked before the first command runs, so a refused script ends with status 2 instead of
    // stopping halfway.
    if (const auto refused = automation.unavailable(options.script); !refused.empty()) {
        for (const auto& message : refused) std::cerr << "drovix: " << message << '\n';
        return 2;
    }
    const int status = automation.run();
    if (status != 0) std::cerr << "drovix: " << options.script << ": " << automation.failure() << '\n';
    return status;
}

int run(Session& session, Desktop* desktop, const Options& options, std::vector<ScriptLine> lines) {
    int status = 0;
    if (!desktop) {
        status = runHeadless(session, options, std::move(lines));
    } else if (options.script.empty()) {
        status = desktop->play(session);
    } else {
        status = desktop->runScript(session, options.script, std::move(lines),
                                    1.0f / static_cast<float>(options.fps));
    }
    // 128 plus the signal's number is the shell's convention: SIGINT, number 2, gives 130.
    if (const int signal = stopSignal()) {
        std::cerr << "drovix: stopped by " << signalName(signal) << '\n';
        return 128 + signal;
    }
    // A lost event log turns success into status 1; a status that already reports a failure is
    // kept.
    return status == 0 && session.log().lost() ? 1 : status;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (const auto status = readCommandLine(argc, argv, options)) return *status;
    // Before the window opens, so that SDL leaves these signals to us.
    catchStopSignals();

    std::vector<ScriptLine> lines;
    // Read before the window opens and before the event log is truncated, so a bad script leaves
    // the log of an earlier run as it was.
    try {
        if (!options.script.empty()) lines = loadScript(options.script);
    } catch (const ScriptError& e) {
        std::cerr << "drovix: " << e.what() << '\n';
        return 2;
    }

    // Opened before the session and closed after it: the window's systems in the session's runtime draw
    // with its context until they go.
    std::unique_ptr<Desktop> desktop;
    if (!options.headless) {
        try {
            desktop = std::make_unique<Desktop>(options.window);
        } catch (const std::exception& e) {
            std::cerr << "drovix: " << e.what() << '\n';
            return 1;
        }
    }

    // Declared before the session, which is given a pointer to it, so that the stream is still
    // open while the session is torn down.
    std::ofstream eventFile;
    SessionOptions sessionOptions;
    if (!options.events.empty()) {
        eventFile.open(options.events, std::ios::trunc);
        if (!eventFile) {
            std::cerr << "drovix: cannot write the event log " << options.events << '\n';
            return 1;
        }
        sessionOptions.events = &eventFile;
        // The callback holds options by reference, which works because options belongs to main and
        // outlives the session.
        sessionOptions.eventsLost = [&options] {
            std::cerr << "drovix: cannot write the event log " << options.events << " ("
                      << std::strerror(errno) << "); the run goes on without it and ends with status 1\n";
        };
    }
    // With ":memory:" saveFile stays empty, and the session then makes a store without a file.
    if (options.save != ":memory:") sessionOptions.saveFile = options.save;
    sessionOptions.seed = options.seed;
    // A person at the window gets the desktop's services; scripts get scripted ones, so that they repeat.
    sessionOptions.scripted = options.headless || !options.script.empty();
    sessionOptions.settingsFile = options.settings;
    sessionOptions.firstScene = options.scene;
    sessionOptions.keepEventHistory = !options.script.empty();
    try {
        Session session(sessionOptions);
        // The constructor has already loaded the first scene, so a current scene of another name
        // is taken to mean that the one asked for does not exist.
        if (session.runtime().scene().name() != options.scene) {
            std::cerr << "drovix: there is no scene \"" << options.scene << "\"\n";
            return 2;
        }
        return run(session, desktop.get(), options, std::move(lines));
    } catch (const std::exception& e) {
        // A broken settings file, or a scene that cannot be built (a level missing a reference): said,
        // after the save is written.
        std::cerr << "drovix: " << e.what() << '\n';
        return 1;
    }
}
