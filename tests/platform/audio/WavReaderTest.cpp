/*
 * Builds WAVE files in memory and checks what WavReader::Parse makes of them: mono 16-bit samples,
 * or no result and a reason. Wav lays out the chunks with PutLe, and Samples16 supplies 16-bit
 * data for it. The last test writes such a file to a temporary folder beside a sound bank and
 * plays it through a loopback AudioEngine, so file lookup, decoding and resampling are checked
 * together.
 */
#include "platform/audio/AudioEngine.h"
#include "platform/audio/WavReader.h"
#include "platform/log/LogCapture.h"
#include "support/AudioMeasure.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

using namespace platform;

namespace {

// Appends the low byte first: 0x0102 in 2 bytes becomes 02 01. Keep bytes at 4 or below, since
// shifting a 32-bit value by 32 is undefined.
void PutLe(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

std::string Wav(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const std::string& data)
{
    std::string fmt;
    PutLe(fmt, tag, 2);
    PutLe(fmt, channels, 2);
    PutLe(fmt, rate, 4);
    PutLe(fmt, rate * channels * bits / 8, 4);
    PutLe(fmt, channels * bits / 8, 2);
    PutLe(fmt, bits, 2);
    std::string body = "WAVE";
    // This chunk comes before the format, so a reader must step over chunks it doesn't use. Its
    // size says 3 but it takes 4 bytes; ignoring the pad would misplace the next chunk name by
    // one.
    body += "LIST";
    PutLe(body, 3, 4);
    body += "abc";
    body.push_back('\0'); // odd chunk, padded
    body += "fmt ";
    PutLe(body, std::uint32_t(fmt.size()), 4);
    body += fmt + "data";
    PutLe(body, std::uint32_t(data.size()), 4);
    body += data;
    std::string file = "RIFF";
    PutLe(file, std::uint32_t(body.size()), 4);
    return file + body;
}

std::string Samples16(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values) PutLe(out, std::uint32_t(std::int16_t(v)) & 0xFFFF, 2);
    return out;
}

} // namespace

TEST(WavReader, DecodesTheCommonFormatsToMono16)
{
    std::string error;
    auto stereo = WavReader::Parse(Wav(1, 2, 22050, 16, Samples16({1000, 3000, -32768, -32768})), error);
    ASSERT_TRUE(stereo) << error;
    EXPECT_EQ(stereo->sampleRate, 22050);
    // The channels are averaged: (1000 + 3000) / 2 = 2000. Full negative scale comes out as
    // -32767, not -32768.
    EXPECT_EQ(stereo->samples, (std::vector<std::int16_t>{2000, -32767}));

    auto eightBit = WavReader::Parse(Wav(1, 1, 8000, 8, std::string{char(128), char(255), char(0)}), error);
    ASSERT_TRUE(eightBit) << error;
    // Eight-bit samples are unsigned around 128, so 255 gives 127 / 128 * 32767, about 32511.
    EXPECT_EQ(eightBit->samples, (std::vector<std::int16_t>{0, 32511, -32767}));

    std::string floats;
    for (float f : {0.5f, -0.25f, 2.0f}) {
        std::uint32_t raw;
        std::memcpy(&raw, &f, 4);
        PutLe(floats, raw, 4);
    }
    auto floating = WavReader::Parse(Wav(3, 1, 48000, 32, floats), error);
    ASSERT_TRUE(floating) << error;
    // 0.5 * 32767 = 16383.5 rounds to 16384, and 2.0 is clamped to full scale.
    EXPECT_EQ(floating->samples, (std::vector<std::int16_t>{16384, -8192, 32767}));
}

TEST(WavReader, RefusesBrokenFilesWithAReason)
{
    struct Case {
        std::string bytes;
        const char* reason;
    };
    std::string truncated = Wav(1, 1, 8000, 16, Samples16({1, 2, 3}));
    // The data chunk still declares 6 bytes but only 3 remain.
    truncated.resize(truncated.size() - 3);
    const Case cases[] = {
        {"", "not a RIFF WAVE file"},
        {"RIFF\x04\0\0\0AVI ", "not a RIFF WAVE file"},
        {truncated, "chunk 'data' runs past the end of the file"},
        {Wav(2, 1, 8000, 4, "xx"), "unsupported sample format"},
        {Wav(1, 0, 8000, 16, "xx"), "unsupported sample format"},
        {Wav(1, 1, 8000, 16, "").substr(0, 48), "no data chunk"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WavReader::Parse(c.bytes, error));
        EXPECT_EQ(error, c.reason);
    }
}

TEST(WavReader, ABankEventCanPlayAWavFileBesideTheBank)
{
    testing_support::TempDir dir;
    std::string tone;
    // 22050 samples make exactly one second, with 50 samples to a cycle.
    for (int i = 0; i < 22050; ++i) PutLe(tone, std::uint32_t(std::int16_t(20000 * std::sin(2 * M_PI * 441 * i / 22050.0))) & 0xFFFF, 2);
    std::ofstream(dir.Path() / "tone.wav", std::ios::binary) << Wav(1, 1, 22050, 16, tone);
    std::ofstream(dir.Path() / "bank.json") << R"({"events": {
        "event:/File/tone": {"file": "tone.wav"},
        "event:/File/missing": {"file": "missing.wav"}}})";

    LogCapture log;
    AudioEngine engine{SoundBank::LoadFile(dir.Path() / "bank.json"), {AudioOutput::Loopback, 44100}};
    EXPECT_TRUE(log.Contains("Audio: No sound for event:/File/missing: cannot open " + (dir.Path() / "missing.wav").string()));
    EXPECT_FALSE(engine.HasEvent("event:/File/missing"));
    ASSERT_EQ(engine.EventSeconds("event:/File/tone"), 1.0);
    ASSERT_TRUE(engine.PlayOneShot("event:/File/tone"));
    engine.Render(441);
    const std::vector<float> mix = engine.Render(22050);
    // A sine crosses zero twice a cycle, so 441 Hz gives 882 crossings a second, whatever the
    // output rate.
    EXPECT_NEAR(testing_support::ZeroCrossingRate({mix}, 44100), 882.0, 10.0);
}
