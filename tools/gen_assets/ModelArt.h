#ifndef MARTEN_GEN_MODELART_H
#define MARTEN_GEN_MODELART_H

#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"
#include "DataFile.h"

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
    // The plane and the pillar as files, each with its check.
    static std::vector<DataFile> textModelFiles();
};


#endif
