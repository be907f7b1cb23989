// hello-game: runs until Escape. Every runner option works, e.g.
// --frames 60 --screenshot shot.png for a headless run (see --help).
#include <engine/Run.h>

#include "HelloGame.h"

int main(int argc, char** argv) { return marten::run<HelloGame>(argc, argv); }
