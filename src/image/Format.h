#ifndef MARTEN_FORMAT_H
#define MARTEN_FORMAT_H

#include <cstdarg>
#include <string>

// printf-style formatting into a new string: the engine's one formatter.
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The same with the arguments already gathered (for other variadic faces).
std::string formatStringV(const char* format, va_list args);

// At most `limit` bytes of `text` for a message, control and non-ASCII bytes
// written as `\xNN`, "..." when cut: a hostile file's bad input is quoted
// short and printable.
std::string excerpt(const std::string& text, size_t limit = 40);

#endif
