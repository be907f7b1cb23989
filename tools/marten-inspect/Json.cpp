/*
 * Produces JSON text for strings and floats. jsonString copies ASCII and well-formed UTF-8
 * through, escaping what JSON requires. It relies on utf8Length to decide at each non-ASCII byte
 * whether a whole multi-byte sequence may be copied.
 */
#include "Json.h"

#include <cmath>
#include <cstdio>

namespace {

// Length of the valid UTF-8 sequence starting at text[i], 0 if there is none.
size_t utf8Length(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    size_t length = 0;
    unsigned min = 0;
    unsigned value = 0;
    // Lead bytes 0xc0, 0xc1, continuation bytes and anything above 0xf4 are refused outright,
    // since they can only start overlong, out-of-range or invalid sequences.
    if (c >= 0xc2 && c <= 0xdf) { length = 2; min = 0x80; value = c & 0x1f; }
    else if (c >= 0xe0 && c <= 0xef) { length = 3; min = 0x800; value = c & 0x0f; }
    else if (c >= 0xf0 && c <= 0xf4) { length = 4; min = 0x10000; value = c & 0x07; }
    else return 0;
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
        value = (value << 6) | (byte(i + k) & 0x3f);
    }
    // The minimum per length rejects overlong forms: E0 80 80 decodes to 0, below 0x800, so it is
    // invalid. Surrogate halves are refused as well.
    if (value < min || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff)) return 0;
    return length;
}

}  // namespace

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
            }
            ++i;
            continue;
        }
        const size_t length = utf8Length(text, i);
        if (length == 0) {
            // Only the one bad byte is replaced, so the next byte is examined afresh; a lone 0xff
            // becomes a single U+FFFD.
            out += "\\ufffd";
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out + "\"";
}

std::string jsonNumber(float value, bool& nonFinite) {
    if (!std::isfinite(value)) {
        // nonFinite is only ever set, never cleared, so one flag can gather the result of several
        // calls.
        nonFinite = true;
        return "null";
    }
    char text[32];
    // Nine significant digits are enough for a float to read back as the same value.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}
