#ifndef MARTEN_RUN_H
#define MARTEN_RUN_H

#include <memory>
#include <string>

#include "engine/CRunner.h"
#include "engine/cApp.h"

namespace marten {

// A game's whole main:
//
//     int main(int argc, char** argv) { return marten::run<MyGame>(argc, argv); }
//
// gives the game every runner option (--frames, --screenshot, --fixed-step,
// --seed, --record, --replay, --mute, --data, --shaders, --quiet, --watch,
// --help), finds its Data/ and the engine's shaders (the working directory,
// else the program's folder, else the installed engine beside the program),
// creates the game, calls its init and run, saves the screenshot and returns
// the exit status. A run with --frames ends after that many frames whether
// or not the game's loop tests for quit. `Game` is a cApp subclass with a
// default constructor.
template <class Game>
int run(int argc, char** argv) {
    const char* path = argc > 0 && argv[0] ? argv[0] : "game";
    std::string name = path;
    name = name.substr(name.rfind('/') + 1);
    return CRunner::main(argc, argv, {{name, "", true, [] { return std::unique_ptr<cApp>(std::make_unique<Game>()); }}});
}

}  // namespace marten

#endif
