#include "audio/CMusic.h"

#include <sys/stat.h>

#include <cstdio>

#include "audio/CSoundManager.h"
#include "core/EngineGlobals.h"
#include "image/ResourcePath.h"

CMusic::~CMusic() {
    // The manager lists tracks it does not own: it must not play this one again.
    if (soundManager) soundManager->forgetMusic(this);
    free();
}

bool CMusic::init(const std::string&) { return true; }

bool CMusic::load(const std::string& name) {
    const std::string path = ResourcePath::resolve(name);
    // The mixer opens the file itself and would wait for ever on a pipe.
    struct stat info;
    const bool found = ::stat(path.c_str(), &info) == 0;
    const bool regular = found && S_ISREG(info.st_mode);
    Mix_Music* loaded = regular ? Mix_LoadMUS(path.c_str()) : nullptr;
    if (!loaded) {
        const char* mixer = Mix_GetError();
        const std::string why = !found     ? "no such file"
                                : !regular ? "not a regular file"
                                : mixer && *mixer ? mixer
                                                  : "the mixer cannot read it";
        std::printf("Failed to load music: %s (%s)\n", name.c_str(), why.c_str());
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
