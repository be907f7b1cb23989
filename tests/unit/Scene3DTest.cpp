#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "Models/CEntity.h"
#include "Models/CMeshObject.h"
#include "Models/CShadowVolume.h"
#include "scene3d/CCamera.h"
#include "scene3d/CFrustum.h"

namespace {

void expectVec(const CVector3& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-4f);
    EXPECT_NEAR(v.y, y, 1e-4f);
    EXPECT_NEAR(v.z, z, 1e-4f);
}

// glFrustum(-1, 1, -1, 1, 1, 100) in column-major order, and the identity.
void symmetricFrustum(CFrustum& f) {
    const float n = 1, fa = 100;
    const float projection[16] = {n, 0, 0, 0, 0, n, 0, 0, 0, 0, -(fa + n) / (fa - n), -1, 0, 0, -2 * fa * n / (fa - n), 0};
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    f.calculateFrom(projection, identity);
}

TEST(Frustum, PlanesOfAKnownProjection) {
    CFrustum f;
    symmetricFrustum(f);
    // Near plane z = -1 facing -z, far plane z = -100 facing +z, sides at 45 degrees.
    const float s = std::sqrt(0.5f);
    const struct { int side; float a, b, c, d; } planes[] = {
        {CFrustum::FRONT, 0, 0, -1, -1}, {CFrustum::BACK, 0, 0, 1, 100}, {CFrustum::LEFT, s, 0, -s, 0},
        {CFrustum::RIGHT, -s, 0, -s, 0}, {CFrustum::BOTTOM, 0, s, -s, 0}, {CFrustum::TOP, 0, -s, -s, 0}};
    for (const auto& p : planes) {
        const float* q = f.getPlane(p.side);
        EXPECT_NEAR(q[0], p.a, 1e-4f) << p.side;
        EXPECT_NEAR(q[1], p.b, 1e-4f) << p.side;
        EXPECT_NEAR(q[2], p.c, 1e-4f) << p.side;
        EXPECT_NEAR(q[3], p.d, 1e-3f) << p.side;
    }
}

TEST(Frustum, PointSphereCubeAndBoxTests) {
    CFrustum f;
    symmetricFrustum(f);
    EXPECT_FALSE(f.pointInFrustum(0, 0, -0.99f));   // just in front of the near plane
    EXPECT_TRUE(f.pointInFrustum(0, 0, -50));
    EXPECT_FALSE(f.pointInFrustum(0, 0, -101));
    EXPECT_FALSE(f.pointInFrustum(60, 0, -50));      // outside the right plane
    // Centre 1 unit outside the near plane: kept with radius 2, dropped with radius 0.5.
    EXPECT_TRUE(f.sphereInFrustum(0, 0, 0, 2));
    EXPECT_FALSE(f.sphereInFrustum(0, 0, 0, 0.5f));
    EXPECT_TRUE(f.cubeInFrustum(0, 0, -50, 1));
    EXPECT_TRUE(f.cubeInFrustum(0, 0, 0, 2));        // reaches past the near plane
    EXPECT_FALSE(f.cubeInFrustum(0, 0, 10, 2));
    EXPECT_EQ(f.boxInFrustum(-1, -1, -51, 1, 1, -49), 2);
    EXPECT_EQ(f.boxInFrustum(-60, -1, -51, -40, 1, -49), 1);   // straddles the left plane
    EXPECT_EQ(f.boxInFrustum(-80, -1, -51, -60, 1, -49), 0);
    EXPECT_EQ(f.boxInFrustum(-1, -1, 5, 1, 1, 10), 0);          // behind the camera
}

TEST(Entity, SetBoundsCarriesTheCornersToWorldSpace) {
    const struct { CVector3 position, scale; float angle; CVector3 min, max; } cases[] = {
        {{10, 0, 0}, {2, 2, 2}, 0, {8, -2, -2}, {12, 2, 2}},
        {{0, 0, 0}, {1, 1, 1}, 90, {-1, -1, 1}, {1, 1, -1}},
    };
    for (const auto& c : cases) {
        CEntity e;
        e.position = c.position;
        e.scale = c.scale;
        e.rotationAngle = c.angle;
        e.setBounds(CVector3(-1, -1, -1), CVector3(1, 1, 1));
        expectVec(e.boundsMin, c.min.x, c.min.y, c.min.z);
        expectVec(e.boundsMax, c.max.x, c.max.y, c.max.z);
    }
}

t3DObject triangle(float y) {
    t3DObject m;
    m.vertices = {{0, y, 0}, {0, y, 1}, {1, y, 0}};   // normal +y
    m.faces.resize(1);
    m.faces[0].vertIndex[0] = 0;
    m.faces[0].vertIndex[1] = 1;
    m.faces[0].vertIndex[2] = 2;
    return m;
}

