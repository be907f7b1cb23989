// Every kept fuzz input (the seed corpora and the regressions a run found)
// goes through its decoder again on every test run, with the fuzz targets'
// promises: a message and no pixels, or a whole picture within the limits.

#include <gtest/gtest.h>

#include <dirent.h>

#include <string>
#include <vector>

#include <SDL/SDL.h>

#include "formats/CLoad3DS.h"
#include "formats/CMD2Loader.h"
#include "image/BmpDecoder.h"
#include "image/DecodedImage.h"
#include "image/FileBytes.h"
#include "image/PcxDecoder.h"
#include "image/SdlSurfaceDecoder.h"
#include "image/TgaDecoder.h"

namespace {

const std::string kFuzzDir = MARTEN_SOURCE_DIR "/tools/fuzz";

std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> files;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') files.push_back(dir + "/" + e->d_name);
        closedir(d);
    }
    return files;
}

DecodedImage decodeAs(const std::string& target, const std::string& path) {
    std::vector<uint8_t> bytes;
    if (target == "sdlimage") {
        std::string why;
        SDL_Surface* surface = loadCheckedSurface(path, &why);
        if (!surface) {
            DecodedImage refused;
            refused.error = why.empty() ? "refused" : why;
            return refused;
        }
        DecodedImage image = decodeSurface(surface);
        SDL_FreeSurface(surface);
        return image;
    }
    EXPECT_TRUE(readFileBytes(path, bytes, 1 << 20)) << path;
    if (target == "tga") return decodeTGA(bytes.data(), bytes.size(), path);
    if (target == "bmp") return decodeBMP(bytes.data(), bytes.size(), path);
    return decodePCX(bytes.data(), bytes.size(), path);
}

TEST(FuzzInputs, EveryKeptInputKeepsTheDecodersPromises) {
    int seeds = 0;
    for (const std::string target : {"tga", "bmp", "pcx", "sdlimage"}) {
        const std::vector<std::string> corpus = filesIn(kFuzzDir + "/corpus/" + target);
        EXPECT_FALSE(corpus.empty()) << "no seed corpus for " << target;
        seeds += static_cast<int>(corpus.size());
        std::vector<std::string> files = corpus;
        for (const std::string& f : filesIn(kFuzzDir + "/regressions/" + target)) files.push_back(f);
        for (const std::string& file : files) {
            const DecodedImage image = decodeAs(target, file);
            if (image.empty()) {
                EXPECT_FALSE(image.error.empty()) << file;
                continue;
            }
            EXPECT_TRUE(image.error.empty()) << file << ": " << image.error;
            EXPECT_TRUE(image.channels == 3 || image.channels == 4) << file;
            EXPECT_TRUE(imageSizeAcceptable(image.width, image.height)) << file;
            EXPECT_EQ(image.pixels.size(), image.rowBytes() * static_cast<size_t>(image.height)) << file;
        }
    }
    EXPECT_GT(seeds, 30);
}

// The seeds are real files: each decodes, so a fuzz run starts from inputs
// that reach deep into the decoders.
TEST(FuzzInputs, EverySeedDecodes) {
    for (const std::string target : {"tga", "bmp", "pcx", "sdlimage"})
        for (const std::string& file : filesIn(kFuzzDir + "/corpus/" + target))
            EXPECT_FALSE(decodeAs(target, file).empty()) << file;
}

// The model targets: each kept input loads or is refused with a message
// (the fuzz targets check the loaded structures); each seed loads.
std::string loadModelAs(const std::string& target, const std::string& path) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(readFileBytes(path, bytes, 1 << 20)) << path;
    if (target == "tds") {
        CLoad3DS loader;
        t3DModel model;
        return loader.import3DS(model, bytes.data(), bytes.size(), path, true) ? "" : loader.error();
    }
    CMD2Loader loader;
    tMD2Model model;
    return loader.importMD2(model, bytes.data(), bytes.size(), path, "skin.bmp") ? "" : loader.error();
}

TEST(FuzzInputs, ModelInputsLoadOrSayWhy) {
    for (const std::string target : {"tds", "md2"}) {
        const std::vector<std::string> corpus = filesIn(kFuzzDir + "/corpus/" + target);
        EXPECT_FALSE(corpus.empty()) << "no seed corpus for " << target;
        for (const std::string& file : corpus) EXPECT_EQ(loadModelAs(target, file), "") << file;
        for (const std::string& file : filesIn(kFuzzDir + "/regressions/" + target)) loadModelAs(target, file);
    }
}

}  // namespace
