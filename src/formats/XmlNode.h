#ifndef MARTEN_XMLNODE_H
#define MARTEN_XMLNODE_H

#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class XmlDocument;
class XmlStream;

// One element of an XML document: name, attributes and children (elements
// and text) in document order. Reads a practical subset of XML: elements,
// double-quoted attributes, self-closing tags, text, comments and one
// leading declaration. Syntax errors throw XmlError.
//
// A node read from a document keeps the parsed text (XmlDocument) and builds
// its attribute map and child nodes the first time they are asked for, so
// a const node is not safe to share between threads until it has been
// walked once.
class XmlNode {
public:
    // A text child.
    class CData;

    XmlNode() = default;
    // An element named `name`, without attributes or children.
    explicit XmlNode(const std::string& name);
    virtual ~XmlNode() = default;
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;

    // The element's tag name; empty for a text child.
    virtual std::string getName() const;
    // Renames the element.
    virtual void setName(const std::string& name);
    // True when the element has the attribute `name` (names are case-sensitive).
    virtual bool hasAttribute(const std::string& name) const;
    // The attribute's value as written; empty when it is missing (use
    // hasAttribute to tell an empty value apart).
    virtual std::string getAttribute(const std::string& name) const;
    // All attributes, by name.
    virtual const std::map<std::string, std::string>& getAttributes() const;
    // Sets (or replaces) an attribute; returns this element for chaining. The
    // int form writes the decimal number, the float form printf's "%g".
    //@{
    virtual XmlNode& setAttribute(const std::string& name, const std::string& value);
    virtual XmlNode& setAttribute(const std::string& name, int value);
    virtual XmlNode& setAttribute(const std::string& name, float value);
    //@}
    // Drops the attribute if present; returns this element.
    virtual XmlNode& removeAttribute(const std::string& name);
    // Appends `child` (the element takes ownership; a null child is
    // ignored); returns this element, not the child.
    virtual XmlNode& addChild(std::unique_ptr<XmlNode> child);
    // The children, elements and text, in document order.
    virtual const std::vector<std::unique_ptr<XmlNode>>& getChildren() const;
    // Appends a text child; `text` is unescaped (&amp; &lt; &gt;) first.
    // Returns this element.
    virtual XmlNode& addCData(const std::string& text);
    // Reads this element's children from a file (at most kMaxFileBytes) up
    // to the closing tag of this element's name; XmlError on a syntax error
    // or a file that cannot be read. Use readDocument for a whole document.
    virtual void read(const std::string& fileName);
    // The same from a stream.
    virtual void read(std::istream& stream);
    // Writes the element and its subtree, indented by four spaces a level,
    // replacing the file. A file that cannot be opened is not reported.
    virtual void write(const std::string& fileName) const;
    // The same to a stream.
    virtual void write(std::ostream& stream) const;
    // "<name a=\"v\" ...>", or "<name ... />" without children; attributes
    // in name order.
    virtual std::string getOpeningTag() const;
    // "</name>".
    virtual std::string getClosingTag() const;
    // Always false, text children included (they answer CData::isText).
    virtual bool isCData() const;
    // True when the element has no children.
    virtual bool hasNoChildren() const;
    // Writes the subtree with its first line indented by `indent` spaces.
    virtual void write(std::ostream& stream, int indent) const;
    // Reads children from `stream` until this element's closing tag (read
    // does it for a file or stream); XmlError on a syntax error.
    virtual void parseChildren(XmlStream& stream);

    // Deepest nesting the reader accepts; deeper documents are refused
    // rather than risking the stack.
    static constexpr int kMaxDepth = 256;
    // Longest file read by name.
    static constexpr size_t kMaxFileBytes = size_t(64) << 20;

private:
    // An element of a parsed document.
    XmlNode(std::shared_ptr<const XmlDocument> document, uint32_t item);
    friend std::unique_ptr<XmlNode> readDocument(std::istream& stream);
    friend std::unique_ptr<XmlNode> readDocument(const std::string& fileName);
    static std::unique_ptr<XmlNode> fromDocument(const std::shared_ptr<const XmlDocument>& document, uint32_t item,
                                                 const XmlNode* parent);
    // Appends the document element's children, as nodes of their own.
    void adoptChildren(const std::shared_ptr<const XmlDocument>& document, uint32_t item) const;
    // The parsed document's attributes and children as the node's own.
    void buildAttributes() const;
    void buildChildren() const;

    std::string name;
    mutable std::map<std::string, std::string> attributes;
    mutable std::vector<std::unique_ptr<XmlNode>> children;
    std::shared_ptr<const XmlDocument> document;   // null for a node built by hand
    uint32_t item = 0;
    mutable bool attributesBuilt = true;
    mutable bool childrenBuilt = true;
};

// A text child: the unescaped text, no name, attributes or children.
class XmlNode::CData : public XmlNode {
public:
    // A text child of `creator` holding `text` as it is (already unescaped).
    CData(const XmlNode* creator, const std::string& text);
    // Always true: tells a text child from an element.
    virtual bool isText() const;
    // The text, unescaped.
    virtual const std::string& getCData() const;
    // Writes the text escaped, on one line indented by `indent` spaces.
    void write(std::ostream& stream, int indent) const override;

private:
    const XmlNode* creator;
    std::string cdata;
};

// Reads a whole document and returns its root element. Throws XmlError on
// a syntax error (and for a file that cannot be opened).
std::unique_ptr<XmlNode> readDocument(const std::string& fileName);
std::unique_ptr<XmlNode> readDocument(std::istream& stream);

// Replaces & < > by &amp; &lt; &gt; (quotes are left alone).
std::string xmlEscapeText(const std::string& text);
// The reverse of xmlEscapeText; other entities stay as written.
std::string xmlUnescapeText(const std::string& text);

#endif
