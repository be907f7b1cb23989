#ifndef MARTEN_XMLDOCUMENT_H
#define MARTEN_XMLDOCUMENT_H

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

// A whole XML text read once and parsed in place: elements, texts and
// attributes are ranges of the one buffer, kept in three flat tables, so a
// document of a million elements costs a few allocations instead of a few
// per element. XmlNode builds its tree from it on demand; the model loader
// walks it directly. The subset, the messages and their line numbers are
// the reader's (see XmlNode).
class XmlDocument {
public:
    using Item = uint32_t;   // an element or a text, by number

    // Takes the text; `firstLine` and `nodes` continue a reading already
    // under way (line numbers, the element count).
    explicit XmlDocument(std::vector<uint8_t> text, int32_t firstLine = 0, int64_t nodes = 0);
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Reads the document's one element (after an optional doctype and
    // declaration) and returns it. Throws XmlError.
    Item readDocument();
    // Reads elements and texts up to the closing tag of `parentName` and
    // returns an unnamed element holding them. Throws XmlError; what was read
    // before the error stays in that element.
    Item readChildren(std::string_view parentName);
    // The element readChildren fills, also while it throws.
    Item childrenHolder() const { return 0; }

    // The rest of a stream, from where it stands to its end; the stream is
    // left at its end. Empty when the stream is not good.
    static std::vector<uint8_t> readStream(std::istream& stream);

    // True for a text, false for an element.
    bool isText(Item item) const { return items[item].text; }
    // An element's name; empty for a text.
    std::string_view name(Item item) const {
        return items[item].text ? std::string_view() : view(items[item].start, items[item].length);
    }
    // A text's characters, without their outer blanks and still escaped.
    std::string_view text(Item item) const { return view(items[item].start, items[item].length); }
    // An element's children in file order: their count and the one at
    // `index` (below the count).
    //@{
    size_t childCount(Item item) const { return items[item].childCount; }
    Item child(Item item, size_t index) const { return childIds[items[item].firstChild + index]; }
    //@}
    // An element's attributes as written: their count and the name of the
    // one at `index` (below the count).
    //@{
    size_t attributeCount(Item item) const { return items[item].attributeCount; }
    std::string_view attributeName(Item item, size_t index) const;
    //@}
    // Always followed in memory by the closing quote, so a number can be
    // converted where it stands.
    std::string_view attributeValue(Item item, size_t index) const;
    // The value of the element's last attribute of that name.
    bool findAttribute(Item item, std::string_view key, std::string_view& value) const;

    // Where reading stopped (just after the last tag read) and the element
    // count so far.
    size_t consumed() const { return pos; }
    // The text after where reading stopped.
    std::string_view remaining() const { return view(pos, size - pos); }
    // Elements and attributes counted against the reader's limit.
    int64_t nodeCount() const { return exactCount ? nodes : nodes - int64_t(repeatedNames()); }
    // Line ends in the text before offset `at`.
    int32_t linesBefore(size_t at) const;

private:
    struct Node {
        uint32_t start, length;                // name or text
        uint32_t firstAttribute, attributeCount;
        uint32_t firstChild, childCount;
        bool text;
    };
    struct Attribute {
        uint32_t name, nameLength, value, valueLength;
    };
    // One tag as the reader splits the input: a text, "<" token rest ">" or
    // "</" name ">".
    struct Tag {
        enum Kind { Text, Open, Close } kind;
        size_t start, end;           // the text, the token or the closing name
        size_t restStart, restEnd;   // an opening tag's rest, without its outer blanks
    };
    class ChildrenScope;

    std::string_view view(size_t start, size_t length) const { return std::string_view(chars + start, length); }
    [[noreturn]] void fail(const std::string& description) const;
    void skipSpace();
    size_t readToken(size_t& start);
    void expectClose();
    size_t readUntil(char delimiter);
    Tag readTag();
    std::string tagText(const Tag& tag) const;
    Item parseElement(const Tag& tag, int depth);
    void parseChildren(std::string_view parentName, int depth);
    void readAttributes(size_t from, size_t to, Node& node);
    size_t distinctNames(const Node& node) const;
    size_t repeatedNames() const;
    void countNodes(size_t count);
    Item addNode(size_t start, size_t length, bool text);

    std::vector<uint8_t> bytes;
    const char* chars;
    size_t size;
    size_t pos = 0;
    int32_t firstLine;
    // Attributes are counted as written until the limit is in sight; then
    // once a name given twice in one element is counted once, as it is
    // kept, and from there on element by element.
    int64_t nodes;
    bool exactCount = false;
    std::vector<Node> items;
    std::vector<Attribute> attributes;
    std::vector<Item> childIds;
    std::vector<Item> pending;   // children of the open elements, in order
};

#endif
