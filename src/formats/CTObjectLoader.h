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
    // The name attribute.
    std::string name;
    std::string fileName;     // colormap or heightmap; empty when absent
    // The opacity attribute as written (0 when absent).
    float opacity = 0;
    // Colours as r, g, b, a, each 0 to 1 as written.
    //@{
    float ambient[4] = {0, 0, 0, 0};
    float diffuse[4] = {0, 0, 0, 0};
    float specular[4] = {0, 0, 0, 0};
    //@}
    // What the sink's loadTexture returned for fileName (an OpenGL texture
    // name in the engine); -1 when there is no texture.
    int32_t textureId = -1;
};

// One vertex: position, up to four texture-coordinate pairs (-1 when
// absent) and a colour (white when absent).
struct TVertex {
    // Position in model space.
    //@{
    float x = 0, y = 0, z = 0;
    //@}
    // Texture coordinates (u, v) for texture units 0 to 3 (attributes u0 v0
    // to u3 v3); the tangents use unit 0.
    float uv[4][2] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    // Unused; kept zero.
    float unused[2] = {0, 0};
    // Colour, each 0 to 1.
    //@{
    float r = 1, g = 1, b = 1, a = 1;
    //@}
};

// A triangle, or a quad when d is not -1, with its material, parallax map
// and the vectors the lighting needs.
struct TFace {
    // Corner indices into the mesh's vertices, checked on load.
    //@{
    int32_t a = 0, b = 0, c = 0, d = -1;   // d = -1: a triangle
    //@}
    // Index into the model's materials (0 when the file gives none).
    int32_t materialIndex = 0;
    // Index into the model's parallax maps (0 when the file gives none).
    int32_t parallaxMapIndex = 0;
    // Unit normal of the triangle a, b, c (counter-clockwise front).
    CVector3 normal;
    // Tangent-space axes along the texture's u and v, filled by
    // computeTangents.
    //@{
    CVector3 tangent;
    CVector3 binormal;
    //@}
};

// One mesh: its vertices and faces, placement as written, model-space box.
struct TMesh {
    // The name attribute.
    std::string name;
    // The counts the file gives; vertices and faces hold that many.
    //@{
    int32_t vertexCount = 0;
    int32_t faceCount = 0;
    //@}
    // The vertices.
    std::vector<TVertex> vertices;
    // The faces, indexing vertices.
    std::vector<TFace> faces;
    // The mesh's placement as the file writes it (a position, a rotation of
    // `angle` about `axis`); kept for tools, the model's drawing does not
    // apply it.
    //@{
    CVector3 position;
    float angle = 0;
    CVector3 axis;
    //@}
    // Axis-aligned box around the vertices, in model space.
    //@{
    CVector3 boxMin;
    CVector3 boxMax;
    //@}
};

// A whole model file: materials, parallax maps, meshes and their box.
struct TModel {
    // The model element's name attribute.
    std::string name;
    // The file it was loaded from, as given.
    std::string fileName;
    // The counts the file gives (numsubobjects, nummaterials,
    // numofparallaxmap).
    //@{
    int32_t meshCount = 0;
    int32_t materialCount = 0;
    int32_t parallaxMapCount = 0;
    //@}
    // The materials, in file order.
    std::vector<TMaterial> materials;
    // The parallax (height) maps, in file order.
    std::vector<TMaterial> parallaxMaps;
    // The meshes, in file order.
    std::vector<TMesh> meshes;
    // Axis-aligned box around every mesh's vertices, in model space.
    //@{
    CVector3 boxMin;
    CVector3 boxMax;
    //@}
    // Vertices over all meshes.
    int64_t vertexTotal = 0;
    std::string error;        // why loading stopped; empty when it did not
};

// Where the loader's console lines and texture loads go, so that the
// reading itself needs neither a console nor OpenGL.
class TObjectSink {
public:
    virtual ~TObjectSink() = default;
    // One of the loader's console lines, with its own line feeds.
    virtual void print(const std::string& text) = 0;
    // Loads a texture the model names; returns its id (the engine's sink: the
    // OpenGL texture name, 0 when it failed).
    virtual int32_t loadTexture(const std::string& fileName) = 0;
};

// Reads the engine's XML model format into a TModel. A syntax error, an
// element missing where the counts promise one or a face index outside its
// mesh stops loading: the model comes back empty with `error` set (for a
// syntax error, the reader's "(Line N)" message).
class CTObjectLoader {
public:
    // Lines and texture loads go to `sink`, which must outlive the loader.
    explicit CTObjectLoader(TObjectSink& sink);
    virtual ~CTObjectLoader() = default;

    // Reads a model file (at most kMaxFileBytes). Never throws: a file that
    // cannot be read or is refused gives an empty model with `error` set.
    virtual TModel load(const std::string& fileName);
    // Sets the normal of face `faceIndex` (which must exist, its indices
    // valid) from its corners a, b, c; load calls it for every face.
    virtual void computeFaceNormal(unsigned faceIndex, TMesh& mesh);
    // Fills each mesh's box and the model's; load calls it.
    virtual void computeBounds(TModel& model);
    // tangentSpace(p0, p1, p2, uv0, uv1, uv2, tangent, binormal) per face.
    using TangentSpace = std::function<void(const CVector3&, const CVector3&, const CVector3&, const CVector2&,
                                            const CVector2&, const CVector2&, CVector3&, CVector3&)>;
    // Fills every face's tangent and binormal through `tangentSpace`, from
    // corners a, b, c and their unit-0 texture coordinates. The caller runs
    // it after load (the model class does, with the engine's helper).
    virtual void computeTangents(TModel& model, const TangentSpace& tangentSpace);

    // The same from a stream; `fileName` only names the file in messages.
    TModel load(std::istream& stream, const std::string& fileName);

    // Largest file load reads (64 MiB).
    static constexpr size_t kMaxFileBytes = size_t(64) << 20;

private:
    TModel load(std::vector<uint8_t> text, const std::string& fileName);
    void convert(const XmlDocument& document, uint32_t root, TModel& model);

    TObjectSink& sink;
};

#endif
