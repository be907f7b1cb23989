// The engine's XML model format: what it reads, its messages, its defaults,
// and the files it stops on.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "formats/CTObjectLoader.h"

namespace {

// Captures loader output for the assertions: printed text is kept in one string and texture loads
// are recorded by file name.
class RecordingSink : public TObjectSink {
public:
    // Each print ends with "|", so the expected strings show where one message stops and the next
    // starts.
    void print(const std::string& text) override { out += text + "|"; }
    int32_t loadTexture(const std::string& fileName) override {
        textures.push_back(fileName);
        // The id is the count of loads so far plus 6: the first load gets 7 and the second gets 8.
        // Neither can be confused with the -1 given to materials without a texture.
        return static_cast<int32_t>(textures.size()) + 6;
    }
    std::string out;
    std::vector<std::string> textures;
};

// "test.xml" is the name the loader puts into its error messages.
TModel load(const std::string& text, RecordingSink& sink) {
    CTObjectLoader loader(sink);
    std::istringstream stream(text);
    return loader.load(stream, "test.xml");
}

const char* const kColours =
    "<ambient r=\"0.1\" g=\"0.2\" b=\"0.3\" a=\"1\"/><diffuse r=\"1\" g=\"1\" b=\"1\" a=\"1\"/>"
    "<specular r=\"0\" g=\"0\" b=\"0\" a=\"1\"/>";

// Two materials, one with a colormap and one without, plus one parallax map and one quad. Vertex 3
// has no texture coordinates or colour, and the second face has no d corner and no material or
// parallax indexes, so it exercises the defaults.
std::string quadModel() {
    return std::string("<?xml version=\"1.0\"?><root><model name=\"plane\" numsubobjects=\"1\" nummaterials=\"2\" "
                       "numofparallaxmap=\"1\">") +
           "<material name=\"ground\" opacity=\"1\">" + kColours + "<texture colormap=\"ground.tga\"/></material>" +
           "<material name=\"plain\" opacity=\"0.5\">" + kColours + "</material>" +
           "<parallaxmap name=\"bumps\"><texture heightmap=\"height.tga\"/></parallaxmap>" +
           "<object name=\"quad\" numvertices=\"4\" numfaces=\"2\"><position x=\"1\" y=\"2\" z=\"3\"/>"
           "<orientation angle=\"90\" x=\"0\" y=\"1\" z=\"0\"/>"
           "<vertex x=\"-1\" y=\"0\" z=\"-1\" u0=\"0\" v0=\"0\"/><vertex x=\"-1\" y=\"0\" z=\"1\" u0=\"0\" v0=\"1\"/>"
           "<vertex x=\"1\" y=\"0\" z=\"1\" u0=\"1\" v0=\"1\" r=\"0.5\"/><vertex x=\"1\" y=\"0.5\" z=\"-1\"/>"
           "<face a=\"0\" b=\"1\" c=\"2\" d=\"3\" materialindex=\"0\" parallaxmapindex=\"0\"/>"
           "<face a=\"2\" b=\"3\" c=\"0\"/></object></model></root>";
}

TEST(TObjectLoader, ReadsMaterialsMapsAndMeshes) {
    RecordingSink sink;
    const TModel model = load(quadModel(), sink);
    ASSERT_TRUE(model.error.empty()) << model.error;
    EXPECT_EQ(model.name, "plane");
    ASSERT_EQ(model.materials.size(), 2u);
    EXPECT_EQ(model.materials[0].fileName, "ground.tga");
    // The colormap is the first texture loaded, so it gets 7. The heightmap is loaded second and
    // gets 8.
    EXPECT_EQ(model.materials[0].textureId, 7);
    EXPECT_FLOAT_EQ(model.materials[0].ambient[2], 0.3f);
    // A material without a texture element keeps -1 and an empty file name.
    EXPECT_EQ(model.materials[1].textureId, -1);
    EXPECT_EQ(model.materials[1].fileName, "");
    ASSERT_EQ(model.parallaxMaps.size(), 1u);
    EXPECT_EQ(model.parallaxMaps[0].fileName, "height.tga");
    EXPECT_EQ(model.parallaxMaps[0].textureId, 8);
    ASSERT_EQ(model.meshes.size(), 1u);
    const TMesh& mesh = model.meshes[0];
    EXPECT_EQ(mesh.position.z, 3);
    EXPECT_EQ(mesh.angle, 90);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[3].uv[0][0], -1.0f);   // absent coordinates
    EXPECT_EQ(mesh.vertices[3].a, 1.0f);           // absent colour
    EXPECT_EQ(mesh.vertices[2].r, 0.5f);
    ASSERT_EQ(mesh.faces.size(), 2u);
    EXPECT_EQ(mesh.faces[0].d, 3);
    // A face without a d corner is a triangle and stores -1.
    EXPECT_EQ(mesh.faces[1].d, -1);
    // (B - A) x (C - A) for the first three corners: up for this winding.
    EXPECT_NEAR(mesh.faces[0].normal.y, 1.0f, 1e-6f);
    EXPECT_EQ(model.vertexTotal, 4);
    // The box is taken over all vertices: x runs down to -1, and y reaches 0.5 only at vertex 3.
    EXPECT_EQ(model.boxMin.x, -1);
    EXPECT_EQ(model.boxMax.y, 0.5f);
    // Each child of the model prints an "Object tomb" line. Only the second face is missing
    // indexes, so each warning appears once.
    EXPECT_EQ(sink.out,
              "\nMaterial ID: 7|\nNo colormap information found.|Parallax map tex Id: 8|"
              "Object tomb: material|Object tomb: material|Object tomb: parallaxmap|Object tomb: object|"
              "Obj:NAME: quad|Obj vertices num: 4|\nNum of faces = 2|"
              "\nWarning: No material index at faces tag!|\nWarning: No parallaxmapindex index at faces tag!|");
}

