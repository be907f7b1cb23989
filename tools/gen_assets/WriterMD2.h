#ifndef MARTEN_GEN_WRITERMD2_H
#define MARTEN_GEN_WRITERMD2_H

#include <cstdint>
#include <string>
#include <vector>

// Writes version-8 MD2 files: one skin name, texture coordinates in skin
// pixels, triangles and named keyframes (z up, as the format has it).
class WriterMD2 {
public:
    struct Frame {
        std::string name;              // at most 15 characters
        std::vector<float> vertices;   // x, y, z
    };
    struct Model {
        int skinWidth = 0;
        int skinHeight = 0;
        std::string skinName;
        std::vector<std::int16_t> texCoords;   // s, t
        std::vector<std::int16_t> triangles;   // 3 vertex then 3 texture-coordinate indices each
        std::vector<Frame> frames;
    };

    static std::vector<std::uint8_t> write(const Model& model);
};

#endif
