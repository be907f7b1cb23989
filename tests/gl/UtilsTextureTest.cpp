#include <gtest/gtest.h>

#include <cstdlib>

#include "GlTestSupport.h"
#include "SpriteTestFiles.h"
#include "core/CUtils.h"
#include "platform/GL.h"
#include "platform/SDL.h"
#include "core/EngineGlobals.h"

namespace {

std::string captured(const std::function<void()>& f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

TEST(UtilsLoadTexture, RoutesByTheCaseSensitiveSubstringOfTheName) {
    SpriteTestFiles files;
    const std::string base = files.frame("pic", 1, 8, 8, {10, 200, 30});  // pic1.png
    const std::string png = base + "1.png";
    // A PNG whose name holds ".bmp" goes to the BMP reader, which rejects it.
    const std::string misleading = files.dir + "/pic.bmp.png";
    ASSERT_EQ(std::system(("cp " + png + " " + misleading).c_str()), 0);
    GLuint id = 1;
    std::string out = captured([&] { id = utils->loadTexture(misleading); });
    EXPECT_EQ(id, 0u);
    EXPECT_NE(out.find(misleading + " is not a valid BMP file!"), std::string::npos) << out;
    EXPECT_EQ(out.find("IMG Load utan..."), std::string::npos);

    // An upper-case .BMP goes to SDL_image, which reads it.
    const std::string upper = files.dir + "/PIC.BMP";
    ASSERT_EQ(std::system(("convert " + png + " BMP3:" + upper + " 2>/dev/null").c_str()), 0);
    out = captured([&] { id = utils->loadTexture(upper); });
    EXPECT_NE(id, 0u);
    EXPECT_EQ(out, "IMG Load utan...\n");
    glDeleteTextures(1, &id);

    // A missing file: the line, then the failure line, and texture 0.
    out = captured([&] { id = utils->loadTexture(files.dir + "/none.png"); });
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(out, "IMG Load utan...\nFailed to load the image: " + files.dir + "/none.png\n");
}

TEST(UtilsLoadTexture, BmpImageThroughSdlIsBottomUpRgb) {
    SpriteTestFiles files;
    const std::string bmpFile = files.dir + "/two.bmp";
    // Top row red, bottom row blue.
    ASSERT_EQ(std::system(("convert -size 3x1 xc:red -size 3x1 xc:blue -append BMP3:" + bmpFile + " 2>/dev/null")
                              .c_str()),
              0);
    const ImageData image = utils->loadBMPImage(bmpFile);
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.channels, 3);
    EXPECT_EQ(image.data[0], 0);     // first row: the picture's bottom (blue)
    EXPECT_EQ(image.data[2], 255);
    EXPECT_EQ(image.data[9], 255);   // second row: red
    EXPECT_EQ(image.data[11], 0);
    std::string out = captured([&] { EXPECT_EQ(utils->loadBMPImage(files.dir + "/none.bmp").data.size(), 0u); });
    EXPECT_EQ(out, "Failed loading " + files.dir + "/none.bmp \n");
    // The window survives a bad file.
    EXPECT_NE(SDL_GetVideoSurface(), nullptr);
    GLuint id = 0;
    out = captured([&] { id = utils->loadBMPTexture(bmpFile); });
    EXPECT_NE(id, 0u);
    EXPECT_EQ(out, "Loading Texture: " + bmpFile + "\n");
    glDeleteTextures(1, &id);
}

}
