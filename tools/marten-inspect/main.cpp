// marten-inspect [--png OUT.png] FILE
//
// Decodes FILE with the engine's own image routing (a name containing ".bmp"
// goes to the BMP reader, ".pcx" to the PCX reader, a name ending ".tga" to
// the TGA loader, anything else to SDL_image) and prints one JSON object on
// one line:
//   {"kind":"image","decoder":"tga|bmp|pcx|sdl_image","width":W,"height":H,
//    "channels":3|4,"firstRow":"bottom"|"top","error":null}
// firstRow tells whether the first row of the pixels the engine uploads is
// the picture's bottom or top row. A rejected file gives width, height,
// channels and firstRow as null and "error" holding the engine's message
// (without its surrounding line feeds). --png writes the decoded picture
// upright, RGB or RGBA as decoded.
//
// A name ending ".3ds" (any case), ".md2", ".obj" or ".xml" is a model: it is
// read with the engine's model reader and summarised on one line:
//   {"kind":"model","format":"3ds|md2|obj|xml","objects":N,"materials":M,
//    "vertices":V,"faces":F,"texcoords":T,"bounds":{"min":[x,y,z],
//    "max":[x,y,z]},"frames":K,"animations":[{"name":..,"start":..,"end":..}],
//    "textures":[...],"error":null}
// frames and animations are null but for MD2; a refused model has every
// field null and the engine's message in "error". JSON has no infinity or
// NaN: a bound that is not finite is written as null, and the line then has
// "note":"bounds hold non-finite numbers, written as null" before "error".
//
// Exit status: 0 decoded, 1 rejected (or the PNG could not be written: then
// the decoded fields are filled and "error" says so), 2 usage error. The
// output that cannot be written, or memory that runs out, gives a line
// "marten: ..." on standard error and status 1.

#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "image/DecodedImage.h"
#include "image/ImageLoader.h"
#include "image/PngWriter.h"
#include "Json.h"
#include "ModelReport.h"

namespace {

const char* const kUsage = "usage: marten-inspect [--png OUT.png] FILE\n";

// The engine prints its messages framed by line feeds; the JSON holds the words.
std::string trimLineFeeds(const std::string& text) {
    const size_t first = text.find_first_not_of("\r\n");
    if (first == std::string::npos) return std::string();
    const size_t last = text.find_last_not_of("\r\n");
    return text.substr(first, last - first + 1);
}

bool writePng(const std::string& path, const DecodedImage& image) {
    return PngWriter::write(path, image.width, image.height, image.channels, topRowFirstPixels(image));
}

void printResult(const char* decoder, const DecodedImage& image, const std::string& error) {
    std::string line = "{\"kind\":\"image\",\"decoder\":\"";
    line += decoder;
    line += "\",";
    if (image.empty()) {
        line += "\"width\":null,\"height\":null,\"channels\":null,\"firstRow\":null,";
    } else {
        line += "\"width\":" + std::to_string(image.width) + ",\"height\":" + std::to_string(image.height) +
                ",\"channels\":" + std::to_string(image.channels) + ",\"firstRow\":\"" +
                (image.bottomRowFirst ? "bottom" : "top") + "\",";
    }
    line += "\"error\":" + (error.empty() ? std::string("null") : jsonString(error)) + "}\n";
    std::fputs(line.c_str(), stdout);
}

}  // namespace

int inspect(int argc, char** argv) {
    std::string pngPath;
    std::string file;
    bool haveFile = false;
    bool optionsDone = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!optionsDone && arg == "--png") {
            if (i + 1 >= argc) {
                std::fputs(kUsage, stderr);
                return 2;
            }
            pngPath = argv[++i];
        } else if (!optionsDone && (arg == "--help" || arg == "-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (!optionsDone && arg == "--") {
            optionsDone = true;
        } else if (!optionsDone && arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "marten-inspect: unknown option %s\n%s", arg.c_str(), kUsage);
            return 2;
        } else if (!haveFile) {
            file = arg;
            haveFile = true;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (!haveFile || file.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    if (const ModelFormat* model = modelFormatFor(file)) {
        const ModelSummary summary = model->summarize(file);
        std::fputs(modelJson(model->format, summary).c_str(), stdout);
        return summary.error.empty() ? 0 : 1;
    }

    const ImageDecoder route = ImageLoader::forAnyFile(file);
    const char* decoder = ImageLoader::name(route);
    const DecodedImage image = ImageLoader::decode(route, file);

    if (image.empty()) {
        const std::string error = trimLineFeeds(image.error);
        printResult(decoder, image, error.empty() ? std::string("rejected") : error);
        return 1;
    }
    if (!pngPath.empty() && !writePng(pngPath, image)) {
        printResult(decoder, image, "could not write " + pngPath);
        return 1;
    }
    printResult(decoder, image, std::string());
    return 0;
}

// The output is checked as the engine checks its own: a line lost to a full
// disk or a closed pipe is an error, not a success. Running out of memory is
// reported as the engine reports it.
int main(int argc, char** argv) {
    // A closed pipe is reported below, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    int status = 0;
    try {
        status = inspect(argc, argv);
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "marten: %s\n", error.what());
        return 1;
    }
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "marten: cannot write the output: %s\n", errno ? std::strerror(errno) : "write error");
        return 1;
    }
    return status;
}
