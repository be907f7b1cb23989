/*
 * Splits XML input into texts, tags, tokens and comments for the reader. Every read goes through
 * next and back. These serve a push-back string before the stream's buffer and count line feeds
 * both out and back, so the line stays right across pushbacks. skipSpace, readToken, expect and
 * readUntil build up readTag. takeRest and giveBack let a bulk parser take the unread input and
 * return what it did not use.
 */
#include "formats/XmlStream.h"

#include <cstring>

#include "formats/XmlDocument.h"
#include "formats/XmlError.h"

bool isXmlSpace(int c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\r' || c == '\n' || c == '\f';
}

// Only ASCII letters, digits, '-' and '_', so a name stops at ':' or '.'.
bool isXmlNameChar(int c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
}

XmlStream::XmlStream(std::istream& s) : stream(s), buffer(s.good() ? s.rdbuf() : nullptr) {}

// As istream::get leaves the stream at its end: eof and fail set.
int XmlStream::endOfInput() {
    // The first end sets eof and fail. Later calls, with buffer already null, only set fail, and
    // nothing touches the streambuf again.
    stream.setstate(buffer ? std::ios::eofbit | std::ios::failbit : std::ios::failbit);
    buffer = nullptr;
    return kEnd;
}

int XmlStream::getc() { return next(); }

void XmlStream::ungetc(int c) { back(c); }

std::string XmlStream::read(unsigned count) {
    std::string out;
    while (out.size() < count) {
        const int c = next();
        if (c == kEnd) break;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

void XmlStream::unread(const std::string& text) {
    // pushedBack is last in, first out, so pushing from the end leaves text[0] to be read first.
    for (size_t i = text.size(); i-- > 0;) back(static_cast<unsigned char>(text[i]));
}

void XmlStream::skipSpace() {
    for (;;) {
        int c = next();
        while (isXmlSpace(c)) c = next();
        back(c);
        // Only a "<!--" starts a comment; anything else stays to be read.
        if (c != '<') return;
        char start[4];
        unsigned got = 0;
        while (got < 4) {
            const int d = next();
            if (d == kEnd) break;
            start[got++] = static_cast<char>(d);
        }
        if (got < 4 || std::memcmp(start, "<!--", 4) != 0) {
            while (got > 0) back(static_cast<unsigned char>(start[--got]));
            return;
        }
        // The last three characters read, oldest first.
        char last[3] = {0, 0, 0};
        unsigned seen = 0;
        for (;;) {
            c = next();
            if (c == kEnd) throw XmlError(line, "Unexpected end of file while parsing comment.");
            last[0] = last[1];
            last[1] = last[2];
            last[2] = static_cast<char>(c);
            // A window over the last three characters; "<!---->" closes at once.
            if (++seen >= 3 && last[0] == '-' && last[1] == '-' && last[2] == '>') break;
        }
    }
}

std::string XmlStream::readToken() {
    skipSpace();
    int c = next();
    if (c == kEnd) throw XmlError(line, "Unexpected end of file");
    std::string token(1, static_cast<char>(c));
    // Any other character is a token on its own, such as "/". A name runs up to the first other
    // character, which is pushed back.
    if (!isXmlNameChar(c)) return token;
    for (c = next(); isXmlNameChar(c); c = next()) token.push_back(static_cast<char>(c));
    back(c);
    return token;
}

void XmlStream::expect(const std::string& text) {
    skipSpace();
    std::string got;
    for (char wanted : text) {
        const int c = next();
        if (c != kEnd) got.push_back(static_cast<char>(c));
        // got holds what was read, so expect(">") meeting "x" reports `Expected: ">".  Got: "x"`.
        if (c != static_cast<unsigned char>(wanted))
            throw XmlError(line, "Expected: \"" + text + "\".  Got: \"" + got + "\"");
    }
}

std::string XmlStream::readUntil(char delimiter) {
    std::string out;
    readUntil(delimiter, out);
    return out;
}

void XmlStream::readUntil(char delimiter, std::string& out) {
    for (;;) {
        const int c = next();
        if (c == kEnd) throw XmlError(line, "Unexpected end of file");
        if (c == static_cast<unsigned char>(delimiter)) {
            back(c);
            return;
        }
        out.push_back(static_cast<char>(c));
    }
}

std::string XmlStream::readTag() {
    std::string tag;
    readTag(tag);
    return tag;
}

void XmlStream::readTag(std::string& out) {
    out.clear();
    skipSpace();
    const int c = next();
    if (c == kEnd) throw XmlError(line, "Unexpected end of file");
    // A text starts at its first non-blank character, keeps its trailing blanks up to the '<', and
    // must be followed by one.
    if (c != '<') {
        back(c);
        readUntil('<', out);
        return;
    }
    const std::string t = readToken();
    if (t == "/") {
        const std::string name = readToken();
        expect(">");
        // "</ a >" reads as "</a>".
        out.append("</").append(name).append(">");
        return;
    }
    // "<" t " ", then what follows up to the '>' without its outer spaces.
    out.append("<").append(t).append(" ");
    const size_t restStart = out.size();
    readUntil('>', out);
    size_t first = restStart, last = out.size();
    while (first < last && isXmlSpace(static_cast<unsigned char>(out[first]))) ++first;
    while (last > first && isXmlSpace(static_cast<unsigned char>(out[last - 1]))) --last;
    out.erase(last);
    // Example: `<node  x="1" />` gives "node" and `x="1" /`, so the result is `<node x="1" />`;
    // "<a>" gives "<a >".
    out.erase(restStart, first - restStart);
    expect(">");
    out.push_back('>');
}

int XmlStream::getLine() const { return line; }

void XmlStream::countNodes(size_t count) {
    nodes += static_cast<int64_t>(count);
    if (nodes > kMaxNodes)
        throw XmlError(line, "More than " + std::to_string(kMaxNodes) + " elements, attributes and texts");
}

std::vector<uint8_t> XmlStream::takeRest() {
    // Reversed into file order, ahead of the stream's remainder.
    std::vector<uint8_t> rest(pushedBack.rbegin(), pushedBack.rend());
    pushedBack.clear();
    if (buffer) {
        const std::vector<uint8_t> more = XmlDocument::readStream(stream);
        rest.insert(rest.end(), more.begin(), more.end());
        endOfInput();
    }
    return rest;
}

void XmlStream::giveBack(std::string_view unused, int32_t lineReached, int64_t nodesCounted) {
    // Stored reversed so that next returns unused[0] first.
    pushedBack.assign(unused.rbegin(), unused.rend());
    line = lineReached;
    nodes = nodesCounted;
}
