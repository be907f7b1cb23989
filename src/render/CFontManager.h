#ifndef MARTEN_CFONTMANAGER_H
#define MARTEN_CFONTMANAGER_H

#include <memory>
#include <string>
#include <vector>

class CFont;

// Keeps the loaded fonts and hands them out by number, from 1.
class CFontManager {
public:
    // No fonts. The engine makes one (the global fontManager) and loads the
    // default font into it as font 1 in Engine::setVideoMode.
    CFontManager();
    ~CFontManager();

    // Takes ownership of a font built elsewhere; its number is the count
    // after the call.
    void addFont(std::unique_ptr<CFont> font);
    // Builds a font from a TGA glyph sheet (see CFont::buildFont) and adds
    // it. Needs the window.
    void loadFont(const std::string& fileName);
    // Hot reload: reads again every font whose sheet is the file `key` (a
    // CFileWatcher::key).
    void reloadFile(const std::string& key);
    // 0 or a number past the end gives the last font added; none loaded gives null.
    CFont* getFont(unsigned int number);

    // How many fonts are loaded.
    int getFontCount() const { return static_cast<int>(fonts.size()); }

private:
    std::vector<std::unique_ptr<CFont>> fonts;
};

#endif
