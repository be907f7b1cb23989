#include "formats/XmlNode.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "formats/XmlError.h"
#include "formats/XmlStream.h"
#include "image/FileBytes.h"
#include "image/Format.h"

namespace {

// Left to right, replaced text never searched again; built into a new
// string, so that each pass is linear (replacing in place moved the rest of
// the text for every match).
std::string replaceAll(const std::string& text, const std::string& from, const std::string& to) {
    std::string out;
    size_t done = 0;
    for (size_t at; (at = text.find(from, done)) != std::string::npos; done = at + from.size()) {
        if (out.empty()) out.reserve(text.size());
        out.append(text, done, at - done).append(to);
    }
    if (done == 0) return text;
    return out.append(text, done, std::string::npos);
}

std::string strip(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && isXmlSpace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && isXmlSpace(static_cast<unsigned char>(text[last - 1]))) --last;
    return text.substr(first, last - first);
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isLetterOrDigit(char c) { return isAsciiLetter(c) || (c >= '0' && c <= '9'); }
bool isValueChar(char c) { return c != '"' && c != '^' && c != '<' && c != '>' && c != '%'; }

// Every  name\s*=\s*"value"\s*  in text from `from` on, in order: names of
// letters and digits, values of one or more characters other than " ^ < > %.
void readAttributes(const std::string& text, size_t from, XmlNode& node) {
    const size_t n = text.size();
    size_t i = from;
    while (i < n) {
        if (!isLetterOrDigit(text[i])) {
            ++i;
            continue;
        }
        size_t nameEnd = i;
        while (nameEnd < n && isLetterOrDigit(text[nameEnd])) ++nameEnd;
        size_t k = nameEnd;
        while (k < n && isXmlSpace(static_cast<unsigned char>(text[k]))) ++k;
        bool matched = false;
        if (k < n && text[k] == '=') {
            ++k;
            while (k < n && isXmlSpace(static_cast<unsigned char>(text[k]))) ++k;
            if (k < n && text[k] == '"') {
                const size_t valueStart = ++k;
                while (k < n && isValueChar(text[k])) ++k;
                if (k > valueStart && k < n && text[k] == '"') {
                    node.setAttribute(text.substr(i, nameEnd - i), text.substr(valueStart, k - valueStart));
                    ++k;
                    while (k < n && isXmlSpace(static_cast<unsigned char>(text[k]))) ++k;
                    i = k;
                    matched = true;
                }
            }
        }
        // No match can start inside the same run of name characters either.
        if (!matched) i = nameEnd;
    }
}

}  // namespace

std::string xmlEscapeText(const std::string& text) {
    return replaceAll(replaceAll(replaceAll(text, "&", "&amp;"), "<", "&lt;"), ">", "&gt;");
}

std::string xmlUnescapeText(const std::string& text) {
    return replaceAll(replaceAll(replaceAll(text, "&amp;", "&"), "&lt;", "<"), "&gt;", ">");
}

std::unique_ptr<XmlNode> parseElement(const std::string& tag, XmlNode* parent, XmlStream& stream, int depth) {
    size_t end = tag.size();
    for (size_t k = 2; k < tag.size(); ++k) {
        if (tag[k] == ' ' || tag[k] == '/' || tag[k] == '>') {
            end = k;
            break;
        }
    }
    const std::string name = tag.size() > 1 ? tag.substr(1, end - 1) : std::string();
    if (name.empty() || !isAsciiLetter(name[0]))
        throw XmlError(stream.getLine(), "Tags cannot start with " + excerpt(tag));
    if (depth > XmlNode::kMaxDepth) throw XmlError(stream.getLine(), "Tags nested too deeply");
    stream.countNodes(1);
    auto node = std::make_unique<XmlNode>(name);
    XmlNode* self = node.get();
    if (parent) parent->addChild(std::move(node));
    const size_t space = tag.find(' ');
    if (space != std::string::npos) {
        readAttributes(tag, space, *self);
        stream.countNodes(self->getAttributes().size());
    }
    if (!(tag.size() >= 2 && tag[tag.size() - 2] == '/')) self->parseChildren(stream, depth);
    return node;
}

XmlNode::XmlNode(const std::string& n) : name(n) {}

std::string XmlNode::getName() const { return name; }
void XmlNode::setName(const std::string& n) { name = n; }
bool XmlNode::hasAttribute(const std::string& key) const { return attributes.count(key) != 0; }

