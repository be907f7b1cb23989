#ifndef MARTEN_RESOURCEPATH_H
#define MARTEN_RESOURCEPATH_H

#include <string>

// Where the engine looks for the files it is given by relative name. By
// default nothing is rewritten: "Data/..." and "shaders/..." are opened from
// the working directory. A game installed elsewhere sets a root for its own
// assets, and the shader folder of the installed engine; the names printed
// and logged stay the ones the game wrote.
class ResourcePath {
public:
    // Relative names are looked up under `dir` from now on; empty: the
    // working directory again.
    static void setRoot(const std::string& dir);
    // The root set by setRoot; empty when none is set.
    static const std::string& getRoot();

    // Names starting with "shaders/" are looked up in `dir` instead (the
    // engine's own shaders, e.g. `PREFIX/share/marten/shaders`); empty:
    // they follow the root like every other name.
    static void setShaderDir(const std::string& dir);
    // The shader folder set by setShaderDir; empty when none is set.
    static const std::string& getShaderDir();

    // The file to open for `name`: absolute names and, with nothing set,
    // every name come back unchanged.
    static std::string resolve(const std::string& name);
};

#endif
