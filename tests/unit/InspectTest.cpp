// The marten-inspect tool, run as a program: routing by file name, the JSON
// line it prints, the PNG it writes and its exit status.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ShellCommand.h"

namespace {

// MARTEN_SOURCE_DIR comes from the build and is pasted onto the literal, so the tool is expected
// beside the sources.
const std::string kInspect = MARTEN_SOURCE_DIR "/marten-inspect";

// Wraps the text in single quotes for sh. Each embedded quote becomes '\'' (close, escaped quote,
// reopen), so it's turns into 'it'\''s'.
std::string quote(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Appending 2>/dev/null leaves only standard output in Outcome.out. Tests that need the error
// stream redirect it inside their own sh -c.
Outcome run(const std::string& command) { return runShell(command + " 2>/dev/null"); }

// Each test gets a fresh mkdtemp directory, and TearDown removes it.
class Inspect : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(access(kInspect.c_str(), X_OK), 0) << kInspect << " is missing: it is built with the unit tests";
        // mkdtemp fills in the XXXXXX in place, so pattern holds the created name afterwards.
        char pattern[] = "/tmp/marten-inspect-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // Converting a 1x1 probe fails early and clearly when ImageMagick is absent, instead of in
        // every case.
        ASSERT_EQ(run("convert -size 1x1 xc:red TGA:" + quote(path("probe.tga"))).status, 0)
            << "ImageMagick's convert is missing (scripts/deps.sh installs it)";
    }
    void TearDown() override {
        // dir stays empty when SetUp stopped before mkdtemp succeeded, so nothing is removed then.
        if (!dir.empty()) run("rm -rf " + quote(dir));
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }

    // Crops ImageMagick's built-in rose to 37x21 at offset 5,5, and +repage drops the page offset.
    // Then it applies args and writes FORMAT:file. Every image made here is 37x21, which decoded()
    // relies on.
    std::string make(const std::string& args, const std::string& format, const std::string& name) {
        const std::string file = path(name);
        EXPECT_EQ(run("convert rose: -crop 37x21+5+5 +repage " + args + " " + format + ":" + quote(file)).status, 0);
        return file;
    }

    Outcome inspect(const std::string& arguments) { return run(quote(kInspect) + " " + arguments); }

    std::string dir;
};

// The whole JSON line printed for a successful decode. Keys come in a fixed order because tests
// compare the line as one string. firstRow is "top" or "bottom".
std::string decoded(const char* decoder, int channels, const char* firstRow) {
    return std::string("{\"kind\":\"image\",\"decoder\":\"") + decoder +
           "\",\"width\":37,\"height\":21,\"channels\":" + std::to_string(channels) + ",\"firstRow\":\"" +
           firstRow + "\",\"error\":null}\n";
}

// The line for a refused image: every measurement is null, and errorJson must already be a quoted
// JSON string.
std::string rejected(const char* decoder, const std::string& errorJson) {
    return std::string("{\"kind\":\"image\",\"decoder\":\"") + decoder +
           "\",\"width\":null,\"height\":null,\"channels\":null,\"firstRow\":null,\"error\":" + errorJson + "}\n";
}

