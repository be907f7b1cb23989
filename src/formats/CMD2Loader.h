#ifndef MARTEN_CMD2LOADER_H
#define MARTEN_CMD2LOADER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Basic/CVector3.h"
#include "formats/Structures.h"

// An MD2 model as loaded: one object per frame (frame 0 alone carries the
// faces and texture coordinates all frames are drawn with), the animations
// found in the frame names, and the skin material.
struct tMD2Model {
    int32_t objectCount = 0;
    int32_t materialCount = 0;
    int32_t animationCount = 0;
    std::vector<tAnimationInfo> animations;
    std::vector<tMaterialInfo> materials;
    std::vector<t3DObject> objects;
};

// Reads version-8 MD2 files. Never prints: the loader's own lines are kept
// in progress(), a refusal in error() (the model is then left empty).
class CMD2Loader {
public:
    // The 17 header values, in file order.
    struct Header {
        int32_t ident, version, skinWidth, skinHeight, frameSize, numSkins, numVertices, numTexCoords,
            numTriangles, numGlCommands, numFrames, offsetSkins, offsetTexCoords, offsetTriangles, offsetFrames,
            offsetGlCommands, offsetEnd;
    };
    // One frame as read: its name and its positions after the axis change.
    struct Frame {
        std::string name;
        std::vector<CVector3> positions;
    };

    // A frame is read into a buffer of this size: at most 2070 vertices.
    static constexpr int32_t kMaxFrameBytes = 8320;
    // Twice Quake II's own limit of 512: an empty frame takes 40 bytes of
    // the file and a whole object in memory.
    static constexpr int32_t kMaxFrames = 1024;
    static constexpr size_t kMaxFileBytes = size_t(64) << 20;

    virtual ~CMD2Loader() = default;
    virtual bool importMD2(tMD2Model& model, const std::string& fileName, const std::string& skinName);
    // The same from bytes in memory; fileName is used in messages.
    bool importMD2(tMD2Model& model, const uint8_t* data, size_t size, const std::string& fileName,
                   const std::string& skinName);

    // Reads a whole file of at most kMaxFileBytes; false with the loader's
    // message ("Unable to find MD2 file: ...!", or too large) in `error`.
    static bool readFile(const std::string& fileName, std::vector<uint8_t>& data, std::string& error);

    // Splits "stand01" into "stand" and 1 (only a digit in the last two
    // places starts the number); false when the number does not end the name.
    static bool splitFrameName(const std::string& frameName, std::string& base, int& number);
    // Groups frames into animations by their names; false on a bad name.
    bool parseAnimations(tMD2Model& model);
    static void computeNormals(t3DObject& object, const std::vector<tFace>& faces);

    const std::string& error() const { return errorText; }
    const std::string& progress() const { return progressText; }
    const Header& header() const { return head; }

private:
    bool fail(const std::string& why);
    bool readData(const uint8_t* data, size_t size);
    void convert(tMD2Model& model);

    Header head = {};
    std::vector<int16_t> texCoords;   // s, t pairs
    std::vector<int16_t> triangles;   // 3 vertex, then 3 texture-coordinate indices each
    std::vector<Frame> frames;
    std::string name;
    std::string errorText;
    std::string progressText;
};

#endif
