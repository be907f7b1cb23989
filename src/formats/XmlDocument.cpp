/*
 * Parses an XML text held in one byte buffer into flat arrays of 32-bit offsets into that buffer,
 * not copied strings: items holds elements and texts, attributes their name=value pairs, and
 * childIds each element's children as one contiguous run. readTag cuts the text into opening tags,
 * closing tags and text runs, and parseElement and parseChildren recurse over them. Each new item
 * first goes onto the shared pending stack, and a ChildrenScope moves an element's children from
 * there into childIds when the element closes. Every failure throws XmlError through fail, with
 * the line at the current position, and the node count is capped at XmlStream::kMaxNodes.
 */
#include "formats/XmlDocument.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "formats/XmlError.h"
#include "formats/XmlNode.h"
#include "formats/XmlStream.h"
#include "image/Format.h"

namespace {

// The character classes, one table lookup each.
enum : uint8_t { kSpace = 1, kNameChar = 2, kLetter = 4, kLetterOrDigit = 8, kValueChar = 16 };

// The table is built at compile time, so each test below is one lookup; only ASCII bytes count as
// letters, digits or blanks.
struct CharClasses {
    uint8_t of[256] = {};
    constexpr CharClasses() {
        for (int c = 0; c < 256; ++c) {
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            const bool digit = c >= '0' && c <= '9';
            uint8_t k = 0;
            if (c == ' ' || c == '\t' || c == '\v' || c == '\r' || c == '\n' || c == '\f') k |= kSpace;
            if (letter || digit || c == '-' || c == '_') k |= kNameChar;
            if (letter) k |= kLetter;
            if (letter || digit) k |= kLetterOrDigit;
            // Every byte but these five is a value character, control bytes and bytes above 127
            // included; readAttributes ends a value at the first byte outside this class.
            if (c != '"' && c != '^' && c != '<' && c != '>' && c != '%') k |= kValueChar;
            of[c] = k;
        }
    }
};
constexpr CharClasses kClasses;

// The cast to unsigned char keeps a byte above 127 from indexing the table with a negative value.
inline bool is(char c, uint8_t kind) { return (kClasses.of[static_cast<unsigned char>(c)] & kind) != 0; }
inline bool space(char c) { return is(c, kSpace); }
inline bool nameChar(char c) { return is(c, kNameChar); }
inline bool asciiLetter(char c) { return is(c, kLetter); }
inline bool letterOrDigit(char c) { return is(c, kLetterOrDigit); }
inline bool valueChar(char c) { return is(c, kValueChar); }

// Only the text is folded, and only ASCII upper case, so lowerPrefix must already be lower case:
// "DOCTYPE html" matches "doctype".
bool startsWithLower(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    for (size_t i = 0; i < lowerPrefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerPrefix[i]) return false;
    }
    return true;
}

// Offsets are kept in 32 bits.
constexpr size_t kMaxBytes = std::numeric_limits<uint32_t>::max() - 1;

}  // namespace

// Gathers the children an element collected into its own contiguous run of
// childIds when it closes, also when an error unwinds the reading: a
// partial tree stays consistent.
class XmlDocument::ChildrenScope {
public:
    // mark is where this element's children begin in pending; the element itself was pushed just
    // before, so it stays below the mark, in its parent's run.
    ChildrenScope(XmlDocument& d, Item i) : document(d), item(i), mark(d.pending.size()) {}
    ~ChildrenScope() {
        // The node is looked up only now, because parsing the children may have grown items and
        // moved it. Nested elements appended their own runs when they closed, so this run lands
        // after theirs.
        Node& node = document.items[item];
        try {
            node.firstChild = static_cast<uint32_t>(document.childIds.size());
            document.childIds.insert(document.childIds.end(), document.pending.begin() + mark,
                                     document.pending.end());
            node.childCount = static_cast<uint32_t>(document.pending.size() - mark);
        } catch (...) {
            node.childCount = 0;   // out of memory while unwinding: the element stays empty
        }
        // This runs whether or not the insert succeeded, so the parent finds pending exactly as it
        // left it.
        document.pending.resize(mark);
    }
    ChildrenScope(const ChildrenScope&) = delete;
    ChildrenScope& operator=(const ChildrenScope&) = delete;

private:
    XmlDocument& document;
    Item item;
    size_t mark;
};

