#ifndef MARTEN_XMLERROR_H
#define MARTEN_XMLERROR_H

#include <stdexcept>
#include <string>

// A syntax error of the XML reader: "(Line N)" and the description, no blank between.
class XmlError : public std::runtime_error {
public:
    // `line` is the line feed count read so far (getLine of the stream).
    XmlError(int line, const std::string& description)
        : std::runtime_error("(Line " + std::to_string(line) + ")" + description) {}
};

#endif
