/*
 * Turns each group's painted canvases into encoded PNG or TGA bytes and writes a file only when
 * its bytes differ from what is already on disk. The write goes through a temporary file and a
 * rename. Every file is then read back and decoded, its header and pixels must match what was
 * painted, and the group's own checks run on the read-back pictures. Data files follow the same
 * write, read-back and check path without decoding. Counters record how many files were written
 * and how many were left unchanged.
 */
#include "AssetBuilder.h"

#include <fstream>
#include <iostream>
#include <iterator>

#include "PngCodec.h"
#include "TgaCodec.h"

namespace {

// Reading stops at end of file, which sets failbit but not badbit, so only badbit marks a read
// error; a file that cannot be opened returns false with bytes untouched.
bool readFile(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Names used in progress lines and error messages; "?" covers any value outside the three cases.
const char* kindName(FileKind kind) {
    switch (kind) {
    case FileKind::PngRgba: return "PNG RGBA";
    case FileKind::PngRgb: return "PNG RGB";
    case FileKind::TgaRgba: return "TGA 32-bit";
    }
    return "?";
}

} // namespace

AssetBuilder::AssetBuilder(std::filesystem::path outputFolder) : folder(std::move(outputFolder)) {}

// When the file already holds exactly these bytes it is not touched, so its timestamp stays and
// later build steps see nothing new. A missing or unreadable file counts as different and is
// written.
bool AssetBuilder::writeIfChanged(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                                  bool& changed, std::string& error) {
    std::vector<std::uint8_t> existing;
    if (readFile(file, existing) && existing == bytes) {
        changed = false;
        return true;
    }
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot create folder " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    // Write beside the target and rename, so a reader never sees half a file.
    std::filesystem::path temp = file;
    // For example "Font/font.tga" is written first as "Font/font.tga.tmp".
    temp += ".tmp";
    {
        // The inner scope closes the stream before the rename, so the data has left the stream
        // before the temporary file takes the target's name.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    // std::filesystem::rename replaces an existing target, which is how a changed file gets
    // overwritten.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = "cannot rename " + temp.string() + ": " + ec.message();
        return false;
    }
    changed = true;
    return true;
}

// TGA bytes go straight to the decoder. PNG bytes must first carry an 8-bit, non-interlaced header
// of the expected colour type: 6 for PngRgba, 2 for PngRgb. A PngRgb file holding RGBA, with type
// 6, is refused before decoding.
bool AssetBuilder::readBack(const std::filesystem::path& file, FileKind kind, RawImage& image, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!readFile(file, bytes)) {
        error = "cannot read the file back";
        return false;
    }
    if (kind == FileKind::TgaRgba) return TgaCodec::decode(bytes, image, error);
    PngCodec::Header header;
    if (!PngCodec::readHeader(bytes, header)) {
        error = "not a PNG file";
        return false;
    }
    int wantType = kind == FileKind::PngRgba ? 6 : 2;
    if (header.bitDepth != 8 || header.colorType != wantType || header.interlace != 0) {
        error = "PNG header is not 8-bit " + std::string(kindName(kind)) + " non-interlaced";
        return false;
    }
    return PngCodec::decode(bytes, image, error);
}

// Fails when the group makes a different number of canvases than it has paths. A failing file does
// not stop the others, so every problem gets printed.
bool AssetBuilder::build(const AssetGroup& group) {
    std::vector<Canvas> canvases = group.make();
    if (canvases.size() != group.paths.size()) {
        std::cerr << "gen-assets: " << group.paths.front() << ": made " << canvases.size() << " pictures for "
                  << group.paths.size() << " files\n";
        return false;
    }
    bool ok = true;
    std::vector<RawImage> readImages;
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        Canvas& canvas = canvases[i];
        const std::string& name = group.paths[i];
        if (canvas.width() != group.width || canvas.height() != group.height) {
            std::cerr << "gen-assets: " << name << ": painted " << canvas.width() << "x" << canvas.height()
                      << ", expected " << group.width << "x" << group.height << "\n";
            ok = false;
            continue;
        }
        // PngRgb files get three channels; both PngRgba and TgaRgba get four, and only those have
        // their colour bled into transparent pixels first.
        int channels = group.kind == FileKind::PngRgb ? 3 : 4;
        if (channels == 4) canvas.bleedColorIntoTransparent();
        RawImage raw;
        raw.width = canvas.width();
        raw.height = canvas.height();
        raw.channels = channels;
        raw.pixels = canvas.toBytes(channels);
        std::vector<std::uint8_t> bytes =
            group.kind == FileKind::TgaRgba ? TgaCodec::encode(raw) : PngCodec::encode(raw);
        std::filesystem::path file = folder / name;
        bool changed = false;
        std::string error;
        if (!writeIfChanged(file, bytes, changed, error)) {
            std::cerr << "gen-assets: " << name << ": " << error << "\n";
            ok = false;
            continue;
        }
        RawImage back;
        if (!readBack(file, group.kind, back, error)) {
            std::cerr << "gen-assets: " << name << ": " << error << "\n";
            ok = false;
            continue;
        }
        if (back.width != raw.width || back.height != raw.height || back.channels != raw.channels ||
            back.pixels != raw.pixels) {
            std::cerr << "gen-assets: " << name << ": the file does not read back as painted\n";
            ok = false;
            continue;
        }
        (changed ? writtenCount : unchangedCount) += 1;
        std::cout << "  " << name << "  " << raw.width << "x" << raw.height << " " << kindName(group.kind) << ", "
                  << bytes.size() << " bytes" << (changed ? "" : " (unchanged)") << "\n";
        readImages.push_back(std::move(back));
    }
    // Group checks pick pictures by position, for example a seam check between pictures 0 and 1. A
    // skipped file would shift readImages, so the checks run only when every file succeeded.
    if (!ok) return false;
    for (const AssetCheck& check : group.checks) {
        std::string problem = check(readImages);
        if (!problem.empty()) {
            std::cerr << "gen-assets: " << group.paths.front() << (group.paths.size() > 1 ? " (group)" : "")
                      << ": " << problem << "\n";
            ok = false;
        }
    }
    return ok;
}

// The steps run in order, and the first failure leaves its text in error: writing, then a
// byte-for-byte read-back, then the file's own check, whose empty result means it passed.
bool AssetBuilder::build(const DataFile& data) {
    const std::vector<std::uint8_t> bytes = data.make();
    const std::filesystem::path file = folder / data.path;
    bool changed = false;
    std::string error;
    std::vector<std::uint8_t> back;
    // The empty branch keeps the message that writeIfChanged put in error.
    if (!writeIfChanged(file, bytes, changed, error)) {
    } else if (!readFile(file, back) || back != bytes) {
        error = "the file does not read back as written";
    } else {
        error = data.check(back);
    }
    if (!error.empty()) {
        std::cerr << "gen-assets: " << data.path << ": " << error << "\n";
        return false;
    }
    (changed ? writtenCount : unchangedCount) += 1;
    std::cout << "  " << data.path << "  " << bytes.size() << " bytes" << (changed ? "" : " (unchanged)") << "\n";
    return true;
}
