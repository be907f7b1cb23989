/*
 * Writes and reads mono 16-bit PCM WAVE files. encode emits a fixed 44-byte layout: a RIFF header,
 * a 16-byte format chunk and one data chunk, with every number little-endian through put16 and
 * put32. decode checks the RIFF header and length, then walks the chunks in order. It requires a
 * PCM mono 16-bit format chunk before the first data chunk, returns the samples of that data chunk
 * and skips any other chunks.
 */
#include "WavCodec.h"

#include <cstring>

namespace {

void put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

std::uint32_t get16(const std::uint8_t* p) { return p[0] | p[1] << 8; }
std::uint32_t get32(const std::uint8_t* p) { return get16(p) | get16(p + 2) << 16; }

}  // namespace

std::vector<std::uint8_t> WavCodec::encode(const Sound& sound) {
    const std::uint32_t dataSize = static_cast<std::uint32_t>(sound.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    putTag(out, "RIFF");
    // The RIFF length counts everything after its own field. The 4-byte WAVE tag, 24 bytes of
    // format chunk and the 8-byte data header make 36, plus the samples, so one second at 22050 Hz
    // gives 36 + 44100.
    put32(out, 36 + dataSize);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(sound.rate));
    put32(out, static_cast<std::uint32_t>(sound.rate) * 2);  // bytes per second
    put16(out, 2);   // bytes per frame
    put16(out, 16);  // bits per sample
    putTag(out, "data");
    put32(out, dataSize);
    for (std::int16_t s : sound.samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool WavCodec::decode(const std::vector<std::uint8_t>& bytes, Sound& sound, std::string& error) {
    sound = Sound();
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    if (get32(bytes.data() + 4) != bytes.size() - 8) {
        error = "the RIFF length does not match the file";
        return false;
    }
    bool haveFormat = false;
    std::size_t at = 12;
    // at can pass the end by one after a padded last chunk, so it is compared before the
    // subtraction.
    while (at <= bytes.size() && bytes.size() - at >= 8) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint32_t size = get32(chunk + 4);
        if (size > bytes.size() - at - 8) {
            error = "a chunk runs past the end of the file";
            return false;
        }
        const std::uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The block align must be 2 and the byte rate twice the sample rate, the values encode
            // writes for mono 16-bit.
            if (size < 16 || get16(body) != 1 || get16(body + 2) != 1 || get16(body + 14) != 16 ||
                get16(body + 12) != 2 || get32(body + 8) != get32(body + 4) * 2) {
                error = "not mono 16-bit PCM";
                return false;
            }
            sound.rate = static_cast<int>(get32(body + 4));
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "sample data before the format";
                return false;
            }
            if (size % 2 != 0) {
                error = "odd sample data length";
                return false;
            }
            sound.samples.resize(size / 2);
            for (std::size_t i = 0; i < sound.samples.size(); ++i)
                sound.samples[i] = static_cast<std::int16_t>(get16(body + 2 * i));
            return true;
        }
        // A chunk with an odd size carries a pad byte: a 3-byte chunk at offset 36 puts the next
        // one at 36 + 8 + 3 + 1 = 48.
        at += 8 + size + (size & 1);
    }
    error = "no sample data";
    return false;
}
