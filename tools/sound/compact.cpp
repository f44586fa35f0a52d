/*
 * Shrinks a finished clip to half its sample rate and stores it as IMA ADPCM in a WAV file or as
 * Ogg Vorbis. Both encoders start from halfRate(), so they carry the same filtered signal.
 * writeCompactWav() takes the WAV path directly, while writeCompactCopy() encodes both ways, keeps
 * the Vorbis bytes only if they are smaller and decode to nearly the same loudness, and removes
 * the copy with the other extension. Files are built in memory first and reach the disk through
 * writeFile().
 */
#include "compact.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/audio/clip.hpp"
#include "engine/audio/ima_adpcm.hpp"

namespace sound {

namespace {

using ImaState = eng::ima::State;

// The code whose decoded sample, and the best one after it, come nearest to `now` and `next`.
int bestCode(const ImaState& s, int now, int next) {
    // Looks one sample ahead, because a code also sets the step size for the following one: the
    // nearest code now can leave a step too small or too large for the next sample. Errors are
    // squared and summed over both samples.
    int best = 0;
    long long bestError = -1;
    for (int code = 0; code < 16; ++code) {
        const ImaState a = s.after(code);
        const long long e = static_cast<long long>(now - a.predictor) * (now - a.predictor);
        // The error so far can only grow, so a code already no better than the best total is
        // dropped before its 16 successors are tried. With a best total of 13, a code whose own
        // error is 13 is skipped.
        if (bestError >= 0 && e >= bestError) continue;
        long long ahead = -1;
        for (int second = 0; second < 16; ++second) {
            const int d = next - a.after(second).predictor;
            // Two 16-bit samples can differ by up to 65535, whose square does not fit in 32 bits.
            const long long dd = static_cast<long long>(d) * d;
            if (ahead < 0 || dd < ahead) ahead = dd;
        }
        if (bestError < 0 || e + ahead < bestError) best = code, bestError = e + ahead;
    }
    return best;
}

// Modified Bessel function of order zero, from its power series; each term is the previous one
// times (x / 2k) squared. For x = 2 the terms run 1, 1, 0.25, 0.028 and so on, about 2.28 in all.
// The filter asks for at most x = 7, where the terms shrink from k = 4 on, so 40 are plenty.
double besselI0(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 40; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

}  // namespace

// Filters and drops every other sample in one pass: only the outputs that are kept get computed.
// Each is centred on input sample 2m, so the result is not delayed against the clip. An odd length
// rounds up: 5 samples give 3, taken around samples 0, 2 and 4.
std::vector<std::vector<float>> halfRate(const Clip& clip) {
    // A windowed sinc (Kaiser, about 70 dB down): flat to 9.5 kHz, closed by the new 11 kHz limit.
    constexpr int kHalf = 64;
    // The cutoff is a fraction of the input rate, about 0.232 cycles per sample.
    constexpr double kCutoff = 10250.0 / kRate, kBeta = 7.0;
    std::vector<double> taps(2 * kHalf + 1);
    for (int i = -kHalf; i <= kHalf; ++i) {
        const double x = 3.14159265358979323846 * 2 * kCutoff * i;
        // The middle tap would be 0 / 0, so its limit is written in directly.
        const double sinc = i == 0 ? 1.0 : std::sin(x) / x;
        const double r = static_cast<double>(i) / kHalf;
        taps[static_cast<std::size_t>(i + kHalf)] =
            2 * kCutoff * sinc * besselI0(kBeta * std::sqrt(1 - r * r)) / besselI0(kBeta);
    }
    std::vector<std::vector<float>> out;
    const long n = static_cast<long>(clip.frames());
    for (const auto& c : clip.channels) {
        std::vector<float> half(static_cast<std::size_t>((n + 1) / 2));
        for (long m = 0; m < static_cast<long>(half.size()); ++m) {
            double sum = 0;
            for (int k = -kHalf; k <= kHalf; ++k) {
                long at = 2 * m - k;
                // A loop reads around its seam, so the filter adds no jump there: in a loop of 100
                // samples position -64 becomes 36. The remainder of a negative number is negative
                // in C++, hence the added n. A one-shot counts as silent outside its ends.
                if (clip.loop) {
                    at %= n;
                    if (at < 0) at += n;
                } else if (at < 0 || at >= n) {
                    continue;
                }
                sum += taps[static_cast<std::size_t>(k + kHalf)] * c[static_cast<std::size_t>(at)];
            }
            half[static_cast<std::size_t>(m)] = static_cast<float>(sum);
        }
        out.push_back(std::move(half));
    }
    return out;
}

// Returns the blocks without any file header, or nothing for empty input. The channels must be
// equally long, since the first one's length serves for them all.
std::vector<std::uint8_t> encodeIma(const std::vector<std::vector<std::int16_t>>& channels, int blockAlign) {
    std::vector<std::uint8_t> out;
    const std::size_t nch = channels.size();
    if (nch == 0 || channels[0].empty()) return out;
    const std::size_t frames = channels[0].size();
    // Each channel spends 4 bytes of the block on its header and packs two samples into each
    // remaining byte; the extra one is the sample inside the header. For 512 bytes a channel that
    // is 508 * 2 + 1 = 1017.
    const std::size_t perBlock = (static_cast<std::size_t>(blockAlign) - 4 * nch) * 2 / nch + 1;
    // Lives across blocks: the predictor is set anew at each block's start, but the step index
    // carries on, so a new block begins with a step already fitted to the signal.
    std::vector<ImaState> state(nch);
    for (std::size_t first = 0; first < frames; first += perBlock) {
        const std::size_t count = std::min(perBlock, frames - first);
        for (std::size_t c = 0; c < nch; ++c) {
            // the block's first sample is stored whole, the decoder starts from it
            state[c].predictor = channels[c][first];
            out.push_back(static_cast<std::uint8_t>(channels[c][first] & 0xff));
            out.push_back(static_cast<std::uint8_t>((channels[c][first] >> 8) & 0xff));
            out.push_back(static_cast<std::uint8_t>(state[c].index));
            out.push_back(0);
        }
        // then groups of eight samples, four bytes a channel, the earlier sample in the low nibble;
        // a short last group repeats the last sample, which the decoder drops by the fact chunk's length
        const auto sample = [&](std::size_t c, std::size_t i) {
            return int(channels[c][std::min(frames - 1, first + i)]);
        };
        // Starts at 1 because sample 0 is in the header. A full block of 1017 leaves 1016 samples,
        // exactly 127 groups.
        for (std::size_t g = 1; g < count; g += 8) {
            for (std::size_t c = 0; c < nch; ++c) {
                for (std::size_t pair = 0; pair < 4; ++pair) {
                    int byte = 0;
                    for (std::size_t half = 0; half < 2; ++half) {
                        const std::size_t i = g + 2 * pair + half;
                        // At a block's last sample the look-ahead reads the first sample of the
                        // next block; at the clip's end it sees the last sample again.
                        const int code = bestCode(state[c], sample(c, i), sample(c, i + 1));
                        // Advances by the chosen code just as a decoder would, so rounding errors
                        // are corrected by later codes and don't pile up.
                        state[c] = state[c].after(code);
                        // Codes 3 and then 10 give the byte 0xA3.
                        byte |= code << (4 * half);
                    }
                    out.push_back(static_cast<std::uint8_t>(byte));
                }
            }
        }
    }
    return out;
}

namespace {

// Low byte first, the order RIFF requires, whatever the byte order of the machine.
void add16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xff));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void add32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    add16(b, static_cast<std::uint16_t>(v & 0xffff));
    add16(b, static_cast<std::uint16_t>(v >> 16));
}
void addId(std::vector<std::uint8_t>& b, const char* id) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(id[i]));
}

