/*
 * Sends loader progress either straight to standard output or, when quiet, line by line into the
 * engine's logger. The quiet flag is process-wide and every call reads it afresh.
 */
#include "core/CConsole.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "core/CLogger.h"
#include "core/EngineGlobals.h"

namespace {
bool quiet = false;
}

void CConsole::setQuiet(bool on) { quiet = on; }

bool CConsole::isQuiet() { return quiet; }

// True unless quiet with no logger, the one case in which progress would drop the text.
bool CConsole::showsProgress() { return !quiet || logger; }

void CConsole::progress(const std::string& text) {
    if (!quiet) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return;
    }
    if (!logger) return;
    size_t start = 0;
    // The loop runs once past the last line feed, so a final line without one is still logged. For
    // "a\n\nb": it logs "a", skips the empty piece, then logs "b" and stops at start 5.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) logger->log(text.substr(start, end - start), false);
        start = end + 1;
    }
}

void CConsole::progressf(const char* format, ...) {
    if (!showsProgress()) return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures, on a copy, because vsnprintf consumes its va_list. The second
    // pass formats into a buffer one byte larger, for the terminator. An empty result or a format
    // error (negative length) sends nothing.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length > 0) {
        std::vector<char> text(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        progress(std::string(text.data(), static_cast<size_t>(length)));
    }
    va_end(args);
}
