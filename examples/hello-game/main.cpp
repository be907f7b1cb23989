// hello-game: runs until Escape. The engine's runner options work here too,
// e.g. --frames 60 --screenshot shot.png for a headless run.
#include <climits>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include <unistd.h>

#include <engine/CRunner.h>
#include <engine/Engine.h>

#include "HelloGame.h"

namespace {
// The folder of this program: its Data/ lies beside it, wherever it is run from.
std::string programFolder() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "";
    const std::string exe(path, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/'));
}
}

int main(int argc, char** argv) {
    RunOptions options = CRunner::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (options.action == RunOptions::Action::Error) {
        std::fprintf(stderr, "hello-game: %s\n", options.error.c_str());
        return 2;
    }
    if (options.action != RunOptions::Action::Run) {
        std::printf("%s", CRunner::usage().c_str());
        return 0;
    }
    std::string message;
    if (!CRunner::prepareReplay(options, &message)) {
        std::fprintf(stderr, "hello-game: %s\n", message.c_str());
        return 2;
    }
    Engine::setResourceRoot(programFolder());
    Engine::setShaderDir(HELLO_SHADER_DIR);
    CRunner::configure(options);
    try {
        HelloGame game;
        if (!CRunner::attachInput(&message)) {
            std::fprintf(stderr, "hello-game: %s\n", message.c_str());
            return 2;
        }
        game.init();
        game.run();
        if (!CRunner::finish(&message)) {
            std::fprintf(stderr, "hello-game: %s\n", message.c_str());
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "hello-game: %s\n", error.what());
        return 1;
    }
    return 0;
}
