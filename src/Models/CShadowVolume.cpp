#include "Models/CShadowVolume.h"

#include <algorithm>

#include "Basic/C3DMath.h"
#include "render/Batcher.h"
#include "render/GLState.h"

CShadowVolume::CShadowVolume() = default;

void CShadowVolume::draw() { drawRange(vertices.size()); }

void CShadowVolume::drawFirst() { drawRange(std::min(vertices.size(), static_cast<size_t>(std::max(drawCount, 0)))); }

void CShadowVolume::drawRange(size_t count) {
    GLState(GLState::KEEP).disable(GL_TEXTURE_2D);
    if (count == 0) return;
    Batcher::begin(Batcher::TRIANGLES);
    for (size_t i = 0; i < count; ++i) Batcher::vertex(vertices[i].x, vertices[i].y, vertices[i].z);
    Batcher::end();
}

void CShadowVolume::addEdge(int32_t a, int32_t b) {
    for (Edge& e : edges) {
        if (e.active && ((e.a == a && e.b == b) || (e.a == b && e.b == a))) {
            e.active = false;
            --activeEdges;
            return;
        }
    }
    edges.push_back({a, b, true});
    ++activeEdges;
}

void CShadowVolume::computeFaceNormal(t3DObject& mesh, int faceIndex) {
    tFace& face = mesh.faces[static_cast<size_t>(faceIndex)];
    const CVector3& p0 = mesh.vertices[static_cast<size_t>(face.vertIndex[0])];
    const CVector3& p1 = mesh.vertices[static_cast<size_t>(face.vertIndex[1])];
    const CVector3& p2 = mesh.vertices[static_cast<size_t>(face.vertIndex[2])];
    CVector3 n = cross(p0 - p1, p0 - p2);
    n.normalize();   // a zero-area face keeps a zero normal and is never lit
    face.normal = n;
}

bool CShadowVolume::windsClockwise(const t3DObject& mesh, const tFace& face) {
    // Formats differ in which way their triangles wind; the loaders' vertex
    // normals point out of the mesh whatever the winding, so they tell.
    if (mesh.normals.size() != mesh.vertices.size() || !face.normal) return false;
    const CVector3 sum = mesh.normals[static_cast<size_t>(face.vertIndex[0])] +
                         mesh.normals[static_cast<size_t>(face.vertIndex[1])] +
                         mesh.normals[static_cast<size_t>(face.vertIndex[2])];
    return dot(sum, *face.normal) < 0;
}

void CShadowVolume::build(t3DObject& mesh, const CVector3& lightPosition, const CVector3& position,
                          const CVector3& scale, float angle, const CVector3& /*axis: the box turns about y*/) {
    edges.clear();
    vertices.clear();
    activeEdges = 0;
    const int32_t vertexCount = static_cast<int32_t>(mesh.vertices.size());
    auto inMesh = [vertexCount](int32_t i) { return i >= 0 && i < vertexCount; };
    // The light carried into the mesh's own space (the placement undone), so
    // each face is tested there: one transform per build, not per face.
    CVector3 light = lightPosition - position;
    transform.setRotationY(-angle);
    transform.transformPoint(light);
    const auto unscale = [](float v, float s) { return s != 0 ? v / s : v; };
    light = CVector3(unscale(light.x, scale.x), unscale(light.y, scale.y), unscale(light.z, scale.z));
    for (size_t i = 0; i < mesh.faces.size(); ++i) {
        tFace& face = mesh.faces[i];
        const int32_t i0 = face.vertIndex[0], i1 = face.vertIndex[1], i2 = face.vertIndex[2];
        if (!inMesh(i0) || !inMesh(i1) || !inMesh(i2)) continue;
        if (computeNormals || !face.normal) computeFaceNormal(mesh, static_cast<int>(i));
        const bool clockwise = windsClockwise(mesh, face);
        const CVector3 normal = clockwise ? *face.normal * -1.0f : *face.normal;
        // Lit when the light is in front of the face's plane, wherever the
        // face and the light are.
        if (dot(normal, light - mesh.vertices[static_cast<size_t>(i0)]) > 0) {
            // Edges in the outward winding, so every side faces out of the volume.
            if (clockwise) {
                addEdge(i0, i2);
                addEdge(i2, i1);
                addEdge(i1, i0);
            } else {
                addEdge(i0, i1);
                addEdge(i1, i2);
                addEdge(i2, i0);
            }
        }
    }
    computeNormals = false;

    for (const Edge& e : edges) {
        if (!e.active) continue;
        CVector3 a = mesh.vertices[static_cast<size_t>(e.a)];
        CVector3 b = mesh.vertices[static_cast<size_t>(e.b)];
        transform.setScale(scale);
        transform.transformPoint(a);
        transform.transformPoint(b);
        transform.setRotationY(angle);
        transform.transformPoint(a);
        transform.transformPoint(b);
        transform.setTranslation(position);
        transform.transformPoint(a);
        transform.transformPoint(b);
        const CVector3 ea = a + (a - lightPosition) * 100.0f;
        const CVector3 eb = b + (b - lightPosition) * 100.0f;
        vertices.push_back({a.x, a.y, a.z});
        vertices.push_back({b.x, b.y, b.z});
        vertices.push_back({ea.x, ea.y, ea.z});
        vertices.push_back({b.x, b.y, b.z});
        vertices.push_back({eb.x, eb.y, eb.z});
        vertices.push_back({ea.x, ea.y, ea.z});
    }
}
