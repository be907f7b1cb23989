// The file models drawn: the generated XML ground plane with its colour map,
// the OBJ pillar in immediate mode and from its buffers, and models that
// failed to load drawing nothing.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "render/MatrixStack.h"
#include "GlTestSupport.h"
#include "Models/CObj.h"
#include "Models/CTObject.h"
#include "render/CGraphicsCore.h"
#include "scene3d/C3DGameObject.h"

namespace {

// Each scope saves every attribute group and one matrix on both stacks, then sets up a 60°
// perspective with the window's aspect and a camera. The destructor pops both stacks and the
// attributes in the same order, so a test may change state freely, for example by enabling
// culling, and the next scope starts clean.
class ModelScope {
public:
    explicit ModelScope(float eyeY, float eyeZ) {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        MatrixStack::mode(MatrixStack::PROJECTION);
        MatrixStack::push();
        MatrixStack::identity();
        graphicsCore->perspective(60.0, double(kGlTestWidth) / kGlTestHeight, 0.1, 1000.0);
        MatrixStack::mode(MatrixStack::MODELVIEW);
        MatrixStack::push();
        MatrixStack::identity();
        // With eyeZ 0 the eye sits eyeY above the origin looking straight down, with (0, 0, -1) as
        // up because the view runs along y; otherwise it looks level along -z at height eyeY, so
        // (3, 12) looks at the pillar's side from 12 units away at height 3.
        MatrixStack::lookAt(0, eyeY, eyeZ, 0, eyeZ == 0 ? 0 : eyeY, 0, 0, eyeZ == 0 ? 0 : 1, eyeZ == 0 ? -1 : 0);
        clearFrame();
        // Unlit with depth testing, so each pixel takes the vertex or texture colour of the
        // nearest surface, and both faces show unless a test turns culling on.
        glDisable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
    }
    ~ModelScope() {
        MatrixStack::mode(MatrixStack::PROJECTION);
        MatrixStack::pop();
        MatrixStack::mode(MatrixStack::MODELVIEW);
        MatrixStack::pop();
        glPopAttrib();
    }
};

TEST(ModelDraw, XmlPlaneShowsItsColourMap) {
    CTObject plane;
    plane.load("Data/TModel/plane_new.xml");
    ASSERT_EQ(plane.getModel().meshes.size(), 1u) << "Data/TModel/plane_new.xml is missing or broken: run the build";
    EXPECT_EQ(plane.getVertexCount(), 81);
    ASSERT_EQ(plane.getModel().materials.size(), 1u);
    EXPECT_NE(plane.getModel().materials[0].textureId, 0) << "the colour map did not load";
    EXPECT_NE(plane.getModel().parallaxMaps[0].textureId, 0) << "the height map did not load";
    // Looking down from 30 units at the origin, the plane fills the middle of the frame.
    ModelScope scope(30, 0);
    plane.draw(true);
    glFinish();
    // The paving is warm grey: red above blue, neither black nor white.
    const auto centre = readPixel(kGlTestWidth / 2 + 7, kGlTestHeight / 2 + 5);
    // Red above blue and red between 40 and 250 rule out black, white and a blue-grey result.
    EXPECT_GT(centre[0], centre[2]);
    EXPECT_GT(centre[0], 40);
    EXPECT_LT(centre[0], 250);
    // Untextured it leaves texturing as it finds it: off, the vertex colour shows (white).
    clearFrame();
    glDisable(GL_TEXTURE_2D);
    // GL_TEXTURE_2D was turned off just before, so a sum of 3 × 255 = 765 shows that draw(false)
    // left it off and drew the white vertex colour.
    plane.draw(false);
    glFinish();
    const auto plain = readPixel(kGlTestWidth / 2 + 7, kGlTestHeight / 2 + 5);
    EXPECT_EQ(plain[0] + plain[1] + plain[2], 3 * 255);
}

TEST(ModelDraw, ObjPillarLooksTheSameFromItsBuffers) {
    CObj pillar;
    pillar.load("Data/Models/pillar.obj", "");
    ASSERT_EQ(pillar.getModel().objects.size(), 2u) << "Data/Models/pillar.obj is missing or broken: run the build";
    EXPECT_EQ(pillar.getVertexCount(), 72);
    EXPECT_FLOAT_EQ(pillar.getBoundsMax().y, 6.0f);
    // drawn[0] holds the immediate-mode picture and drawn[1] the buffer one; each keeps the
    // centre, the bottom middle and a point 40 pixels in from the left edge.
    std::array<std::array<int, 4>, 3> drawn[2];
    for (int buffers = 0; buffers < 2; ++buffers) {
        // A new scope for each pass clears the frame and resets the camera, so the second picture
        // cannot inherit pixels from the first.
        ModelScope scope(3, 12);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        buffers ? pillar.drawBuffers(true) : pillar.draw(true);
        glFinish();
        drawn[buffers] = {readPixel(kGlTestWidth / 2, kGlTestHeight / 2),
                          readPixel(kGlTestWidth / 2, kGlTestHeight - 20), readPixel(40, kGlTestHeight / 2)};
    }
    for (int buffers = 0; buffers < 2; ++buffers) {
        EXPECT_EQ(drawn[buffers][0][0], 255) << "shaft, buffers " << buffers;
        EXPECT_EQ(drawn[buffers][2][0], 0) << "beside it, buffers " << buffers;
    }
    // Comparing all three pixels whole also covers the bottom sample and the green, blue and alpha
    // channels that the checks above leave out.
    EXPECT_EQ(drawn[0], drawn[1]);
}

TEST(ModelDraw, RefusedFilesGiveEmptyModels) {
    C3DGameObject xml, obj;
    xml.loadXML("Data/TModel/no_such_model.xml");
    obj.loadOBJ("Data/Models/no_such_model.obj", "");
    ModelScope scope(30, 0);
    for (C3DGameObject* object : {&xml, &obj}) {
        // A missing file still leaves a model in place, only with no vertices, so draw and the
        // shadow-volume calls below run on an empty model.
        EXPECT_TRUE(object->hasModel());
        EXPECT_EQ(object->getVertexCount(), 0);
        object->draw(true);
        // XML models are drawn two-sided, OBJ models with back faces culled.
        EXPECT_EQ(glIsEnabled(GL_CULL_FACE) == GL_TRUE, object == &obj);
        object->updateShadowVolume();
        object->drawShadowVolumes();
    }
    glFinish();
    const auto centre = readPixel(kGlTestWidth / 2, kGlTestHeight / 2);
    // A sum of 0 means none of the calls drew anything into the cleared frame.
    EXPECT_EQ(centre[0] + centre[1] + centre[2], 0);
}

}  // namespace
