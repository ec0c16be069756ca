/*
 * Decodes WAV bytes into mono samples scaled to 16 bits. Read loads the whole file into memory and
 * passes it to Parse, which walks the chunks, remembers the format and returns at the first "data"
 * chunk. The format chunk must therefore come before the data. DecodeSample relies on Supported
 * having accepted the format first.
 */
#include "platform/audio/WavReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Lowest byte first: 0x34 0x12 gives 0x1234. The caller must make sure that at + size lies within
// bytes, and size is at most 4. The cast to std::uint8_t stops a negative char from filling the
// upper bits with ones.
std::uint32_t ReadLe(const std::string& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value |= std::uint32_t(std::uint8_t(bytes[at + i])) << (8 * i);
    return value;
}

struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bits = 0;
};

float DecodeSample(const std::string& bytes, std::size_t at, const Format& format)
{
    const int size = format.bits / 8;
    if (format.tag == kFormatFloat) {
        const std::uint32_t raw = ReadLe(bytes, at, 4);
        float value;
        std::memcpy(&value, &raw, sizeof value);
        // A NaN or infinity becomes silence, since it would otherwise spoil the sum over the
        // channels.
        return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    }
    // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1 and 128 gives 0.
    if (size == 1) return (float(std::uint8_t(bytes[at])) - 128.0f) / 128.0f;
    const std::uint32_t raw = ReadLe(bytes, at, size);
    // Moves the sample's sign bit to the top, then shifts back down to copy it. For 16 bits,
    // 0x8000 becomes 0x80000000, then -32768, which divides to -1.
    const int shift = 32 - format.bits;
    const std::int32_t value = std::int32_t(raw << shift) >> shift; // sign-extend
    return float(value) / float(1u << (format.bits - 1));
}

bool Supported(const Format& format)
{
    // Zero channels would make the frame size zero, and Parse divides by it and steps by it.
    if (format.channels == 0 || format.sampleRate == 0 || format.sampleRate > 384000) return false;
    if (format.tag == kFormatFloat) return format.bits == 32;
    return format.tag == kFormatPcm && (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
}

} // namespace

std::optional<PcmSound> WavReader::Read(const std::filesystem::path& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Parse(bytes, error);
}

std::optional<PcmSound> WavReader::Parse(const std::string& bytes, std::string& error)
{
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    Format format;
    bool haveFormat = false;
    std::size_t at = 12;
    // Each chunk starts with a 4-byte id and a 4-byte size. Fewer than 8 bytes left over end the
    // walk.
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = ReadLe(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the file, so the subtraction can't wrap, whereas
        // body + size could overflow a 32-bit std::size_t.
        if (size > bytes.size() - body) {
            error = "chunk '" + id + "' runs past the end of the file";
            return std::nullopt;
        }
        if (id == "fmt " && size >= 16) {
            format.tag = std::uint16_t(ReadLe(bytes, body, 2));
            format.channels = std::uint16_t(ReadLe(bytes, body + 2, 2));
            format.sampleRate = ReadLe(bytes, body + 4, 4);
            format.bits = std::uint16_t(ReadLe(bytes, body + 14, 2));
            // The extensible form keeps the real tag in the first two bytes of its sub-format
            // field, at offset 24, so the chunk must hold at least 26 bytes.
            if (format.tag == kFormatExtensible && size >= 26) format.tag = std::uint16_t(ReadLe(bytes, body + 24, 2));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || !Supported(format)) {
                error = "unsupported sample format";
                return std::nullopt;
            }
            const std::size_t frameBytes = std::size_t(format.channels) * (format.bits / 8);
            PcmSound pcm;
            pcm.sampleRate = int(format.sampleRate);
            pcm.samples.reserve(size / frameBytes);
            // Only whole frames are read. With 16-bit stereo a frame is 4 bytes, so 10 bytes of
            // data give 2 frames and the last 2 bytes are dropped.
            for (std::size_t frame = body; frame + frameBytes <= body + size; frame += frameBytes) {
                float sum = 0.0f;
                for (std::size_t c = 0; c < format.channels; ++c) sum += DecodeSample(bytes, frame + c * (format.bits / 8), format);
                const float mono = std::clamp(sum / float(format.channels), -1.0f, 1.0f);
                // Scaling by 32767 keeps full level in range: 1.0 gives 32767, where 32768 would
                // not fit.
                pcm.samples.push_back(std::int16_t(std::lround(mono * 32767.0f)));
            }
            return pcm;
        }
        at = body + size + (size & 1); // chunks are padded to even sizes
    }
    error = "no data chunk";
    return std::nullopt;
}

} // namespace platform
