// The model files of the catalog: the knight (3DS) with its texture and the
// creature (MD2) with its skin.

#include <cstring>

#include "AssetCatalog.h"
#include "BmpCodec.h"
#include "FigureArt.h"
#include "ModelArt.h"

namespace {

// The size test comes first, so memcmp stays inside bytes as long as minSize is at least the
// length of magic; an empty result means success.
std::string checkMagic(const std::vector<std::uint8_t>& bytes, const char* magic, std::size_t minSize) {
    if (bytes.size() < minSize || std::memcmp(bytes.data(), magic, std::strlen(magic)) != 0)
        return std::string("does not start with ") + magic;
    return "";
}

}  // namespace

void AssetCatalog::addModels() {
    // ModelArt supplies both the generator and the check for each text model file, and they are
    // moved into files unchanged.
    for (DataFile& file : ModelArt::textModelFiles()) files.push_back(std::move(file));
    using C = AssetChecks;
    // The model names "crusader.jpg"; the engine loads the .tga of that name.
    add({"Models/crusader.tga"}, 64, 64, FileKind::TgaRgba,
        [] {
            std::vector<Canvas> v;
            v.push_back(FigureArt::crusaderTexture());
            return v;
        },
        {C::opaque()});
    files.push_back({"Models/crusader.3ds",
                     [] {
                         const FigureArt::Knight k = FigureArt::crusader();
                         return Writer3DS::write(k.materials, k.meshes);
                     },
                     [](const std::vector<std::uint8_t>& b) {
                         // A 3DS file starts with chunk id 0x4D4D, and the next four bytes give
                         // the chunk length, little-endian, which must equal the file size: bytes
                         // 10 02 00 00 read as 0x0210 = 528.
                         if (b.size() < 6 || b[0] != 0x4D || b[1] != 0x4D) return std::string("no 3DS primary chunk");
                         const std::size_t length = b[2] | b[3] << 8 | b[4] << 16 | std::size_t(b[5]) << 24;
                         return length == b.size() ? std::string() : std::string("primary chunk length mismatch");
                     }});
    files.push_back({"Models/MD2/tris.md2", [] { return WriterMD2::write(FigureArt::hobgoblin()); },
                     [](const std::vector<std::uint8_t>& b) { return checkMagic(b, "IDP2", 68); }});
    // The check needs at least a 54-byte header plus 64 by 64 pixels of three bytes, 12342 bytes
    // in all; rows of 192 bytes need no padding.
    files.push_back({"Models/MD2/hobgoblin.bmp",
                     [] {
                         Canvas c = FigureArt::hobgoblinSkin();
                         RawImage raw;
                         raw.width = c.width();
                         raw.height = c.height();
                         raw.channels = 3;
                         raw.pixels = c.toBytes(3);
                         return BmpCodec::encode(raw);
                     },
                     [](const std::vector<std::uint8_t>& b) { return checkMagic(b, "BM", 54 + 64 * 64 * 3); }});
}
