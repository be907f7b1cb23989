#ifndef MARTEN_INSPECT_JSON_H
#define MARTEN_INSPECT_JSON_H

#include <string>

// A JSON string literal; bytes that are not valid UTF-8 become U+FFFD.
std::string jsonString(const std::string& text);

// A JSON number ("%.9g"). JSON has no infinities or NaNs: they are written as
// null and nonFinite is set, so that the caller can say so.
std::string jsonNumber(float value, bool& nonFinite);

#endif
