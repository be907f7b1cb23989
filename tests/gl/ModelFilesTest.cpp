// The 3DS knight and the MD2 creature load through their model classes with
// their textures and draw where they stand; objects the box test rejects are
// not drawn.

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "render/MatrixStack.h"
#include "GlTestSupport.h"
#include "Models/C3DSObject.h"
#include "Models/CMD2Object.h"
#include "core/CConsole.h"
#include "core/CTickSource.h"
#include "render/CGraphicsCore.h"

namespace {

// This scope leaves the camera to each test, which calls lookAt after constructing it; the far
// plane is 3000. After popping, it also unbinds GL_TEXTURE_2D, so no model texture stays bound
// into later tests.
class ModelScope {
public:
    ModelScope() {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        MatrixStack::mode(MatrixStack::PROJECTION);
        MatrixStack::push();
        MatrixStack::identity();
        graphicsCore->perspective(60.0, double(kGlTestWidth) / kGlTestHeight, 0.1, 3000.0);
        MatrixStack::mode(MatrixStack::MODELVIEW);
        MatrixStack::push();
        MatrixStack::identity();
        glDisable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        clearFrame();
    }
    ~ModelScope() {
        MatrixStack::mode(MatrixStack::PROJECTION);
        MatrixStack::pop();
        MatrixStack::mode(MatrixStack::MODELVIEW);
        MatrixStack::pop();
        glPopAttrib();
        glBindTexture(GL_TEXTURE_2D, 0);
    }
};

// A pixel counts as drawn when its red, green and blue add up to more than 30 over the black
// cleared frame.
bool lit(const std::array<int, 4>& p) { return p[0] + p[1] + p[2] > 30; }

// Fails the test with a pointer to the asset generator when the file is not readable.
void need(const char* path) {
    ASSERT_EQ(access(path, R_OK), 0) << path << " is missing: the build generates it (tools/gen_assets)";
}

TEST(ModelFiles, KnightDrawsWithItsTextureAndCulling) {
    need("Data/Models/crusader.3ds");
    need("Data/Models/crusader.tga");
    C3DSObject knight;
    ASSERT_TRUE(knight.load("Data/Models/", "Data/Models/crusader.3ds", true));
    EXPECT_NE(knight.getTexture(0), 0u);                    // crusader.jpg loaded as crusader.tga
    // A second lookup for the same index gives the same texture id.
    EXPECT_EQ(knight.getTexture(0), knight.getTexture(0));
    EXPECT_EQ(knight.getVertexCount(), 3 * 144);
    const t3DModel& model = knight.getModel();
    EXPECT_NE(model.objects[0].vertexBuffer, 0u);
    // Three drawn vertices per face: the faces are drawn as separate triangles, 144 of them for
    // 432 vertices.
    EXPECT_EQ(model.objects[0].drawCount, 3 * model.objects[0].faceCount);
    {
        ModelScope scope;
        // The camera stands 50 units in front at height 12 and looks level at (0, 12, 0), so the
        // body lies at the middle of the window.
        MatrixStack::lookAt(0, 12, 50, 0, 12, 0, 0, 1, 0);
        knight.draw();
        EXPECT_TRUE(lit(readPixel(kGlTestWidth / 2, kGlTestHeight / 2))) << "the body is not drawn";
        EXPECT_FALSE(lit(readPixel(10, 10)));
    }
    {
        ModelScope scope;
        MatrixStack::lookAt(0, 12, 50, 0, 12, 0, 0, 1, 0);
        // A box test that rejects every object; draw then skips the knight entirely.
        knight.setBoxTest([](const CVector3&, const CVector3&) { return false; });
        knight.draw();
        EXPECT_FALSE(lit(readPixel(kGlTestWidth / 2, kGlTestHeight / 2))) << "a rejected object was drawn";
    }
    {
        ModelScope scope;
        MatrixStack::lookAt(0, 12, 50, 0, 12, 0, 0, 1, 0);
        // The rejecting box test is still set, yet drawBuffers lights the centre, so the buffer
        // path draws without asking it.
        knight.drawBuffers(true);
        EXPECT_TRUE(lit(readPixel(kGlTestWidth / 2, kGlTestHeight / 2))) << "the buffers draw nothing";
    }
}

TEST(ModelFiles, TextureFolderWithOrWithoutItsSlash) {
    // A folder with or without its trailing slash joins the file with one slash; .jpg and .JPEG
    // both become .tga, an empty folder leaves the bare name and .bmp stays as it is.
    const struct { const char* folder; const char* file; const char* path; } cases[] = {
        {"Data/Models/", "crusader.jpg", "Data/Models/crusader.tga"},
        {"Data/Models", "crusader.JPEG", "Data/Models/crusader.tga"},
        {"", "skin.bmp", "skin.bmp"},
    };
    for (const auto& c : cases) EXPECT_EQ(C3DSObject::texturePathFor(c.folder, c.file), c.path) << c.folder;
}

TEST(ModelFiles, CreatureDrawsAndAnimatesOnTheTickSource) {
    need("Data/Models/MD2/tris.md2");
    need("Data/Models/MD2/hobgoblin.bmp");
    // The suite's shared fixed clock only moves forward.
    ASSERT_TRUE(CTickSource::isFixed());
    CMD2Object creature;
    ASSERT_TRUE(creature.load("Data/Models/MD2/tris.md2", "Data/Models/MD2/hobgoblin.bmp"));
    EXPECT_NE(creature.getTexture(), 0u);
    EXPECT_EQ(creature.getModel().materials[0].textureId, 1);
    ModelScope scope;
    MatrixStack::lookAt(40, 16, 0, 0, 16, 0, 0, 1, 0);
    // Animation 1 starts at frame 20.
    creature.setAnimation(1);
    EXPECT_EQ(creature.getCurrentFrame(), 20);
    // One second forward on the fixed clock, a whole frame time, so the next draw steps to frame
    // 21.
    CTickSource::setTicks(CTickSource::getTicks() + 1000);
    creature.draw(true);   // a whole frame time has passed: steps to the next frame
    EXPECT_EQ(creature.getCurrentFrame(), 21);
    const std::array<int, 4> centre = readPixel(kGlTestWidth / 2, kGlTestHeight / 2);
    EXPECT_TRUE(lit(centre));
    // Green above blue is what the skin gives at the centre; an untextured or missing skin would
    // not pass.
    EXPECT_GT(centre[1], centre[2]) << "the skin is green and brown";
}

// Creatures of one file and skin share one decoded model, and each load
// prints the loader's lines as a first load does; another skin, or the file
// changed on disk, gets a model of its own.
TEST(ModelFiles, CreaturesOfOneFileShareTheirModel) {
    need("Data/Models/MD2/tris.md2");
    need("Data/Models/MD2/hobgoblin.bmp");
    namespace fs = std::filesystem;
    // A copy in the temporary folder, named after the process id, so appending to it below leaves
    // the Data file alone and parallel runs do not collide.
    const fs::path file = fs::temp_directory_path() / ("marten-shared-" + std::to_string(getpid()) + ".md2");
    fs::copy_file("Data/Models/MD2/tris.md2", file, fs::copy_options::overwrite_existing);
    const std::string skin = "Data/Models/MD2/hobgoblin.bmp";
    // The exact lines the loader prints around the skin name, which names it twice; each load,
    // first or shared, must print them.
    const std::string lines = "STRCPY elott\nMaterial Name1: " + skin + "\nMaterial Name2: " + skin + "\nSTRCPY utan\n";
    // The console is made to print so the captured output has the loader's lines; the old setting
    // is restored at the end.
    const bool wasQuiet = CConsole::isQuiet();
    CConsole::setQuiet(false);

    auto first = std::make_unique<CMD2Object>();
    CMD2Object second, unskinned;
    // Output is captured separately per load, so the second load's lines cannot be taken from the
    // first's.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(first->load(file.string(), skin));
    const std::string firstOut = testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(second.load(file.string(), skin));
    const std::string secondOut = testing::internal::GetCapturedStdout();
    EXPECT_NE(firstOut.find(lines), std::string::npos) << firstOut;
    EXPECT_NE(secondOut.find(lines), std::string::npos) << secondOut;
    // The same address shows that both objects use one model rather than two equal copies.
    EXPECT_EQ(&first->getModel(), &second.getModel());
    EXPECT_NE(second.getTexture(), 0u);
    EXPECT_EQ(second.getVertexCount(), first->getVertexCount());
    EXPECT_EQ(second.getHalfHeight(), first->getHalfHeight());

    // An empty skin name is a different key: it gets its own model, which has no materials.
    ASSERT_TRUE(unskinned.load(file.string(), ""));
    EXPECT_NE(&unskinned.getModel(), &second.getModel());
    EXPECT_TRUE(unskinned.getModel().materials.empty());

    // The first object gone, the model stays with the second.
    first.reset();
    // Reading the model after its first owner is gone shows the model is not freed with that
    // owner.
    EXPECT_EQ(second.getModel().objects.size(), 28u);

    // A changed file is read again: a byte more at its end.
    std::ofstream(file, std::ios::binary | std::ios::app).put('\0');
    CMD2Object third;
    ASSERT_TRUE(third.load(file.string(), skin));
    EXPECT_NE(&third.getModel(), &second.getModel());
    EXPECT_EQ(third.getModel().objects.size(), 28u);

    CConsole::setQuiet(wasQuiet);
    fs::remove(file);
}

}  // namespace
