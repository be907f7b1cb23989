#ifndef MARTEN_BENCH_ENGINEPROGRAM_H
#define MARTEN_BENCH_ENGINEPROGRAM_H

// What the frame programs on the engine share: the main loop, and the
// program around it through the engine's runner, so that --frames,
// --fixed-step and MARTEN_FRAME_REPORT work as for `marten`.
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EngineGlobals.h"
#include "engine/CRunner.h"
#include "engine/cApp.h"
#include "input/CEventManager.h"

// An application whose main loop draws frames until the runner's frame
// limit or the user ends it.
class FrameLoopApp : public cApp {
public:
    void run() override {
        while (true) {
            render();
            if (eventManager->hasEvent() &&
                (eventManager->isKeyDown(KEY_ESCAPE) || eventManager->isEvent(EVENT_QUIT)))
                return;
        }
    }
};

// Reads the runner options in `rest`, makes the application (which brings
// the engine up), runs init and run, calls `after` with it, then writes the
// frame report. Returns the exit status; messages start with `program`,
// and a bad option also prints `usage`.
inline int runEngineProgram(const char* program, const std::vector<std::string>& rest, const char* usage,
                            const std::function<std::unique_ptr<cApp>()>& create,
                            const std::function<void(cApp&)>& after = nullptr) {
    RunOptions options = CRunner::parse(rest);
    if (options.action != RunOptions::Action::Run) {
        if (options.action == RunOptions::Action::Error) std::fprintf(stderr, "%s: %s\n", program, options.error.c_str());
        std::fputs(usage, stderr);
        return 2;
    }
    CRunner::configure(options);
    try {
        std::unique_ptr<cApp> app = create();
        std::string message;
        if (!CRunner::attachInput(&message)) {
            std::fprintf(stderr, "%s: %s\n", program, message.c_str());
            return 2;
        }
        app->init();
        app->run();
        if (after) after(*app);
        if (!CRunner::finish(&message)) {
            std::fprintf(stderr, "%s: %s\n", program, message.c_str());
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", program, error.what());
        return 1;
    }
    return 0;
}

#endif
