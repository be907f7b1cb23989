// The program's entry point: runs the 2D particle demo, or the application
// the runner options choose.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "Applications.h"
#include "engine/CRunner.h"

int main(int argc, char** argv) {
    CRunner::catchQuitSignals();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // A closed console pipe or an X connection dropped while the window opens
    // is an error to report (the window start retries), not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<CRunner::Game> games;
    for (const Applications::Entry& e : Applications::list())
        games.push_back({e.name, e.description, e.available, [name = std::string(e.name)] {
                             return Applications::create(name);
                         }});
    return CRunner::main(argc, argv, games);
}
