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
    // What getc returns at the end of the input.
    static constexpr int kEnd = -1;

    // Reads from `stream`, which must outlive this object; a stream already
    // failed reads as empty.
    explicit XmlStream(std::istream& stream);
    virtual ~XmlStream() = default;

    // The next character, or kEnd at the end of the input.
    virtual int getc();
    // Pushes c back so the next getc returns it; kEnd is ignored.
    virtual void ungetc(int c);
    // Up to `count` characters; fewer at the end of the input.
    virtual std::string read(unsigned count);
    // Pushes `text` back, to be read again from its first character.
    virtual void unread(const std::string& text);
    // Skips white space and "<!-- ... -->" comments; XmlError on a comment
    // the input ends in.
    virtual void skipSpace();
    // Skips white space, then reads exactly `text`; XmlError ("Expected:
    // ...") otherwise.
    virtual void expect(const std::string& text);
    // The characters up to, not including, `delimiter`, which stays to be
    // read; XmlError when the input ends first.
    virtual std::string readUntil(char delimiter);
    // The next piece after white space: a text up to the next '<', an end
    // tag as "</name>", or a start tag as "<name rest>" with the space inside
    // trimmed; XmlError at the end of the input.
    virtual std::string readTag();
    // The same into `out`, whose storage is reused from tag to tag.
    void readTag(std::string& out);
    // Line feeds read so far (0 on the first line).
    virtual int getLine() const;

    // Elements, attributes and texts a document may have: each costs the
    // tree about a hundred bytes for as few as four of input, so a large
    // file of empty elements would take gigabytes. Real models stay far
    // below.
    static constexpr int64_t kMaxNodes = 2000000;
    // Counts `count` more of them; XmlError past kMaxNodes.
    void countNodes(size_t count);
    // Nodes counted so far.
    int64_t countedNodes() const { return nodes; }

    // For reading in bulk: everything not read yet, the stream then at its
    // end; and afterwards the part not used, to be read again, with the line
    // and element count reached.
    //@{
    std::vector<uint8_t> takeRest();
    void giveBack(std::string_view unused, int32_t lineReached, int64_t nodesCounted);
    //@}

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
