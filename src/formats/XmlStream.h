#ifndef MARTEN_XMLSTREAM_H
#define MARTEN_XMLSTREAM_H

#include <cstdint>
#include <istream>
#include <string>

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
    virtual int getLine() const;

private:
    std::string readToken();

    std::istream& stream;
    int32_t line = 0;
    std::string pushedBack;   // read again before the stream, last pushed first
};

bool isXmlSpace(int c);
bool isXmlNameChar(int c);

#endif
