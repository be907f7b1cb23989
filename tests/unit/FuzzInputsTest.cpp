// Every kept fuzz input (the seed corpora and the regressions a run found)
// goes through its decoder again on every test run, with the fuzz targets'
// promises: a message and no pixels, or a whole picture within the limits.

#include <gtest/gtest.h>

#include <dirent.h>

#include <sstream>
#include <string>
#include <vector>

#include <SDL/SDL.h>

#include "formats/CLoad3DS.h"
#include "formats/CMD2Loader.h"
#include "formats/CTObjectLoader.h"
#include "formats/ObjParser.h"
#include "formats/XmlError.h"
#include "formats/XmlNode.h"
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

class SilentSink : public TObjectSink {
public:
    void print(const std::string&) override {}
    int32_t loadTexture(const std::string&) override { return -1; }
};

// The model readers' message for a kept input, empty when it loads (the fuzz
// targets check the loaded structures).
std::string modelErrorAs(const std::string& target, const std::string& path) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(readFileBytes(path, bytes, 1 << 24)) << path;
    if (target == "obj") return ObjParser::parse(bytes.data(), bytes.size()).error;
    if (target == "tds") {
        CLoad3DS loader;
        t3DModel model;
        return loader.import3DS(model, bytes.data(), bytes.size(), path, true) ? "" : loader.error();
    }
    if (target == "md2") {
        CMD2Loader loader;
        tMD2Model model;
        return loader.importMD2(model, bytes.data(), bytes.size(), path, "skin.bmp") ? "" : loader.error();
    }
    std::istringstream stream(std::string(bytes.begin(), bytes.end()));
    if (target == "xml") {
        try {
            readDocument(stream);
        } catch (const XmlError& error) {
            return error.what();
        }
        return std::string();
    }
    SilentSink sink;
    return CTObjectLoader(sink).load(stream, path).error;
}

TEST(FuzzInputs, ModelSeedsLoadAndKeptInputsAreSafe) {
    for (const std::string target : {"xml", "xmlmodel", "obj", "tds", "md2"}) {
        const std::vector<std::string> corpus = filesIn(kFuzzDir + "/corpus/" + target);
        EXPECT_FALSE(corpus.empty()) << "no seed corpus for " << target;
        // Seeds named "refused-..." are the hostile shapes, small: each must
        // be refused with a message; every other seed loads.
        for (const std::string& file : corpus) {
            const bool refused = file.find("/refused-") != std::string::npos;
            EXPECT_EQ(modelErrorAs(target, file).empty(), !refused) << file << ": " << modelErrorAs(target, file);
        }
        for (const std::string& file : filesIn(kFuzzDir + "/regressions/" + target)) modelErrorAs(target, file);
    }
}

}  // namespace