XmlDocument::XmlDocument(std::vector<uint8_t> text, int32_t line, int64_t counted)
    : bytes(std::move(text)), chars(reinterpret_cast<const char*>(bytes.data())), size(bytes.size()),
      firstLine(line), nodes(counted) {
    // Offsets and lengths are kept in 32 bits, so a larger buffer is refused before anything is
    // stored.
    if (size > kMaxBytes) fail("More than " + std::to_string(kMaxBytes) + " bytes");
    // About one element and two attributes in every 40 bytes of a model.
    items.reserve(size / 48 + 4);
    // The reserves grow with the size: a 4800-byte text reserves 104 items, 204 attributes and 104
    // child ids, and the added 4 covers tiny texts.
    attributes.reserve(size / 24 + 4);
    childIds.reserve(size / 48 + 4);
}

std::vector<uint8_t> XmlDocument::readStream(std::istream& stream) {
    std::vector<uint8_t> out;
    if (!stream.good()) {
        stream.setstate(std::ios::failbit);
        return out;
    }
    std::streambuf* buffer = stream.rdbuf();
    for (;;) {
        // A string stream says how much it holds: then one read takes it all.
        const std::streamsize waiting = buffer->in_avail();
        // Asking for one byte more than in_avail makes the read come back short: 100 waiting bytes
        // ask for 101, get 100, and the loop stops after one read. Without a count it reads 64 KiB
        // at a time.
        const size_t chunk = waiting > 0 ? static_cast<size_t>(waiting) + 1 : size_t(1) << 16;
        // The test subtracts from the limit, so the sum of the two sizes is never formed and
        // cannot wrap.
        if (out.size() > kMaxBytes || chunk > kMaxBytes - out.size()) {
            stream.setstate(std::ios::failbit);
            throw XmlError(0, "More than " + std::to_string(kMaxBytes) + " bytes");
        }
        const size_t had = out.size();
        out.resize(had + chunk);
        const std::streamsize got =
            buffer->sgetn(reinterpret_cast<char*>(out.data() + had), static_cast<std::streamsize>(chunk));
        out.resize(had + static_cast<size_t>(std::max<std::streamsize>(got, 0)));
        // Only a short read ends the loop, because a full chunk may mean more bytes are waiting.
        if (got < static_cast<std::streamsize>(chunk)) break;
    }
    stream.setstate(std::ios::eofbit);
    return out;
}

int32_t XmlDocument::linesBefore(size_t at) const {
    // The line feeds before at are counted on every call, so the cost grows with at; the count is
    // added to firstLine.
    return firstLine + static_cast<int32_t>(std::count(chars, chars + std::min(at, size), '\n'));
}

void XmlDocument::fail(const std::string& description) const { throw XmlError(linesBefore(pos), description); }

std::string_view XmlDocument::attributeName(Item item, size_t index) const {
    const Attribute& a = attributes[items[item].firstAttribute + index];
    return view(a.name, a.nameLength);
}

std::string_view XmlDocument::attributeValue(Item item, size_t index) const {
    const Attribute& a = attributes[items[item].firstAttribute + index];
    return view(a.value, a.valueLength);
}

bool XmlDocument::findAttribute(Item item, std::string_view key, std::string_view& value) const {
    const Node& node = items[item];
    // The search runs from the last attribute back, so when a name is given twice the later value
    // is returned.
    for (size_t i = node.attributeCount; i-- > 0;) {
        const Attribute& a = attributes[node.firstAttribute + i];
        if (a.nameLength == key.size() && std::memcmp(chars + a.name, key.data(), key.size()) == 0) {
            value = view(a.value, a.valueLength);
            return true;
        }
    }
    return false;
}

// Blanks and whole comments; only a "<!--" starts a comment.
void XmlDocument::skipSpace() {
    for (;;) {
        while (pos < size && space(chars[pos])) ++pos;
        // Fewer than four bytes left cannot start a comment; pos never passes size, so the
        // difference does not wrap.
        if (size - pos < 4 || std::memcmp(chars + pos, "<!--", 4) != 0) return;
        pos += 4;
        const size_t end = view(pos, size - pos).find("-->");
        if (end == std::string_view::npos) {
            // pos moves to the end first, so the error names the file's last line rather than the
            // line where the comment starts.
            pos = size;
            fail("Unexpected end of file while parsing comment.");
        }
        pos += end + 3;
    }
}