std::string XmlNode::getAttribute(const std::string& key) const {
    const auto found = attributes.find(key);
    return found == attributes.end() ? std::string() : found->second;
}

const std::map<std::string, std::string>& XmlNode::getAttributes() const { return attributes; }

XmlNode& XmlNode::setAttribute(const std::string& key, const std::string& value) {
    attributes[key] = value;
    return *this;
}

XmlNode& XmlNode::setAttribute(const std::string& key, int value) { return setAttribute(key, std::to_string(value)); }

XmlNode& XmlNode::setAttribute(const std::string& key, float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return setAttribute(key, std::string(text));
}

XmlNode& XmlNode::removeAttribute(const std::string& key) {
    attributes.erase(key);
    return *this;
}

XmlNode& XmlNode::addChild(std::unique_ptr<XmlNode> child) {
    if (child) children.push_back(std::move(child));
    return *this;
}

const std::vector<std::unique_ptr<XmlNode>>& XmlNode::getChildren() const { return children; }

XmlNode& XmlNode::addCData(const std::string& text) {
    children.push_back(std::make_unique<CData>(this, xmlUnescapeText(text)));
    return *this;
}

namespace {

// The whole of a regular file of at most 64 MB as a stream: a pipe or
// device named in place of a document is refused, not waited on.
std::istringstream openDocument(const std::string& fileName) {
    std::vector<uint8_t> bytes;
    FileProblem problem = FileProblem::None;
    if (!readFileBytes(fileName, bytes, XmlNode::kMaxFileBytes, &problem))
        throw XmlError(0, problem == FileProblem::TooLarge ? tooLargeMessage(fileName, XmlNode::kMaxFileBytes)
                                                           : "Cannot open " + fileName);
    std::istringstream stream;
    {
        const std::string text(bytes.begin(), bytes.end());
        std::vector<uint8_t>().swap(bytes);
        stream.str(text);
    }
    return stream;
}

}  // namespace

void XmlNode::read(const std::string& fileName) {
    std::istringstream file = openDocument(fileName);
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
    std::string tag = "<" + name;
    for (const auto& [key, value] : attributes) tag += " " + key + "=\"" + value + "\"";
    if (children.empty()) tag += " /";
    return tag + ">";
}

std::string XmlNode::getClosingTag() const { return "</" + name + ">"; }
bool XmlNode::isCData() const { return false; }
bool XmlNode::hasNoChildren() const { return children.empty(); }

void XmlNode::write(std::ostream& stream, int indent) const {
    stream << std::string(static_cast<size_t>(indent), ' ') << getOpeningTag() << '\n';
    if (children.empty()) return;
    for (const auto& child : children) child->write(stream, indent + 4);
    stream << std::string(static_cast<size_t>(indent), ' ') << getClosingTag() << '\n';
}

void XmlNode::parseChildren(XmlStream& stream) { parseChildren(stream, 1); }

void XmlNode::parseChildren(XmlStream& stream, int depth) {
    std::string t;
    for (;;) {
        stream.readTag(t);
        if (t.size() >= 2 && t[0] == '<' && t[1] != '/') {
            parseElement(t, this, stream, depth + 1);
        } else if (t.size() >= 2 && t[0] == '<' && t[1] == '/') {
            if (t.compare(2, t.size() - 3, name) == 0) return;
            throw XmlError(stream.getLine(), "</" + excerpt(name) + "> or opening tag expected.  Got " + excerpt(t));
        } else {
            stream.countNodes(1);
            addCData(strip(t));
        }
    }
}

XmlNode::CData::CData(const XmlNode* c, const std::string& text) : creator(c), cdata(text) {}
bool XmlNode::CData::isText() const { return true; }
const std::string& XmlNode::CData::getCData() const { return cdata; }

void XmlNode::CData::write(std::ostream& stream, int indent) const {
    stream << std::string(static_cast<size_t>(indent), ' ') << xmlEscapeText(cdata) << '\n';
}

static std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::unique_ptr<XmlNode> readDocument(std::istream& stream) {
    XmlStream xml(stream);
    std::string t = xml.readTag();
    if (lower(t.substr(0, 9)) == "<!doctype" || lower(t.substr(0, 10)) == "<! doctype") t = xml.readTag();
    if (t.size() >= 6 && lower(t.substr(0, 6)) == "<? xml") t = xml.readTag();
    return parseElement(t, nullptr, xml, 1);
}

std::unique_ptr<XmlNode> readDocument(const std::string& fileName) {
    std::istringstream file = openDocument(fileName);
    return readDocument(file);
}
