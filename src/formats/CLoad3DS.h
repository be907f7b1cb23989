#ifndef MARTEN_CLOAD3DS_H
#define MARTEN_CLOAD3DS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Basic/CVector3.h"
#include "formats/ModelSummary.h"
#include "formats/Structures.h"

// A chunk header of a 3DS file and how much of the chunk has been consumed.
struct tChunk {
    uint16_t id = 0;
    uint32_t length = 0;
    uint32_t bytesRead = 0;
};

// A whole 3DS model: its materials and mesh objects with what is derived
// from them. The buffer names are filled by the model class, not the loader.
struct t3DModel {
    int32_t numOfObjects = 0;
    int32_t numOfMaterials = 0;
    int32_t reserved = 0;
    int32_t reserved2[3] = {0, 0, 0};
    std::vector<tMaterialInfo> materials;
    std::vector<t3DObject> objects;
    CVector3 boxMin;
    CVector3 boxMax;
    CVector3 center;
    float radius = 0;
    int64_t vertexTotal = 0;
    uint32_t vertexBuffer = 0;
    uint32_t normalBuffer = 0;
};

// Reads Autodesk 3DS files into a t3DModel. Never prints: the progress lines
// of a walk are collected in progress(), a refusal in error() (the model is
// then left empty).
class CLoad3DS {
public:
    // The reading limits: the vertex and texture-coordinate buffers hold
    // 50,000 floats, skipped chunk data at most 200,000 bytes; textures are
    // kept for at most 100 materials.
    static constexpr uint32_t kMaxVertices = 16666;
    static constexpr uint32_t kMaxTexCoords = 25000;
    static constexpr uint32_t kMaxSkipBytes = 200000;
    static constexpr int32_t kMaxMaterials = 100;
    // Mesh objects a file may hold: far above real scenes, and it keeps an
    // object's bookkeeping (hundreds of bytes for 7 of file) bounded.
    static constexpr int32_t kMaxObjects = 65536;
    static constexpr size_t kMaxFileBytes = size_t(64) << 20;

    bool import3DS(t3DModel& model, const std::string& fileName, bool swapYZ);
    // The same from bytes already in memory; name is used in messages.
    bool import3DS(t3DModel& model, const uint8_t* data, size_t size, const std::string& fileName, bool swapYZ);
    bool processNextChunk(t3DModel& model, tChunk& parent);
    bool processNextObjectChunk(t3DModel& model, t3DObject& object, tChunk& parent);
    bool processNextMaterialChunk(t3DModel& model, tChunk& parent);
    bool readChunk(tChunk& chunk);
    // Reads up to and including a NUL into buffer (255 chars); the string
    // length + 1, or 0 when no NUL lies within `limit` bytes or the name is too long.
    uint32_t getString(char* buffer, uint32_t limit);
    bool readColorChunk(tMaterialInfo& material, tChunk& chunk);
    bool readVertexIndices(t3DObject& object, tChunk& chunk);
    bool readUVCoordinates(t3DObject& object, tChunk& chunk);
    bool readVertices(t3DObject& object, tChunk& chunk);
    bool readObjectMaterial(t3DModel& model, t3DObject& object, tChunk& chunk);
    void computeNormals(t3DModel& model);
    void computeBoundingBoxes(t3DModel& model);
    void computeBoundingSphere(t3DModel& model);

    // The per-corner lists the buffers are made of: 3 entries per face.
    static std::vector<float> expandPositions(const t3DObject& object);
    static std::vector<float> expandNormals(const t3DObject& object);
    static std::vector<float> expandTexCoords(const t3DObject& object);

    const std::string& error() const { return errorText; }
    // Written out when first asked for after an import.
    const std::string& progress() const;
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

// The model as the inspector reports it (objects, materials, counts, the box
// over all vertices loaded y up, the texture file names); error set for a
// refused file.
ModelSummary summarize3DS(const std::string& path);

#endif
