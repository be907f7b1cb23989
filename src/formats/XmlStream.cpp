#include "formats/XmlStream.h"

#include <cstring>

#include "formats/XmlError.h"

bool isXmlSpace(int c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\r' || c == '\n' || c == '\f';
}

bool isXmlNameChar(int c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
}

XmlStream::XmlStream(std::istream& s) : stream(s) {}

int XmlStream::getc() {
    int c;
    if (!pushedBack.empty()) {
        c = static_cast<unsigned char>(pushedBack.back());
        pushedBack.pop_back();
    } else {
        c = stream.get();
        if (c == std::char_traits<char>::eof()) return kEnd;
    }
    if (c == '\n') ++line;
    return c;
}

void XmlStream::ungetc(int c) {
    if (c == kEnd) return;
    if (c == '\n') --line;
    pushedBack.push_back(static_cast<char>(c));
}

std::string XmlStream::read(unsigned count) {
    std::string out;
    while (out.size() < count) {
        const int c = getc();
        if (c == kEnd) break;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

void XmlStream::unread(const std::string& text) {
    for (size_t i = text.size(); i-- > 0;) ungetc(static_cast<unsigned char>(text[i]));
}

void XmlStream::skipSpace() {
    for (;;) {
        int c = getc();
        while (isXmlSpace(c)) c = getc();
        ungetc(c);
        const std::string start = read(4);
        if (start != "<!--") {
            unread(start);
            return;
        }
        std::string last;
        for (;;) {
            c = getc();
            if (c == kEnd) throw XmlError(line, "Unexpected end of file while parsing comment.");
            last.push_back(static_cast<char>(c));
            if (last.size() > 3) last.erase(0, 1);
            if (last == "-->") break;
        }
    }
}

std::string XmlStream::readToken() {
    skipSpace();
    int c = getc();
    if (c == kEnd) throw XmlError(line, "Unexpected end of file");
    std::string token(1, static_cast<char>(c));
    if (!isXmlNameChar(c)) return token;
    for (c = getc(); isXmlNameChar(c); c = getc()) token.push_back(static_cast<char>(c));
    ungetc(c);
    return token;
}

void XmlStream::expect(const std::string& text) {
    skipSpace();
    std::string got;
    for (char wanted : text) {
        const int c = getc();
        if (c != kEnd) got.push_back(static_cast<char>(c));
        if (c != static_cast<unsigned char>(wanted))
            throw XmlError(line, "Expected: \"" + text + "\".  Got: \"" + got + "\"");
    }
}

std::string XmlStream::readUntil(char delimiter) {
    std::string out;
    for (;;) {
        const int c = getc();
        if (c == kEnd) throw XmlError(line, "Unexpected end of file");
        if (c == static_cast<unsigned char>(delimiter)) {
            ungetc(c);
            return out;
        }
        out.push_back(static_cast<char>(c));
    }
}

static std::string strip(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && isXmlSpace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && isXmlSpace(static_cast<unsigned char>(text[last - 1]))) --last;
    return text.substr(first, last - first);
}

std::string XmlStream::readTag() {
    skipSpace();
    const int c = getc();
    if (c == kEnd) throw XmlError(line, "Unexpected end of file");
    if (c != '<') {
        ungetc(c);
        return readUntil('<');
    }
    const std::string t = readToken();
    if (t == "/") {
        const std::string name = readToken();
        expect(">");
        return "</" + name + ">";
    }
    const std::string rest = strip(readUntil('>'));
    expect(">");
    return "<" + t + " " + rest + ">";
}

int XmlStream::getLine() const { return line; }