// The engine's routing: ".bmp" or ".pcx" anywhere in the name (case
// matters), a name ending ".tga", everything else through SDL_image.
TEST_F(Inspect, RoutesByNameAndReportsRowOrder) {
    const std::string png = make("", "PNG", "rose.png");
    // Routing by name: g.BMP goes to SDL_image because the match is case-sensitive. h.tga.png does
    // not end in .tga. i.bmp.tga contains .bmp, which wins over the .tga ending. j.bmp.png is a
    // PNG sent to the BMP reader and refused. The TGA, BMP and PCX readers report rows bottom
    // first unless the TGA is TopLeft, and SDL_image reports them top first.
    const struct {
        const char* format;
        const char* name;
        const char* args;
        std::string expected;
    } cases[] = {
        {"TGA", "a.tga", "-type TrueColor", decoded("tga", 3, "bottom")},
        {"TGA", "b.tga", "-type TrueColor -orient TopLeft", decoded("tga", 3, "top")},
        {"TGA", "c.tga", "-alpha set -compress RLE", decoded("tga", 4, "bottom")},
        {"BMP3", "d.bmp", "-type TrueColor", decoded("bmp", 3, "bottom")},
        {"PCX", "e.pcx", "-colors 50 -type Palette", decoded("pcx", 3, "bottom")},
        {"PNG", "f.png", "-alpha set", decoded("sdl_image", 4, "top")},
        {"BMP3", "g.BMP", "-type TrueColor", decoded("sdl_image", 3, "top")},
        {"PNG", "h.tga.png", "", decoded("sdl_image", 3, "top")},
        {"BMP3", "i.bmp.tga", "-type TrueColor", decoded("bmp", 3, "bottom")},
        {"PNG", "j.bmp.png", "", rejected("bmp", "\"" + path("j.bmp.png") + " is not a valid BMP file!\"")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = make(c.args, c.format, c.name);
        const Outcome r = inspect(quote(file));
        EXPECT_EQ(r.out, c.expected);
        // Status is 0 exactly when the expected line has a null error, and 1 otherwise.
        EXPECT_EQ(r.status, c.expected.find("\"error\":null") != std::string::npos ? 0 : 1);
    }
}

// --png writes the picture upright whatever the decoder's row order; the
// reference is ImageMagick's upright reading of the same file.
TEST_F(Inspect, WritesUprightPng) {
    const struct {
        const char* format;
        const char* name;
        const char* args;
    } cases[] = {
        {"TGA", "bottom.tga", "-type TrueColor"},
        {"TGA", "top.tga", "-type TrueColor -orient TopLeft"},
        {"BMP3", "pic.bmp", "-type TrueColor"},
        {"PCX", "pic.pcx", "-type TrueColor"},
        {"PNG", "pic.png", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = make(c.args, c.format, c.name);
        const std::string out = path(std::string(c.name) + ".out.png");
        const Outcome r = inspect("--png " + quote(out) + " " + quote(file));
        ASSERT_EQ(r.status, 0) << r.out;
        // ImageMagick's -auto-orient reading gives the upright reference as raw 8-bit RGB.
        const std::string upright = run("convert " + quote(file) + " -auto-orient -depth 8 rgb:-").out;
        // 37 * 21 pixels * 3 bytes = 2331 bytes.
        ASSERT_EQ(upright.size(), 37u * 21 * 3);
        // Comparing with == inside EXPECT_TRUE keeps a failure from printing two binary strings.
        EXPECT_TRUE(run("convert " + quote(out) + " -depth 8 rgb:-").out == upright);
    }
}

TEST_F(Inspect, RejectionsCarryTheEngineMessageAsJson) {
    {
        // The literal holds NUL bytes, so the count of 20 is passed explicitly.
        std::ofstream(path("deep.tga"), std::ios::binary)
            .write("\0\0\2\0\0\0\0\0\0\0\0\0\1\0\1\0\x10\0\0\0", 20);
        const Outcome r = inspect(quote(path("deep.tga")));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, rejected("tga", "\"Invalid texture information: " + path("deep.tga") + "\""));
    }
    {
        // Quotes and backslashes in the name are escaped; the message's
        // framing line feeds are not part of it.
        const std::string odd = path("we\"ird\\name.tga");
        const Outcome r = inspect(quote(odd));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, rejected("tga", "\"Could not open texture file: " + dir + "/we\\\"ird\\\\name.tga\""));
    }
    {
        // The first byte of "hello" is 'h', 104, which the PCX reader reports as its version
        // number.
        std::ofstream(path("text.pcx")) << "hello";
        const Outcome r = inspect(quote(path("text.pcx")));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, rejected("pcx", "\"error: bad version number! (104)\""));
    }
    {
        // Bytes that are not UTF-8 must not break the JSON.
        const std::string latin = path("caf\xe9.bmp");
        const Outcome r = inspect(quote(latin));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, rejected("bmp", "\"error: couldn't open \\\"" + dir + "/caf\\ufffd.bmp\\\"!\""));
    }
}

