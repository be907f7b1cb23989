#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GlTestSupport.h"
#include "Models/CMeshObject.h"
#include "Models/ShadowStencil.h"
#include "render/CGraphicsCore.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"
#include "scene3d/C3DGameObject.h"
#include "scene3d/C3DGameObjectManager.h"
#include "scene3d/CCamera.h"
#include "scene3d/CLight.h"
#include "scene3d/CLightManager.h"

namespace {

// Saves every attribute and the three matrix stacks' tops, so that the 2D
// tests after these find the state they left.
class Scope3D {
public:
    Scope3D() {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        MatrixStack::mode(MatrixStack::PROJECTION);
        MatrixStack::push();
        MatrixStack::identity();
        graphicsCore->perspective(60.0, double(kGlTestWidth) / kGlTestHeight, 0.1, 3000.0);
        MatrixStack::mode(MatrixStack::MODELVIEW);
        MatrixStack::push();
        MatrixStack::identity();
    }
    ~Scope3D() {
        MatrixStack::mode(MatrixStack::PROJECTION);
        MatrixStack::pop();
        MatrixStack::mode(MatrixStack::MODELVIEW);
        MatrixStack::pop();
        glPopAttrib();
        GLState::resynchronise();
    }
};

void expectMatrixNear(const float* a, const float* b, float tol = 1e-4f) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a[i], b[i], tol) << "element " << i;
}

TEST(Camera3D, InverseViewUndoesTheModelview) {
    Scope3D scope;
    MatrixStack::lookAt(20, 110, 90, 1, 5, 1, 0, 1, 0);
    MatrixStack::translate(3, -4, 5);
    camera->computeInverseView();
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    MatrixStack::multiply(camera->getInverseView());
    float product[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, product);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    expectMatrixNear(product, identity);
}

TEST(Camera3D, LookTakesTheFrustumFromOpenGL) {
    Scope3D scope;
    CCamera c;
    c.positionCamera(0, 0, 0, 0, 0, -1, 0, 1, 0);
    c.look();
    EXPECT_TRUE(c.getFrustum().pointInFrustum(0, 0, -10));
    EXPECT_FALSE(c.getFrustum().pointInFrustum(0, 0, 10));
    EXPECT_FALSE(c.getFrustum().pointInFrustum(0, 0, -0.05f));   // nearer than the near plane
    EXPECT_EQ(c.getFrustum().boxInFrustum(-1000, -1, -11, 0, 1, -9), 1);
}

// Computed on the CPU, yet OpenGL's own matrices bit for bit: the shadow map
// drawn with them is the one OpenGL's read-back gave.
TEST(Light, MatricesAreTheLightsPerspectiveAndLookAt) {
    Scope3D scope;
    CLight light;
    auto expectSame = [](const float* a, const float* b) {
        for (int i = 0; i < 16; ++i) EXPECT_EQ(a[i], b[i]) << "element " << i;
    };
    float expected[16];
    glLoadIdentity();
    glFrustum(-std::tan(45 * M_PI / 360), std::tan(45 * M_PI / 360), -std::tan(45 * M_PI / 360),
              std::tan(45 * M_PI / 360), 1, 1500);
    glGetFloatv(GL_MODELVIEW_MATRIX, expected);
    expectSame(light.getProjectionMatrix().m, expected);
    glLoadIdentity();
    gluLookAt(50, 145.3f, 140, 0, 0, 0, 0, 1, 0);
    glGetFloatv(GL_MODELVIEW_MATRIX, expected);
    expectSame(light.getViewMatrix().m, expected);
    // Changing the perspective waits for the next setPosition.
    const matrix4x4f before = light.getProjectionMatrix();
    light.setFov(60);
    expectMatrixNear(light.getProjectionMatrix().m, before.m);
    light.setPosition(0, 100, 0, 1);
    EXPECT_GT(before.m[0], light.getProjectionMatrix().m[0]);
    // The caller's matrix is left as it was.
    float now[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, now);
    expectMatrixNear(now, expected);
}

TEST(Light, EnableAndDisableDriveLightZero) {
    Scope3D scope;
    CLight first, second;
    const float position[4] = {1, 2, 3, 0}, diffuse[4] = {0.1f, 0.2f, 0.3f, 1}, ambient[4] = {0, 0, 0, 1},
                specular[4] = {1, 1, 1, 1};
    second.setLight(position, diffuse, ambient, specular);
    CLightManager lights;
    lights.addLight(first);
    lights.addLight(second);
    float value[4];

    lights.enableLight(1);
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, value);
    EXPECT_FLOAT_EQ(value[0], 0.6f);
    EXPECT_FLOAT_EQ(value[3], 0.0f);
    lights.enableLight(2);
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, value);
    EXPECT_FLOAT_EQ(value[1], 0.2f);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    lights.disableLight(1);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(second.isEnabled());
    // Numbers outside 1..count reach no light.
    for (uint32_t n : {0u, 3u}) {
        lights.enableLight(n);
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING)) << n;
        EXPECT_EQ(lights.getLight(n), nullptr) << n;
        const CVector3 p = lights.getLightPosition(n);
        EXPECT_EQ(p.x + p.y + p.z, 0.0f) << n;
        expectMatrixNear(lights.getLightViewMatrix(n).m, matrix4x4f().m);
    }
    expectMatrixNear(lights.getLightProjectionMatrix(5).m, first.getProjectionMatrix().m);
    const CVector3 p = lights.getLightPosition(2);
    EXPECT_FLOAT_EQ(p.z, 3.0f);
}

