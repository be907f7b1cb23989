#ifndef MARTEN_XMLSTREAM_H
#define MARTEN_XMLSTREAM_H

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

// A character source over a stream that counts the line feeds read and
// splits the input into the pieces the XML reader works on.
class XmlStream {
public:
    static constexpr int kEnd = -1;

    explicit XmlStream(std::istream& stream);
    virtual ~XmlStream() = default;

    // The next character, or kEnd at the end of the input.
    virtual int getc();
    virtual void ungetc(int c);
    virtual std::string read(unsigned count);
    virtual void unread(const std::string& text);
    virtual void skipSpace();
    virtual void expect(const std::string& text);
    virtual std::string readUntil(char delimiter);
    virtual std::string readTag();
    // The same into `out`, whose storage is reused from tag to tag.
    void readTag(std::string& out);
    virtual int getLine() const;

    // Elements, attributes and texts a document may have: each costs the
    // tree about a hundred bytes for as few as four of input, so a large
    // file of empty elements would take gigabytes. Real models stay far
    // below.
    static constexpr int64_t kMaxNodes = 2000000;
    // Counts `count` more of them; XmlError past kMaxNodes.
    void countNodes(size_t count);
    int64_t countedNodes() const { return nodes; }

    // For reading in bulk: everything not read yet, the stream then at its
    // end; and afterwards the part not used, to be read again, with the line
    // and element count reached.
    std::vector<uint8_t> takeRest();
    void giveBack(std::string_view unused, int32_t lineReached, int64_t nodesCounted);

private:
    std::string readToken();
    void readUntil(char delimiter, std::string& out);   // appends
    // getc and ungetc without the virtual call: the reader's own loops run
    // through these, a character at a time, straight on the stream's buffer
    // (istream::get builds a sentry for every character).
    int next() {
        int c;
        if (!pushedBack.empty()) {
            c = static_cast<unsigned char>(pushedBack.back());
            pushedBack.pop_back();
        } else {
            c = buffer ? buffer->sbumpc() : std::char_traits<char>::eof();
            if (c == std::char_traits<char>::eof()) return endOfInput();
        }
        if (c == '\n') ++line;
        return c;
    }
    void back(int c) {
        if (c == kEnd) return;
        if (c == '\n') --line;
        pushedBack.push_back(static_cast<char>(c));
    }
    int endOfInput();

    std::istream& stream;
    std::streambuf* buffer;   // null once the stream has failed or ended
    int32_t line = 0;
    int64_t nodes = 0;
    std::string pushedBack;   // read again before the stream, last pushed first
};

bool isXmlSpace(int c);
bool isXmlNameChar(int c);

#endif
