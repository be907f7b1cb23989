#ifndef MARTEN_GEN_ASSETGROUP_H
#define MARTEN_GEN_ASSETGROUP_H

#include <functional>
#include <string>
#include <vector>

#include "AssetChecks.h"
#include "Canvas.h"

enum class FileKind {
    PngRgba, // 8-bit RGBA PNG, transparency matters
    PngRgb,  // 8-bit RGB PNG, opaque pictures
    TgaRgba  // uncompressed 32-bit TGA (font sheets)
};

// Pictures made together (animation frames, tiles of one large scene), all of
// one size and file kind, with the checks their users rely on.
struct AssetGroup {
    std::vector<std::string> paths; // relative to the output folder
    int width = 0;
    int height = 0;
    FileKind kind = FileKind::PngRgba;
    std::function<std::vector<Canvas>()> make;
    std::vector<AssetCheck> checks;
};

#endif
