#ifndef MARTEN_MODELDRAW_H
#define MARTEN_MODELDRAW_H

class CShader;

/// The few drawings of the models that are neither vertex batches nor
/// buffers: a smooth sphere (the bounding-sphere outline) and the per-face
/// vectors of the parallax program.
class ModelDraw {
public:
    /// A sphere of the radius about the origin, with smooth normals, from a
    /// GLU quadric: slices around the axis, stacks along it.
    static void sphere(float radius, int slices, int stacks);
    /// Sets the program's vec4 uniform of that name (ignored when the
    /// program has none).
    static void uniform4(const CShader& shader, const char* name, float x, float y, float z, float w);
};

#endif