// A run of name characters, or any other single character.
size_t XmlDocument::readToken(size_t& start) {
    skipSpace();
    if (pos >= size) fail("Unexpected end of file");
    // A byte outside the name class, such as '/', '?' or '=', is a token on its own.
    start = pos++;
    if (nameChar(chars[start]))
        while (pos < size && nameChar(chars[pos])) ++pos;
    return pos;
}

void XmlDocument::expectClose() {
    skipSpace();
    if (pos >= size) fail("Expected: \">\".  Got: \"\"");
    const char c = chars[pos++];
    if (c != '>') fail("Expected: \">\".  Got: \"" + std::string(1, c) + "\"");
}

// Stops before the delimiter.
size_t XmlDocument::readUntil(char delimiter) {
    const void* found = std::memchr(chars + pos, delimiter, size - pos);
    if (!found) {
        // As with comments, an unfound delimiter is reported at the end of the file.
        pos = size;
        fail("Unexpected end of file");
    }
    pos = static_cast<size_t>(static_cast<const char*>(found) - chars);
    return pos;
}

XmlDocument::Tag XmlDocument::readTag() {
    skipSpace();
    if (pos >= size) fail("Unexpected end of file");
    Tag tag{Tag::Text, pos, pos, 0, 0};
    if (chars[pos] != '<') {
        // A text runs from its first non-blank byte up to the next '<', which is left unread; a
        // text with no later '<' is refused as an unexpected end.
        tag.end = readUntil('<');
        return tag;
    }
    ++pos;
    tag.end = readToken(tag.start);
    // A lone '/' after '<' makes a closing tag, and the name is the next token, so "</ name >"
    // reads like "</name>".
    if (tag.end - tag.start == 1 && chars[tag.start] == '/') {
        tag.kind = Tag::Close;
        tag.end = readToken(tag.start);
        expectClose();
        return tag;
    }
    // Everything else is an opening tag, "<?xml" and "<!DOCTYPE" included, whose token is the
    // single '?' or '!'.
    tag.kind = Tag::Open;
    tag.restStart = pos;
    // The rest of the tag, trimmed of blanks at both ends, holds the attributes and any final '/'.
    tag.restEnd = readUntil('>');
    while (tag.restStart < tag.restEnd && space(chars[tag.restStart])) ++tag.restStart;
    while (tag.restEnd > tag.restStart && space(chars[tag.restEnd - 1])) --tag.restEnd;
    ++pos;   // the '>' readUntil stopped at
    return tag;
}

// The tag as the messages quote it.
std::string XmlDocument::tagText(const Tag& tag) const {
    const std::string_view token = view(tag.start, tag.end - tag.start);
    switch (tag.kind) {
    case Tag::Text: return std::string(token);
    case Tag::Close: return std::string("</").append(token).append(">");
    case Tag::Open: break;
    }
    return std::string("<")
        .append(token)
        .append(" ")
        .append(view(tag.restStart, tag.restEnd - tag.restStart))
        .append(">");
}

void XmlDocument::countNodes(size_t count) {
    nodes += static_cast<int64_t>(count);
    // Duplicate attribute names are counted in full at first. When the cap is crossed they are
    // subtracted once over the whole tree, and from then on each element adds only its distinct
    // names.
    if (nodes > XmlStream::kMaxNodes && !exactCount) {
        nodes -= static_cast<int64_t>(repeatedNames());
        exactCount = true;
    }
    if (nodes > XmlStream::kMaxNodes)
        fail("More than " + std::to_string(XmlStream::kMaxNodes) + " elements, attributes and texts");
}

XmlDocument::Item XmlDocument::addNode(size_t start, size_t length, bool text) {
    const Item item = static_cast<Item>(items.size());
    // Its attributes begin at the current end of attributes, since readAttributes appends them
    // next; the children fields stay 0 until its ChildrenScope closes.
    items.push_back(Node{static_cast<uint32_t>(start), static_cast<uint32_t>(length),
                         static_cast<uint32_t>(attributes.size()), 0, 0, 0, text});
    return item;
}

