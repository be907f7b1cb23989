#ifndef MARTEN_MODELSUMMARY_H
#define MARTEN_MODELSUMMARY_H

#include <cstdint>
#include <string>
#include <vector>

// What a model file holds, as the inspector reports it. Counts are sums over
// the objects as the loader fills them; error is empty when the file loaded.
struct ModelSummary {
    // A named run of frames, start and end as the grouping sets them.
    struct Animation {
        std::string name;
        int32_t start = 0;
        int32_t end = 0;
    };
    int64_t objects = 0;
    int64_t materials = 0;
    int64_t vertices = 0;
    int64_t faces = 0;
    int64_t texcoords = 0;
    bool hasBounds = false;              // the model has vertices
    float boundsMin[3] = {0, 0, 0};
    float boundsMax[3] = {0, 0, 0};
    bool animated = false;               // frames and animations are filled
    int64_t frames = 0;                  // animated formats only
    std::vector<Animation> animations;   // animated formats only
    std::vector<std::string> textures;   // texture file names, in order
    std::string error;
};

#endif
