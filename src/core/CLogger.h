#ifndef MARTEN_CLOGGER_H
#define MARTEN_CLOGGER_H

#include <cstdio>
#include <string>

// Plain-text log file, flushed after every entry so it survives a crash.
class CLogger {
public:
    // Creates (truncating) "Marten_Engine.log" in the working directory.
    CLogger();
    // Creates (truncating) `fileName` and writes the start line. When it
    // cannot, prints "Cannot create log file!" and logs nothing.
    explicit CLogger(const std::string& fileName);
    ~CLogger();
    CLogger(const CLogger&) = delete;
    CLogger& operator=(const CLogger&) = delete;

    // Appends `text` and a line feed and flushes; with `echo` also writes it
    // to standard output, followed by an empty line. After a failed write
    // the file is given up (said once on the console).
    void log(const std::string& text, bool echo);

    // False when the file could not be created.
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