TEST(TObjectLoader, MissingAttributesPrintAndKeepDefaults) {
    RecordingSink sink;
    // The root and model elements have arbitrary names here. Every model attribute is missing, so
    // each missing attribute prints its own message.
    const TModel model = load(std::string("<r><m><material>") + "<ambient/><diffuse/><specular/>" +
                                  "<texture/></material></m></r>",
                              sink);
    ASSERT_TRUE(model.error.empty()) << model.error;
    const std::string tail = ": Not a valid Marten Engine 3D Model xml file!|";
    // rfind with position 0 checks that the output starts with the name message.
    EXPECT_EQ(sink.out.rfind("\nCannot found name attribute. Not a valid Marten Engine 3D Model xml file!|", 0), 0u);
    EXPECT_NE(sink.out.find("\nCannot found numsubobjects attribute" + tail), std::string::npos);
    // No material count: nothing else is read.
    EXPECT_TRUE(model.materials.empty());

    RecordingSink second;
    // Only ambient lacks its channels, so only ambient prints messages. The texture element has no
    // colormap and prints the last message.
    load(std::string("<r><m name=\"x\" numsubobjects=\"0\" nummaterials=\"1\" numofparallaxmap=\"0\">") +
             "<material><ambient/><diffuse r=\"1\" g=\"1\" b=\"1\" a=\"1\"/><specular r=\"1\" g=\"1\" b=\"1\" "
             "a=\"1\"/><texture/></material></m></r>",
         second);
    EXPECT_EQ(second.out, "\nCannot found name attribute at material tag" + tail +
                              "\nCannot found opacity attribute at material tag" + tail +
                              "\nCannot found r attribute at material ambient tag" + tail +
                              "\nCannot found g attribute at material ambient tag" + tail +
                              "\nCannot found b attribute at material ambient tag" + tail +
                              "\nCannot found a attribute at material ambient tag" + tail +
                              "\nCannot found colormap attribute at material tag" + tail + "Object tomb: material|");
}

TEST(TObjectLoader, StopsOnBadFiles) {
    // Each case must set error to a message prefixed with the file name and leave no meshes. The
    // cases are a mismatched close tag, a missing model, a material count far above the children
    // present, and face corners outside 0 to the vertex count minus one, with -2 rejected where -1
    // means no corner.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"<r>\n<m></r>", "XML file test.xml: (Line 1)</m> or opening tag expected.  Got </r>"},
        {"<r/>", "XML file test.xml: Missing model element: <r> has 0 children, child 0 wanted"},
        {"<r><m nummaterials=\"1000000000\"/></r>", "XML file test.xml: Missing material element: <m> has 0 children, child 0 wanted"},
        {"<r><m numsubobjects=\"1\"><object numvertices=\"1\" numfaces=\"1\"><p/><o/><v/><f a=\"0\" b=\"0\" "
         "c=\"1\"/></object></m></r>",
         "XML file test.xml: Face 0 of object  uses vertex 1 of 1"},
        {"<r><m numsubobjects=\"1\"><object numvertices=\"1\" numfaces=\"1\"><p/><o/><v/><f d=\"-2\"/>"
         "</object></m></r>",
         "XML file test.xml: Face 0 of object  uses vertex -2 of 1"},
    };
    for (const auto& c : cases) {
        RecordingSink sink;
        const TModel model = load(c.text, sink);
        EXPECT_EQ(model.error, c.error) << c.text;
        EXPECT_TRUE(model.meshes.empty());
    }
}

TEST(TObjectLoader, MeshesBeyondTheCountsAreNotRead) {
    RecordingSink sink;
    // With a count of one, the object that comes after the note element is not read, and this is
    // not an error.
    const TModel model = load("<r><m numsubobjects=\"1\"><note/><object numvertices=\"0\" numfaces=\"0\"><p/><o/>"
                              "</object></m></r>",
                              sink);
    ASSERT_TRUE(model.error.empty()) << model.error;
    EXPECT_TRUE(model.meshes.empty());
    // No vertex was read, so the box minimum keeps its starting value.
    EXPECT_EQ(model.boxMin.x, 999999);
}

}  // namespace
