// Files shaped to cost the model readers memory or time out of proportion to
// their size, or to be taken for what they are not. Each is made here, small
// where the shape allows, and must end in its refusal: the limits that bound
// memory are checked through the refusal, not by measuring.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "formats/CLoad3DS.h"
#include "formats/CMD2Loader.h"
#include "formats/CTObjectLoader.h"
#include "formats/ModelSummary.h"
#include "formats/ObjParser.h"
#include "formats/XmlError.h"
#include "formats/XmlNode.h"
#include "formats/XmlStream.h"
#include "image/BmpDecoder.h"
#include "image/FileBytes.h"
#include "image/SdlSurfaceDecoder.h"

namespace fs = std::filesystem;

namespace {

class QuietSink : public TObjectSink {
public:
    void print(const std::string&) override {}
    int32_t loadTexture(const std::string&) override { return -1; }
};

// The message each reader gives for a file, as the engine's loaders print it.
std::string refusal(const std::string& format, const std::string& path) {
    if (format == "3ds") return summarize3DS(path).error;
    if (format == "md2") return summarizeMD2(path).error;
    if (format == "obj") return ObjParser::load(path).error;
    QuietSink sink;
    return CTObjectLoader(sink).load(path).error;
}

void put16(std::string& b, uint16_t v) {
    b += static_cast<char>(v & 0xff);
    b += static_cast<char>(v >> 8);
}

void put32(std::string& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xff);
}

std::string chunk(uint16_t id, const std::string& body) {
    std::string out;
    put16(out, id);
    put32(out, static_cast<uint32_t>(6 + body.size()));
    return out + body;
}

// `objects` empty mesh objects (7 bytes each) in one object-info chunk.
std::string emptyObjects3DS(int objects) {
    std::string body = chunk(0x3D3E, std::string(4, '\0'));   // the mesh version
    for (int i = 0; i < objects; ++i) body += chunk(0x4000, std::string(1, '\0'));
    return chunk(0x4D4D, chunk(0x3D3D, body));
}

// An MD2 file of `frames` frames without vertices.
std::string emptyFramesMD2(int frames, const char* magic = "IDP2") {
    std::string b(magic, 4);
    const int32_t fields[16] = {8, 0, 0, 40, 0, 0, 0, 0, 0, frames, 68, 68, 68, 68, 68, 68 + 40 * frames};
    for (int32_t f : fields) put32(b, static_cast<uint32_t>(f));
    for (int f = 0; f < frames; ++f) {
        b += std::string(24, '\0');
        b += std::string("frame01").append(16 - 7, '\0');
    }
    return b;
}

std::string repeat(const std::string& text, size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i) out += text;
    return out;
}

class HostileFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/marten-hostile-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string dir;
};

TEST_F(HostileFiles, EachShapeEndsInItsRefusal) {
    struct Case {
        const char* name;
        std::function<std::string()> bytes;
        const char* refusal;   // what the message says after the file's name
    };
    const std::string tooManyObjects = ": more than " + std::to_string(CLoad3DS::kMaxObjects) + " objects";
    const std::string tooManyNodes =
        ": (Line 0)More than " + std::to_string(XmlStream::kMaxNodes) + " elements, attributes and texts";
    const std::string tooManyObjObjects = ": object 65537: more than " + std::to_string(ObjParser::kMaxObjects) + " objects";
    const Case cases[] = {
        // 3DS: objects counted, and a primary chunk that leaves the file's data out.
        {"objects.3ds", [] { return emptyObjects3DS(CLoad3DS::kMaxObjects + 1); }, tooManyObjects.c_str()},
        {"short-primary.3ds",
         [] {
             std::string b = emptyObjects3DS(3);
             b[2] = 6, b[3] = b[4] = b[5] = 0;
             return b;
         },
         ": the primary chunk holds 6 of the file's 43 bytes"},
        // MD2: frames counted, and the magic checked.
        {"frames.md2", [] { return emptyFramesMD2(CMD2Loader::kMaxFrames + 1); }, ": 1025 frames, more than 1024"},
        {"magic.md2", [] { return emptyFramesMD2(2, "IDP3"); }, ": it does not start with \"IDP2\""},
        // OBJ: indices checked as read, in 64 bits.
        {"overflow.obj", [] { return std::string("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4294967299\n"); },
         ": object 1: face 1 names vertex 4294967299 of 3"},
        {"huge-index.obj", [] { return std::string("v 0 0 0\nf 1 1 -99999999999999999999999999\n"); },
         ": object 1: face 1 names vertex -9223372036854775805 of 1"},
        {"bare-faces.obj", [] { return repeat("f\n", 1 << 20); }, ": object 1: face 1 names vertex 0 of 0"},
        {"bare-vertices.obj", [] { return repeat("v \n", 1 << 20); },
         ": object 1: vertex 1 has not three coordinates: \"v \""},
        {"objects.obj",
         [] {
             std::string b;
             for (size_t i = 1; i <= ObjParser::kMaxObjects + 1; ++i)
                 b += "v 0 0 0\nf " + std::to_string(i) + " " + std::to_string(i) + " " + std::to_string(i) + "\n";
             return b;
         },
         tooManyObjObjects.c_str()},
        // XML: elements, attributes and texts counted; bad input quoted short.
        {"elements.xml", [] { return "<r>" + repeat("<a/>", XmlStream::kMaxNodes) + "</r>"; }, tooManyNodes.c_str()},
        {"texts.xml", [] { return "<r>" + repeat("x<a/>", XmlStream::kMaxNodes / 2 + 1) + "</r>"; },
         tooManyNodes.c_str()},
        {"bad-tag.xml", [] { return "<r><" + std::string(1 << 20, '1') + "/></r>"; },
         ": (Line 0)Tags cannot start with <111111111111111111111111111111111111111..."},
        {"bad-close.xml", [] { return "<r></" + std::string(1 << 20, 'b') + ">"; },
         ": (Line 0)</r> or opening tag expected.  Got </bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb..."},
    };
    const char* const prefix[] = {"3DS file ", "MD2 file ", "OBJ file ", "XML file "};
    for (const Case& c : cases) {
        const std::string path = write(c.name, c.bytes());
        const std::string format = fs::path(c.name).extension().string().substr(1);
        const int kind = format == "3ds" ? 0 : format == "md2" ? 1 : format == "obj" ? 2 : 3;
        const std::string message = refusal(format, path);
        EXPECT_EQ(message, prefix[kind] + path + c.refusal) << c.name;
        fs::remove(path);
    }
}

