/*
 * Runs a game from the command line. It parses the options, picks the game, finds the asset and
 * shader folders, applies engine-wide settings, and turns the end of the run into an exit status.
 * The static methods share state through file-scope variables: the active options, the frame
 * count, the captured frame, the input recording or replay, and the frame timings. main calls them
 * in a fixed order: parse, prepareReplay (which can fill in the app, seed, step and frame count
 * from a recording), configure, then attachInput once the app exists, then init and run, and
 * finally finish. swapBuffers counts frames, and on the call after the frame limit it throws
 * FrameLimitReached, which main treats as a normal end.
 */
#include "engine/CRunner.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <memory>

#include "audio/CSoundManager.h"
#include "engine/cApp.h"
#include "image/PngWriter.h"
#include "image/ResourcePath.h"
#include "input/CEventManager.h"
#include "input/CInputRecording.h"
#include "render/CGraphicsCore.h"
#include "render/SpriteBatch.h"
#include "core/CConsole.h"
#include "core/CFileWatcher.h"
#include "core/CRandom.h"
#include "core/CTickSource.h"
#include "platform/SDL.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include "core/EngineGlobals.h"

namespace {
// Set by the handler to the number of the signal received. The handler does nothing but this
// sig_atomic_t write. swapBuffers reads the value after each frame and asks the event manager to
// quit.
volatile std::sig_atomic_t quitSignal = 0;

// The first SIGINT or SIGTERM only records the request, so the loop can end at a frame boundary. A
// second signal restores the default action and raises the signal again, so a run that no longer
// reaches swapBuffers can still be stopped by repeating Ctrl-C.
extern "C" void onQuitSignal(int signal) {
    if (quitSignal) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    quitSignal = signal;
}

// The options of the current run, stored by configure. The event-source lambdas capture nothing,
// so they and finish read the options from here.
RunOptions active;
// Frames that have passed through swapBuffers since the last configure; compared against
// active.frames.
long framesDone = 0;
// The last captured back buffer, with its size in pixels. It is filled only when --screenshot was
// given, so an empty buffer at finish means no frame was ever captured.
std::vector<uint8_t> lastFrame;
int lastWidth = 0, lastHeight = 0;

// Input recording and replay: passes count the event manager's updates.
long inputPass = 0;
// The recording loaded for --replay, or null. It is owned here and released by reset.
std::unique_ptr<CInputRecording> replaying;
// The file open for --record, or null when not recording or once closeRecording has run.
FILE* recordFile = nullptr;
// The last mouse position written to the recording. Starting at -1 means the first poll always
// writes a line.
int recordedX = -1, recordedY = -1;
// Once this is set, recordLine writes nothing more, and finish returns the message as a failure.
std::string recordError;   // the first write to the recording that failed

// Writes a line of the recording and flushes it, so that a run cut short
// keeps what it took; a failure (a full disk) is kept for the end of the run
// and the recording is not written to again.
void recordFailed() {
    // Only the first failure is kept, since later writes are skipped anyway. Callers zero errno
    // before each write, so "write error" stands in when the failing call left errno at 0.
    if (recordError.empty())
        recordError = "cannot write the recording " + active.record + ": " +
                      (errno ? std::strerror(errno) : "write error");
}

// Returns quietly when no recording is open or one write has already failed, so a full disk yields
// one message rather than one per event. A negative fputs or a nonzero fflush counts as a failure.
void recordLine(const std::string& line) {
    if (!recordFile || !recordError.empty()) return;
    errno = 0;
    if (std::fputs(line.c_str(), recordFile) < 0 || std::fflush(recordFile) != 0) recordFailed();
}

// MARTEN_RSS_REPORT=FILE: a replay appends "pass N rss KB" to FILE every 500
// passes and at its last, so that a soak can watch the memory.
std::string rssReport;

// Reads the VmRSS line of Linux's /proc/self/status. kilobytes stays -1 when no such line is
// found, and nothing is written when the status file cannot be opened. The report is opened in
// append mode on each call, so lines from several runs pile up in one file.
void reportRss(long pass) {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return;
    char line[256];
    long kilobytes = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %ld", &kilobytes) == 1) break;
    std::fclose(status);
    if (FILE* out = std::fopen(rssReport.c_str(), "a")) {
        std::fprintf(out, "pass %ld rss %ld\n", pass, kilobytes);
        std::fclose(out);
    }
}

// MARTEN_FRAME_REPORT=FILE: at the end of the run, one line with the wall
// time of the frames: each whole pass of the main loop, from the end of one
// buffer swap to the end of the next. Real time even under a fixed step,
// which only drives the simulation clock.
using FrameClock = std::chrono::steady_clock;
// The path from MARTEN_FRAME_REPORT, or empty when unset. Empty turns off all timing in
// swapBuffers as well as the report.
std::string frameReport;
// The time of the previous swap; meaningful only once a frame has been counted.
FrameClock::time_point lastSwap;
// One entry per frame after the first, in milliseconds between consecutive swaps.
std::vector<double> frameMilliseconds;
// The first frames load and warm up (shader compiles, texture uploads).
const long warmUpFrames = 10;

// Works on a copy, because warm-up entries are dropped and the rest is sorted. Example: 15 timed
// frames give skip = min(10, 15 / 2) = 7, leaving 8; 100 frames give skip = 10, leaving 90.
void writeFrameReport() {
    if (frameReport.empty()) return;
    std::vector<double> times = frameMilliseconds;
    // A run too short to warm up still reports its later half.
    const long skip = std::min(warmUpFrames, static_cast<long>(times.size()) / 2);
    times.erase(times.begin(), times.begin() + skip);
    // All statistics stay 0 when nothing is left to measure, for example after a single-frame run
    // that recorded no interval.
    double median = 0, mean = 0, p90 = 0, low = 0, high = 0;
    if (!times.empty()) {
        for (double t : times) mean += t;
        mean /= static_cast<double>(times.size());
        std::sort(times.begin(), times.end());
        const size_t n = times.size();
        // With an even count the median is the mean of the two middle values: sorted {1, 2, 3, 4}
        // gives 2.5, and with five values it is times[2].
        median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
        // Index n * 9 / 10, clamped to the last entry: n = 10 gives index 9 (the maximum), n = 100
        // gives index 90.
        p90 = times[std::min(n - 1, (n * 9) / 10)];
        low = times.front();
        high = times.back();
    }
    FILE* out = std::fopen(frameReport.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "marten: cannot write the frame report %s\n", frameReport.c_str());
        return;
    }
    // frames counts every frame drawn, warm-up included; measured is only the number of intervals
    // kept for the statistics.
    std::fprintf(out, "frames %ld measured %zu median_ms %.3f mean_ms %.3f p90_ms %.3f min_ms %.3f max_ms %.3f\n",
                 framesDone, times.size(), median, mean, p90, low, high);
    // ferror has to be read before fclose, because the stream cannot be used afterwards. A failed
    // write or a failed close gets the same message.
    const bool failed = std::ferror(out) != 0;
    if (std::fclose(out) != 0 || failed)
        std::fprintf(stderr, "marten: cannot write the frame report %s\n", frameReport.c_str());
}

