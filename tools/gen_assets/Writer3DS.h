#ifndef MARTEN_GEN_WRITER3DS_H
#define MARTEN_GEN_WRITER3DS_H

#include <cstdint>
#include <string>
#include <vector>

// Writes Autodesk 3DS files: materials (name, diffuse colour, texture file)
// and triangle meshes, with the chunks the engine's loader reads.
class Writer3DS {
public:
    struct Material {
        std::string name;
        std::uint8_t color[3] = {255, 255, 255};
        std::string texture;   // empty: no texture map
    };
    struct Mesh {
        std::string name;
        std::vector<float> vertices;        // x, y, z
        std::vector<float> texCoords;       // u, v per vertex, or empty
        std::vector<std::uint16_t> faces;   // 3 vertex indices each, counter-clockwise
        std::string material;               // empty: no face material
    };

    static std::vector<std::uint8_t> write(const std::vector<Material>& materials, const std::vector<Mesh>& meshes,
                                           std::uint32_t version = 3);
};

#endif
