#ifndef MARTEN_CRUNNER_H
#define MARTEN_CRUNNER_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class cApp;

// Options of a run from the command line.
struct RunOptions {
    // What the command line asks for: a run, the list, the help, or nothing (an error).
    enum class Action { Run, ListApps, Help, Error };
    // See Action.
    Action action = Action::Run;
    std::string error;          // for Action::Error: the one-line message
    std::string app = "particle2d";  // --app: the application by name
    long frames = 0;            // 0: until the user quits
    std::string screenshot;     // empty: none
    uint32_t fixedStep = 0;     // milliseconds per frame; 0: wall clock
    bool hasSeed = false;       // --seed was given (otherwise the clock seeds)
    uint32_t seed = 0;          // --seed
    bool hasApp = false;        // --app was given
    bool hasFixedStep = false;  // --fixed-step was given
    std::string record;         // file to record the input into
    std::string replay;         // file to replay the input from
    bool mute = false;          // no sound card: audio goes to SDL's silent output
    std::string dataDir;        // --data: the folder holding Data/; empty: found at run time
    std::string shaderDir;      // --shaders: the engine's shader folder; empty: found at run time
    bool quiet = false;         // loader progress to the log file only
    bool watch = false;         // reload textures, shaders and fonts that change on disk
};

// What the runner adds around an application: frame limit, screenshot of
// the last frame, fixed tick step and seed, frame-time report.
class CRunner {
public:
    // SIGINT and SIGTERM from now on ask the run to end after the frame in
    // progress (status 0, a complete log), however early they come; a
    // second one ends the program at once. Call first thing in main.
    static void catchQuitSignals();

    // One game a program can run: its --app name, a line for --list-apps,
    // and how to make it (which brings the engine up).
    struct Game {
        std::string name;         // the --app name (a one-game program: its file name)
        std::string description;  // the --list-apps line
        bool available = true;    // false: listed, but refused as not built yet
        std::function<std::unique_ptr<cApp>()> create;  // makes the game (and so the engine)
    };

    // Thrown by swapBuffers when a run with a frame limit goes on drawing
    // after the limit asked it to quit (a game without a quit test); main
    // catches it and ends the run as if the game had returned. Not an
    // std::exception, so a game's own handlers let it through.
    struct FrameLimitReached {};

    // The whole program around the games: parses the options, finds Data/
    // and the shaders, prepares a replay, creates the game (the first one
    // unless --app names another), runs init and run, writes the
    // screenshot. Returns the exit status: 0, 1 on a failure while running,
    // 2 on a bad option. Messages start with the program's file name.
    static int main(int argc, char** argv, const std::vector<Game>& games);

    // Reads the command line's arguments (without the program name); an
    // error comes back as Action::Error with its one-line message.
    static RunOptions parse(const std::vector<std::string>& args);
    // The option list as `marten --help` prints it.
    static std::string usage();
    // The same for another program; without the --app and --list-apps lines
    // when it runs one game only.
    static std::string usage(const std::string& program, bool severalGames);

    // Where the relative names are found when no --data is given: the working
    // directory if it holds Data/ or shaders/, else the folder of the
    // program, else the installed engine's share/marten beside it; empty for
    // the working directory. `programDir` is the folder of the executable.
    static std::string findDataRoot(const std::string& programDir);
    // Where the shaders are found when no --shaders is given and the root
    // has no shaders/: the installed engine's share/marten/shaders beside
    // the program, if there; else empty.
    static std::string findShaderDir(const std::string& root, const std::string& programDir);
    // The folder of the running executable (from /proc/self/exe), or empty.
    static std::string programDir();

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
    // quit test. A game that draws again after that request ends with
    // FrameLimitReached.
    static void swapBuffers();
    // Writes the screenshot, if one was asked for, and the frame-time report
    // that MARTEN_FRAME_REPORT=FILE asks for (frame count, then the median,
    // mean, 90th percentile, least and most milliseconds of a whole main-loop
    // pass after the first frames). False with a message on failure.
    static bool finish(std::string* message);

    // Buffer swaps since configure.
    static long getFramesDone();
    // Back to no limit, no screenshot, frame 0 (tests).
    static void reset();
};

#endif