// Writes "end N" with the number of passes taken, then closes the file. A second call returns at
// once, because recordFile is then null.
void closeRecording() {
    if (!recordFile) return;
    recordLine("end " + std::to_string(inputPass) + "\n");
    errno = 0;
    if (std::fclose(recordFile) != 0) recordFailed();
    recordFile = nullptr;
}

// Accepts only plain decimal digits (no sign, spaces or empty text) with min <= value <= max; note
// that max comes before min in the parameters. An overflowing number makes strtoull set errno and
// is rejected. "007" gives 7, and "1e3" fails the digit check.
bool parseWhole(const std::string& text, unsigned long long max, unsigned long long min, unsigned long long& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (errno || *end || value > max || value < min) return false;
    out = value;
    return true;
}

// Keeps the frame as OpenGL reads it (bottom row first) in one buffer that
// is reused frame after frame; it is turned upright only when saved.
void captureBackBuffer() {
    // Returns null until a video mode has been set, and then nothing is captured. The size is
    // taken from the window surface at each capture, so the saved size follows the last frame.
    const SDL_Surface* screen = SDL_GetVideoSurface();
    if (!screen) return;
    lastWidth = screen->w;
    lastHeight = screen->h;
    if (graphicsCore) graphicsCore->readBackBuffer(lastWidth, lastHeight, lastFrame);
}

