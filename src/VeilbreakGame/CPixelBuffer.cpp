#include "VeilbreakGame/CPixelBuffer.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "VeilbreakGame/CLine.h"
#include "VeilbreakGame/CLineHead.h"
#include "render/CGraphicsCore.h"
#include "core/EngineGlobals.h"
#include "Basic/CVector2.h"
#include "render/GLState.h"

namespace {
// Board index of a coordinate truncated towards zero, if it lands on the
// board. Checked before converting: a negative or huge float has no
// unsigned value, and a head may wander far off the board.
bool boardIndex(double v, unsigned int limit, unsigned int& out) {
    if (!(v > -1.0) || !(v < static_cast<double>(limit))) return false;
    out = static_cast<unsigned int>(v);
    return true;
}

// The first whole step i >= 0 for which start + i can land on the board
// (start + i > -1), so that spans reaching far off the board cost nothing.
double firstStepOnBoard(double start) {
    if (start > -1.0) return 0.0;
    return std::floor(-1.0 - start) + 1.0;
}
}

constexpr CPixelBuffer::Color CPixelBuffer::EMPTY_COLOR;
constexpr CPixelBuffer::Color CPixelBuffer::HEAD_COLOR;
constexpr CPixelBuffer::Color CPixelBuffer::ROW_FILL_COLOR;
constexpr CPixelBuffer::Color CPixelBuffer::EDGE_FILL_COLOR;
constexpr CPixelBuffer::Color CPixelBuffer::COLUMN_PAIR_COLOR;
constexpr CPixelBuffer::Color CPixelBuffer::COLUMN_PAIRS_COLOR;

CPixelBuffer::CPixelBuffer() : height(0), width(0), rowBytes(0), lastBorder(-1) {}

void CPixelBuffer::create(unsigned int w, unsigned int h) {
    // A size whose byte count does not fit leaves an empty board.
    if (w > UINT32_MAX / 3 || (w != 0 && h > SIZE_MAX / 3 / w)) w = h = 0;
    width = w;
    height = h;
    rowBytes = w * 3;
    pixels.assign(static_cast<size_t>(w) * h * 3, 0);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = EMPTY_COLOR[0];
        pixels[i + 1] = EMPTY_COLOR[1];
        pixels[i + 2] = EMPTY_COLOR[2];
    }
}

void CPixelBuffer::setPixel(unsigned int x, unsigned int y, unsigned char r, unsigned char g, unsigned char b) {
    if (x >= width || y >= height) return;
    const size_t offset = static_cast<size_t>(y) * rowBytes + static_cast<size_t>(x) * 3;
    pixels[offset] = r;
    pixels[offset + 1] = g;
    pixels[offset + 2] = b;
}

void CPixelBuffer::setPixel(const CVector2& p, unsigned char r, unsigned char g, unsigned char b) {
    unsigned int x = 0, y = 0;
    if (!boardIndex(p.x, width, x) || !boardIndex(p.y, height, y)) return;
    setPixel(x, y, r, g, b);
}

void CPixelBuffer::draw() {
    if (pixels.empty()) return;
    // A pixel rectangle is textured, blended, depth-tested and shaded like
    // any other fragment: switch all of that off so the board shows its own
    // bytes, and put the state back afterwards.
    GLState state;
    state.useProgram(0);
    state.disable(GL_TEXTURE_2D);
    state.disable(GL_BLEND);
    state.disable(GL_LIGHTING);
    state.disable(GL_FOG);
    state.disable(GL_ALPHA_TEST);
    state.disable(GL_DEPTH_TEST);
    state.pixelStore(GL_UNPACK_ALIGNMENT, 1);
    state.pixelStore(GL_UNPACK_ROW_LENGTH, 0);
    state.pixelStore(GL_UNPACK_SKIP_ROWS, 0);
    state.pixelStore(GL_UNPACK_SKIP_PIXELS, 0);
    if (graphicsCore) graphicsCore->drawPixels(static_cast<int>(width), static_cast<int>(height), pixels.data());
}

void CPixelBuffer::fillHorizontal(const CLine& line, const CLineHead& head) {
    say("Fillrectangle...");
    for (unsigned int y = 0; y < height; ++y) {
        const std::vector<CVector2>& hits = line.pointsOnRow(static_cast<float>(y));
        const size_t count = hits.size();
        if (count == 0) continue;
        if (count % 2 == 0) {
            // Two hits are the same as one pair.
            for (size_t k = 0; k + 1 < count; k += 2) {
                const CVector2& first = hits[k];
                const CVector2& second = hits[k + 1];
                if (second.x < first.x) paintRow(second, first, ROW_FILL_COLOR);
                else paintRow(first, second, ROW_FILL_COLOR);
            }
        } else if (count == 1) {
            say("Cumi 1....");
            paintToNearerSideEdge(hits[0], head, ROW_FILL_COLOR, true);
        } else {
            say("Cumi 2....");
            bool lastFilled = false;
            const std::string hitWord = "Hitpointok..." + std::to_string(count);
            for (size_t k = 0; k + 1 < count; ++k) {
                say(hitWord);
                const CVector2& first = hits[k];
                const CVector2& second = hits[k + 1];
                // Neighbouring trail points along the row enclose nothing.
                if (std::fabs(first.x - second.x) == head.getStep()) {
                    lastFilled = false;
                    continue;
                }
                if (second.x < first.x) paintRow(second, first, ROW_FILL_COLOR);
                else paintRow(first, second, ROW_FILL_COLOR);
                lastFilled = true;
            }
            // The trail joins two different borders: close the last piece
            // against the nearer side edge.
            if (!lastFilled && head.getLastBorder() != lastBorder)
                paintToNearerSideEdge(hits[count - 1], head, EDGE_FILL_COLOR, false);
        }
    }
    flushWords();
}