// Every  name\s*=\s*"value"\s*  in [from, to), in order: names of letters and
// digits, values of one or more characters other than " ^ < > %.
void XmlDocument::readAttributes(size_t from, size_t to, Node& node) {
    size_t i = from;
    while (i < to) {
        // Bytes that cannot start a name are skipped one at a time, so junk between attributes is
        // ignored rather than refused.
        if (!letterOrDigit(chars[i])) {
            ++i;
            continue;
        }
        size_t nameEnd = i;
        while (nameEnd < to && letterOrDigit(chars[nameEnd])) ++nameEnd;
        size_t k = nameEnd;
        while (k < to && space(chars[k])) ++k;
        bool matched = false;
        // Only a name run followed by optional blanks and '=' continues. In data-id="3" the run
        // "data" meets '-', so the scan restarts after it and matches id="3".
        if (k < to && chars[k] == '=') {
            ++k;
            while (k < to && space(chars[k])) ++k;
            if (k < to && chars[k] == '"') {
                const size_t valueStart = ++k;
                while (k < to && valueChar(chars[k])) ++k;
                // An empty value, or one cut short by a byte outside the value class, is no match:
                // w="50%" yields no attribute w.
                if (k > valueStart && k < to && chars[k] == '"') {
                    attributes.push_back(Attribute{static_cast<uint32_t>(i), static_cast<uint32_t>(nameEnd - i),
                                                   static_cast<uint32_t>(valueStart),
                                                   static_cast<uint32_t>(k - valueStart)});
                    ++node.attributeCount;
                    // This steps past the closing quote and the blanks after it, to where the next
                    // name may begin.
                    ++k;
                    while (k < to && space(chars[k])) ++k;
                    i = k;
                    matched = true;
                }
            }
        }
        // No match can start inside the same run of name characters either.
        if (!matched) i = nameEnd;
    }
}

// A name given twice is one attribute (the last value holds).
size_t XmlDocument::distinctNames(const Node& node) const {
    const size_t n = node.attributeCount;
    if (n < 2) return n;
    const Attribute* first = attributes.data() + node.firstAttribute;
    const auto nameOf = [&](const Attribute& a) { return view(a.name, a.nameLength); };
    // Up to 32 names are compared pairwise, and each name counts only at its first appearance;
    // comparing the first byte before memcmp rejects most pairs cheaply. Larger sets are sorted
    // and deduplicated as views, so no bytes are copied.
    if (n <= 32) {
        const auto same = [&](const Attribute& x, const Attribute& y) {
            return x.nameLength == y.nameLength && chars[x.name] == chars[y.name] &&
                   std::memcmp(chars + x.name, chars + y.name, x.nameLength) == 0;
        };
        size_t distinct = 0;
        for (size_t i = 0; i < n; ++i) {
            size_t j = 0;
            while (j < i && !same(first[j], first[i])) ++j;
            // For the names a, b, a this counts 2.
            if (j == i) ++distinct;
        }
        return distinct;
    }
    std::vector<std::string_view> names;
    names.reserve(n);
    for (size_t i = 0; i < n; ++i) names.push_back(nameOf(first[i]));
    std::sort(names.begin(), names.end());
    return static_cast<size_t>(std::unique(names.begin(), names.end()) - names.begin());
}

// The attributes counted so far beyond the names they keep.
size_t XmlDocument::repeatedNames() const {
    size_t repeated = 0;
    // Text nodes carry no attributes and are skipped.
    for (const Node& node : items)
        if (!node.text) repeated += node.attributeCount - distinctNames(node);
    return repeated;
}

