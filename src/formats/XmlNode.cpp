/*
 * Implements the XML element tree. A node parsed from an XmlDocument shares that document and
 * turns its attributes into a map and its children into nodes of their own only when first asked
 * for or edited; a node built by hand starts with both built. Whole documents are parsed by
 * XmlDocument and wrapped through fromDocument. parseChildren hands an XmlStream's unread rest to
 * an XmlDocument and gives back what follows the closing tag.
 */
#include "formats/XmlNode.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "formats/XmlDocument.h"
#include "formats/XmlError.h"
#include "formats/XmlStream.h"
#include "image/FileBytes.h"
#include "image/Format.h"

namespace {

// Left to right, replaced text never searched again; built into a new
// string, so that each pass is linear (replacing in place moved the rest of
// the text for every match).
std::string replaceAll(const std::string& text, const std::string& from, const std::string& to) {
    // Example: "&" to "&amp;" in "a&b" appends "a&amp;", moves done to 2, then adds the tail "b".
    std::string out;
    size_t done = 0;
    for (size_t at; (at = text.find(from, done)) != std::string::npos; done = at + from.size()) {
        if (out.empty()) out.reserve(text.size());
        out.append(text, done, at - done).append(to);
    }
    // With the non-empty patterns used here, any match moves done past 0, so 0 means no match and
    // the text comes back as it was.
    if (done == 0) return text;
    return out.append(text, done, std::string::npos);
}

}  // namespace

std::string xmlEscapeText(const std::string& text) {
    // "&" goes first so the ampersands of the inserted "&lt;" and "&gt;" are not escaped again:
    // "<" gives "&lt;", not "&amp;lt;".
    return replaceAll(replaceAll(replaceAll(text, "&", "&amp;"), "<", "&lt;"), ">", "&gt;");
}

std::string xmlUnescapeText(const std::string& text) {
    return replaceAll(replaceAll(replaceAll(text, "&amp;", "&"), "&lt;", "<"), "&gt;", ">");
}

// name is declared before document, so it reads d before d is moved. The false flags make the
// accessors ask the document until the map or the children are needed.
XmlNode::XmlNode(std::shared_ptr<const XmlDocument> d, uint32_t i)
    : name(d->name(i)), document(std::move(d)), item(i), attributesBuilt(false), childrenBuilt(false) {}

std::unique_ptr<XmlNode> XmlNode::fromDocument(const std::shared_ptr<const XmlDocument>& d, uint32_t i,
                                               const XmlNode* parent) {
    // Text items become CData holding their unescaped characters. The element constructor is
    // private, hence new rather than make_unique.
    if (d->isText(i)) return std::make_unique<CData>(parent, xmlUnescapeText(std::string(d->text(i))));
    return std::unique_ptr<XmlNode>(new XmlNode(d, i));
}

void XmlNode::buildAttributes() const {
    if (attributesBuilt) return;
    for (size_t k = 0; k < document->attributeCount(item); ++k)
        attributes[std::string(document->attributeName(item, k))] = std::string(document->attributeValue(item, k));
    attributesBuilt = true;
}

void XmlNode::adoptChildren(const std::shared_ptr<const XmlDocument>& d, uint32_t parent) const {
    // Appends after any children already there, so parseChildren adds to what the node holds.
    children.reserve(children.size() + d->childCount(parent));
    for (size_t k = 0; k < d->childCount(parent); ++k) children.push_back(fromDocument(d, d->child(parent, k), this));
}

void XmlNode::buildChildren() const {
    if (childrenBuilt) return;
    adoptChildren(document, item);
    childrenBuilt = true;
}

XmlNode::XmlNode(const std::string& n) : name(n) {}

std::string XmlNode::getName() const { return name; }
void XmlNode::setName(const std::string& n) { name = n; }

bool XmlNode::hasAttribute(const std::string& key) const {
    std::string_view value;
    // Until the map is built, the document answers without making it; after that only the map
    // counts, as it holds the edits. A hand-built node always has its map built.
    if (!attributesBuilt) return document->findAttribute(item, key, value);
    return attributes.count(key) != 0;
}

std::string XmlNode::getAttribute(const std::string& key) const {
    if (!attributesBuilt) {
        std::string_view value;
        return document->findAttribute(item, key, value) ? std::string(value) : std::string();
    }
    const auto found = attributes.find(key);
    return found == attributes.end() ? std::string() : found->second;
}

const std::map<std::string, std::string>& XmlNode::getAttributes() const {
    buildAttributes();
    return attributes;
}

XmlNode& XmlNode::setAttribute(const std::string& key, const std::string& value) {
    // Building first keeps the parsed attributes; otherwise a later build would overwrite this
    // edit with the document's value.
    buildAttributes();
    attributes[key] = value;
    return *this;
}

XmlNode& XmlNode::setAttribute(const std::string& key, int value) { return setAttribute(key, std::to_string(value)); }

XmlNode& XmlNode::setAttribute(const std::string& key, float value) {
    char text[64];
    // Six significant digits: 0.5f gives "0.5" and 1234567.0f gives "1.23457e+06".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return setAttribute(key, std::string(text));
}

