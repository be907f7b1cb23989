/*
 * Per-instance utilities: frame timing copied from the shared CFrameClock; conversions for number
 * lists, hex colours and booleans; and forwards of texture loading and debug drawing to the
 * installed CGraphicsServices. With none installed, drawing does nothing and texture loads return
 * 0.
 */
#include "core/CUtils.h"

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <stdexcept>

#include "Basic/TangentSpace.h"
#include "core/CFrameClock.h"
#include "core/CGraphicsServices.h"
#include "formats/XmlNode.h"
#include "image/Format.h"
#include "core/EngineGlobals.h"

namespace {
// The renderer's side of the texture and drawing operations; none until installed.
CGraphicsServices* graphics = nullptr;
}  // namespace

CUtils::CUtils() : fps(0), frameTime(0) {}

// Resets the shared clock and the copies held by the instance in utils. Any other CUtils keeps its
// old values until its next updateFPS.
void CUtils::resetFrameClock() {
    CFrameClock::reset();
    if (utils) {
        utils->fps = 0;
        utils->frameTime = 0;
    }
}

std::string CUtils::format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string result = formatStringV(fmt, args);
    va_end(args);
    return result;
}

void CUtils::updateFPS() {
    // The clock is shared; this object keeps what its own updates saw.
    const bool intervalClosed = CFrameClock::update();
    frameTime = CFrameClock::getFrameTime();
    // fps changes only when an interval closes, so between closings it holds the count of the last
    // full interval.
    if (intervalClosed) fps = CFrameClock::getFPS();
}

// Caps at one second: after a 3 s stall the caller gets 1.0, not 3.0.
float CUtils::getFrameTime() const { return frameTime >= 1.0f ? 1.0f : frameTime; }

int CUtils::getFPS() const { return fps; }

std::string CUtils::getFPSString() const { return CFrameClock::getFPSString(); }

// Splits only on exactly ", ". "1.5, 2, 3" gives {1.5, 2, 3}. "1,2" is a single piece: stof reads
// "1", stops at the comma, and the piece is rejected. Empty text is one empty piece and also
// throws. Leading blanks are accepted, because stof skips them.
std::vector<float> CUtils::parseFloatList(const std::string& text) const {
    std::vector<float> values;
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type sep = text.find(", ", start);
        const std::string piece = text.substr(start, sep == std::string::npos ? std::string::npos : sep - start);
        size_t used = 0;
        float value = 0;
        try {
            value = std::stof(piece, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // The whole piece must be the number (trailing blanks aside).
        while (used < piece.size() && std::isspace(static_cast<unsigned char>(piece[used]))) ++used;
        if (used == 0 || used != piece.size())
            throw std::runtime_error("parseFloatList() cannot convert '" + piece + "' to a number.");
        values.push_back(value);
        if (sep == std::string::npos) break;
        start = sep + 2;
    }
    return values;
}

std::string CUtils::floatsToHex(const std::vector<float>& values) const {
    std::string out;
    char buffer[16];
    for (float v : values) {
        // Scales each value by 255 and truncates, printing at least two hex digits: 1.0 gives "FF"
        // and 0.5 gives 127, "7F".
        std::snprintf(buffer, sizeof buffer, "%.2X", static_cast<unsigned int>(static_cast<int>(v * 255)));
        out += buffer;
    }
    return out;
}

uint32_t CUtils::hexToUint(const std::string& text) const {
    // Sums digit times 16 to the power of its place. "1FF" gives 256 + 240 + 15 = 511. The fmod
    // then keeps the low 32 bits of longer texts. Any non-hex character, including a sign or a
    // blank, throws.
    long double sum = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else throw std::runtime_error(std::string("Invalid character '") + c + "' for hexToUint()");
        sum += digit * std::pow(16.0L, static_cast<long double>(n - 1 - i));
    }
    // Texts longer than eight digits keep their low 32 bits, as a hex number would.
    return static_cast<uint32_t>(std::fmod(sum, 4294967296.0L));
}

// Matching ignores case, so "YES" and "On" both parse. Any word outside the ten listed throws.
bool CUtils::strToBool(const std::string& text) const {
    // Sorted by length, then by character code, searched by bisection.
    static const char* const words[] = {"0", "1", "n", "y", "no", "on", "off", "yes", "true", "false"};
    static const bool values[] = {false, true, false, true, false, true, false, true, true, false};
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto less = [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    };
    // lo and hi bound the indices of the ten words. The order used by less must match the table's
    // order, or bisection would miss entries.
    int lo = 0, hi = 9;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const std::string word = words[mid];
        if (word == lower) return values[mid];
        if (less(word, lower)) lo = mid + 1;
        else hi = mid - 1;
    }
    throw std::runtime_error("strToBool() cannot parse '" + text + "'.");
}

std::string CUtils::boolToStr(bool value) const { return value ? "true" : "false"; }

std::string CUtils::xmlEscape(const std::string& text) const {
    return xmlEscapeText(text);
}

std::string CUtils::xmlUnescape(const std::string& text) const {
    return xmlUnescapeText(text);
}

// The pointer is not owned: the services must outlive their installation. Passing null uninstalls
// them.
void CUtils::setGraphicsServices(CGraphicsServices* services) { graphics = services; }

void CUtils::drawCube(const CVector3& position) {
    if (graphics) graphics->drawCube(position);
}

void CUtils::drawGrid(const CVector3& position) {
    if (graphics) graphics->drawGrid(position);
}

void CUtils::drawAxes() {
    if (graphics) graphics->drawAxes();
}

unsigned int CUtils::loadTexture(const std::string& path) { return graphics ? graphics->loadTexture(path) : 0; }

unsigned int CUtils::loadBMPTexture(const std::string& path) { return graphics ? graphics->loadBMPTexture(path) : 0; }

// Needs no installed services: the file is read through ImageData::readBMP directly.
ImageData CUtils::loadBMPImage(const std::string& path) { return ImageData::readBMP(path); }

void CUtils::swapBytes(unsigned char& a, unsigned char& b) {
    const unsigned char t = a;
    a = b;
    b = t;
}

// Forwards to TangentSpace::compute: positions p0 to p2 and texture coordinates q0 to q2 of one
// triangle in, tangent and binormal out.
void CUtils::computeTangentSpace(const CVector3& p0, const CVector3& p1, const CVector3& p2,
                                 const CVector2& q0, const CVector2& q1, const CVector2& q2,
                                 CVector3& tangent, CVector3& binormal) {
    TangentSpace::compute(p0, p1, p2, q0, q1, q2, tangent, binormal);
}
