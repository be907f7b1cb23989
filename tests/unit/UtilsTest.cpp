/*
 * Tests the CUtils helpers: parsing and formatting of booleans, hex, float lists and escaped XML,
 * the tangent-space computation, texture and drawing calls forwarded to installed graphics
 * services, and a frame clock driven by CTickSource. errorOf turns a thrown std::exception into
 * its message, so that error text can be compared like any string. Graphics services and the frame
 * clock are static, shared by every CUtils, so the tests that touch them put them back when done;
 * the FrameClock fixture does this for the clock around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "core/CGraphicsServices.h"
#include "core/CTickSource.h"
#include "core/CUtils.h"

namespace {

// Returns what() of the std::exception f throws, or an empty string when f returns normally; other
// exception types pass through.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST(Utils, StrToBoolAcceptsTheTenWordsInAnyCase) {
    CUtils u;
    const std::pair<const char*, bool> cases[] = {
        {"1", true},  {"y", true},    {"YES", true},  {"On", true},  {"tRuE", true},
        {"0", false}, {"n", false},   {"No", false},  {"OFF", false}, {"False", false},
    };
    // Streaming the input labels whichever row fails.
    for (const auto& c : cases) EXPECT_EQ(u.strToBool(c.first), c.second) << c.first;
    EXPECT_EQ(errorOf([&] { u.strToBool("ture"); }), "strToBool() cannot parse 'ture'.");
    // The empty string is refused rather than read as false.
    EXPECT_EQ(errorOf([&] { u.strToBool(""); }), "strToBool() cannot parse ''.");
    // A word with extra characters after it is refused, so the whole text must match.
    EXPECT_EQ(errorOf([&] { u.strToBool("Yess"); }), "strToBool() cannot parse 'Yess'.");
    EXPECT_EQ(u.boolToStr(true), "true");
    EXPECT_EQ(u.boolToStr(false), "false");
}

TEST(Utils, HexToUint) {
    CUtils u;
    EXPECT_EQ(u.hexToUint("ff"), 255u);
    EXPECT_EQ(u.hexToUint("FF"), 255u);
    EXPECT_EQ(u.hexToUint(""), 0u);
    EXPECT_EQ(u.hexToUint("FFFFFFFF"), 4294967295u);
    EXPECT_EQ(u.hexToUint("1A2b3C4d"), 0x1A2B3C4Du);
    // Longer texts keep their low 32 bits.
    EXPECT_EQ(u.hexToUint("100000001"), 1u);
    // The 0 is accepted; the error names the first character that is not a hex digit.
    EXPECT_EQ(errorOf([&] { u.hexToUint("0x10"); }), "Invalid character 'x' for hexToUint()");
    EXPECT_EQ(errorOf([&] { u.hexToUint("g"); }), "Invalid character 'g' for hexToUint()");
}

TEST(Utils, FloatsToHexAndFloatLists) {
    CUtils u;
    // Each float becomes two hex digits of a byte: 1.0 gives FF, and 0.5 gives 7F, so 127.5 is
    // rounded down.
    EXPECT_EQ(u.floatsToHex({1.0f, 0.5f, 0.0f}), "FF7F00");
    EXPECT_EQ(u.floatsToHex({}), "");
    EXPECT_EQ(u.parseFloatList("1, 2.5, -3"), (std::vector<float>{1.0f, 2.5f, -3.0f}));
    EXPECT_EQ(u.parseFloatList("7"), (std::vector<float>{7.0f}));
    // Only that some message comes back is checked, not its wording.
    EXPECT_FALSE(errorOf([&] { u.parseFloatList("1, x"); }).empty());
    // Only a comma followed by one space separates.
    EXPECT_FALSE(errorOf([&] { u.parseFloatList("1,,2"); }).empty());
}

TEST(Utils, XmlEscapeRoundTrip) {
    CUtils u;
    EXPECT_EQ(u.xmlEscape("a<b & c>d"), "a&lt;b &amp; c&gt;d");
    EXPECT_EQ(u.xmlUnescape("a&lt;b &amp; c&gt;d"), "a<b & c>d");
    // An escaped escape sequence collapses all the way.
    EXPECT_EQ(u.xmlUnescape("&amp;lt;"), "<");
    EXPECT_EQ(u.format("%d.png", 3), "3.png");
    EXPECT_EQ(u.format(" Current FPS: %d", 60), " Current FPS: 60");
}

TEST(Utils, TangentSpace) {
    CUtils u;
    // Both outputs start at 9, so an untouched output can be told from a written one.
    CVector3 t(9, 9, 9), b(9, 9, 9);
    // Texture coordinates that all coincide leave the outputs alone.
    u.computeTangentSpace(CVector3(0, 0, 0), CVector3(1, 0, 0), CVector3(0, 1, 0), CVector2(0, 0), CVector2(0, 0),
                          CVector2(0, 0), t, b);
    EXPECT_FLOAT_EQ(t.x, 9);
    // A unit triangle mapped straight: tangent along +x; the binormal comes
    // out along -y with this edge convention (e = p0 - p1, d = q0 - q1).
    u.computeTangentSpace(CVector3(0, 0, 0), CVector3(1, 0, 0), CVector3(0, 1, 0), CVector2(0, 0), CVector2(1, 0),
                          CVector2(0, 1), t, b);
    EXPECT_NEAR(t.x, 1, 1e-6);
    EXPECT_NEAR(t.y, 0, 1e-6);
    EXPECT_NEAR(b.y, -1, 1e-6);
    EXPECT_NEAR(b.x, 0, 1e-6);
}

// The texture and drawing operations reach the renderer through the installed
// services, each to its own; with none installed they do nothing.
TEST(Utils, TexturesAndDrawingsGoToTheInstalledGraphicsServices) {
    // Each override appends a tag to calls and the loaders return 7 and 8, so the final string
    // shows which calls arrived, in what order, and with which value.
    struct Recorder : CGraphicsServices {
        std::string calls;
        unsigned int loadTexture(const std::string& path) override { calls += "texture " + path + ";"; return 7; }
        unsigned int loadBMPTexture(const std::string& path) override { calls += "bmp " + path + ";"; return 8; }
        void drawCube(const CVector3& p) override { calls += "cube " + std::to_string(int(p.y)) + ";"; }
        void drawGrid(const CVector3& p) override { calls += "grid " + std::to_string(int(p.z)) + ";"; }
        void drawAxes() override { calls += "axes;"; }
    } recorder;
    CUtils u;
    // No services are installed yet, so the loaders give 0 and this drawCube leaves no trace in
    // calls.
    EXPECT_EQ(u.loadTexture("a.png"), 0u);
    EXPECT_EQ(u.loadBMPTexture("a.bmp"), 0u);
    u.drawCube(CVector3(0, 1, 0));
    CUtils::setGraphicsServices(&recorder);
    EXPECT_EQ(u.loadTexture("a.png"), 7u);
    EXPECT_EQ(u.loadBMPTexture("a.bmp"), 8u);
    u.drawCube(CVector3(0, 2, 0));
    u.drawGrid(CVector3(0, 0, 3));
    u.drawAxes();
    CUtils::setGraphicsServices(nullptr);
    // Not recorded: removing the services stops forwarding.
    u.drawAxes();
    EXPECT_EQ(recorder.calls, "texture a.png;bmp a.bmp;cube 2;grid 3;axes;");
}

class FrameClock : public testing::Test {
protected:
    void SetUp() override {
        // TearDown sets the step back to 0 and resets the clock, so later tests start from a clean
        // state.
        CTickSource::setFixedStep(20);
        CTickSource::setTicks(0);
        CUtils::resetFrameClock();
    }
    void TearDown() override {
        CTickSource::setFixedStep(0);
        CUtils::resetFrameClock();
    }
};

TEST_F(FrameClock, FrameTimeFollowsTheTickSource) {
    CUtils u;
    // Before any update, frame time is 0 and there is no FPS text yet.
    EXPECT_EQ(u.getFrameTime(), 0.0f);
    EXPECT_EQ(u.getFPSString(), "");
    for (int i = 0; i < 3; ++i) {
        CTickSource::advanceFrame();
        u.updateFPS();
        EXPECT_NEAR(u.getFrameTime(), 0.02f, 1e-5);
    }
    // 50 frames of 20 ms reach exactly 1.0 s, not more: no update yet.
    for (int i = 3; i < 50; ++i) {
        CTickSource::advanceFrame();
        u.updateFPS();
    }
    // After 50 steps of 20 ms exactly 1.0 s has passed, and the count is reported only once that
    // second is exceeded.
    EXPECT_EQ(u.getFPS(), 0);
    CTickSource::advanceFrame();
    u.updateFPS();
    // At 1.02 s the 51 frames counted so far are reported as they are, without being scaled to one
    // second.
    EXPECT_EQ(u.getFPS(), 51);
    EXPECT_EQ(u.getFPSString(), " Current FPS: 51");
}

TEST_F(FrameClock, FrameTimeIsCappedAtOneSecond) {
    CUtils u;
    // A single 2.5 s gap since the last tick is reported as 1.0 s.
    CTickSource::setTicks(2500);
    u.updateFPS();
    EXPECT_EQ(u.getFrameTime(), 1.0f);
}

}