// Every living 3D object manager hears a light move (its shadow volumes go
// stale); one that is gone is no longer called.
TEST(Light, AMoveMarksEveryLivingManagersShadowsStale) {
    Scope3D scope;
    CLight light;
    C3DGameObjectManager kept;
    auto gone = std::make_unique<C3DGameObjectManager>();
    light.setFov(50);   // not a move
    EXPECT_FALSE(kept.getShadowsDirty());
    EXPECT_FALSE(gone->getShadowsDirty());
    light.setPosition(10, 20, 30, 1);
    EXPECT_TRUE(kept.getShadowsDirty());
    EXPECT_TRUE(gone->getShadowsDirty());
    gone.reset();
    kept.setShadowsDirty(false);
    light.setPosition(0, 5, 0, 1);   // would touch freed memory if the listener stayed
    EXPECT_TRUE(kept.getShadowsDirty());
}

// A 20-unit box on a floor, a light up and to +x, the camera straight above.
struct ShadowScene {
    ShadowScene() {
        floor.loadMesh(CMeshObject::makeFloor(200, 20), 0.6f, 0.6f, 0.6f);
        box.loadMesh(CMeshObject::makeBox(20, 20, 20), 0.8f, 0.2f, 0.2f);
        box.setCastsShadow(true);
        manager.addObject(floor);
        manager.addObject(box);
    }
    // Brightness of the floor in the box's shadow (x = -20) and beside it (z = 35).
    std::array<int, 2> draw(bool shadows, sShadowTypes type) {
        graphicsCore->enableShadows(shadows);
        graphicsCore->setShadowType(type);
        clearFrame();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        MatrixStack::identity();
        camera->positionCamera(0, 150, 0, 0, 0, 0, 0, 0, -1);
        camera->look();
        manager.render();
        glFinish();
        auto level = [](const std::array<int, 4>& p) { return p[0] + p[1] + p[2]; };
        // 150 units away a unit is 480 / (2 tan 30 deg * 150) = 2.77 pixels.
        return {level(readPixel(320 - 55, 240)), level(readPixel(320 - 55, 240 + 97))};
    }
    C3DGameObject floor, box;
    C3DGameObjectManager manager;
};

TEST(ShadowPaths, FloorBehindTheBoxIsDarkerOnlyWithShadows) {
    Scope3D scope;
    static CLight light;
    if (lightManager->getCount() == 0) lightManager->addLight(light);
    lightManager->getLight(1)->setPosition(100, 100, 0, 1);
    lightManager->enableLight(1);
    ShadowScene scene;
    const auto none = scene.draw(false, SHADOW_MAP);
    EXPECT_GT(none[0], 0);
    EXPECT_NEAR(none[0], none[1], 30) << "no shadows";
    for (sShadowTypes type : {SHADOW_VOLUME, SHADOW_MAP}) {
        const auto lit = scene.draw(true, type);
        EXPECT_LT(lit[0] * 10, lit[1] * 8) << "shadow type " << type << ": " << lit[0] << " vs " << lit[1];
    }
    graphicsCore->enableShadows(false);
}

TEST(ShadowPaths, DisabledOrModellessObjectsDrawNothing) {
    Scope3D scope;
    C3DGameObject empty;
    empty.draw(true);
    empty.setPosition(1, 2, 3);
    empty.updateShadowVolume();
    empty.drawShadowVolumes();
    EXPECT_EQ(empty.getVertexCount(), 0);
    ShadowScene scene;
    scene.floor.setEnabled(false);
    scene.box.setEnabled(false);
    const auto dark = scene.draw(false, SHADOW_MAP);
    EXPECT_EQ(dark[0] + dark[1], 0);
}

// The light every scene test shares: light 1 of the engine's manager.
CLight& sceneLight(float x, float y, float z) {
    static CLight light;
    if (lightManager->getCount() == 0) lightManager->addLight(light);
    lightManager->getLight(1)->setPosition(x, y, z, 1);
    lightManager->enableLight(1);
    return *lightManager->getLight(1);
}

const sShadowTypes kModes[] = {SHADOW_VOLUME, SHADOW_MAP};

