#ifndef MARTEN_GEN_SOUNDART_H
#define MARTEN_GEN_SOUNDART_H

#include <vector>

#include "DataFile.h"
#include "WavCodec.h"

// The sound effect and the music track, synthesised as mono 22050 Hz samples.
class SoundArt {
public:
    static constexpr int kRate = 22050;

    // A 0.15-second blip falling in pitch, for GUI clicks.
    static WavCodec::Sound click();
    // Eight seconds of a quiet melody over a bass line, silent at both ends
    // so that it loops without a crack.
    static WavCodec::Sound theme();
    // "Sound/click.wav" and "Music/theme.wav", each with its check.
    static std::vector<DataFile> files();
};

#endif
