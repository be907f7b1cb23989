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
    explicit XmlNode(const std::string& name);
    virtual ~XmlNode() = default;
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;

    virtual std::string getName() const;
    virtual void setName(const std::string& name);
    virtual bool hasAttribute(const std::string& name) const;
    virtual std::string getAttribute(const std::string& name) const;
    virtual const std::map<std::string, std::string>& getAttributes() const;
    virtual XmlNode& setAttribute(const std::string& name, const std::string& value);
    virtual XmlNode& setAttribute(const std::string& name, int value);
    virtual XmlNode& setAttribute(const std::string& name, float value);
    virtual XmlNode& removeAttribute(const std::string& name);
    virtual XmlNode& addChild(std::unique_ptr<XmlNode> child);
    virtual const std::vector<std::unique_ptr<XmlNode>>& getChildren() const;
    virtual XmlNode& addCData(const std::string& text);
    virtual void read(const std::string& fileName);
    virtual void read(std::istream& stream);
    virtual void write(const std::string& fileName) const;
    virtual void write(std::ostream& stream) const;
    virtual std::string getOpeningTag() const;
    virtual std::string getClosingTag() const;
    virtual bool isCData() const;
    virtual bool hasNoChildren() const;
    virtual void write(std::ostream& stream, int indent) const;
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
    CData(const XmlNode* creator, const std::string& text);
    virtual bool isText() const;
    virtual const std::string& getCData() const;
    void write(std::ostream& stream, int indent) const override;

private:
    const XmlNode* creator;
    std::string cdata;
};

// Reads a whole document and returns its root element. Throws XmlError on
// a syntax error (and for a file that cannot be opened).
std::unique_ptr<XmlNode> readDocument(const std::string& fileName);
std::unique_ptr<XmlNode> readDocument(std::istream& stream);

std::string xmlEscapeText(const std::string& text);
std::string xmlUnescapeText(const std::string& text);

#endif