XmlNode& XmlNode::removeAttribute(const std::string& key) {
    buildAttributes();
    attributes.erase(key);
    return *this;
}

XmlNode& XmlNode::addChild(std::unique_ptr<XmlNode> child) {
    // Parsed children are built first so they stay ahead of the new one.
    buildChildren();
    if (child) children.push_back(std::move(child));
    return *this;
}

const std::vector<std::unique_ptr<XmlNode>>& XmlNode::getChildren() const {
    buildChildren();
    return children;
}

XmlNode& XmlNode::addCData(const std::string& text) {
    buildChildren();
    children.push_back(std::make_unique<CData>(this, xmlUnescapeText(text)));
    return *this;
}

namespace {

// The whole of a regular file of at most 64 MB: a pipe or device named in
// place of a document is refused, not waited on.
std::vector<uint8_t> openDocument(const std::string& fileName) {
    std::vector<uint8_t> bytes;
    FileProblem problem = FileProblem::None;
    if (!readFileBytes(fileName, bytes, XmlNode::kMaxFileBytes, &problem))
        throw XmlError(0, problem == FileProblem::TooLarge ? tooLargeMessage(fileName, XmlNode::kMaxFileBytes)
                                                           : "Cannot open " + fileName);
    return bytes;
}

}  // namespace

void XmlNode::read(const std::string& fileName) {
    const std::vector<uint8_t> bytes = openDocument(fileName);
    // Parsed as a stream, so this differs from read(istream) only in the size limit and the open
    // check.
    std::istringstream file(std::string(bytes.begin(), bytes.end()));
    read(file);
}

void XmlNode::read(std::istream& stream) {
    XmlStream xml(stream);
    parseChildren(xml);
}

void XmlNode::write(const std::string& fileName) const {
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    write(file);
}

void XmlNode::write(std::ostream& stream) const { write(stream, 0); }

std::string XmlNode::getOpeningTag() const {
    buildAttributes();
    buildChildren();
    std::string tag = "<" + name;
    for (const auto& [key, value] : attributes) tag += " " + key + "=\"" + value + "\"";
    if (children.empty()) tag += " /";
    return tag + ">";
}

std::string XmlNode::getClosingTag() const { return "</" + name + ">"; }
bool XmlNode::isCData() const { return false; }
bool XmlNode::hasNoChildren() const { return childrenBuilt ? children.empty() : document->childCount(item) == 0; }

void XmlNode::write(std::ostream& stream, int indent) const {
    buildChildren();
    stream << std::string(static_cast<size_t>(indent), ' ') << getOpeningTag() << '\n';
    // Example: an element a with one child b writes "<a>", "    <b />" and "</a>" on three lines;
    // a childless element writes only its self-closing line.
    if (children.empty()) return;
    for (const auto& child : children) child->write(stream, indent + 4);
    stream << std::string(static_cast<size_t>(indent), ' ') << getClosingTag() << '\n';
}

// The rest of the stream is parsed as one text; what follows this node's
// closing tag goes back to the stream. Children read before an error stay.
void XmlNode::parseChildren(XmlStream& stream) {
    buildChildren();
    // The carried line and element counts keep error line numbers and the node limit running on
    // from what the stream has read.
    auto parsed = std::make_shared<XmlDocument>(stream.takeRest(), stream.getLine(), stream.countedNodes());
    try {
        parsed->readChildren(name);
    } catch (const XmlError&) {
        // Children completed before the error are kept, then the error goes on.
        adoptChildren(parsed, parsed->childrenHolder());
        throw;
    }
    adoptChildren(parsed, parsed->childrenHolder());
    // The text after the closing tag returns to the stream, along with the line and count reached.
    stream.giveBack(parsed->remaining(), parsed->linesBefore(parsed->consumed()), parsed->nodeCount());
}

XmlNode::CData::CData(const XmlNode* c, const std::string& text) : creator(c), cdata(text) {}
bool XmlNode::CData::isText() const { return true; }
const std::string& XmlNode::CData::getCData() const { return cdata; }

void XmlNode::CData::write(std::ostream& stream, int indent) const {
    stream << std::string(static_cast<size_t>(indent), ' ') << xmlEscapeText(cdata) << '\n';
}

// The stream is read to its end at once, then left just after the document
// when it can be moved back there.
std::unique_ptr<XmlNode> readDocument(std::istream& stream) {
    // Without a good stream and a working tellg, start is -1 and the stream stays at its end.
    const std::streampos start = stream.good() ? stream.tellg() : std::streampos(-1);
    const auto document = std::make_shared<XmlDocument>(XmlDocument::readStream(stream));
    const uint32_t root = document->readDocument();
    if (start != std::streampos(-1)) {
        // Reading to the end set eof and fail; seekg needs them cleared to move back to just after
        // the document.
        stream.clear();
        stream.seekg(start + static_cast<std::streamoff>(document->consumed()));
    }
    return XmlNode::fromDocument(document, root, nullptr);
}

std::unique_ptr<XmlNode> readDocument(const std::string& fileName) {
    const auto document = std::make_shared<XmlDocument>(openDocument(fileName));
    return XmlNode::fromDocument(document, document->readDocument(), nullptr);
}