// Builds the complete WAV file in memory. Samples are clamped before rounding because the filter
// can overshoot full scale, and an overshoot would otherwise wrap to the opposite sign in 16 bits.
std::vector<std::uint8_t> compactWav(const Clip& clip) {
    const auto half = halfRate(clip);
    std::vector<std::vector<std::int16_t>> pcm;
    for (const auto& c : half) {
        std::vector<std::int16_t> s(c.size());
        for (std::size_t i = 0; i < c.size(); ++i)
            s[i] = static_cast<std::int16_t>(std::lround(std::clamp(c[i], -1.0f, 1.0f) * 32767.0f));
        pcm.push_back(std::move(s));
    }
    const auto channels = static_cast<std::uint16_t>(pcm.size());
    // the block sizes usual at this rate: 512 bytes a channel, 1017 samples
    const int blockAlign = 512 * channels;
    const auto perBlock = static_cast<std::uint32_t>((blockAlign - 4 * channels) * 2 / channels + 1);
    const auto data = encodeIma(pcm, blockAlign);
    // Samples per channel before padding, written to the fact chunk so that a decoder knows where
    // the real sound stops.
    const auto frames = static_cast<std::uint32_t>(pcm.empty() ? 0 : pcm[0].size());

    std::vector<std::uint8_t> out;
    const auto size = static_cast<std::uint32_t>(data.size());
    addId(out, "RIFF");
    // Everything after this field: the WAVE id, the fmt chunk, the fact chunk, the data header and
    // the data with its pad byte. It must change along with any chunk added or resized below.
    add32(out, 4 + (8 + 20) + (8 + 4) + 8 + size + (size & 1));
    addId(out, "WAVE");
    addId(out, "fmt ");
    add32(out, 20);
    add16(out, 0x11);
    add16(out, channels);
    add32(out, kCompactRate);
    // Average bytes per second: a block's bytes spread over the samples it holds. The product is
    // taken in 64 bits before the division.
    add32(out, static_cast<std::uint32_t>(static_cast<std::uint64_t>(kCompactRate) *
                                          static_cast<std::uint64_t>(blockAlign) / perBlock));
    add16(out, static_cast<std::uint16_t>(blockAlign));
    // Four bits a sample, then two bytes of extra format data, which hold the samples per block.
    add16(out, 4);
    add16(out, 2);
    add16(out, static_cast<std::uint16_t>(perBlock));
    addId(out, "fact");
    add32(out, 4);
    add32(out, frames);
    addId(out, "data");
    add32(out, size);
    out.insert(out.end(), data.begin(), data.end());
    // RIFF chunks start on even offsets; the pad byte counts in the RIFF size but not in the data
    // chunk's own.
    if (size & 1) out.push_back(0);
    return out;
}

