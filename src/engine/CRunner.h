#ifndef MARTEN_CRUNNER_H
#define MARTEN_CRUNNER_H

#include <cstdint>
#include <string>
#include <vector>

// Options of a run from the command line.
struct RunOptions {
    enum class Action { Run, ListApps, Help, Error };
    Action action = Action::Run;
    std::string error;          // for Action::Error: the one-line message
    std::string app = "particle2d";
    long frames = 0;            // 0: until the user quits
    std::string screenshot;     // empty: none
    uint32_t fixedStep = 0;     // milliseconds per frame; 0: wall clock
    bool hasSeed = false;
    uint32_t seed = 0;
    bool hasApp = false;        // --app was given
    bool hasFixedStep = false;  // --fixed-step was given
    std::string record;         // file to record the input into
    std::string replay;         // file to replay the input from
    bool mute = false;          // no sound card: audio goes to SDL's silent output
};

// What the runner adds around an application: frame limit, screenshot of
// the last frame, fixed tick step and seed, frame-time report.
class CRunner {
public:
    // SIGINT and SIGTERM from now on ask the run to end after the frame in
    // progress (status 0, a complete log), however early they come; a
    // second one ends the program at once. Call first thing in main.
    static void catchQuitSignals();
    static RunOptions parse(const std::vector<std::string>& args);
    static std::string usage();

    // Reads a replay file and folds its settings into the options (the
    // command line wins). False with a one-line message.
    static bool prepareReplay(RunOptions& options, std::string* message);
    // Applies the options that need no window (tick step, seed).
    static void configure(const RunOptions& options);
    // Once the engine exists: routes the event manager's input through the
    // recording or the replay, if any. False with a message.
    static bool attachInput(std::string* message);
    // The engine's buffer swap: keeps the frame for the screenshot, counts
    // it, and at the frame limit ends the run through the application's own
    // quit test.
    static void swapBuffers();
    // Writes the screenshot, if one was asked for, and the frame-time report
    // that MARTEN_FRAME_REPORT=FILE asks for (frame count, then the median,
    // mean, 90th percentile, least and most milliseconds of a whole main-loop
    // pass after the first frames). False with a message on failure.
    static bool finish(std::string* message);

    static long getFramesDone();
    // Back to no limit, no screenshot, frame 0 (tests).
    static void reset();
};

#endif
