#ifndef MARTEN_TESTS_SHELLCOMMAND_H
#define MARTEN_TESTS_SHELLCOMMAND_H

#include <cstdio>
#include <string>

#include <sys/wait.h>

// A shell command's exit status (-1 when it did not exit) and what it wrote
// on standard output, for the tests that run programs and scripts.
struct Outcome {
    int status = -1;
    std::string out;
};

inline Outcome runShell(const std::string& command) {
    Outcome result;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) result.out.append(chunk, got);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

#endif
