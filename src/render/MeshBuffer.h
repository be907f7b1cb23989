#ifndef MARTEN_MESHBUFFER_H
#define MARTEN_MESHBUFFER_H

#include <cstddef>
#include <cstdint>
#include <vector>

/// One mesh's vertex arrays in GPU buffer objects: the buffer twin of
/// makeTexture. It owns its buffer names and frees them when it is released,
/// destroyed or made anew; it moves but does not copy.
///
/// Positions are 3 floats per vertex, normals 3, texture coordinates 2 (for
/// texture unit 0). A driver without buffer objects gets the arrays drawn
/// from a copy in memory instead, the same picture.
///
/// draw() issues the client-array calls (vertex, normal and texture
/// coordinate arrays bound to the buffers, one glDrawArrays) and changes no
/// other state: colour, texture, lighting and matrices are the caller's. It
/// leaves the arrays disabled, no array buffer bound and client texture unit 0
/// selected.
class MeshBuffer {
public:
    /// How draw() joins the vertices.
    enum Primitive { TRIANGLES, TRIANGLE_STRIP };
    /// The arrays a mesh may hold.
    enum Attribute { POSITIONS, NORMALS, TEXCOORDS };

    MeshBuffer() = default;
    ~MeshBuffer();
    /// Moves hand the buffer names over; the source is left empty.
    ///@{
    MeshBuffer(MeshBuffer&& other) noexcept;
    MeshBuffer& operator=(MeshBuffer&& other) noexcept;
    ///@}
    MeshBuffer(const MeshBuffer&) = delete;
    MeshBuffer& operator=(const MeshBuffer&) = delete;

    /// Frees what the mesh held and uploads the arrays given. The vertex
    /// count is positions.size() / 3; a normal or texture coordinate array
    /// that is empty, or whose length does not match that count, is left out.
    /// False when there is nothing to draw.
    bool make(const std::vector<float>& positions, const std::vector<float>& normals = {},
              const std::vector<float>& texCoords = {});
    /// New contents (the vertex count may change) in the names already made,
    /// with the same rules as make().
    bool update(const std::vector<float>& positions, const std::vector<float>& normals = {},
                const std::vector<float>& texCoords = {});
    /// Draws every vertex; normals and texture coordinates only when asked
    /// for and held.
    void draw(Primitive primitive, bool withNormals = true, bool withTexCoords = true) const;
    /// Frees the buffer names (only while a window's context exists: after
    /// it, the names mean nothing) and the copies; the mesh is empty again.
    void release();

    /// Whether the mesh holds that array.
    bool has(Attribute attribute) const;
    /// The buffer object holding the array, 0 when none (or no buffer
    /// objects: the array is then drawn from memory).
    uint32_t name(Attribute attribute) const;
    /// Vertices draw() draws.
    size_t vertexCount() const { return vertices; }
    /// True when there is nothing to draw.
    bool empty() const { return vertices == 0; }

    /// Whether the driver has buffer objects.
    static bool available();

private:
    struct Array {
        uint32_t name = 0;
        bool held = false;
        std::vector<float> copy;   // without buffer objects
    };
    bool upload(const std::vector<float>& positions, const std::vector<float>& normals,
                const std::vector<float>& texCoords);
    static void upload(Array& array, const std::vector<float>& data, bool wanted);

    Array arrays[3];
    size_t vertices = 0;
};

#endif
