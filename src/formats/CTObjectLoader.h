#ifndef MARTEN_CTOBJECTLOADER_H
#define MARTEN_CTOBJECTLOADER_H

#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "Basic/CVector2.h"
#include "Basic/CVector3.h"

class XmlDocument;

// Records of the engine's XML model format.
struct TMaterial {            // also a parallax (height) map
    std::string name;
    std::string fileName;     // colormap or heightmap; empty when absent
    float opacity = 0;
    float ambient[4] = {0, 0, 0, 0};
    float diffuse[4] = {0, 0, 0, 0};
    float specular[4] = {0, 0, 0, 0};
    int32_t textureId = -1;
};

// One vertex: position, up to four texture-coordinate pairs (-1 when
// absent) and a colour (white when absent).
struct TVertex {
    float x = 0, y = 0, z = 0;
    float uv[4][2] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    float unused[2] = {0, 0};
    float r = 1, g = 1, b = 1, a = 1;
};

// A triangle, or a quad when d is not -1, with its material, parallax map
// and the vectors the lighting needs.
struct TFace {
    int32_t a = 0, b = 0, c = 0, d = -1;   // d = -1: a triangle
    int32_t materialIndex = 0;
    int32_t parallaxMapIndex = 0;
    CVector3 normal;
    CVector3 tangent;
    CVector3 binormal;
};

// One mesh: its vertices and faces, placement as written, model-space box.
struct TMesh {
    std::string name;
    int32_t vertexCount = 0;
    int32_t faceCount = 0;
    std::vector<TVertex> vertices;
    std::vector<TFace> faces;
    CVector3 position;
    float angle = 0;
    CVector3 axis;
    CVector3 boxMin;
    CVector3 boxMax;
};

// A whole model file: materials, parallax maps, meshes and their box.
struct TModel {
    std::string name;
    std::string fileName;
    int32_t meshCount = 0;
    int32_t materialCount = 0;
    int32_t parallaxMapCount = 0;
    std::vector<TMaterial> materials;
    std::vector<TMaterial> parallaxMaps;
    std::vector<TMesh> meshes;
    CVector3 boxMin;
    CVector3 boxMax;
    int64_t vertexTotal = 0;
    std::string error;        // why loading stopped; empty when it did not
};

// Where the loader's console lines and texture loads go, so that the
// reading itself needs neither a console nor OpenGL.
class TObjectSink {
public:
    virtual ~TObjectSink() = default;
    virtual void print(const std::string& text) = 0;
    virtual int32_t loadTexture(const std::string& fileName) = 0;
};

// Reads the engine's XML model format into a TModel. A syntax error, an
// element missing where the counts promise one or a face index outside its
// mesh stops loading: the model comes back empty with `error` set (for a
// syntax error, the reader's "(Line N)" message).
class CTObjectLoader {
public:
    explicit CTObjectLoader(TObjectSink& sink);
    virtual ~CTObjectLoader() = default;

    virtual TModel load(const std::string& fileName);
    virtual void computeFaceNormal(unsigned faceIndex, TMesh& mesh);
    virtual void computeBounds(TModel& model);
    // tangentSpace(p0, p1, p2, uv0, uv1, uv2, tangent, binormal) per face.
    using TangentSpace = std::function<void(const CVector3&, const CVector3&, const CVector3&, const CVector2&,
                                            const CVector2&, const CVector2&, CVector3&, CVector3&)>;
    virtual void computeTangents(TModel& model, const TangentSpace& tangentSpace);

    TModel load(std::istream& stream, const std::string& fileName);

    static constexpr size_t kMaxFileBytes = size_t(64) << 20;

private:
    TModel load(std::vector<uint8_t> text, const std::string& fileName);
    void convert(const XmlDocument& document, uint32_t root, TModel& model);

    TObjectSink& sink;
};

#endif