// Renders `manager` with shadows off (mode 0) or on with a type, the camera
// at eye looking at target, and reads the pixels asked for.
std::vector<std::array<int, 4>> renderScene(C3DGameObjectManager& manager, int mode, const CVector3& eye,
                                            const CVector3& target, const std::vector<std::pair<int, int>>& points) {
    graphicsCore->enableShadows(mode != 0);
    graphicsCore->setShadowType(mode == 0 ? SHADOW_MAP : kModes[mode - 1]);
    clearFrame();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    MatrixStack::identity();
    camera->positionCamera(eye.x, eye.y, eye.z, target.x, target.y, target.z, 0, 1, 0);
    camera->look();
    manager.render();
    glFinish();
    std::vector<std::array<int, 4>> out;
    for (const auto& [x, y] : points) out.push_back(readPixel(x, y));
    graphicsCore->enableShadows(false);
    return out;
}

// Under the shadow map a textured surface keeps its picture: the same texels
// as without shadows, where no shadow falls.
TEST(ScenePictures, TexturedGroundKeepsItsTexelsUnderTheShadowMap) {
    Scope3D scope;
    sceneLight(0, 300, 0);
    C3DGameObject ground;
    ground.loadXML("Data/TModel/plane_new.xml");
    ASSERT_TRUE(ground.hasModel());
    C3DGameObjectManager manager;
    manager.addObject(ground);
    std::vector<std::pair<int, int>> points;
    for (int k = 0; k < 12; ++k) points.push_back({200 + 20 * k, 180 + 10 * k});
    const CVector3 eye(0, 150, 1), target(0, 0, 0);
    const auto plain = renderScene(manager, 0, eye, target, points);
    const auto mapped = renderScene(manager, 2, eye, target, points);
    int lowest = 765, highest = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const int level = plain[i][0] + plain[i][1] + plain[i][2];
        lowest = std::min(lowest, level);
        highest = std::max(highest, level);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(mapped[i][c], plain[i][c], 24) << "point " << i << " channel " << c;
    }
    EXPECT_GT(highest - lowest, 40) << "the ground shows no picture";
    EXPECT_LT(highest, 700) << "the ground is burnt out";
}

// Only the camera turns: the lit face keeps its colour in every mode, as the
// light stays where it is in the world.
TEST(ScenePictures, LitFaceKeepsItsColourWhenOnlyTheCameraMoves) {
    Scope3D scope;
    sceneLight(60, 90, 120);
    C3DGameObject box;
    box.loadMesh(CMeshObject::makeBox(20, 20, 20), 0.8f, 0.3f, 0.2f);
    C3DGameObjectManager manager;
    manager.addObject(box);
    const CVector3 faceCentre(0, 10, 10);
    const std::vector<std::pair<int, int>> centre = {{kGlTestWidth / 2, kGlTestHeight / 2}};
    for (int mode = 0; mode <= 2; ++mode) {
        const auto front = renderScene(manager, mode, CVector3(0, 10, 70), faceCentre, centre)[0];
        const auto side = renderScene(manager, mode, CVector3(35, 30, 60), faceCentre, centre)[0];
        EXPECT_GT(front[0], 60) << "mode " << mode;
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(side[c], front[c], 3) << "mode " << mode << " channel " << c;
    }
}

// What the 3D pass changes is put back: face culling and the texture units.
TEST(ScenePictures, StateAfterThe3DPassIsTheStateBefore) {
    Scope3D scope;
    sceneLight(100, 100, 0);
    ShadowScene scene;
    struct State {
        bool culling, unit0, unit1;
        GLint active, texture0, texture1, cullMode;
        bool operator==(const State& o) const {
            return culling == o.culling && unit0 == o.unit0 && unit1 == o.unit1 && active == o.active &&
                   texture0 == o.texture0 && texture1 == o.texture1 && cullMode == o.cullMode;
        }
    };
    auto read = [] {
        State s{};
        s.culling = glIsEnabled(GL_CULL_FACE);
        glGetIntegerv(GL_CULL_FACE_MODE, &s.cullMode);
        glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &s.active);
        glActiveTextureARB(GL_TEXTURE1_ARB);
        s.unit1 = glIsEnabled(GL_TEXTURE_2D);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.texture1);
        glActiveTextureARB(GL_TEXTURE0_ARB);
        s.unit0 = glIsEnabled(GL_TEXTURE_2D);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.texture0);
        glActiveTextureARB(static_cast<GLenum>(s.active));
        return s;
    };
    for (sShadowTypes type : kModes)
        for (bool shadows : {false, true}) {
            glDisable(GL_CULL_FACE);
            glActiveTextureARB(GL_TEXTURE0_ARB);
            glDisable(GL_TEXTURE_2D);
            GLState::resynchronise();
            const State before = read();
            scene.draw(shadows, type);
            EXPECT_TRUE(read() == before) << "type " << type << (shadows ? " with" : " without") << " shadows";
        }
    graphicsCore->enableShadows(false);
}