int activeEdges(const CShadowVolume& v) {
    int n = 0;
    for (const auto& e : v.getEdges()) n += e.active;
    return n;
}

TEST(ShadowVolume, SilhouetteEdgesAndSides) {
    const CVector3 one(1, 1, 1), origin;
    struct Case {
        const char* name;
        t3DObject mesh;
        CVector3 light;
        int edges;
    };
    const Case cases[] = {
        {"triangle facing the light", triangle(0), {0, 50, 0}, 3},
        {"light in the triangle's plane", triangle(0), {30, 0, 0}, 0},
        {"triangle facing away", triangle(0), {0, -50, 0}, 0},
        // The light is above the origin but below the face: the face is dark,
        // however far from the origin the light is.
        {"light behind a face far from the origin", triangle(100), {0, 50, 0}, 0},
        {"light just in front of a face far from the origin", triangle(100), {0, 100.5f, 0}, 3},
        {"box lit from above, far from the origin", CMeshObject::makeBox(2, 2, 2), {0, 500, 0}, 4},
        {"box lit from +x", CMeshObject::makeBox(2, 2, 2), {1000, 0, 0}, 4},
        {"box lit from a corner", CMeshObject::makeBox(2, 2, 2), {1000, 1000, 1000}, 6},
    };
    for (const Case& c : cases) {
        t3DObject mesh = c.mesh;
        CShadowVolume v;
        v.build(mesh, c.light, origin, one, 0, CVector3(0, 1, 0));
        EXPECT_EQ(activeEdges(v), c.edges) << c.name;
        EXPECT_EQ(v.getActiveEdges(), c.edges) << c.name;
        EXPECT_EQ(v.getVertices().size(), static_cast<size_t>(6 * c.edges)) << c.name;
    }
}

TEST(ShadowVolume, SidesRunFromTheEdgeAwayFromTheLight) {
    t3DObject mesh = triangle(0);
    CShadowVolume v;
    v.build(mesh, CVector3(0, 10, 0), CVector3(5, 0, 0), CVector3(1, 1, 1), 0, CVector3(0, 1, 0));
    ASSERT_EQ(v.getVertices().size(), 18u);
    const auto& a = v.getVertices()[0];
    const auto& ea = v.getVertices()[2];
    // The first edge is 0-1: A = (5, 0, 0) after the placement; eA = A + (A - light) * 100.
    EXPECT_FLOAT_EQ(a.x, 5);
    EXPECT_FLOAT_EQ(ea.x, 505);
    EXPECT_FLOAT_EQ(ea.y, -1000);
}

TEST(ShadowVolume, NormalsOfTheFirstBuildAreKept) {
    t3DObject mesh = triangle(0);
    CShadowVolume v;
    v.build(mesh, CVector3(0, 50, 0), CVector3(), CVector3(1, 1, 1), 0, CVector3(0, 1, 0));
    ASSERT_TRUE(mesh.faces[0].normal.has_value());
    expectVec(*mesh.faces[0].normal, 0, 1, 0);
    // Turned upside down (180 degrees about x would flip it; about y it keeps
    // facing up): the face stays lit, its sides move with the turn.
    v.build(mesh, CVector3(0, 50, 0), CVector3(), CVector3(1, 1, 1), 90, CVector3(0, 1, 0));
    EXPECT_EQ(v.getActiveEdges(), 3);
    // A light below is still refused by the kept normal.
    v.build(mesh, CVector3(0, -50, 0), CVector3(), CVector3(1, 1, 1), 0, CVector3(0, 1, 0));
    EXPECT_EQ(v.getActiveEdges(), 0);
    EXPECT_TRUE(v.getVertices().empty());
}

// A turned object's faces are lit from the side they face after the turn:
// a face looking along +x, turned 90 degrees about y, looks along -z.
TEST(ShadowVolume, TurnedFacesAreLitFromTheSideTheyNowFace) {
    t3DObject mesh;
    mesh.vertices = {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}};   // normal +x
    mesh.faces.resize(1);
    for (int k = 0; k < 3; ++k) mesh.faces[0].vertIndex[k] = k;
    const struct { CVector3 light; int edges; } cases[] = {
        {{0, 0, -50}, 3}, {{0, 0, 50}, 0}, {{50, 0, 0.5f}, 0}};
    for (const auto& c : cases) {
        CShadowVolume v;
        v.build(mesh, c.light, CVector3(), CVector3(2, 2, 2), 90, CVector3(0, 1, 0));
        EXPECT_EQ(v.getActiveEdges(), c.edges) << c.light.x << "," << c.light.z;
    }
}