TEST_F(Inspect, SummarisesModels) {
    // Writes the text and returns the path already quoted for the shell.
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(path(name), std::ios::binary) << text;
        return quote(path(name));
    };
    // The fields a failed model summary writes as null, in their printed order.
    const std::string nulls =
        "\"objects\":null,\"materials\":null,\"vertices\":null,\"faces\":null,\"texcoords\":null,"
        "\"bounds\":null,\"frames\":null,\"animations\":null,\"textures\":null,";
    const struct {
        std::string file;
        int status;
        std::string line;
    } cases[] = {
        {write("tri.obj", "v 0 0 0\nv 1 2 0\nv 0 1 -3\nvt 0 0\nvt 1 0\nvt 0 1\nf 1/1 2/2 3/3\n"), 0,
         "{\"kind\":\"model\",\"format\":\"obj\",\"objects\":1,\"materials\":0,\"vertices\":3,\"faces\":1,"
         "\"texcoords\":3,\"bounds\":{\"min\":[0,0,-3],\"max\":[1,2,0]},\"frames\":null,\"animations\":null,"
         "\"textures\":[],\"error\":null}\n"},
        // JSON has no infinity: such a bound is null, and a note says so.
        {write("inf.obj", "v inf 0 0\nv 0 -inf 0\nv 0 0 nan\nf 1 2 3\n"), 0,
         "{\"kind\":\"model\",\"format\":\"obj\",\"objects\":1,\"materials\":0,\"vertices\":3,\"faces\":1,"
         "\"texcoords\":0,\"bounds\":{\"min\":[0,null,0],\"max\":[null,0,0]},\"frames\":null,"
         "\"animations\":null,\"textures\":[],\"note\":\"bounds hold non-finite numbers, written as null\","
         "\"error\":null}\n"},
        {write("m.xml",
               "<r><m name=\"m\" numsubobjects=\"1\" nummaterials=\"1\" numofparallaxmap=\"0\"><mat name=\"a\" "
               "opacity=\"1\"><a/><d/><s/><t colormap=\"wall.tga\"/></mat><object name=\"o\" numvertices=\"3\" "
               "numfaces=\"1\"><p/><o/><v x=\"1\" y=\"0\" z=\"0\" u0=\"0\" v0=\"0\"/><v x=\"0\" y=\"0.5\" "
               "z=\"0\"/><v x=\"0\" y=\"0\" z=\"2\"/><f a=\"0\" b=\"1\" c=\"2\"/></object></m></r>"),
         0,
         "{\"kind\":\"model\",\"format\":\"xml\",\"objects\":1,\"materials\":1,\"vertices\":3,\"faces\":1,"
         "\"texcoords\":1,\"bounds\":{\"min\":[0,0,0],\"max\":[1,0.5,2]},\"frames\":null,\"animations\":null,"
         "\"textures\":[\"wall.tga\"],\"error\":null}\n"},
        {write("bad.xml", "<a>\n</b>"), 1,
         "{\"kind\":\"model\",\"format\":\"xml\"," + nulls +
             "\"error\":\"XML file " + path("bad.xml") + ": (Line 1)</a> or opening tag expected.  Got </b>\"}\n"},
        {write("bad.obj", "v 0 0 0\nf 1 2 3\n"), 1,
         "{\"kind\":\"model\",\"format\":\"obj\"," + nulls +
             "\"error\":\"OBJ file " + path("bad.obj") + ": object 1: face 1 names vertex 2 of 1\"}\n"},
        {write("knight.3DS", ""), 1,
         "{\"kind\":\"model\",\"format\":\"3ds\"," + nulls + "\"error\":\"Unable to find the file: " +
             path("knight.3DS") + "!\"}\n"},
        {quote(path("missing.obj")), 1,
         "{\"kind\":\"model\",\"format\":\"obj\"," + nulls + "\"error\":\"Unable to find or open the file: " +
             path("missing.obj") + "\"}\n"},
    };
    // Models route by extension regardless of case (knight.3DS is read as 3ds), unlike the
    // case-sensitive image routing. Every error ends with status 1.
    for (const auto& c : cases) {
        const Outcome r = inspect(c.file);
        EXPECT_EQ(r.status, c.status) << c.file;
        EXPECT_EQ(r.out, c.line) << c.file;
    }
}

