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
    // Sizes of objects (the frame count), materials and animations.
    //@{
    int32_t objectCount = 0;
    int32_t materialCount = 0;
    int32_t animationCount = 0;
    //@}
    // The runs of frames, in file order.
    std::vector<tAnimationInfo> animations;
    // The skin given to importMD2 (none when it was empty).
    std::vector<tMaterialInfo> materials;
    // One mesh per frame, each with its own vertices and normals.
    std::vector<t3DObject> objects;
};

// Reads version-8 MD2 files. Never prints: the loader's own lines are kept
// in progress(), a refusal in error() (the model is then left empty).
class CMD2Loader {
public:
    // The 17 header values, in file order.
    struct Header {
        // Magic "IDP2", version 8, skin size in pixels, bytes per frame, the
        // counts, then the byte offsets of each part from the file's start.
        //@{
        int32_t ident, version, skinWidth, skinHeight, frameSize, numSkins, numVertices, numTexCoords,
            numTriangles, numGlCommands, numFrames, offsetSkins, offsetTexCoords, offsetTriangles, offsetFrames,
            offsetGlCommands, offsetEnd;
        //@}
    };
    // A frame is read into a buffer of this size: at most 2070 vertices.
    static constexpr int32_t kMaxFrameBytes = 8320;
    // Twice Quake II's own limit of 512: an empty frame takes 40 bytes of
    // the file and a whole object in memory.
    static constexpr int32_t kMaxFrames = 1024;
    // Largest file read (64 MiB).
    static constexpr size_t kMaxFileBytes = size_t(64) << 20;

    virtual ~CMD2Loader() = default;
    // Reads the file into `model` (replacing what it held); `skinName`, when
    // not empty, becomes its one material's texture file. False with error()
    // set, and the model empty, when the file cannot be read or is refused
    // (not "IDP2", not version 8, a part outside the file, a bad frame name).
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
    // Groups the model's frames (its objects) into animations by their
    // names; false on a bad name.
    bool parseAnimations(tMD2Model& model);
    // Per-vertex unit normals of one frame: the mean of the normals of the
    // faces using the vertex.
    static void computeNormals(t3DObject& object, const std::vector<tFace>& faces);

    // Why the last import was refused; empty after a successful one.
    const std::string& error() const { return errorText; }
    // The loader's progress lines of the last import, for the console;
    // formatted when asked for (skinProgress of its skin after a successful
    // import with one, else empty).
    const std::string& progress() const;
    // The progress lines an import with skin `skinName` writes (none without
    // a skin).
    static std::string skinProgress(const std::string& skinName);
    // The header of the last file read (all zero before the first).
    const Header& header() const { return head; }

private:
    bool fail(const std::string& why);
    // Checks the header against the file and reads the tables, each frame
    // straight into its object of `model`.
    bool readData(const uint8_t* data, size_t size, tMD2Model& model);
    void convert(tMD2Model& model);

    Header head = {};
    std::vector<int16_t> texCoords;   // s, t pairs
    std::vector<int16_t> triangles;   // 3 vertex, then 3 texture-coordinate indices each
    std::string name;
    std::string errorText;
    std::string skin;                      // the last successful import's skin
    mutable std::string progressText;
    mutable bool progressMade = true;
};

#endif
