/*
 * printf-style formatting into std::string, and short printable quoting of untrusted text for
 * messages.
 */
#include "image/Format.h"

#include <cstdio>

// Measures first with a null buffer, on a copy because that pass consumes the list. It then writes
// into needed + 1 bytes to leave room for the terminator and trims that byte. An empty result or a
// formatting error gives an empty string.
std::string formatStringV(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (needed > 0) {
        text.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(&text[0], text.size(), format, args);
        text.resize(static_cast<size_t>(needed));
    }
    return text;
}

std::string formatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatStringV(format, args);
    va_end(args);
    return text;
}

std::string excerpt(const std::string& text, size_t limit) {
    static const char hex[] = "0123456789abcdef";
    const size_t kept = text.size() < limit ? text.size() : limit;
    std::string out;
    for (size_t i = 0; i < kept; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Backslash is escaped too, so the output stays unambiguous: "a\nb" becomes a\x0ab.
        if (c < 0x20 || c >= 0x7f || c == '\\') {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (kept < text.size()) out += "...";
    return out;
}
