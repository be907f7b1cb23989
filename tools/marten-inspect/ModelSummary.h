#ifndef MARTEN_INSPECT_MODELSUMMARY_H
#define MARTEN_INSPECT_MODELSUMMARY_H

#include <cstdint>
#include <string>
#include <vector>

// What marten-inspect tells about a model file.
struct ModelSummary {
    int64_t objects = 0;
    int64_t materials = 0;
    int64_t vertices = 0;
    int64_t faces = 0;
    int64_t texcoords = 0;
    bool hasBounds = false;
    float min[3] = {0, 0, 0};
    float max[3] = {0, 0, 0};
    bool animated = false;          // frames and animations are filled
    int64_t frames = 0;
    struct Animation {
        std::string name;
        int32_t start = 0;
        int32_t end = 0;
    };
    std::vector<Animation> animations;
    std::vector<std::string> textures;
    std::string error;              // the engine's message for a refused file
};

using ModelSummariser = ModelSummary (*)(const std::string& path);

struct ModelFormat {
    const char* format;             // as printed in "format"
    const char* extension;          // lower case, matched in any case for 3ds only
    bool anyCase;
    ModelSummariser summarise;
};

// The format whose extension ends the path, or nullptr.
const ModelFormat* modelFormatFor(const std::string& path);

// One JSON line for the summary, ending in a line feed.
std::string modelJson(const char* format, const ModelSummary& summary);

#endif
