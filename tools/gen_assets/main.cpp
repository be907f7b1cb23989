// Writes every picture and font sheet the Marten Engine applications load.
// Usage: marten-gen-assets FOLDER   (the folder is required: nothing is
// written into wherever the tool happens to run)

#include <exception>
#include <iostream>
#include <string>

#include "AssetBuilder.h"
#include "AssetCatalog.h"
#include "FontSet.h"

int main(int argc, char** argv) {
    const char* usage = "usage: marten-gen-assets FOLDER   (e.g. Data: writes the engine's sample assets there)\n";
    if (argc != 2 || argv[1][0] == '\0') {
        std::cerr << usage;
        return 2;
    }
    const std::string folder = argv[1];
    if (folder == "-h" || folder == "--help") {
        std::cout << usage;
        return 0;
    }
    // Keep progress and error lines in order when both go to one log.
    std::cout << std::unitbuf;
    try {
        FontSet fonts;
        AssetCatalog catalog(fonts);
        AssetBuilder builder(folder);
        std::cout << "Generating assets into " << folder << "/\n";
        int failed = 0;
        for (const AssetGroup& group : catalog.groups()) {
            if (!builder.build(group)) ++failed;
        }
        for (const DataFile& file : catalog.dataFiles()) {
            if (!builder.build(file)) ++failed;
        }
        std::cout << builder.written() << " files written, " << builder.unchanged() << " unchanged";
        if (failed > 0) {
            std::cout << ", " << failed << " asset groups FAILED\n";
            return 1;
        }
        std::cout << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "gen-assets: " << e.what() << "\n";
        return 1;
    }
}