XmlDocument::Item XmlDocument::parseElement(const Tag& tag, int depth) {
    // An opening tag's name is its token. Only the document's first tag can
    // be something else: then its name is what follows the first character
    // up to a blank, '/' or '>', as it was always read.
    size_t nameStart = tag.start, nameEnd = tag.end, attrStart = tag.restStart, attrEnd = tag.restEnd;
    // A '/' ending the trimmed rest marks <name .../> as having no children.
    bool selfClosing = tag.restEnd > tag.restStart && chars[tag.restEnd - 1] == '/';
    if (tag.kind != Tag::Open) {
        const std::string text = tagText(tag);
        size_t end = text.size();
        for (size_t k = 2; k < text.size(); ++k)
            if (text[k] == ' ' || text[k] == '/' || text[k] == '>') {
                end = k;
                break;
            }
        // Closing tags and one-byte texts get an empty name and fail below. A text such as Xroot
        // k="v"/> takes its first byte as the '<': the name runs from index 1 to the blank at 5,
        // "root", the attributes start at that blank, and the '/' before the last byte makes it
        // self-closing.
        if (text.size() <= 1 || tag.kind != Tag::Text) {
            nameStart = nameEnd = 0;   // "" or "/...": refused below
        } else {
            nameStart = tag.start + 1;
            nameEnd = tag.start + end;
        }
        const size_t blank = text.find(' ');
        attrStart = blank == std::string::npos ? tag.end : tag.start + blank;
        attrEnd = tag.end;
        selfClosing = text.size() >= 2 && text[text.size() - 2] == '/';
    }
    // The name must start with an ASCII letter; the short-circuit keeps an empty name from being
    // read at offset 0.
    if (nameEnd == nameStart || !asciiLetter(chars[nameStart]))
        fail("Tags cannot start with " + excerpt(tagText(tag)));
    // Depth is checked before anything is stored; the root has depth 1.
    if (depth > XmlNode::kMaxDepth) fail("Tags nested too deeply");
    countNodes(1);
    const Item item = addNode(nameStart, nameEnd - nameStart, false);
    // The element is pushed to pending before its own scope opens, so it lands in its parent's
    // run.
    pending.push_back(item);
    // The reference into items stays valid here, because readAttributes grows attributes, not
    // items.
    readAttributes(attrStart, attrEnd, items[item]);
    countNodes(exactCount ? distinctNames(items[item]) : items[item].attributeCount);
    if (!selfClosing) {
        // The scope closes after the matching closing tag, or while a failure unwinds, and gathers
        // the children either way.
        ChildrenScope scope(*this, item);
        parseChildren(view(nameStart, nameEnd - nameStart), depth);
    }
    return item;
}

void XmlDocument::parseChildren(std::string_view parentName, int depth) {
    for (;;) {
        const Tag tag = readTag();
        if (tag.kind == Tag::Open) {
            parseElement(tag, depth + 1);
        } else if (tag.kind == Tag::Close) {
            // Only the parent's own name ends the loop; any other closing tag is an error, so
            // crossed nesting is refused.
            if (view(tag.start, tag.end - tag.start) == parentName) return;
            fail("</" + excerpt(std::string(parentName)) + "> or opening tag expected.  Got " +
                 excerpt(tagText(tag)));
        } else {
            countNodes(1);
            // Blanks at both ends are trimmed, so the blanks before the next tag are not part of
            // the text.
            size_t first = tag.start, last = tag.end;
            while (first < last && space(chars[first])) ++first;
            while (last > first && space(chars[last - 1])) --last;
            pending.push_back(addNode(first, last - first, true));
        }
    }
}

XmlDocument::Item XmlDocument::readDocument() {
    Tag tag = readTag();
    // Matches an opening tag whose token is the single mark byte and whose rest starts with the
    // word, in any ASCII case.
    const auto declaration = [&](char mark, std::string_view word) {
        return tag.kind == Tag::Open && tag.end - tag.start == 1 && chars[tag.start] == mark &&
               startsWithLower(view(tag.restStart, tag.restEnd - tag.restStart), word);
    };
    // The doctype is skipped only when it comes before the xml declaration; each is skipped at
    // most once.
    if (declaration('!', "doctype")) tag = readTag();
    if (declaration('?', "xml")) tag = readTag();
    const Item root = parseElement(tag, 1);
    // The root sits in pending with no scope around it, so clearing leaves the stack empty for the
    // next read.
    pending.clear();
    return root;
}

XmlDocument::Item XmlDocument::readChildren(std::string_view parentName) {
    // This nameless holder at offset 0 collects, through its scope, every item read before the
    // closing tag named parentName; the children are parsed at depth 1.
    const Item holder = addNode(0, 0, false);
    ChildrenScope scope(*this, holder);
    parseChildren(parentName, 1);
    return holder;
}
