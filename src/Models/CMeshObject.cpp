/*
 * Holds one indexed triangle mesh, given through setMesh or built by the box, floor and column
 * makers, and draws it in a flat colour. setMesh checks the indices and sizes, then derives the
 * counts, the box, the face and vertex normals, and resets the shadow volume. Until a setMesh call
 * succeeds, loaded stays false and the draw and shadow calls do nothing. Shadow volumes are built
 * from the mesh and the current placement, then drawn through ShadowStencil.
 */
#include "Models/CMeshObject.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "Models/ShadowStencil.h"
#include "Basic/C3DMath.h"
#include "render/Batcher.h"
#include "render/MatrixStack.h"
#include "render/ModelTextures.h"

CMeshObject::CMeshObject() = default;

// Every check runs before the move, so a refused mesh leaves the previous mesh in place.
bool CMeshObject::setMesh(t3DObject m) {
    const size_t vertexCount = m.vertices.size();
    for (size_t f = 0; f < m.faces.size(); ++f) {
        for (int32_t index : m.faces[f].vertIndex) {
            if (index < 0 || static_cast<size_t>(index) >= vertexCount) {
                std::printf("Mesh refused: face %zu uses vertex %d of %zu\n", f, index, vertexCount);
                return false;
            }
        }
    }
    // Keeps both counts at or below 2147483647 / 3 = 715827882, so the int32 counts hold them.
    if (vertexCount > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 3) ||
        m.faces.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 3)) {
        std::printf("Mesh refused: too large\n");
        return false;
    }
    m.vertexCount = static_cast<int32_t>(vertexCount);
    m.faceCount = static_cast<int32_t>(m.faces.size());
    m.drawCount = 3 * static_cast<int64_t>(m.faceCount);

    // Box in model space; per-vertex normals as the mean of the faces around.
    if (vertexCount > 0) {
        // The box starts at the first vertex. An empty mesh keeps whatever box it arrived with.
        m.boxMin = m.boxMax = m.vertices[0];
        for (const CVector3& v : m.vertices) {
            m.boxMin = CVector3(std::fmin(m.boxMin.x, v.x), std::fmin(m.boxMin.y, v.y), std::fmin(m.boxMin.z, v.z));
            m.boxMax = CVector3(std::fmax(m.boxMax.x, v.x), std::fmax(m.boxMax.y, v.y), std::fmax(m.boxMax.z, v.z));
        }
    }
    // faceNormals is kept parallel to the faces, because draw indexes it by face number.
    faceNormals.clear();
    m.normals.assign(vertexCount, CVector3());
    for (const tFace& face : m.faces) {
        const CVector3& p0 = m.vertices[static_cast<size_t>(face.vertIndex[0])];
        const CVector3& p1 = m.vertices[static_cast<size_t>(face.vertIndex[1])];
        const CVector3& p2 = m.vertices[static_cast<size_t>(face.vertIndex[2])];
        // Each face's unit normal is added to all three of its corners. A corner shared by a +x
        // triangle and a +y triangle sums to (1, 1, 0) and normalizes to about (0.707, 0.707, 0).
        CVector3 n = cross(p1 - p0, p2 - p0);
        n.normalize();   // zero for a degenerate face
        faceNormals.push_back(n);
        for (int32_t index : face.vertIndex) m.normals[static_cast<size_t>(index)] += n;
    }
    for (CVector3& n : m.normals) n.normalize();

    mesh = std::move(m);
    // Drops any volume built for the previous mesh.
    shadowVolume = CShadowVolume();
    loaded = true;
    refreshBounds();
    return true;
}

void CMeshObject::setColor(float red, float green, float blue) {
    color[0] = red;
    color[1] = green;
    color[2] = blue;
}

bool CMeshObject::modelBounds(CVector3& min, CVector3& max) const {
    min = mesh.boxMin;
    max = mesh.boxMax;
    return true;
}

// Shades flat with one normal per face. The vertex normals are not used here.
void CMeshObject::draw(bool /*textured: the mesh has no texture*/) {
    if (!loaded) return;
    MatrixStack::push();
    applyTransform();
    ModelTextures::unbind();
    Batcher::color(color[0], color[1], color[2]);
    Batcher::begin(Batcher::TRIANGLES);
    for (size_t f = 0; f < mesh.faces.size(); ++f) {
        Batcher::normal3(faceNormals[f].data());
        for (int32_t index : mesh.faces[f].vertIndex)
            Batcher::vertex3(mesh.vertices[static_cast<size_t>(index)].data());
    }
    Batcher::end();
    Batcher::color(1, 1, 1);
    MatrixStack::pop();
}

void CMeshObject::setPosition(float x, float y, float z) { placeAt(CVector3(x, y, z)); }
void CMeshObject::setScale(float x, float y, float z) { scaleTo(CVector3(x, y, z)); }
void CMeshObject::setRotation(float angle) { turnTo(angle); }

