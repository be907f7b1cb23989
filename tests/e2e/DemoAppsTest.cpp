#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "MartenProcess.h"

namespace {

struct Picture {
    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> pixels;
    const unsigned char* at(int x, int y) const {
        return &pixels[(static_cast<size_t>(y) * width + x) * channels];
    }
    int brightness(int x, int y) const {
        const unsigned char* p = at(x, y);
        return p[0] + p[1] + p[2];
    }
};

Picture load(const std::string& path) {
    Picture p;
    EXPECT_TRUE(readPng(path, p.width, p.height, p.channels, p.pixels)) << path;
    return p;
}

// Runs an application from a hand-written input file; returns its screenshot.
Picture runScripted(MartenProcess& p, const std::string& app, const std::string& input) {
    const std::string file = p.dir() + "/input.txt";
    std::ofstream(file) << "app " << app << "\nseed 1\nfixed-step 20\n" << input;
    const std::string shot = p.dir() + "/shot.png";
    EXPECT_EQ(p.run({"--replay", file, "--screenshot", shot}, 120), 0) << p.errors();
    return load(shot);
}

// Lit pixels of the fire (red well above blue) in a band of columns, above the emitters.
int fireIn(const Picture& pic, int x0, int x1) {
    int count = 0;
    for (int y = 80; y < 360; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* c = pic.at(x, y);
            if (c[0] > 150 && c[0] > c[2] + 80) ++count;
        }
    return count;
}

TEST(ParticleDemo, TranscriptEndsWithItsTextures) {
    MartenProcess p;
    ASSERT_EQ(p.run({"--frames", "3"}), 0);
    const std::string out = p.output();
    const std::string tail =
        "Loading Font: Data/Font/font.tga\n"
        "\nLoading Texture: Data/MousePointer.png"
        "\nLoading Texture: Data/moveWindow.png"
        "\nLoading Texture: Data/Logo/mwxlogo.png"
        "\nLoading Texture: Data/Particle/particle.png"
        "\nLoading Texture: Data/Particle/texture.png";
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail) << out;
}

TEST(ParticleDemo, WindCarriesTheFireToTheSideOfTheKeyHeld) {
    // The mouse rests away from the emitters; the key is held from pass 5 on.
    MartenProcess left, right, calm;
    const Picture l = runScripted(left, "particle2d", "0 mouse 900 700\n5 keydown 276\nend 150\n");
    const Picture r = runScripted(right, "particle2d", "0 mouse 900 700\n5 keydown 275\nend 150\n");
    const Picture c = runScripted(calm, "particle2d", "0 mouse 900 700\nend 150\n");
    // Fire's emitter is at x 200 (particles start 11 to 50 pixels right of it).
    EXPECT_GT(fireIn(l, 0, 200), 5 * fireIn(l, 260, 1024)) << "LEFT held";
    EXPECT_GT(fireIn(r, 260, 1024), 5 * fireIn(r, 0, 200)) << "RIGHT held";
    EXPECT_GT(fireIn(c, 150, 320), 0) << "no key";
}

TEST(ParticleDemo, RealKeyPressesChangeTheWind) {
    MartenProcess p;
    const std::string shot = p.dir() + "/shot.png";
    const std::string record = p.dir() + "/input.txt";
    p.start({"--fixed-step", "20", "--seed", "1", "--frames", "20000", "--screenshot", shot, "--record", record});
    // The last loader line has no line end yet: wait for the one before it.
    ASSERT_TRUE(p.waitForOutput("Loading Texture: Data/Particle/particle.png", 30)) << p.output();
    const unsigned long window = findWindow(p.pid(), 10);
    ASSERT_NE(window, 0ul);
    const std::string id = std::to_string(window);
    shell("xdotool mousemove --window " + id + " 900 700 windowfocus --sync " + id +
          " keydown Left sleep 2 keyup Left key Escape");
    ASSERT_EQ(p.wait(60), 0);
    const Picture pic = load(shot);
    EXPECT_GT(fireIn(pic, 0, 200), fireIn(pic, 260, 1024)) << p.output();
}