TEST_F(Inspect, ReadsEveryModelOfTheAssetTree) {
    const std::string data = MARTEN_SOURCE_DIR "/Data";
    // Lists every model file under Data, one path per line, in sorted order.
    const Outcome list = run("find " + quote(data) + " -type f \\( -name '*.xml' -o -name '*.obj' -o -name '*.3ds' -o -name '*.md2' \\) | sort");
    ASSERT_NE(list.out, "") << "no model files under " << data << ": run the build";
    size_t start = 0;
    // Splits the find output at each newline and runs the tool on each path.
    while (start < list.out.size()) {
        const size_t end = list.out.find('\n', start);
        const std::string file = list.out.substr(start, end - start);
        start = end + 1;
        const Outcome r = inspect(quote(file));
        EXPECT_EQ(r.status, 0) << file << ": " << r.out;
        EXPECT_NE(r.out.find("\"error\":null}"), std::string::npos) << file;
    }
}

// Output that cannot be written, and memory that runs out, end in one
// "marten: " line and status 1, as the engine's own failures do.
TEST_F(Inspect, FailuresToWriteOrAllocateAreReportedLikeTheEngine) {
    // Unlike the lambda in SummarisesModels, this one returns the path unquoted.
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    };
    const std::string model = write("tri.obj", "v 0 0 0\nv 1 2 0\nv 0 1 -3\nf 1 2 3\n");
    // Standard error into the pipe the test reads.
    Outcome r = run("sh -c " + quote(quote(kInspect) + " " + quote(model) + " 2>&1 >/dev/full"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "marten: cannot write the output: No space left on device\n");
#if defined(__SANITIZE_ADDRESS__)
    // GTEST_SKIP ends the test here, after the /dev/full check has run.
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#else
    // Just under the element limit: a model of two million vertices, some
    // 220 MB parsed and converted, in 200 MB of address space.
    std::string elements = "<r><model numsubobjects=\"1\" nummaterials=\"0\" numofparallaxmap=\"0\">"
                           "<object numvertices=\"1999000\" numfaces=\"0\"><p/><o/>";
    // 1,999,000 empty vertex elements keep the count just under the limit, so the tool does not
    // refuse the file before memory runs out.
    for (int i = 0; i < 1999000; ++i) elements += "<v/>";
    const std::string big = write("many.xml", elements + "</object></model></r>");
    // ulimit -v counts KiB, so 200000 allows about 200 MB. The failing allocation is reported with
    // bad_alloc's what() text.
    r = run("sh -c " + quote("ulimit -v 200000; " + quote(kInspect) + " " + quote(big) + " 2>&1 >/dev/null"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "marten: std::bad_alloc\n");
#endif
}

// No file, --png with no file, an unknown option and two files each exit with status 2 and print
// nothing on standard output.
TEST_F(Inspect, UsageErrors) {
    const std::string file = make("", "PNG", "ok.png");
    for (const std::string& arguments :
         {std::string(""), std::string("--png"), "--bogus " + quote(file), quote(file) + " " + quote(file)}) {
        SCOPED_TRACE(arguments);
        const Outcome r = inspect(arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace

namespace {

// Every picture the applications load decodes, and the engine's picture is
// ImageMagick's, pixel for pixel.
TEST_F(Inspect, DecodesTheWholeAssetTreeLikeImageMagick) {
    const std::string data = MARTEN_SOURCE_DIR "/Data";
    ASSERT_EQ(access(data.c_str(), R_OK), 0) << data << " is missing: the build generates it (tools/gen_assets)";
    const Outcome list = run("find " + quote(data) + " -type f \\( -name '*.png' -o -name '*.tga' -o -name '*.bmp' "
                             "-o -name '*.pcx' \\) | sort");
    int files = 0;
    size_t start = 0;
    while (start < list.out.size()) {
        const size_t end = list.out.find('\n', start);
        const std::string file = list.out.substr(start, end - start);
        // If the last line lacks a newline, find gives npos, and the loop stops instead of
        // starting again at 0. Empty lines are skipped.
        start = end == std::string::npos ? list.out.size() : end + 1;
        if (file.empty()) continue;
        ++files;
        // Each file's decode overwrites the same out.png in the test directory.
        const Outcome result = inspect("--png " + quote(path("out.png")) + " " + quote(file));
        EXPECT_EQ(result.status, 0) << file << ": " << result.out;
        EXPECT_NE(result.out.find("\"error\":null"), std::string::npos) << file;
        // Hashing 8-bit RGBA from both sides compares alpha as well as colour, with short output
        // on a mismatch.
        const Outcome ours = run("convert " + quote(path("out.png")) + " -depth 8 rgba:- | md5sum");
        const Outcome theirs = run("convert " + quote(file) + " -auto-orient -depth 8 rgba:- | md5sum");
        EXPECT_EQ(ours.out, theirs.out) << file;
    }
    // Fails if find matched too few files, for instance on a half-generated Data tree.
    EXPECT_GT(files, 30);
}

}

namespace {

// Files no picture reader may follow: a cut PNG on which SDL_image's PNG
// reader loops for ever, names that lead to endless devices, a pipe that
// never delivers and a directory. Each is refused at once, with memory left
// alone; `timeout` turns a hang into a failure instead of a stuck suite.
TEST_F(Inspect, RefusesFilesThatNeverEndOrEndTooEarly) {
    const std::string full = path("full.png");
    ASSERT_EQ(run("convert rose: -define png:include-chunk=all " + quote(full)).status, 0);
    // The first 70 bytes of a full PNG make a file that ends too early.
    ASSERT_EQ(run("head -c 70 " + quote(full) + " > " + quote(path("cut.png"))).status, 0);
    ASSERT_EQ(run("mkfifo " + quote(path("pipe.png"))).status, 0);
    ASSERT_EQ(run("mkdir " + quote(path("folder.tga"))).status, 0);
    for (const char* name : {"zero.tga", "zero.bmp", "zero.pcx", "zero.png", "random.tga"}) {
        // Names starting "zero" link to /dev/zero, and random.tga links to /dev/urandom.
        const std::string device = std::string(name).rfind("zero", 0) == 0 ? "/dev/zero" : "/dev/urandom";
        ASSERT_EQ(symlink(device.c_str(), path(name).c_str()), 0) << name;
    }
    const struct {
        const char* name;
        const char* decoder;
    } cases[] = {{"cut.png", "sdl_image"}, {"pipe.png", "sdl_image"}, {"folder.tga", "tga"}, {"zero.tga", "tga"},
                 {"random.tga", "tga"},    {"zero.bmp", "bmp"},        {"zero.pcx", "pcx"},  {"zero.png", "sdl_image"}};
    for (const auto& c : cases) {
        // 400 MB of address space is far below what reading /dev/zero for a
        // few seconds takes.
        const Outcome result = run("ulimit -v 400000; timeout 10 " + quote(kInspect) + " " + quote(path(c.name)));
        EXPECT_EQ(result.status, 1) << c.name << ": " << result.out;
        EXPECT_NE(result.out.find(std::string("\"decoder\":\"") + c.decoder + "\""), std::string::npos)
            << c.name << ": " << result.out;
        EXPECT_EQ(result.out.find("\"error\":null"), std::string::npos) << c.name;
    }
    // The uncut file decodes, so the refusal of cut.png comes from the cut and not from the PNG's
    // chunks.
    const Outcome whole = inspect(quote(full));
    EXPECT_EQ(whole.status, 0) << whole.out;
}

}
