#ifndef MARTEN_CCONSOLE_H
#define MARTEN_CCONSOLE_H

#include <string>

// Where loader progress goes: the console (standard output, as always), or,
// with quiet on, the log file only. Errors are not progress: loaders print
// them to the console either way.
class CConsole {
public:
    // Quiet on or off (off at start; --quiet and Engine::setQuiet set it).
    static void setQuiet(bool on);
    // See setQuiet.
    static bool isQuiet();
    // Writes `text` as it is to standard output; when quiet, logs each of its
    // lines instead (empty lines dropped).
    static void progress(const std::string& text);
    // Whether progress text goes anywhere (not when quiet without a log
    // file): callers format their lines only when it does.
    static bool showsProgress();
    // progress with printf-style formatting (nothing is formatted when the
    // text would go nowhere).
    static void progressf(const char* format, ...) __attribute__((format(printf, 1, 2)));
};

#endif
