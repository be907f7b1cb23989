#ifndef MARTEN_CLOAD3DS_H
#define MARTEN_CLOAD3DS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Basic/CVector3.h"
#include "formats/Structures.h"

// A chunk header of a 3DS file and how much of the chunk has been consumed.
struct tChunk {
    // The chunk's type, e.g. 0x4D4D for the primary chunk.
    uint16_t id = 0;
    // Whole length in bytes, the 6-byte header included.
    uint32_t length = 0;
    // Bytes of the chunk consumed so far, the header included.
    uint32_t bytesRead = 0;
};

// A whole 3DS model: its materials and mesh objects with what is derived
// from them. The buffer names are filled by the model class, not the loader.
struct t3DModel {
    // Sizes of objects and materials.
    //@{
    int32_t numOfObjects = 0;
    int32_t numOfMaterials = 0;
    //@}
    // Unused; kept zero.
    //@{
    int32_t reserved = 0;
    int32_t reserved2[3] = {0, 0, 0};
    //@}
    // The materials in file order; objects refer to them by index.
    std::vector<tMaterialInfo> materials;
    // The mesh objects in file order.
    std::vector<t3DObject> objects;
    // Axis-aligned box around all vertices, in model space.
    //@{
    CVector3 boxMin;
    CVector3 boxMax;
    //@}
    // Bounding sphere: the mean of all vertices and the largest distance
    // from it to a vertex (model units).
    //@{
    CVector3 center;
    float radius = 0;
    //@}
    // Corners drawn: 3 per face over all objects.
    int64_t vertexTotal = 0;
    // OpenGL vertex buffers of the whole model's positions and normals (0
    // until the model class uploads them).
    //@{
    uint32_t vertexBuffer = 0;
    uint32_t normalBuffer = 0;
    //@}
};

// Reads Autodesk 3DS files into a t3DModel. Never prints: the progress lines
// of a walk are collected in progress(), a refusal in error() (the model is
// then left empty).
class CLoad3DS {
public:
    // The reading limits: the vertex and texture-coordinate buffers hold
    // 50,000 floats, skipped chunk data at most 200,000 bytes; textures are
    // kept for at most 100 materials.
    //@{
    static constexpr uint32_t kMaxVertices = 16666;
    static constexpr uint32_t kMaxTexCoords = 25000;
    static constexpr uint32_t kMaxSkipBytes = 200000;
    static constexpr int32_t kMaxMaterials = 100;
    //@}
    // Mesh objects a file may hold: far above real scenes, and it keeps an
    // object's bookkeeping (hundreds of bytes for 7 of file) bounded.
    static constexpr int32_t kMaxObjects = 65536;
    // Largest file import3DS reads (64 MiB).
    static constexpr size_t kMaxFileBytes = size_t(64) << 20;

    // Reads the file into `model` (replacing what it held) and computes its
    // normals, boxes and sphere. swapYZ turns the file's z-up coordinates
    // into the engine's y-up ones: (x, y, z) becomes (x, z, -y). False with
    // error() set, and the model empty, when the file cannot be read or is
    // refused (a chunk outside the file, a face naming a missing vertex...).
    bool import3DS(t3DModel& model, const std::string& fileName, bool swapYZ);
    // The same from bytes already in memory; name is used in messages.
    bool import3DS(t3DModel& model, const uint8_t* data, size_t size, const std::string& fileName, bool swapYZ);
    // The steps of import3DS, public for tests; each reads on from the
    // current position of the file being imported and returns false (with
    // error() set) on a refusal. The three chunk walks read the children of
    // `parent` (top-level chunks, an object's, a material's); readChunk
    // reads a chunk header.
    //@{
    bool processNextChunk(t3DModel& model, tChunk& parent);
    bool processNextObjectChunk(t3DModel& model, t3DObject& object, tChunk& parent);
    bool processNextMaterialChunk(t3DModel& model, tChunk& parent);
    bool readChunk(tChunk& chunk);
    //@}
    // Reads up to and including a NUL into buffer (255 chars); the string
    // length + 1, or 0 when no NUL lies within `limit` bytes or the name is too long.
    uint32_t getString(char* buffer, uint32_t limit);
    // More steps of import3DS, each reading one chunk's data: a material's
    // diffuse colour, an object's faces, texture coordinates and vertices
    // (within the limits above), and the material its faces use.
    //@{
    bool readColorChunk(tMaterialInfo& material, tChunk& chunk);
    bool readVertexIndices(t3DObject& object, tChunk& chunk);
    bool readUVCoordinates(t3DObject& object, tChunk& chunk);
    bool readVertices(t3DObject& object, tChunk& chunk);
    bool readObjectMaterial(t3DModel& model, t3DObject& object, tChunk& chunk);
    //@}
    // Per-vertex unit normals (the mean of the faces using the vertex) and
    // the model's vertexTotal.
    void computeNormals(t3DModel& model);
    // Each object's box and the model's.
    void computeBoundingBoxes(t3DModel& model);
    // The model's center and radius.
    void computeBoundingSphere(t3DModel& model);

    // The per-corner lists the buffers are made of: 3 entries per face
    // (FaceExpansion, with the 3DS rule of one texture coordinate per vertex).
    // x, y, z (or u, v) per corner; a missing texture coordinate gives 0, 0.
    //@{
    static std::vector<float> expandPositions(const t3DObject& object);
    static std::vector<float> expandNormals(const t3DObject& object);
    static std::vector<float> expandTexCoords(const t3DObject& object);
    //@}

    // Why the last import was refused, e.g. "Unable to find the file:
    // NAME!"; empty after a successful one.
    const std::string& error() const { return errorText; }
    // The progress lines of the last import's walk, for the console; written
    // out when first asked for after an import.
    const std::string& progress() const;
    // Warnings of the last import (a file over version 3), one per line.
    const std::vector<std::string>& warnings() const { return warningLines; }

private:
    bool fail(const std::string& why);
    bool skipRest(tChunk& chunk);
    uint32_t remaining(const tChunk& chunk) const { return chunk.length - chunk.bytesRead; }
    bool take(void* out, uint32_t n, tChunk& chunk);
    // A progress line, kept as it is given (text of static storage, and a
    // number after it when `hasValue`) and formatted only by progress().
    void say(const char* text, int32_t value = 0, bool hasValue = false) {
        progressLog.push_back({text, value, hasValue});
    }

    const uint8_t* bytes = nullptr;
    size_t size = 0;
    size_t pos = 0;
    std::string name;
    tChunk currentChunk;
    tChunk tempChunk;
    bool swapYZ = false;
    int depth = 0;   // of the chunk loops, against hostile nesting
    std::string errorText;
    struct ProgressEntry {
        const char* text;
        int32_t value;
        bool hasValue;
    };
    std::vector<ProgressEntry> progressLog;
    mutable std::string progressText;
    mutable size_t progressWritten = 0;   // entries of progressLog already in progressText
    std::vector<std::string> warningLines;
};

#endif
