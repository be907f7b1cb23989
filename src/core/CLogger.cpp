/*
 * Opens the log file at construction and writes every entry straight through with a flush. After
 * the first failed write it stops writing for good.
 */
#include "core/CLogger.h"

#include <cerrno>
#include <cstring>

CLogger::CLogger() : fileName("Marten_Engine.log") { open(); }

CLogger::CLogger(const std::string& name) : fileName(name) { open(); }

void CLogger::open() {
    file = std::fopen(fileName.c_str(), "w");
    if (!file) {
        std::printf("Cannot create log file!\n");
        return;
    }
    write("Marten Engine Logger. Every entry is flushed as soon as it is written.\nLogger started...\n");
}

void CLogger::write(const std::string& text) {
    if (!file || failed) return;
    // errno is cleared so that a short write which sets nothing is reported as "write error"
    // rather than with a stale code.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0) return;
    // A full disk: say so once and go on without the log.
    failed = true;
    std::printf("Cannot write the log file %s: %s\n", fileName.c_str(),
                errno ? std::strerror(errno) : "write error");
    std::fflush(stdout);
}

CLogger::~CLogger() {
    if (file) {
        // Goes through write, so the stop line is skipped once the log has been given up.
        write("Logger stopped...\n");
        std::fclose(file);
        file = nullptr;
    }
}

void CLogger::log(const std::string& text, bool echo) {
    const std::string line = text + "\n";
    write(line);
    if (echo) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        // The extra line feed leaves an empty line after each echoed entry.
        std::fputc('\n', stdout);
    }
}
