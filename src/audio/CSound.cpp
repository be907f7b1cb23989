#include "audio/CSound.h"

#include <cstdio>

#include "audio/CSoundManager.h"
#include "image/FileBytes.h"
#include "platform/SDL.h"
#include "core/EngineGlobals.h"

CSound::~CSound() {
    // The manager lists sounds it does not own: it must not play this one again.
    if (soundManager) soundManager->forgetSound(this);
    if (chunk) Mix_FreeChunk(chunk);
}

bool CSound::init(const std::string&) { return true; }

bool CSound::load(const std::string& name) {
    // Only a regular file: opening a named pipe would wait for a writer.
    std::FILE* file = openRegularFile(name);
#ifdef __EMSCRIPTEN__
    // The browser's SDL_mixer reads sounds by file name only.
    if (file) std::fclose(file);
    SDL_RWops* stream = file ? SDL_RWFromFile(name.c_str(), "rb") : nullptr;
#else
    SDL_RWops* stream = file ? SDL_RWFromFP(file, 1) : nullptr;
    if (file && !stream) std::fclose(file);
#endif
    Mix_Chunk* loaded = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (!loaded) {
        std::printf("Failed to load sound: %.*s", static_cast<int>(name.size()), name.data());
        return false;
    }
    if (chunk) Mix_FreeChunk(chunk);
    chunk = loaded;
    fileName = name;
    if (soundManager) soundManager->addSound(this);
    return true;
}

void CSound::free() {}

void CSound::play(int loops) {
    if (!chunk) return;
    if (Mix_PlayChannel(-1, chunk, loops) == -1) {
        std::printf("Failed to play sound: %s\n", fileName.c_str());
        std::printf("Error: %s\n", SDL_GetError());
    }
}
