#ifndef MARTEN_CLOGGER_H
#define MARTEN_CLOGGER_H

#include <cstdio>
#include <string>

// Plain-text log file, flushed after every entry so it survives a crash.
class CLogger {
public:
    CLogger();
    explicit CLogger(const std::string& fileName);
    ~CLogger();
    CLogger(const CLogger&) = delete;
    CLogger& operator=(const CLogger&) = delete;

    void log(const std::string& text, bool echo);

    bool isOpen() const { return file != nullptr; }

private:
    void open();
    // Writes and flushes; the first failure is reported on the console.
    void write(const std::string& text);

    std::string fileName;
    FILE* file = nullptr;
    bool failed = false;   // a write failed: the log is given up
};

#endif
