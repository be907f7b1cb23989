#ifndef MARTEN_MODELSUMMARY_H
#define MARTEN_MODELSUMMARY_H

#include <cstdint>
#include <string>
#include <vector>

// What a model file holds, as the inspector reports it. Counts are sums over
// the objects as the loader fills them (for an animated model, whose objects
// are its frames: the counts of one frame); error is empty when the file
// loaded.
struct ModelSummary {
    // A named run of frames, start and end as the grouping sets them.
    struct Animation {
        // The frame names' common part, e.g. "run".
        std::string name;
        // First frame's index.
        int32_t start = 0;
        // Index of the first frame after the run (for the last run, of its
        // last frame).
        int32_t end = 0;
    };
    // Mesh objects (for MD2: frames) and materials.
    //@{
    int64_t objects = 0;
    int64_t materials = 0;
    //@}
    // Vertex, triangle and texture-coordinate counts.
    //@{
    int64_t vertices = 0;
    int64_t faces = 0;
    int64_t texcoords = 0;
    //@}
    bool hasBounds = false;              // the model has vertices
    // Axis-aligned box (x, y, z) around the vertices, in the model's units;
    // valid when hasBounds.
    //@{
    float boundsMin[3] = {0, 0, 0};
    float boundsMax[3] = {0, 0, 0};
    //@}
    bool animated = false;               // frames and animations are filled
    int64_t frames = 0;                  // animated formats only
    std::vector<Animation> animations;   // animated formats only
    std::vector<std::string> textures;   // texture file names, in order
    // Why the file was refused, as the loader words it; empty when it loaded.
    std::string error;
};

// The summaries of the four model readers; each loads no texture and sets
// error (and nothing else) for a refused file.

// Objects, materials, counts, the box over all vertices loaded y up, the
// texture file names.
ModelSummary summarize3DS(const std::string& path);

// One object per frame, frame 0's vertices and box, the triangle count,
// frames and animations; the skin names the file lists as its textures.
ModelSummary summarizeMD2(const std::string& path);

// Objects and counts as the OBJ reader fills them, the box over all vertices.
ModelSummary summarizeObj(const std::string& path);

// Meshes as objects, materials, the vertices that carry a first texture
// coordinate, the box over all vertices, the texture file names the model
// asks for.
ModelSummary summarizeXml(const std::string& path);

#endif