// Reverses the row order: source row y goes to row height - 1 - y, so with height 3 rows 0, 1, 2
// become 2, 1, 0. Rows are assumed to be tightly packed at 3 bytes a pixel.
std::vector<uint8_t> upright(const std::vector<uint8_t>& bottomUp, int width, int height) {
    std::vector<uint8_t> top(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<long>(row * y), row,
                    top.begin() + static_cast<long>(row * (height - 1 - y)));
    return top;
}
}

// sa_flags stays 0, so the handler remains installed after it runs (no SA_RESETHAND). That is what
// lets the second signal reach onQuitSignal and kill the run.
void CRunner::catchQuitSignals() {
    // SDL leaves a handler that is already there in place, so the request
    // reaches the main loop the same way before and after the window opens.
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

std::string CRunner::usage() { return usage("marten", true); }

// The --app and --list-apps lines are shown only when more than one game is built in, since a
// single game leaves nothing to choose.
std::string CRunner::usage(const std::string& program, bool severalGames) {
    std::string text = "Usage: " + program + " [options]\n";
    if (severalGames)
        text += "  --app NAME         application to run (default particle2d; see --list-apps)\n"
                "  --list-apps        list the applications and exit\n";
    return text +
           "  --frames N         end the run after N frames, with status 0\n"
           "  --screenshot FILE  save the last frame as a PNG picture\n"
           "  --fixed-step MS    advance the engine clock exactly MS milliseconds per frame\n"
           "  --seed N           seed the engine's random generator\n"
           "  --record FILE      write every input event, with its frame, to FILE\n"
           "  --replay FILE      feed the input of a recording instead of the real one\n"
           "  --mute             open no sound card; sounds play silently\n"
           "  --data DIR         find Data/ (every relative file name) in DIR\n"
           "  --shaders DIR      load the engine's shaders from DIR\n"
           "  --quiet            loader progress to the log file only\n"
           "  --watch            reload textures, shaders and fonts when their files change\n"
           "  --help             show this help\n";
}

// Reads the arguments left to right, and a repeated option overrides the earlier value. --help
// returns at once, but an error met before it wins. --list-apps only sets the action, so a later
// bad option still gives an error.
RunOptions CRunner::parse(const std::vector<std::string>& args) {
    RunOptions o;
    // Marks a copy of o as an error with the message. Each caller returns that copy straight away,
    // ending the parse.
    auto error = [&o](const std::string& message) {
        o.action = RunOptions::Action::Error;
        o.error = message;
        return o;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it; returns false when
        // the option is the last argument. The value is taken as is, so "--record --mute" records
        // to a file named "--mute".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        unsigned long long n = 0;
        if (a == "--help" || a == "-h") {
            o.action = RunOptions::Action::Help;
            return o;
        } else if (a == "--list-apps") {
            o.action = RunOptions::Action::ListApps;
        } else if (a == "--app") {
            if (!value(v) || v.empty()) return error("--app needs an application name (see --list-apps)");
            o.app = v;
            o.hasApp = true;
        } else if (a == "--frames") {
            // Zero is rejected by the minimum of 1, as is anything above one billion, so the cast
            // to long never overflows.
            if (!value(v) || !parseWhole(v, 1000000000ULL, 1, n))
                return error("--frames needs a whole number of frames from 1, got '" + v + "'");
            o.frames = static_cast<long>(n);
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return error("--screenshot needs a file name");
            o.screenshot = v;
        } else if (a == "--fixed-step") {
            if (!value(v) || !parseWhole(v, 60000ULL, 1, n))
                return error("--fixed-step needs whole milliseconds from 1 to 60000, got '" + v + "'");
            o.fixedStep = static_cast<uint32_t>(n);
            o.hasFixedStep = true;
        } else if (a == "--seed") {
            // The range is exactly that of uint32_t, so the cast keeps the value; 0 is a valid
            // seed.
            if (!value(v) || !parseWhole(v, 4294967295ULL, 0, n))
                return error("--seed needs a whole number from 0 to 4294967295, got '" + v + "'");
            o.hasSeed = true;
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--record") {
            if (!value(v) || v.empty()) return error("--record needs a file name");
            o.record = v;
        } else if (a == "--replay") {
            if (!value(v) || v.empty()) return error("--replay needs a file name");
            o.replay = v;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--data") {
            if (!value(v) || v.empty()) return error("--data needs a folder");
            o.dataDir = v;
        } else if (a == "--shaders") {
            if (!value(v) || v.empty()) return error("--shaders needs a folder");
            o.shaderDir = v;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--watch") {
            o.watch = true;
        } else {
            return error("unknown option '" + a + "' (see --help)");
        }
    }
    // Checked after the loop, so the two options clash in either order.
    if (!o.record.empty() && !o.replay.empty()) return error("--record and --replay cannot be used together");
    return o;
}

// Runs before the game is chosen, because a recording can name the app. Command-line values win,
// and the recording fills only those the user left unset. The frame count defaults to the
// recording's last pass, but never below 1. With no --replay it does nothing and succeeds.
bool CRunner::prepareReplay(RunOptions& options, std::string* message) {
    if (options.replay.empty()) return true;
    auto recording = std::make_unique<CInputRecording>();
    std::string error;
    if (!recording->load(options.replay, &error)) {
        if (message) *message = options.replay + ": " + error;
        return false;
    }
    if (!options.hasApp && !recording->app.empty()) options.app = recording->app;
    if (!options.hasSeed && recording->hasSeed) {
        options.hasSeed = true;
        options.seed = recording->seed;
    }
    if (!options.hasFixedStep && recording->hasFixedStep) options.fixedStep = recording->fixedStep;
    if (options.frames == 0) options.frames = std::max(1L, recording->lastPass());
    replaying = std::move(recording);
    return true;
}

// Returns success without doing anything while the global event manager is null. It reads active,
// so configure must have run first, and it resets inputPass so passes count from the start of this
// run.
bool CRunner::attachInput(std::string* message) {
    if (!eventManager) return true;
    inputPass = 0;
    // A replay reproduces the keys the taken events hold, not SDL's live array.
    eventManager->setKeyStateFromEvents(replaying || !active.record.empty());
    if (replaying) {
        const char* report = std::getenv("MARTEN_RSS_REPORT");
        rssReport = report ? report : "";
        // Every real event is drained each pass, which keeps SDL's queue empty and the window
        // responsive. Only a quit request gets through, and it replaces whatever the recording
        // holds for that pass.
        eventManager->setEventSource(
            [](SDL_Event* e) {
                // Real events still arrive (the window needs them) but the run sees only the
                // recording, and a quit request: SIGTERM, SIGINT or the window closed.
                SDL_PumpEvents();
                SDL_Event drop;
                bool quit = false;
                while (SDL_PeepEvents(&drop, 1, SDL_GETEVENT, SDL_ALLEVENTS) > 0)
                    if (drop.type == SDL_QUIT) quit = true;
                // Each call of this source is one pass, whether or not the recording has an event
                // there; inputPass advances on every call.
                bool taken = replaying->eventAt(inputPass, e);
                if (quit) {
                    std::memset(e, 0, sizeof *e);
                    e->type = SDL_QUIT;
                    taken = true;
                }
                // For a recording whose last pass is 1200, memory is reported at passes 0, 500,
                // 1000 and 1199.
                if (!rssReport.empty() && (inputPass % 500 == 0 || inputPass + 1 == replaying->lastPass()))
                    reportRss(inputPass);
                ++inputPass;
                return taken ? 1 : 0;
            },
            [](int* x, int* y) { replaying->mouseAt(inputPass, x, y); });
        return true;
    }
    if (!active.record.empty()) {
        // Mode "w" truncates an existing file of that name.
        recordFile = std::fopen(active.record.c_str(), "w");
        if (!recordFile) {
            if (message) *message = "cannot write the recording " + active.record;
            return false;
        }
        recordError.clear();
        // The header stores the app, the seed the generator was given by configure, and the fixed
        // step, the values prepareReplay reads back.
        recordLine("# marten input recording\napp " + active.app + "\nseed " + std::to_string(CRandom::getSeed()) +
                   "\nfixed-step " + std::to_string(active.fixedStep) + "\n");
        // A header that cannot be written fails the run before it starts, rather than at finish.
        if (!recordError.empty()) {
            if (message) *message = recordError;
            std::fclose(recordFile);
            recordFile = nullptr;
            return false;
        }
        // Reset so the first mouse poll of this run is always written.
        recordedX = recordedY = -1;
        eventManager->setEventSource(
            [](SDL_Event* e) {
                // Records at most one event per call, tagged with the current pass, then advances
                // the pass whether or not an event was taken.
                const int taken = SDL_PollEvent(e);
                if (taken) recordLine(CInputRecording::formatEvent(inputPass, *e) + "\n");
                ++inputPass;
                return taken;
            },
            [](int* x, int* y) {
                SDL_GetMouseState(x, y);
                // Only position changes are written, so a still mouse adds no lines.
                if (*x != recordedX || *y != recordedY) {
                    recordedX = *x;
                    recordedY = *y;
                    recordLine(std::to_string(inputPass) + " mouse " + std::to_string(*x) + " " + std::to_string(*y) +
                               "\n");
                }
            });
    }
    return true;
}

// Resets the per-run counters and passes the options to the static settings of the tick source,
// sound, console, file watcher and random generator. The clock goes back to 0 so fixed-step runs
// start equal. Without a seed the generator is seeded from the clock, so only --seed or a replay
// makes the random numbers repeatable.
void CRunner::configure(const RunOptions& options) {
    active = options;
    framesDone = 0;
    lastFrame.clear();
    CTickSource::setFixedStep(options.fixedStep);
    CSoundManager::setMuted(options.mute);
    CConsole::setQuiet(options.quiet);
    CFileWatcher::setEnabled(options.watch);
    CTickSource::setTicks(0);
    if (options.hasSeed) CRandom::seed(options.seed);
    else CRandom::seedFromClock();
    const char* report = std::getenv("MARTEN_FRAME_REPORT");
    frameReport = report ? report : "";
    frameMilliseconds.clear();
    if (!frameReport.empty())
        frameMilliseconds.reserve(static_cast<size_t>(options.frames > 0 ? std::min(options.frames, 100000L) : 4096));
}

// With --frames 3, the first three calls swap, and the third asks for quit. If the game draws
// again anyway, the fourth call throws before swapping.
void CRunner::swapBuffers() {
    // The quit request went out with the last frame; a game that draws on
    // has no quit test of its own.
    if (active.frames > 0 && framesDone >= active.frames) throw FrameLimitReached{};
    // Read before the swap: the back buffer is what this frame drew. Any
    // frame may turn out to be the last (the user can quit), so keep each.
    if (!active.screenshot.empty()) captureBackBuffer();
    SpriteBatch::flush();
    SDL_GL_SwapBuffers();
#ifdef __EMSCRIPTEN__
    // Hands the frame to the browser: the page draws and takes input only
    // while the program waits here.
    emscripten_sleep(0);
#endif
    if (!frameReport.empty()) {
        // The first pass has no earlier swap to count from; it is warm-up anyway.
        const FrameClock::time_point now = FrameClock::now();
        if (framesDone > 0)
            frameMilliseconds.push_back(std::chrono::duration<double, std::milli>(now - lastSwap).count());
        lastSwap = now;
    }
    // Counted after the swap, so the limit test below already includes this frame.
    ++framesDone;
    // A caught signal or a reached limit ends the run at a frame boundary through the event
    // manager's quit, the same path as closing the window. With no event manager, a frame-limited
    // run ends only through the throw on the next call.
    if ((quitSignal || (active.frames > 0 && framesDone >= active.frames)) && eventManager)
        eventManager->requestQuit();
}

long CRunner::getFramesDone() { return framesDone; }

// Closes the recording first, so its "end" line and any failure to close count in recordError. A
// recording error is reported ahead of the screenshot. On success without a screenshot, message is
// left untouched.
bool CRunner::finish(std::string* message) {
    closeRecording();
    writeFrameReport();
    if (!recordError.empty()) {
        if (message) *message = recordError;
        // Cleared so that a second finish does not report the same failure again.
        recordError.clear();
        return false;
    }
    if (active.screenshot.empty()) return true;
    if (lastFrame.empty()) {
        if (message) *message = "no frame was drawn, so no screenshot was saved";
        return false;
    }
    std::string error;
    // PNG stores the top row first, so the bottom-up frame is flipped only here, once.
    if (!PngWriter::write(active.screenshot, lastWidth, lastHeight, 3, upright(lastFrame, lastWidth, lastHeight),
                           &error)) {
        if (message) *message = "cannot save the screenshot: " + error;
        return false;
    }
    // The console may be in the middle of a line (loaders print without one).
    if (message) *message = "\nScreenshot saved to " + active.screenshot;
    return true;
}

// Returns to the default options. It also drops any loaded replay and closes an open recording.
void CRunner::reset() {
    closeRecording();
    replaying.reset();
    configure(RunOptions());
}

namespace {
// A folder counts as an asset root when it has Data/ or shaders/ inside. The error_code overloads
// make unreadable paths count as absent instead of throwing.
bool holdsAssets(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(dir / "Data", ec) || std::filesystem::is_directory(dir / "shaders", ec);
}

// Looks for ../share/marten beside the program's folder, as in an installed layout: /usr/local/bin
// gives /usr/local/share/marten. weakly_canonical removes the "..".
std::string installedShare(const std::string& programDir) {
    if (programDir.empty()) return "";
    std::error_code ec;
    const std::filesystem::path share = std::filesystem::path(programDir) / ".." / "share" / "marten";
    if (!std::filesystem::is_directory(share, ec)) return "";
    return std::filesystem::weakly_canonical(share, ec).string();
}

// The last path component of argv[0], used in messages: "./build/marten" gives "marten". No name,
// or one ending in '/', falls back to "marten".
std::string fileName(const char* path) {
    const std::string whole = path ? path : "";
    const size_t slash = whole.rfind('/');
    const std::string name = slash == std::string::npos ? whole : whole.substr(slash + 1);
    return name.empty() ? "marten" : name;
}

bool isFolder(const std::string& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(dir, ec);
}
}

// Linux-specific: readlink does not add a terminator, so exactly n bytes are used. Returns the
// folder without its trailing slash, or empty when the link cannot be read.
std::string CRunner::programDir() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "";
    const std::string exe(path, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/'));
}

// An empty result means relative names resolve from the current folder. The current folder wins
// when it holds assets, then the program's own folder, then the installed share.
std::string CRunner::findDataRoot(const std::string& programDir) {
    if (holdsAssets(".")) return "";
    if (!programDir.empty() && holdsAssets(programDir)) return programDir;
    const std::string share = installedShare(programDir);
    if (!share.empty() && holdsAssets(share)) return share;
    return "";
}

// Empty means shaders/ is found under the root, or under the current folder when the root is
// empty; otherwise the installed share/marten/shaders is used when it exists.
std::string CRunner::findShaderDir(const std::string& root, const std::string& programDir) {
    if (isFolder((root.empty() ? std::string(".") : root) + "/shaders")) return "";
    const std::string share = installedShare(programDir);
    if (!share.empty() && isFolder(share + "/shaders")) return share + "/shaders";
    return "";
}

// Exit statuses: 2 for bad options and setup errors before the game runs, 1 for failures during or
// after the run, 0 otherwise, including --help and --list-apps.
int CRunner::main(int argc, char** argv, const std::vector<Game>& games) {
    // A game started through marten::run gets the same signal handling as marten.
    catchQuitSignals();
    // Line-buffered, so progress lines show up at once even when stdout is a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // A closed console pipe is an error to report, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    const std::string program = fileName(argc > 0 ? argv[0] : nullptr);
    // Flushes stdout first, so the error appears after everything already printed.
    auto fail = [&program](int status, const std::string& message) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s: %s\n", program.c_str(), message.c_str());
        return status;
    };
    if (games.empty()) return fail(2, "no game to run");
    const bool several = games.size() > 1;
    // Skips argv[0]; with argc 0 the list is empty and the defaults run.
    RunOptions options = parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    switch (options.action) {
        case RunOptions::Action::Error:
            return fail(2, options.error);
        case RunOptions::Action::Help:
            std::printf("%s", usage(program, several).c_str());
            return 0;
        case RunOptions::Action::ListApps:
            for (const Game& g : games)
                std::printf("%-16s %s%s\n", g.name.c_str(), g.description.c_str(),
                            g.available ? "" : " (not built yet)");
            return 0;
        case RunOptions::Action::Run:
            break;
    }
    // The first game is the default. hasApp stays false, so a replayed recording can still replace
    // this choice.
    if (!options.hasApp) options.app = games.front().name;
    std::string message;
    if (!prepareReplay(options, &message)) return fail(2, message);
    const Game* game = nullptr;
    // No break, so with duplicate names the last matching game is used.
    for (const Game& g : games)
        if (g.name == options.app) game = &g;
    if (!game)
        return fail(2, "unknown application '" + CInputRecording::excerpt(options.app) + "' (see --list-apps)");
    if (!game->available || !game->create) return fail(2, "application '" + options.app + "' is not built yet");
    if (!options.dataDir.empty() && !isFolder(options.dataDir)) return fail(2, "--data: no folder " + options.dataDir);
    if (!options.shaderDir.empty() && !isFolder(options.shaderDir))
        return fail(2, "--shaders: no folder " + options.shaderDir);
    const std::string exeDir = programDir();
    const std::string root = options.dataDir.empty() ? findDataRoot(exeDir) : options.dataDir;
    ResourcePath::setRoot(root);
    ResourcePath::setShaderDir(options.shaderDir.empty() ? findShaderDir(root, exeDir) : options.shaderDir);
    // Runs after prepareReplay, so a recording's seed and step apply, and before the app is
    // created, so the app starts from the seeded generator and a zeroed clock.
    configure(options);
    try {
        std::unique_ptr<cApp> app = game->create();
        if (!app) return fail(2, "application '" + options.app + "' is not built yet");
        // attachInput does nothing and succeeds when the global event manager is still null at
        // this point.
        if (!attachInput(&message)) return fail(2, message);
        // FrameLimitReached is caught here, so finish still saves the screenshot and the reports.
        // Any other std::exception reaches the outer catch and ends the run with status 1.
        try {
            app->init();
            app->run();
        } catch (const FrameLimitReached&) {
            // The frames asked for are drawn: the run is over.
        }
        // A failed recording or screenshot gives status 1 even though the game itself ran to the
        // end.
        const bool saved = finish(&message);
        if (!saved) return fail(1, message);
        if (!message.empty()) std::printf("%s\n", message.c_str());
    } catch (const std::exception& error) {
        return fail(1, error.what());
    }
    return 0;
}
