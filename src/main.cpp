// The program's entry point: runs the 2D particle demo, or the application
// the runner options choose.
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "Applications.h"
#include "engine/CRunner.h"
#include "input/CInputRecording.h"

int main(int argc, char** argv) {
    CRunner::catchQuitSignals();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // A closed console pipe or an X connection dropped while the window opens
    // is an error to report (the window start retries), not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    RunOptions options = CRunner::parse(std::vector<std::string>(argv + 1, argv + argc));
    switch (options.action) {
        case RunOptions::Action::Error:
            std::fprintf(stderr, "marten: %s\n", options.error.c_str());
            return 2;
        case RunOptions::Action::Help:
            std::printf("%s", CRunner::usage().c_str());
            return 0;
        case RunOptions::Action::ListApps:
            for (const auto& e : Applications::list())
                std::printf("%-16s %s%s\n", e.name, e.description, e.available ? "" : " (not built yet)");
            return 0;
        case RunOptions::Action::Run:
            break;
    }
    std::string message;
    if (!CRunner::prepareReplay(options, &message)) {
        std::fprintf(stderr, "marten: %s\n", message.c_str());
        return 2;
    }
    const Applications::Entry* entry = Applications::find(options.app);
    if (!entry) {
        std::fprintf(stderr, "marten: unknown application '%s' (see --list-apps)\n",
                     CInputRecording::excerpt(options.app).c_str());
        return 2;
    }
    if (!entry->available) {
        std::fprintf(stderr, "marten: application '%s' is not built yet\n", options.app.c_str());
        return 2;
    }
    CRunner::configure(options);
    try {
        auto app = Applications::create(options.app);
        if (!CRunner::attachInput(&message)) {
            std::fprintf(stderr, "marten: %s\n", message.c_str());
            return 2;
        }
        app->init();
        app->run();
        const bool saved = CRunner::finish(&message);
        if (saved && !message.empty()) std::printf("%s\n", message.c_str());
        if (!saved) std::fprintf(stderr, "marten: %s\n", message.c_str());
        if (!saved) return 1;
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "marten: %s\n", error.what());
        return 1;
    }
    return 0;
}