TEST(ScrollDemos, EachDrawsItsSceneAndObjects) {
    struct Case {
        const char* app;
        int skyX, skyY;  // a point of open sky
    };
    const Case cases[] = {{"simple-parallax", 500, 300}, {"parallax", 500, 150}, {"cogclash", 600, 200}};
    for (const Case& c : cases) {
        MartenProcess p;
        const Picture pic = runScripted(p, c.app, "0 mouse 512 384\nend 60\n");
        ASSERT_EQ(pic.width, 1024) << c.app;
        // Not blank: a lit background all over.
        int dark = 0;
        for (int y = 0; y < 768; y += 16)
            for (int x = 0; x < 1024; x += 16)
                if (pic.brightness(x, y) < 30) ++dark;
        EXPECT_LT(dark, 64 * 48 / 10) << c.app;
        // The sprite objects at (100, 200) and (200, 220), boxed in red.
        bool red = false;
        for (int x = 98; x <= 101; ++x) {
            const unsigned char* box = pic.at(x, 230);
            red = red || (box[0] > 200 && box[1] < 60 && box[2] < 60);
        }
        EXPECT_TRUE(red) << c.app;
        EXPECT_GT(pic.brightness(c.skyX, c.skyY), 150) << c.app;
        EXPECT_NE(p.output().find("Loading Texture: Data/Sprite/sample1.png"), std::string::npos);
    }
}

TEST(ScrollDemos, MouseAtTheLeftEdgeScrollsWithoutAKey) {
    MartenProcess still, edge;
    const Picture a = runScripted(still, "simple-parallax", "0 mouse 512 384\nend 40\n");
    const Picture b = runScripted(edge, "simple-parallax", "0 mouse 0 384\nend 40\n");
    // The hills (layer 2) moved: the lower half differs.
    int differing = 0;
    for (int y = 500; y < 700; y += 4)
        for (int x = 300; x < 1000; x += 4)
            if (std::abs(a.brightness(x, y) - b.brightness(x, y)) > 30) ++differing;
    EXPECT_GT(differing, 100);
}

TEST(ScrollDemos, ParallaxFadesAndQTogglesWireframe) {
    MartenProcess p;
    const Picture filled = runScripted(p, "parallax", "0 mouse 512 384\nend 30\n");
    EXPECT_NE(p.output().find("...fadeout\n"), std::string::npos);
    EXPECT_NE(p.log().find("Init Camera 2D\n"), std::string::npos);
    MartenProcess q;
    // Q taken in pass 10 and held: one toggle (no further events arrive).
    const Picture wire = runScripted(q, "parallax", "0 mouse 512 384\n10 keydown 113\nend 30\n");
    int darkFilled = 0, darkWire = 0;
    for (int y = 100; y < 700; y += 8)
        for (int x = 0; x < 1024; x += 8) {
            if (filled.brightness(x, y) < 30) ++darkFilled;
            if (wire.brightness(x, y) < 30) ++darkWire;
        }
    EXPECT_GT(darkWire, darkFilled + 2000) << darkFilled << " " << darkWire;
}

TEST(ScrollDemos, ArrowsMoveTheSecondObjectUntilItMeetsTheFirst) {
    // UP moves object B (at x 200) left by 2 per pass until its box meets A's.
    MartenProcess p;
    const Picture pic = runScripted(p, "cogclash", "0 mouse 512 384\n2 keydown 273\nend 80\n");
    // B's box would overlap A's (100..163) if it had gone on: its left edge stops
    // right of A's right edge.
    int redColumns = 0;
    for (int x = 150; x < 270; ++x) {
        const unsigned char* c = pic.at(x, 280);
        if (c[0] > 200 && c[1] < 60 && c[2] < 60) ++redColumns;
    }
    EXPECT_GT(redColumns, 0);
    const unsigned char* inside = pic.at(120, 230);
    EXPECT_FALSE(inside[0] > 200 && inside[1] < 60 && inside[2] < 60);
}

}
