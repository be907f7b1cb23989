#include "core/CLogger.h"

CLogger::CLogger() : fileName("Marten_Engine.log") { open(); }

CLogger::CLogger(const std::string& name) : fileName(name) { open(); }

void CLogger::open() {
    file = std::fopen(fileName.c_str(), "w");
    if (!file) {
        std::printf("Cannot create log file!\n");
        return;
    }
    std::fputs("Marten Engine Logger. Every entry is flushed as soon as it is written.\n", file);
    std::fputs("Logger started...\n", file);
    std::fflush(file);
}

CLogger::~CLogger() {
    if (file) {
        std::fputs("Logger stopped...\n", file);
        std::fflush(file);
        std::fclose(file);
        file = nullptr;
    }
}

void CLogger::log(const std::string& text, bool echo) {
    const std::string line = text + "\n";
    if (file) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fflush(file);
    }
    if (echo) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
}