// A mesh whose triangles wind the other way (as MD2 files do) but whose
// vertex normals point out gives the same volume, with sides facing the same way.
TEST(ShadowVolume, ClockwiseMeshesWithOutwardNormalsGiveTheSameVolume) {
    using Triangle = std::array<std::array<float, 3>, 3>;
    auto triangles = [](const CShadowVolume& v) {
        std::vector<Triangle> out;
        const auto& p = v.getVertices();
        for (size_t i = 0; i + 2 < p.size(); i += 3) {
            Triangle t = {{{p[i].x, p[i].y, p[i].z}, {p[i + 1].x, p[i + 1].y, p[i + 1].z},
                           {p[i + 2].x, p[i + 2].y, p[i + 2].z}}};
            // The same triangle whichever corner comes first, keeping the winding.
            std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
            out.push_back(t);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    t3DObject counter = CMeshObject::makeBox(2, 2, 2);
    t3DObject clockwise = counter;
    CVector3 centre;
    for (const CVector3& p : clockwise.vertices) centre += p / static_cast<float>(clockwise.vertices.size());
    for (tFace& f : clockwise.faces) std::swap(f.vertIndex[1], f.vertIndex[2]);
    clockwise.normals.clear();
    for (const CVector3& p : clockwise.vertices) {
        CVector3 n = p - centre;
        n.normalize();
        clockwise.normals.push_back(n);
    }
    for (const CVector3& light : {CVector3(1000, 0, 0), CVector3(300, 400, -200)}) {
        CShadowVolume a, b;
        a.build(counter, light, CVector3(5, 0, 0), CVector3(1, 1, 1), 30, CVector3(0, 1, 0));
        b.build(clockwise, light, CVector3(5, 0, 0), CVector3(1, 1, 1), 30, CVector3(0, 1, 0));
        EXPECT_GT(a.getActiveEdges(), 0);
        EXPECT_EQ(triangles(a), triangles(b));
    }
}

TEST(ShadowVolume, DegenerateAndOpenMeshesBuild) {
    t3DObject mesh = triangle(0);
    mesh.vertices.push_back({2, 0, 0});
    tFace flat, repeated, outside;
    flat.vertIndex[0] = 0; flat.vertIndex[1] = 2; flat.vertIndex[2] = 3;   // collinear: zero area
    repeated.vertIndex[0] = 1; repeated.vertIndex[1] = 1; repeated.vertIndex[2] = 2;
    outside.vertIndex[0] = 0; outside.vertIndex[1] = 7; outside.vertIndex[2] = -1;
    mesh.faces.push_back(flat);
    mesh.faces.push_back(repeated);
    mesh.faces.push_back(outside);
    CShadowVolume v;
    v.build(mesh, CVector3(0, 50, 0), CVector3(), CVector3(1, 1, 1), 0, CVector3(0, 1, 0));
    // Only the one real triangle is lit; its three edges are all open.
    EXPECT_EQ(v.getActiveEdges(), 3);
}

TEST(MeshObject, RefusesAFaceOutsideItsVertexList) {
    t3DObject mesh = triangle(0);
    mesh.faces[0].vertIndex[2] = 3;
    CMeshObject model;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(model.setMesh(mesh));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Mesh refused: face 0 uses vertex 3 of 3\n");
    EXPECT_FALSE(model.hasMesh());
    EXPECT_EQ(model.getVertexCount(), 0);
    EXPECT_TRUE(model.setMesh(CMeshObject::makeBox(2, 4, 2)));
    EXPECT_EQ(model.getVertexCount(), 36);
    expectVec(model.getBoundsMin(), -1, 0, -1);
    expectVec(model.getBoundsMax(), 1, 4, 1);
}

TEST(Camera, MovesBeforeTheFirstUpdate) {
    CCamera c;
    c.positionCamera(0, 0, 10, 0, 0, 0, 0, 1, 0);
    // No side vector yet: strafing moves nothing; no forward yet: neither does W.
    c.strafe(5);
    c.moveForward(5);
    expectVec(c.getPosition(), 0, 0, 10);
    // moveTo keeps the viewing direction.
    c.moveTo(CVector3(3, 4, 5));
    expectVec(c.getPosition(), 3, 4, 5);
    expectVec(c.getView(), 3, 4, -5);
}

TEST(Camera, RotateViewTurnsAboutTheEye) {
    CCamera c;
    c.positionCamera(0, 0, 0, 0, 0, -1, 0, 1, 0);
    // A full mouse-look step is two calls; one call mirrors the view point.
    c.rotateView(static_cast<float>(M_PI / 2), 0, 1, 0);
    c.rotateView(0, 0, 1, 0);
    expectVec(c.getView(), -1, 0, 0);
    expectVec(c.getForward(), -1, 0, 0);
    c.moveForward(2);
    expectVec(c.getPosition(), -2, 0, 0);
}

}