// Written whole under a temporary name and then renamed, so a stopped build leaves no half file.
bool writeFile(const std::vector<std::uint8_t>& bytes, const std::string& file) {
    const std::string tmp = file + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary);
        if (!f) return false;
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Closing flushes what is still buffered, so a failed last write shows in the check below,
        // before the rename can replace the finished file.
        f.close();
        if (!f) return false;
    }
    return std::rename(tmp.c_str(), file.c_str()) == 0;
}

// Whether the Vorbis copy, read back by the game's own reader, is as loud as the clip: the codec
// rebuilds noisy sounds (a towel's rub) from noise of its own, a little louder.
bool soundsAlike(const Clip& clip, const std::vector<std::uint8_t>& ogg) {
    constexpr float kMostDriftDb = 0.3f;
    const auto decoded = eng::decodeSound(ogg, clip.path);
    if (!decoded || decoded->frames() == 0) return false;
    // Takes its length from the decoded sound. The samples are read as interleaved pairs, channel
    // c of frame f at 2 * f + c.
    Clip back = makeClip(clip.path, decoded->frames(), int(clip.channels.size()), clip.loop);
    for (std::size_t c = 0; c < back.channels.size(); ++c)
        for (std::size_t f = 0; f < back.frames(); ++f) back.channels[c][f] = decoded->samples[2 * f + c];
    // The drift counts in both directions: -20.0 against -19.8 dB passes, -20.0 against -19.6 does
    // not.
    return std::abs(loudness(back) - loudness(clip)) <= kMostDriftDb;
}

}  // namespace

bool writeCompactWav(const Clip& clip, const std::string& file) {
    return writeFile(compactWav(clip), file);
}

// Returns the whole Ogg stream, or nothing if the clip is empty or the encoder refuses the
// settings; writeCompactCopy() takes an empty result as a reason to use the WAV.
std::vector<std::uint8_t> encodeVorbis(const Clip& clip) {
    std::vector<std::uint8_t> out;
    const auto half = halfRate(clip);
    if (half.empty() || half[0].empty()) return out;
    const int channels = static_cast<int>(half.size());
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, kCompactRate, kVorbisQuality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);  // a fixed serial number: the same clip gives the same file

    // A page points into memory the stream reuses, so its bytes are copied out before the next
    // page is asked for.
    const auto add = [&](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    // Vorbis needs its three headers first and in this order. They are flushed rather than left to
    // fill a page, because the audio must begin on a fresh one.
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) add(page);

    // Drains all the encoder can give so far: blocks into packets, packets into pages. It runs
    // after every write; pageout only hands over pages that are full enough, and the rest waits
    // for a later call or the final flush.
    const auto encodeWhatWasWritten = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) add(page);
            }
        }
    };
    const std::size_t frames = half[0].size();
    constexpr std::size_t kChunk = 1024;
    for (std::size_t first = 0; first < frames; first += kChunk) {
        const std::size_t count = std::min(kChunk, frames - first);
        // The buffer is asked for anew for each chunk, and only the count reported to
        // vorbis_analysis_wrote is taken up.
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (int c = 0; c < channels; ++c)
            std::copy_n(half[std::size_t(c)].begin() + long(first), count, buffer[c]);
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        encodeWhatWasWritten();
    }
    // Writing zero samples marks the end, which releases the blocks still held back and flags the
    // last packet; without another drain the tail would be lost.
    vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
    encodeWhatWasWritten();
    while (ogg_stream_flush(&stream, &page) != 0) add(page);
    // Torn down in reverse order of setup: the block and the encoder state refer to info, so info
    // goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// Leaves one copy of the clip under dir, ending in .ogg or .wav, and returns whether it was
// written.
bool writeCompactCopy(const Clip& clip, const std::string& dir) {
    const std::string base = dir + "/" + clip.path;
    // The clip's path can hold folders of its own, as in "Sounds/popup", and opening a file does
    // not create them.
    std::filesystem::create_directories(std::filesystem::path(base).parent_path());
    const auto wav = compactWav(clip);
    const auto ogg = encodeVorbis(clip);
    // At equal size the WAV wins. The loudness check comes second since it has to decode the whole
    // file.
    bool vorbis = !ogg.empty() && ogg.size() < wav.size();
    if (vorbis) vorbis = soundsAlike(clip, ogg);
    std::error_code ec;
    // An earlier run may have chosen the other format; its file must not stay beside the new one.
    // Usually there is none, so the error code is ignored.
    std::filesystem::remove(base + (vorbis ? ".wav" : ".ogg"), ec);
    return writeFile(vorbis ? ogg : wav, base + (vorbis ? ".ogg" : ".wav"));
}

}  // namespace sound
