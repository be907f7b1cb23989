// Writes every picture and font sheet the Marten Engine applications load.
// Usage: marten-gen-assets [output folder]   (default: Data)

#include <exception>
#include <iostream>
#include <string>

#include "AssetBuilder.h"
#include "AssetCatalog.h"
#include "FontSet.h"

int main(int argc, char** argv) {
    std::string folder = "Data";
    if (argc > 2) {
        std::cerr << "usage: marten-gen-assets [output folder]\n";
        return 2;
    }
    if (argc == 2) {
        std::string arg = argv[1];
        if (arg == "-h" || arg == "--help") {
            std::cout << "usage: marten-gen-assets [output folder]   (default: Data)\n";
            return 0;
        }
        folder = arg;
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