void CPixelBuffer::fillVertical(const CLine& line, const CLineHead& head) {
    say("Fillrectangle...vertically");
    for (unsigned int x = 0; x < width; ++x) {
        const std::vector<CVector2>& hits = line.pointsOnColumn(static_cast<float>(x));
        const size_t count = hits.size();
        if (count == 2) {
            const CVector2& lower = hits[1].y < hits[0].y ? hits[1] : hits[0];
            const CVector2& upper = hits[1].y < hits[0].y ? hits[0] : hits[1];
            paintColumn(lower, upper, COLUMN_PAIR_COLOR);
        } else if (count >= 4 && count % 2 == 0) {
            for (size_t k = 0; k + 1 < count; k += 2) {
                const CVector2& first = hits[k];
                const CVector2& second = hits[k + 1];
                if (second.y < first.y) paintColumn(second, first, COLUMN_PAIRS_COLOR);
                else paintColumn(first, second, COLUMN_PAIRS_COLOR);
            }
        } else if (count == 1) {
            say("Cumi 1....");
            const CVector2& p = hits[0];
            const float headY = head.getPosition().y;
            if (std::fabs(headY - static_cast<float>(height)) > std::fabs(headY - 0.0f)) {
                paintColumn(CVector2(p.x, 0.0f), p, ROW_FILL_COLOR);
                say("fent");
            } else {
                paintColumn(p, CVector2(p.x, static_cast<float>(height)), ROW_FILL_COLOR);
                say("lent");
            }
        }
    }
    flushWords();
}

void CPixelBuffer::eraseLine(CLine& line) {
    for (const CVector2& p : line.getPoints()) setPixel(p, EMPTY_COLOR[0], EMPTY_COLOR[1], EMPTY_COLOR[2]);
    line.clear();
}

bool CPixelBuffer::isOnBorder(const CVector2& p) {
    int border = -1;
    if (p.x >= static_cast<float>(width)) border = 1;
    else if (p.y >= static_cast<float>(height)) border = 2;
    else if (p.x <= 0.0f) border = 0;
    else if (p.y <= 0.0f) border = 3;
    if (border < 0) return false;
    lastBorder = border;
    return true;
}

void CPixelBuffer::setMessageSink(MessageSink s) {
    flushWords();
    sink = std::move(s);
}

CPixelBuffer::Color CPixelBuffer::getPixel(unsigned int x, unsigned int y) const {
    if (x >= width || y >= height) return {0, 0, 0};
    const size_t offset = static_cast<size_t>(y) * rowBytes + static_cast<size_t>(x) * 3;
    return {pixels[offset], pixels[offset + 1], pixels[offset + 2]};
}

void CPixelBuffer::say(const std::string& word) {
    if (sink) {
        sink(word);
        return;
    }
    pendingWords += word;
    pendingWords += '\n';
}

void CPixelBuffer::flushWords() {
    if (pendingWords.empty()) return;
    std::fwrite(pendingWords.data(), 1, pendingWords.size(), stdout);
    std::fflush(stdout);
    pendingWords.clear();
}

void CPixelBuffer::setPixel(unsigned int x, unsigned int y, const Color& c) { setPixel(x, y, c[0], c[1], c[2]); }

// Pixels (trunc(a.x + i), trunc(a.y)) for whole i from 0 while i < b.x - a.x:
// the start is painted, the end is not.
void CPixelBuffer::paintRow(const CVector2& a, const CVector2& b, const Color& c) {
    unsigned int y = 0;
    if (!boardIndex(a.y, height, y)) return;
    const double start = a.x;
    const double length = static_cast<double>(b.x) - start;
    for (double i = firstStepOnBoard(start); i < length; i += 1.0) {
        unsigned int x = 0;
        if (!boardIndex(start + i, width, x)) break;  // past the right edge
        setPixel(x, y, c);
    }
}

// Pixels (trunc(a.x), trunc(a.y + i)) for whole i from 0 while i < b.y - a.y.
void CPixelBuffer::paintColumn(const CVector2& a, const CVector2& b, const Color& c) {
    unsigned int x = 0;
    if (!boardIndex(a.x, width, x)) return;
    const double start = a.y;
    const double length = static_cast<double>(b.y) - start;
    for (double i = firstStepOnBoard(start); i < length; i += 1.0) {
        unsigned int y = 0;
        if (!boardIndex(start + i, height, y)) break;  // past the top edge
        setPixel(x, y, c);
    }
}

// A lone hit on a row is joined to the side edge the head is nearer to
// (the right one on a tie).
void CPixelBuffer::paintToNearerSideEdge(const CVector2& p, const CLineHead& head, const Color& c, bool announce) {
    const float headX = head.getPosition().x;
    if (std::fabs(headX - static_cast<float>(width)) > std::fabs(headX - 0.0f)) {
        paintRow(CVector2(0.0f, p.y), p, c);
        if (announce) say("bal");
    } else {
        paintRow(p, CVector2(static_cast<float>(width), p.y), c);
        if (announce) say("jobb");
    }
}
