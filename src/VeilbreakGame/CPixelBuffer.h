#ifndef MARTEN_CPIXELBUFFER_H
#define MARTEN_CPIXELBUFFER_H

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Basic/CVector2.h"

class CLine;
class CLineHead;

// The game board: a plain RGB pixel array, row 0 first (the bottom row on
// screen), and the row and column scans that claim the areas the trail
// encloses. Everything but draw() works without OpenGL.
class CPixelBuffer {
public:
    using Color = std::array<unsigned char, 3>;
    // Receives each console word of the scans, without the line end.
    using MessageSink = std::function<void(const std::string&)>;

    static constexpr Color EMPTY_COLOR = {150, 200, 250};
    static constexpr Color HEAD_COLOR = {250, 10, 10};
    static constexpr Color ROW_FILL_COLOR = {200, 200, 60};
    static constexpr Color EDGE_FILL_COLOR = {20, 200, 60};
    static constexpr Color COLUMN_PAIR_COLOR = {20, 20, 255};
    static constexpr Color COLUMN_PAIRS_COLOR = {120, 80, 80};

    CPixelBuffer();
    virtual ~CPixelBuffer() = default;

    virtual void create(unsigned int width, unsigned int height);
    // Pixels outside the board are ignored.
    virtual void setPixel(unsigned int x, unsigned int y, unsigned char r, unsigned char g, unsigned char b);
    // Coordinates truncated towards zero; anything off the board is ignored.
    virtual void setPixel(const CVector2& p, unsigned char r, unsigned char g, unsigned char b);
    // The whole board as one pixel rectangle at the current raster position.
    virtual void draw();
    virtual void fillHorizontal(const CLine& line, const CLineHead& head);
    virtual void fillVertical(const CLine& line, const CLineHead& head);
    // Paints the trail's points with the empty colour and empties the trail.
    virtual void eraseLine(CLine& line);
    // Border codes: 1 right (x >= width), 2 top (y >= height), 0 left
    // (x <= 0), 3 bottom (y <= 0), tested in that order; the first match is
    // remembered as the last border.
    virtual bool isOnBorder(const CVector2& p);

    // Where the console words go; none set: standard output.
    void setMessageSink(MessageSink sink);

    unsigned int getWidth() const { return width; }
    unsigned int getHeight() const { return height; }
    int getLastBorder() const { return lastBorder; }
    const std::vector<unsigned char>& getPixels() const { return pixels; }
    // The colour of pixel (x, y); black off the board.
    Color getPixel(unsigned int x, unsigned int y) const;

private:
    void say(const std::string& word);
    void flushWords();
    void setPixel(unsigned int x, unsigned int y, const Color& c);
    void paintRow(const CVector2& a, const CVector2& b, const Color& c);
    void paintColumn(const CVector2& a, const CVector2& b, const Color& c);
    void paintToNearerSideEdge(const CVector2& p, const CLineHead& head, const Color& c, bool announce);

    std::vector<unsigned char> pixels;
    unsigned int height;
    unsigned int width;
    unsigned int rowBytes;
    int lastBorder;

    MessageSink sink;
    // A scan may say thousands of words; they reach standard output in one
    // write at the end of the scan instead of one write per line.
    std::string pendingWords;
};

#endif
