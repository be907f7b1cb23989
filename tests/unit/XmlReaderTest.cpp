// The XML reader: its subset, the tree it builds, its messages with their
// line numbers, and writing a tree back.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "formats/XmlError.h"
#include "formats/XmlNode.h"
#include "formats/XmlStream.h"

namespace {

std::unique_ptr<XmlNode> parse(const std::string& text) {
    std::istringstream stream(text);
    return readDocument(stream);
}

std::string errorOf(const std::string& text) {
    try {
        parse(text);
    } catch (const XmlError& error) {
        return error.what();
    }
    return "no error";
}

const XmlNode::CData* text(const XmlNode& node) { return dynamic_cast<const XmlNode::CData*>(&node); }

TEST(XmlReader, EmptyElementWithAttributes) {
    const auto root = parse("<model name=\"plane one\" scale = \"2\"/>");
    EXPECT_EQ(root->getName(), "model");
    EXPECT_EQ(root->getAttribute("name"), "plane one");
    EXPECT_EQ(root->getAttribute("scale"), "2");
    EXPECT_TRUE(root->hasNoChildren());
}

TEST(XmlReader, AttributeSubset) {
    // Empty values, names with other characters and values holding ^ < > % are not attributes.
    const auto root = parse("<a empty=\"\" x-y=\"1\" k=\"50%\" ok=\"yes\" n2=\"3\"></a>");
    EXPECT_FALSE(root->hasAttribute("empty"));
    EXPECT_FALSE(root->hasAttribute("x-y"));
    EXPECT_FALSE(root->hasAttribute("k"));
    EXPECT_EQ(root->getAttribute("y"), "1");   // the pattern finds the letters after the hyphen
    EXPECT_EQ(root->getAttribute("ok"), "yes");
    EXPECT_EQ(root->getAttribute("n2"), "3");
    EXPECT_EQ(root->getAttribute("missing"), "");
}

TEST(XmlReader, CommentsDeclarationsTextAndNesting) {
    const auto root = parse(
        "<?xml version=\"1.0\"?>\n<root><!-- skipped -->\n<child a=\"1\">Fish &amp; chips</child>"
        "<empty /></root>");
    EXPECT_EQ(root->getName(), "root");
    ASSERT_EQ(root->getChildren().size(), 2u);
    const XmlNode& child = *root->getChildren()[0];
    EXPECT_EQ(child.getName(), "child");
    ASSERT_EQ(child.getChildren().size(), 1u);
    ASSERT_NE(text(*child.getChildren()[0]), nullptr);
    EXPECT_EQ(text(*child.getChildren()[0])->getCData(), "Fish & chips");
    EXPECT_EQ(root->getChildren()[1]->getName(), "empty");
    EXPECT_EQ(parse("<!DOCTYPE model>\n<root/>")->getName(), "root");
}

TEST(XmlReader, ErrorsWithLineNumbers) {
    const struct {
        const char* input;
        const char* message;
    } cases[] = {
        {"<a></b>", "(Line 0)</a> or opening tag expected.  Got </b>"},
        {"<a>\n\n</b>", "(Line 2)</a> or opening tag expected.  Got </b>"},
        {"<a>\n<1b/></a>", "(Line 1)Tags cannot start with <1b />"},
        {"<a>", "(Line 0)Unexpected end of file"},
        {"<a><!-- open", "(Line 0)Unexpected end of file while parsing comment."},
        {"<a></a x>", "(Line 0)Expected: \">\".  Got: \"x\""},
        {"<?xml?>", "(Line 0)Unexpected end of file"},
        {"", "(Line 0)Unexpected end of file"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.input), c.message) << c.input;
}

TEST(XmlReader, DeepNestingIsRefused) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    EXPECT_EQ(errorOf(deep).substr(0, 8), "(Line 0)");
}

// The text is read whole, but the stream is left just after the document
// for what follows; a node reading its children takes them up to its own
// closing tag, what comes before an error included.
TEST(XmlReader, StreamsAreLeftWhereTheDocumentEnds) {
    std::istringstream stream("<a><b/>text</a>\n<next/>");
    EXPECT_EQ(readDocument(stream)->getChildren().size(), 2u);
    std::string rest;
    std::getline(stream, rest, '\0');
    EXPECT_EQ(rest, "\n<next/>");

    XmlNode node("r");
    std::istringstream children("<x a=\"1\"/>words<y></y></r><after/>");
    node.read(children);
    ASSERT_EQ(node.getChildren().size(), 3u);
    EXPECT_EQ(node.getChildren()[0]->getAttribute("a"), "1");
    EXPECT_EQ(text(*node.getChildren()[1])->getCData(), "words");

    XmlNode partial("r");
    std::istringstream broken("<x/>\n<y></z>");
    try {
        partial.read(broken);
        ADD_FAILURE() << "no error";
    } catch (const XmlError& error) {
        EXPECT_STREQ(error.what(), "(Line 1)</y> or opening tag expected.  Got </z>");
    }
    EXPECT_EQ(partial.getChildren().size(), 2u);
}

// A name given twice in one element is one attribute, for the element limit
// too: written out, these attributes would pass it.
TEST(XmlReader, RepeatedNamesCountOnceAgainstTheLimit) {
    const auto repeat = [](size_t n) {
        std::string text = "<r>";
        for (size_t i = 0; i < n; ++i) text += "<a x=\"1\" x=\"2\"/>";
        return text + "</r>";
    };
    const size_t fits = (XmlStream::kMaxNodes - 1) / 2;   // each element and its one attribute
    const auto root = parse(repeat(fits));
    ASSERT_EQ(root->getChildren().size(), fits);
    EXPECT_EQ(root->getChildren()[0]->getAttribute("x"), "2");
    EXPECT_EQ(errorOf(repeat(fits + 1)),
              "(Line 0)More than " + std::to_string(XmlStream::kMaxNodes) + " elements, attributes and texts");
}

TEST(XmlReader, WritesWhatItReads) {
    XmlNode root("root");
    auto item = std::make_unique<XmlNode>("item");
    item->setAttribute("n", 3).setAttribute("x", 0.5f);
    item->addCData("a &lt; b");
    root.addChild(std::move(item));
    root.addChild(std::make_unique<XmlNode>("leaf"));
    std::ostringstream out;
    root.write(out);
    EXPECT_EQ(out.str(), "<root>\n    <item n=\"3\" x=\"0.5\">\n        a &lt; b\n    </item>\n    <leaf />\n</root>\n");
    const auto again = parse(out.str());
    EXPECT_EQ(again->getChildren()[0]->getAttribute("x"), "0.5");
    EXPECT_EQ(text(*again->getChildren()[0]->getChildren()[0])->getCData(), "a < b");
}

}  // namespace
