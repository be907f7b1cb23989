#ifndef MARTEN_GEN_WAVCODEC_H
#define MARTEN_GEN_WAVCODEC_H

#include <cstdint>
#include <string>
#include <vector>

// Mono 16-bit PCM in a RIFF WAVE file, the one sound format every SDL_mixer
// build decodes both as a sample and as a music track.
class WavCodec {
public:
    struct Sound {
        int rate = 0;
        std::vector<std::int16_t> samples;
    };

    static std::vector<std::uint8_t> encode(const Sound& sound);
    // The sound a file holds; false with a message when it is not mono 16-bit
    // PCM or a length does not fit the bytes.
    static bool decode(const std::vector<std::uint8_t>& bytes, Sound& sound, std::string& error);
};

#endif