// Linear unescaping, as many entities as a large text holds, with the
// meaning of the three passes kept: "&amp;" first, so "&amp;lt;" is "<".
TEST_F(HostileFiles, ManyEntitiesUnescapeInOnePassEach) {
    const size_t n = 400000;
    std::istringstream stream("<r>" + repeat("&lt;", n) + "&amp;lt;&amp;amp;&gt;</r>");
    const std::unique_ptr<XmlNode> root = readDocument(stream);
    ASSERT_EQ(root->getChildren().size(), 1u);
    const auto& text = static_cast<const XmlNode::CData&>(*root->getChildren()[0]).getCData();
    EXPECT_EQ(text, std::string(n, '<') + "<&amp;>");
    EXPECT_EQ(xmlUnescapeText("a&amp;b&lt;&gt;&amp;gt;"), "a&b<>>");
    EXPECT_EQ(xmlEscapeText("<a&b>"), "&lt;a&amp;b&gt;");
}

// Over the size cap is "too large", not "missing", for models and pictures;
// a named pipe is refused at once rather than waited on.
TEST_F(HostileFiles, OversizedFilesAndPipesAreToldApart) {
    struct Case {
        const char* name;
        const char* missing;   // the reader's message for a file it cannot open
    };
    const Case cases[] = {
        {"big.3ds", "Unable to find the file: %s!"},
        {"big.md2", "Unable to find MD2 file: %s!"},
        {"big.obj", "Unable to find or open the file: %s"},
        {"big.xml", "Cannot open %s"},
    };
    const char* const prefix[] = {"3DS file ", "MD2 file ", "OBJ file ", "XML file "};
    for (size_t k = 0; k < sizeof cases / sizeof cases[0]; ++k) {
        const Case& c = cases[k];
        const std::string format = fs::path(c.name).extension().string().substr(1);
        // Sparse: 64 MB and one byte of file, no disk space.
        const std::string big = write(c.name, "");
        fs::resize_file(big, (size_t(64) << 20) + 1);
        EXPECT_EQ(refusal(format, big), prefix[k] + big + " is too large: more than 67108864 bytes") << c.name;
        fs::remove(big);

        const std::string pipe = dir + "/pipe." + format;
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        char expected[256];
        std::snprintf(expected, sizeof expected, c.missing, pipe.c_str());
        EXPECT_EQ(refusal(format, pipe), expected) << c.name;
        fs::remove(pipe);
    }
    // Pictures: the BMP reader's message and SDL_image's route say the same.
    const std::string bmp = write("big.bmp", ""), png = write("big.png", "");
    fs::resize_file(bmp, kMaxBMPFileBytes + 1);
    fs::resize_file(png, kMaxSdlImageFileBytes + 1);
    EXPECT_EQ(decodeBMPFile(bmp).error,
              "error: " + bmp + " is too large: more than " + std::to_string(kMaxBMPFileBytes) + " bytes!\n");
    std::string why;
    EXPECT_EQ(loadCheckedSurface(png, &why), nullptr);
    EXPECT_EQ(why, "too large: more than " + std::to_string(kMaxSdlImageFileBytes) + " bytes");

    const std::string pipe = dir + "/pipe.xml";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(loadCheckedSurface(pipe, &why), nullptr);
    EXPECT_EQ(why, "not a regular file");
    EXPECT_THROW(readDocument(pipe), XmlError);
    XmlNode node;
    EXPECT_THROW(node.read(pipe), XmlError);
}

}  // namespace
