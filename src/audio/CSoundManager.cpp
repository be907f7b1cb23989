#include "audio/CSoundManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "audio/CMusic.h"
#include "audio/CSound.h"
#include "platform/SDL.h"
#include <SDL/SDL_mixer.h>

namespace {
bool muted = false;

// A muted run opens no sound card. SDL picks its audio driver from
// SDL_AUDIODRIVER when the audio subsystem starts, and offers the silent
// dummy driver only when that names it: name it for the start, then put the
// user's choice back.
void startAudio() {
    if (!muted) {
        SDL_Init(SDL_INIT_AUDIO);
        return;
    }
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    const bool hadChoice = chosen != nullptr;
    const std::string previous = hadChoice ? chosen : "";
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_AUDIO);
    if (hadChoice) setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}
}

void CSoundManager::setMuted(bool on) { muted = on; }

CSoundManager::CSoundManager() {
    startAudio();
    if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 4096) != 0) {
        std::printf("Unable to open audio!");
        // Video is initialised later, from scratch, so the window still opens.
        SDL_Quit();
        return;
    }
    audioOpen = true;
}

CSoundManager::~CSoundManager() {
    if (audioOpen) Mix_CloseAudio();
}

void CSoundManager::stopMusic() {
    if (audioOpen && Mix_PlayingMusic() == 1) Mix_HaltMusic();
}

void CSoundManager::setMusicVolume(int volume) {
    volume = std::clamp(volume, 0, 128);
    if (audioOpen) Mix_VolumeMusic(volume);
    musicVolume = volume;
}

void CSoundManager::setSoundVolume(int volume) {
    volume = std::clamp(volume, 0, 128);
    if (audioOpen) Mix_Volume(-1, volume);
    soundVolume = volume;
}

int CSoundManager::getMusicVolume() const { return musicVolume; }
int CSoundManager::getSoundVolume() const { return soundVolume; }

void CSoundManager::addSound(CSound* sound) {
    sounds.push_back(sound);
}

void CSoundManager::addMusic(CMusic* music) {
    musics.push_back(music);
}

void CSoundManager::forgetSound(const CSound* sound) {
    std::replace(sounds.begin(), sounds.end(), const_cast<CSound*>(sound), static_cast<CSound*>(nullptr));
}

void CSoundManager::forgetMusic(const CMusic* music) {
    std::replace(musics.begin(), musics.end(), const_cast<CMusic*>(music), static_cast<CMusic*>(nullptr));
}

void CSoundManager::playMusic(unsigned int index, int loops) {
    if (index < musics.size() && musics[index]) musics[index]->play(loops);
}

void CSoundManager::playSound(unsigned int index, int loops) {
    if (index < sounds.size() && sounds[index]) sounds[index]->play(loops);
}