// An application's own drawing before the objects stays behind them and is
// not wiped or darkened by any pass; the drawing after them is on top.
TEST(ScenePictures, DrawingBeforeAndAfterTheObjectsInEveryMode) {
    Scope3D scope;
    sceneLight(100, 100, 0);
    ShadowScene scene;
    scene.manager.setDrawBefore([] {
        // A green wall far behind the floor, filling the view.
        glColor3f(0, 1, 0);
        glBegin(GL_QUADS);
        glVertex3f(-2000, -1000, -900);
        glVertex3f(2000, -1000, -900);
        glVertex3f(2000, 1000, -900);
        glVertex3f(-2000, 1000, -900);
        glEnd();
    });
    bool afterRan = false;
    scene.manager.setDrawAfter([&afterRan] { afterRan = true; });
    for (int mode = 0; mode <= 2; ++mode) {
        afterRan = false;
        // From the side, low: the floor at the bottom, the wall above the horizon.
        const auto p = renderScene(scene.manager, mode, CVector3(0, 40, 200), CVector3(0, 0, 0),
                                   {{kGlTestWidth / 2, 20}, {100, 300}});
        EXPECT_GT(p[0][1], 200) << "mode " << mode << ": the background is gone";
        EXPECT_LT(p[0][0], 40) << "mode " << mode;
        EXPECT_LT(p[1][1], 200) << "mode " << mode << ": the background covers the floor";
        EXPECT_TRUE(afterRan) << "mode " << mode;
    }
    // The hook leaves no state behind: lighting is as the pass left it.
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
}

// Each pass leaves the state it states, read from OpenGL itself, and the
// engine's state record agrees with OpenGL afterwards.
GLint glInteger(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

bool colourWrites() {
    GLboolean mask[4] = {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    return mask[0] && mask[1] && mask[2] && mask[3];
}

bool depthWrites() {
    GLboolean writes = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
    return writes;
}

TEST(ScenePasses, TheStencilPassLeavesItsStatedEndState) {
    Scope3D scope;
    GLState::resynchronise();
    int drawn = 0;
    ShadowStencil::render([&drawn] {
        ++drawn;
        // Inside: nothing reaches colour or depth, the stencil test counts.
        EXPECT_FALSE(colourWrites());
        EXPECT_FALSE(depthWrites());
        EXPECT_TRUE(glIsEnabled(GL_STENCIL_TEST));
        EXPECT_EQ(glInteger(GL_STENCIL_FUNC), GL_ALWAYS);
    });
    EXPECT_EQ(drawn, graphicsCore->hasStencilTwoSide() ? 1 : 2);
    EXPECT_TRUE(colourWrites());
    EXPECT_TRUE(depthWrites());
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(glInteger(GL_CULL_FACE_MODE), GL_BACK);
    EXPECT_EQ(glInteger(GL_STENCIL_PASS_DEPTH_PASS), GL_KEEP);
    if (graphicsCore->hasStencilTwoSide()) {
        EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST_TWO_SIDE_EXT)) << "two-sided stencil left on";
        EXPECT_EQ(glInteger(GL_ACTIVE_STENCIL_FACE_EXT), GL_FRONT);
    }
    for (const std::string& d : GLState::differencesFromOpenGL()) ADD_FAILURE() << d;
}

TEST(ScenePasses, EachShadowModeLeavesItsStatedEndStateAndTheRecordRight) {
    Scope3D scope;
    sceneLight(100, 100, 0);
    ShadowScene scene;
    for (int mode = 0; mode <= 2; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        // An application's state to start from, set behind the record's back.
        glEnable(GL_BLEND);
        glDisable(GL_LIGHTING);
        GLState::resynchronise();
        renderScene(scene.manager, mode, CVector3(0, 150, 1), CVector3(0, 0, 0), {});
        for (const std::string& d : GLState::differencesFromOpenGL()) ADD_FAILURE() << d;
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
        EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
        EXPECT_TRUE(colourWrites());
        EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
        EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
        EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE_ARB), GL_TEXTURE0_ARB);
        EXPECT_EQ(glInteger(GL_MATRIX_MODE), GL_MODELVIEW);
        // The darkening quad turns blending off; the other modes keep it.
        EXPECT_EQ(glIsEnabled(GL_BLEND), mode != 1);
        if (mode == 2) {
            glActiveTextureARB(GL_TEXTURE1_ARB);
            EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
            EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), 0);
            glActiveTextureARB(GL_TEXTURE0_ARB);
            EXPECT_EQ(glGetHandleARB(GL_PROGRAM_OBJECT_ARB), 0u);
        }
    }
}

}