void CMeshObject::buildShadowVolumes(const CVector3& lightPosition) {
    if (!loaded) return;
    // Uses the placement as it stands now, so the volume must be built again after the model moves
    // or turns.
    shadowVolume.build(mesh, lightPosition, position, scale, rotationAngle, rotationAxis);
}

void CMeshObject::drawShadowVolumes() {
    if (!loaded) return;
    ShadowStencil::render([this] { shadowVolume.draw(); });
}

void CMeshObject::drawShadowVolumeGeometry() {
    if (loaded) shadowVolume.draw();
}

int64_t CMeshObject::getVertexCount() const { return mesh.drawCount; }

void CMeshObject::drawBoundingBox() {
    if (!loaded) return;
    // The stored bounds are already in world space, so no transform is pushed.
    drawBoxOutline(boundsMin, boundsMax, 1, 1, 0);
}


namespace {
// Splits the quad along the a to c diagonal into (a, b, c) and (a, c, d), keeping the winding.
void addQuad(t3DObject& m, int32_t a, int32_t b, int32_t c, int32_t d) {
    tFace f1, f2;
    f1.vertIndex[0] = a; f1.vertIndex[1] = b; f1.vertIndex[2] = c;
    f2.vertIndex[0] = a; f2.vertIndex[1] = c; f2.vertIndex[2] = d;
    m.faces.push_back(f1);
    m.faces.push_back(f2);
}
}

// The base sits on y = 0, centred in x and z. Width 2, height 3 and depth 4 give x from -1 to 1, y
// from 0 to 3 and z from -2 to 2, as 12 triangles.
t3DObject CMeshObject::makeBox(float width, float height, float depth) {
    t3DObject m;
    const float x = width / 2, z = depth / 2;
    // Eight shared corners, so that edges between faces are shared too.
    m.vertices = {{-x, 0, -z}, {x, 0, -z}, {x, height, -z}, {-x, height, -z},
                  {-x, 0, z},  {x, 0, z},  {x, height, z},  {-x, height, z}};
    // Counter-clockwise seen from outside.
    addQuad(m, 4, 5, 6, 7);   // +z
    addQuad(m, 1, 0, 3, 2);   // -z
    addQuad(m, 5, 1, 2, 6);   // +x
    addQuad(m, 0, 4, 7, 3);   // -x
    addQuad(m, 7, 6, 2, 3);   // +y
    addQuad(m, 0, 1, 5, 4);   // -y
    return m;
}

// A grid on y = 0 with (cells + 1)² vertices, row by row along x. With size 4 and 2 cells, the
// step is 2 and the corners lie at -2, 0 and 2, giving 9 vertices and 8 triangles.
t3DObject CMeshObject::makeFloor(float size, int cells) {
    t3DObject m;
    if (cells < 1) cells = 1;
    const float half = size / 2, step = size / static_cast<float>(cells);
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i)
            m.vertices.emplace_back(-half + step * static_cast<float>(i), 0.0f, -half + step * static_cast<float>(j));
    const int32_t row = cells + 1;
    for (int32_t j = 0; j < cells; ++j)
        for (int32_t i = 0; i < cells; ++i) {
            // a is a cell's corner with the lowest x and z; a + 1 steps along x and a + row steps
            // along z.
            const int32_t a = j * row + i;
            // Counter-clockwise seen from above.
            addQuad(m, a, a + row, a + row + 1, a + 1);
        }
    return m;
}

// Sides below 3 become 3. The ring vertices alternate bottom and top for each side, followed by
// the bottom centre and the top centre. With 4 sides that makes 10 vertices and 16 triangles.
t3DObject CMeshObject::makeColumn(float radius, float height, int sides) {
    t3DObject m;
    if (sides < 3) sides = 3;
    const float turn = 6.2831853f / static_cast<float>(sides);
    for (int i = 0; i < sides; ++i) {
        const float angle = turn * static_cast<float>(i);
        const float x = radius * std::cos(angle), z = -radius * std::sin(angle);
        m.vertices.emplace_back(x, 0.0f, z);
        m.vertices.emplace_back(x, height, z);
    }
    const int32_t bottomCentre = 2 * sides, topCentre = bottomCentre + 1;
    m.vertices.emplace_back(0.0f, 0.0f, 0.0f);
    m.vertices.emplace_back(0.0f, height, 0.0f);
    for (int32_t i = 0; i < sides; ++i) {
        // Wraps the last side back to the first.
        const int32_t next = (i + 1) % sides;
        const int32_t b0 = 2 * i, t0 = b0 + 1, b1 = 2 * next, t1 = b1 + 1;
        addQuad(m, b0, b1, t1, t0);
        tFace top, bottom;
        top.vertIndex[0] = topCentre; top.vertIndex[1] = t0; top.vertIndex[2] = t1;
        // The bottom cap lists its corners in the opposite order to the top cap, so it faces the
        // other way.
        bottom.vertIndex[0] = bottomCentre; bottom.vertIndex[1] = b1; bottom.vertIndex[2] = b0;
        m.faces.push_back(top);
        m.faces.push_back(bottom);
    }
    return m;
}
