#include "audio/CMusic.h"

#include <cstdio>

#include "image/ResourcePath.h"

CMusic::~CMusic() { free(); }

bool CMusic::init(const std::string&) { return true; }

bool CMusic::load(const std::string& name) {
    Mix_Music* loaded = Mix_LoadMUS(ResourcePath::resolve(name).c_str());
    if (!loaded) {
        std::printf("Failed to load music: %s\n", name.c_str());
        return false;
    }
    free();
    music = loaded;
    fileName = name;
    return true;
}

void CMusic::free() {
    if (music) {
        Mix_FreeMusic(music);
        music = nullptr;
    }
}

void CMusic::play(int loops) {
    if (music) Mix_PlayMusic(music, loops);
}
