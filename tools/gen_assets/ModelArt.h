#ifndef MARTEN_GEN_MODELART_H
#define MARTEN_GEN_MODELART_H

#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"

// The XML ground plane and the OBJ sample with the pictures they use.
class ModelArt {
public:
    // Paving stones in grey-brown tones, seamless when tiled.
    static Canvas groundColor(int size);
    // The matching height map: stones high, joints low.
    static Canvas groundHeight(int size);
    // A flat ground plane of cells x cells quads, `size` wide, in the engine's
    // XML model format, with one material and one parallax map.
    static std::string planeXml(float size, int cells);
    // A pillar of two boxes, a wide base and a tall shaft, as two OBJ objects.
    static std::string pillarObj();
};

// A model file the generator writes, with its own check of what it wrote.
struct ModelFile {
    std::string path;                      // relative to the output folder
    std::string text;
    // Empty when the text is as its users need it, otherwise the problem.
    std::string (*check)(const std::string& text);
};

std::vector<ModelFile> modelFiles();

#endif
