/*
 * Owns the fonts in load order and maps numbers from 1 onto them. loadFont builds a font and
 * appends it, getFont sends out-of-range numbers to the newest font, and reloadFile matches a
 * watcher key against each font's resolved sheet path.
 */
#include "render/CFontManager.h"

#include <cstdio>

#include "core/CConsole.h"
#include "core/CFileWatcher.h"
#include "image/ResourcePath.h"
#include "render/CFont.h"

CFontManager::CFontManager() = default;

CFontManager::~CFontManager() = default;

void CFontManager::addFont(std::unique_ptr<CFont> font) {
    fonts.push_back(std::move(font));
}

void CFontManager::loadFont(const std::string& fileName) {
    auto font = std::make_unique<CFont>();
    CConsole::progressf("Loading Font: %s\n", fileName.c_str());
    font->buildFont(fileName);
    addFont(std::move(font));
}

CFont* CFontManager::getFont(unsigned int number) {
    if (fonts.empty()) return nullptr;
    // With three fonts, 0 or 4 gives fonts[2] and 2 gives fonts[1].
    if (number == 0 || number > fonts.size()) return fonts.back().get();
    return fonts[number - 1].get();
}

void CFontManager::reloadFile(const std::string& key) {
    for (const auto& font : fonts)
        if (!font->getFileName().empty() && CFileWatcher::key(ResourcePath::resolve(font->getFileName())) == key)
            font->reload();
}
