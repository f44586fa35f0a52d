#include "engine/audio/clip.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

#include "engine/audio/ima_adpcm.hpp"
#include "engine/core/log.hpp"

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#include "stb_vorbis.h"

namespace eng {

namespace {

std::uint32_t u32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
std::uint16_t u16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}

// The thread of prepareSoon warns of nothing: the log is the main thread's, and prepare() decodes
// again, warnings and all, what that thread could not.
thread_local bool tQuiet = false;

std::shared_ptr<AudioClip> reject(const std::string& name, const std::string& why) {
    if (!tQuiet) logWarning("sound '" + name + "': " + why + ", not loaded");
    return nullptr;
}

}  // namespace

namespace {

using Channels = std::vector<std::vector<float>>;

// IMA ADPCM blocks: per channel a header (the first sample whole, the step index, a spare byte),
// then groups of four bytes a channel, eight samples, the earlier in the low nibble. The last block
// may be short. Empty when a block is damaged.
Channels decodeIma(const std::uint8_t* data, std::size_t size, int channels, std::size_t blockAlign) {
    const auto nch = std::size_t(channels);
    Channels out(nch);
    const std::size_t perBlock = (blockAlign - 4 * nch) * 2 / nch + 1;
    for (auto& c : out) c.reserve((size / blockAlign + 1) * perBlock);
    std::vector<ima::State> state(nch);
    for (std::size_t first = 0; first < size; first += blockAlign) {
        const std::size_t length = std::min(blockAlign, size - first);
        const std::uint8_t* block = data + first;
        if (length < 4 * nch) return {};
        for (std::size_t c = 0; c < nch; ++c) {
            state[c] = {std::int16_t(u16(block + 4 * c)), block[4 * c + 2]};
            if (state[c].index > ima::kLastIndex) return {};
            out[c].push_back(float(state[c].predictor) / 32768.0f);
        }
        for (std::size_t g = 4 * nch; g + 4 * nch <= length; g += 4 * nch) {
            for (std::size_t c = 0; c < nch; ++c) {
                ima::State& s = state[c];
                for (std::size_t i = 0; i < 8; ++i) {
                    s = s.after((block[g + 4 * c + i / 2] >> (4 * (i & 1))) & 15);
                    out[c].push_back(float(s.predictor) / 32768.0f);
                }
            }
        }
    }
    return out;
}

// Twice the rate, into the interleaved stereo `out` (2 * 2 * in.size() samples) at the channel
// `first` and, for a mono sound, the next one too: every sample kept, one between each pair from a
// windowed sinc over sixteen neighbours (the half-rate files are low-passed under their limit, so
// this restores them). The sound is taken as circular: a loop stays seamless and a one-shot starts
// and ends near silence.
void doubleInto(const std::vector<float>& in, float* out, std::size_t first, bool mono) {
    constexpr int kHalf = 8;
    static const auto kTaps = [] {
        std::array<float, kHalf> t{};
        double sum = 0;
        for (int k = 0; k < kHalf; ++k) {
            const double x = k + 0.5, pi = 3.14159265358979323846;
            const double window = 0.42 + 0.5 * std::cos(pi * x / (kHalf + 0.5)) +
                                  0.08 * std::cos(2 * pi * x / (kHalf + 0.5));  // Blackman
            t[std::size_t(k)] = float(std::sin(pi * x) / (pi * x) * window);
            sum += 2 * t[std::size_t(k)];
        }
        for (auto& v : t) v = float(v / sum);
        return t;
    }();
    const std::size_t n = in.size(), last = mono ? 1 : first;
    for (std::size_t i = 0; i < n; ++i) {
        float between = 0;
        if (i >= kHalf && i + kHalf < n) {
            for (std::size_t k = 0; k < kHalf; ++k) between += kTaps[k] * (in[i - k] + in[i + 1 + k]);
        } else {
            for (std::size_t k = 0; k < kHalf; ++k)
                between += kTaps[k] * (in[(i + n * kHalf - k) % n] + in[(i + 1 + k) % n]);
        }
        for (std::size_t c = first; c <= last; ++c) {
            out[4 * i + c] = in[i];
            out[4 * i + 2 + c] = between;
        }
    }
}

// Any other rate: cubic interpolation between the four nearest samples.
std::vector<float> resampled(const std::vector<float>& in, std::uint32_t rate) {
    const double step = double(rate) / AudioClip::kSampleRate;
    const std::size_t n = in.size();
    const auto outFrames = std::max<std::size_t>(1, std::size_t(std::floor(double(n) / step)));
    std::vector<float> out(outFrames);
    const auto at = [&](long i) { return in[std::size_t(std::clamp<long>(i, 0, long(n) - 1))]; };
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double pos = double(f) * step;
        const long i = long(pos);
        const float t = float(pos - double(i));
        const float a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
        out[f] = b + 0.5f * t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
    }
    return out;
}

// The frames decodeIma would give, or none when it would find a damaged block.
std::optional<std::size_t> imaFrames(const std::uint8_t* data, std::size_t size, int channels,
                                     std::size_t blockAlign) {
    const auto nch = std::size_t(channels);
    std::size_t frames = 0;
    for (std::size_t first = 0; first < size; first += blockAlign) {
        const std::size_t length = std::min(blockAlign, size - first);
        if (length < 4 * nch) return std::nullopt;
        for (std::size_t c = 0; c < nch; ++c)
            if (data[first + 4 * c + 2] > ima::kLastIndex) return std::nullopt;
        frames += 1 + 8 * ((length - 4 * nch) / (4 * nch));
    }
    return frames;
}

enum class Mode {
    Decode,      // the samples, with every warning
    Check,       // every check and warning, no samples
    DecodeLater  // the samples of a clip checked before: its warnings once more only if it fails now
};

// A clip checked but not decoded, after the checks every format shares.
std::shared_ptr<AudioClip> checked(std::size_t frames, std::uint32_t rate, const std::string& name,
                                   const std::string& clipName) {
    if (frames == 0) return reject(name, "no samples");
    if (rate * 2 != AudioClip::kSampleRate && rate != AudioClip::kSampleRate)
        logWarning("sound '" + name + "': " + std::to_string(rate) + " Hz resampled to 44100 Hz");
    auto clip = std::make_shared<AudioClip>();
    clip->name = clipName;
    return clip;
}

// The decoded channels at their rate as the clip's interleaved stereo at 44.1 kHz.
std::shared_ptr<AudioClip> finish(Channels in, std::uint32_t rate, const std::string& name,
                                  const std::string& clipName, Mode mode) {
    const std::size_t inFrames = in[0].size();
    if (inFrames == 0) return reject(name, "no samples");

    auto clip = std::make_shared<AudioClip>();
    clip->name = clipName;
    if (rate * 2 == AudioClip::kSampleRate) {
        clip->samples.resize(inFrames * 4);
        for (std::size_t c = 0; c < in.size(); ++c)
            doubleInto(in[c], clip->samples.data(), c, in.size() == 1);
        return clip;
    }
    if (rate != AudioClip::kSampleRate) {
        if (mode != Mode::DecodeLater)
            logWarning("sound '" + name + "': " + std::to_string(rate) + " Hz resampled to 44100 Hz");
        for (auto& c : in) c = resampled(c, rate);
    }
    const std::size_t frames = in[0].size();
    clip->samples.resize(frames * 2);
    const auto& right = in.size() == 2 ? in[1] : in[0];
    for (std::size_t f = 0; f < frames; ++f) {
        clip->samples[2 * f] = in[0][f];
        clip->samples[2 * f + 1] = right[f];
    }
    return clip;
}

// An Ogg Vorbis stream (the browser's compact music), decoded by the public-domain decoder beside
// this file; its granule positions give the exact length, so a loop stays the length it was made.
std::shared_ptr<AudioClip> decodeVorbis(std::span<const std::uint8_t> bytes, const std::string& name,
                                        const std::string& clipName, Mode mode) {
    if (bytes.size() > std::size_t(std::numeric_limits<int>::max())) return reject(name, "too large");
    // Every allocation of the decoder comes from this arena, grown while it is too small: a damaged
    // file that stops the decoder half way through its setup leaks nothing then.
    std::vector<char> arena(std::size_t(256) << 10);
    int error = 0;
    std::unique_ptr<stb_vorbis, void (*)(stb_vorbis*)> v(nullptr, stb_vorbis_close);
    for (;;) {
        const stb_vorbis_alloc alloc{arena.data(), int(arena.size())};
        v.reset(stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &error, &alloc));
        if (v || error != VORBIS_outofmem || arena.size() >= (std::size_t(64) << 20)) break;
        arena.resize(arena.size() * 4);
    }
    if (!v) return reject(name, "a damaged Ogg Vorbis header (error " + std::to_string(error) + ")");
    const stb_vorbis_info info = stb_vorbis_get_info(v.get());
    if (info.channels != 1 && info.channels != 2)
        return reject(name,
                      "only mono and stereo are supported (" + std::to_string(info.channels) + " channels)");
    if (info.sample_rate < 1000 || info.sample_rate > 384000)
        return reject(name, "implausible sample rate " + std::to_string(info.sample_rate));
    const std::size_t frames = stb_vorbis_stream_length_in_samples(v.get());
    if (mode == Mode::Check) return checked(frames, info.sample_rate, name, clipName);

    Channels in(std::size_t(info.channels));
    for (auto& c : in) c.reserve(frames);
    for (;;) {
        int channels = 0;
        float** out = nullptr;
        const int n = stb_vorbis_get_frame_float(v.get(), &channels, &out);
        if (n <= 0) break;
        for (std::size_t c = 0; c < in.size(); ++c) in[c].insert(in[c].end(), out[c], out[c] + n);
    }
    // a stream cut or spoilt after its headers ends early
    if (frames == 0 || in[0].size() != frames) return reject(name, "a damaged Ogg Vorbis stream");
    return finish(std::move(in), info.sample_rate, name, clipName, mode);
}

// `name` is what warnings mention, `clipName` what the clip is called.
std::shared_ptr<AudioClip> decode(std::span<const std::uint8_t> bytes, const std::string& name,
                                  const std::string& clipName, Mode mode = Mode::Decode) {
    const std::size_t n = bytes.size();
    const std::uint8_t* b = bytes.data();
    if (n >= 4 && std::memcmp(b, "OggS", 4) == 0) return decodeVorbis(bytes, name, clipName, mode);
    if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return reject(name, "neither a WAV nor an Ogg Vorbis file");

    int format = -1, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::size_t blockAlign = 0, factFrames = 0;
    bool hasFact = false;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    for (std::size_t at = 12; at + 8 <= n;) {
        std::uint32_t size = u32(b + at + 4);
        if (size > n - at - 8) return reject(name, "a chunk runs past the end of the file");
        const std::uint8_t* body = b + at + 8;
        if (std::memcmp(b + at, "fmt ", 4) == 0) {
            if (size < 16) return reject(name, "format chunk too short");
            format = u16(body);
            channels = u16(body + 2);
            rate = u32(body + 4);
            blockAlign = u16(body + 12);
            bits = u16(body + 14);
            // WAVE_FORMAT_EXTENSIBLE names its real format in the first two bytes of its sub-format.
            if (format == 0xFFFE && size >= 40) format = u16(body + 24);
        } else if (std::memcmp(b + at, "fact", 4) == 0 && size >= 4) {
            factFrames = u32(body);
            hasFact = true;
        } else if (std::memcmp(b + at, "data", 4) == 0) {
            data = body;
            dataSize = size;
        }
        at += 8 + size + (size & 1);
    }
    if (format < 0) return reject(name, "no format chunk");
    if (!data) return reject(name, "no sample data");
    const bool pcm = format == 1 && bits == 16, ima = format == 0x11 && bits == 4;
    if (!pcm && !ima)
        return reject(name, "only 16-bit PCM and IMA ADPCM are supported (format " + std::to_string(format) +
                                ", " + std::to_string(bits) + " bits)");
    if (channels != 1 && channels != 2)
        return reject(name, "only mono and stereo are supported (" + std::to_string(channels) + " channels)");
    if (rate < 1000 || rate > 384000) return reject(name, "implausible sample rate " + std::to_string(rate));

    if (mode == Mode::Check) {
        std::size_t frames = dataSize / (2 * std::size_t(channels));
        if (!pcm) {
            const std::size_t group = 4 * std::size_t(channels);
            if (blockAlign <= group || blockAlign % group != 0)
                return reject(name, "implausible ADPCM block size " + std::to_string(blockAlign));
            const auto blocks = imaFrames(data, dataSize, channels, blockAlign);
            if (!blocks) return reject(name, "a damaged ADPCM block");
            frames = hasFact && factFrames < *blocks ? factFrames : *blocks;
        }
        return checked(frames, rate, name, clipName);
    }

    Channels in(static_cast<std::size_t>(channels));
    if (pcm) {
        const std::size_t frames = dataSize / (2 * std::size_t(channels));
        for (std::size_t c = 0; c < in.size(); ++c) {
            in[c].resize(frames);
            for (std::size_t f = 0; f < frames; ++f)
                in[c][f] = float(std::int16_t(u16(data + (f * in.size() + c) * 2))) / 32768.0f;
        }
    } else {
        const std::size_t group = 4 * std::size_t(channels);
        if (blockAlign <= group || blockAlign % group != 0)
            return reject(name, "implausible ADPCM block size " + std::to_string(blockAlign));
        in = decodeIma(data, dataSize, channels, blockAlign);
        if (in.empty()) return reject(name, "a damaged ADPCM block");
        // the last block holds whole groups of eight; the fact chunk tells how many of them are sound
        if (hasFact && factFrames < in[0].size())
            for (auto& c : in) c.resize(factFrames);
    }
    return finish(std::move(in), rate, name, clipName, mode);
}

// The file's size, or none when it cannot be read or would not fit in memory (a 32-bit build).
std::optional<std::size_t> sizeOf(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t n = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    if constexpr (sizeof(std::uintmax_t) > sizeof(std::size_t))
        if (n > std::numeric_limits<std::size_t>::max()) return std::nullopt;
    return static_cast<std::size_t>(n);
}

// The file's bytes, or a warning and none.
std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        reject(path, "no such file");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    const std::optional<std::size_t> size = sizeOf(path);
    std::vector<std::uint8_t> bytes(size.value_or(0));
    if (!size || !in || !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) {
        reject(path, "cannot read the file");
        return std::nullopt;
    }
    return bytes;
}

std::string clipNameOf(const std::string& path, const std::string& name) {
    return name.empty() ? std::filesystem::path(path).stem().string() : name;
}

}  // namespace

ClipPtr decodeSound(std::span<const std::uint8_t> bytes, const std::string& name) {
    return decode(bytes, name, name);
}

ClipPtr loadSound(const std::string& path, const std::string& name) {
    const auto bytes = readFile(path);
    if (!bytes) return nullptr;
    return decode(*bytes, path, clipNameOf(path, name));
}

ClipPtr loadSoundWhenPlayed(const std::string& path, const std::string& name) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return reject(path, "no such file");
    std::ifstream in(path, std::ios::binary);
    const std::optional<std::size_t> fileSize = sizeOf(path);
    const std::size_t n = fileSize.value_or(0);
    // What the checks read: the chunks' headers and bodies, but not the samples of 16-bit PCM, the
    // bulk of the file (left unread and untouched in the buffer).
    std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[std::max<std::size_t>(n, 1)]);
    const auto readAt = [&](std::size_t at, std::size_t count) {
        return in.seekg(std::streamoff(at)) &&
               in.read(reinterpret_cast<char*>(bytes.get() + at), std::streamsize(count));
    };
    bool ok = fileSize && in && readAt(0, std::min<std::size_t>(n, 12));
    // Ogg Vorbis is read whole: its checks need the setup header and the last page
    const bool ogg = ok && n >= 4 && std::memcmp(bytes.get(), "OggS", 4) == 0;
    if (ogg) ok = readAt(0, n);
    bool pcm = false;
    std::size_t dataAt = 0, dataSize = 0;
    for (std::size_t at = 12; ok && !ogg && at + 8 <= n;) {
        ok = readAt(at, 8);
        const std::uint32_t size = u32(bytes.get() + at + 4);
        if (!ok || size > n - at - 8) break;
        if (std::memcmp(bytes.get() + at, "data", 4) == 0) {
            dataAt = at + 8;
            dataSize = size;
        } else {
            ok = readAt(at + 8, size);
            if (ok && std::memcmp(bytes.get() + at, "fmt ", 4) == 0 && size >= 16) {
                const std::uint8_t* body = bytes.get() + at + 8;
                pcm = u16(body) == 1 || (u16(body) == 0xFFFE && size >= 40 && u16(body + 24) == 1);
            }
        }
        at += 8 + size + (size & 1);
    }
    if (ok && dataSize && !pcm) ok = readAt(dataAt, dataSize);
    if (!ok) return reject(path, "cannot read the file");
    auto clip = decode({bytes.get(), n}, path, clipNameOf(path, name), Mode::Check);
    if (!clip) return nullptr;
    clip->pending = std::make_shared<AudioClip::Pending>();
    clip->pending->path = path;
    return clip;
}

ClipPtr loadSoundChecked(const std::string& path, const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = clipNameOf(path, name);
    clip->pending = std::make_shared<AudioClip::Pending>();
    clip->pending->path = path;
    clip->pending->mayCome = true;
    return clip;
}

bool AudioClip::waitingForFile() const {
    if (!pending || !pending->mayCome) return false;
    std::lock_guard lock(pending->mutex);
    return !pending->done;
}

void AudioClip::prepare() const {
    if (!pending) return;
    std::lock_guard lock(pending->mutex);
    if (pending->done) return;
    std::error_code ec;
    if (pending->mayCome && !std::filesystem::exists(pending->path, ec)) return;
    pending->done = true;
    if (pending->earlyReady) {
        samples = std::move(pending->early);
        return;
    }
    const auto bytes = readFile(pending->path);
    if (!bytes) return;
    if (auto decoded = decode(*bytes, pending->path, name, Mode::DecodeLater))
        samples = std::move(decoded->samples);
}

void AudioClip::prepareSoon() const {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    if (!pending || pending->worker.joinable()) return;
    Pending* p = pending.get();  // it joins the thread before it goes
    pending->worker = std::thread([p, name = name] {
        tQuiet = true;
        std::lock_guard lock(p->mutex);
        if (p->done) return;
        const auto bytes = readFile(p->path);
        if (!bytes) return;
        if (auto decoded = decode(*bytes, p->path, name, Mode::DecodeLater)) {
            p->early = std::move(decoded->samples);
            p->earlyReady = true;
        }
    });
#endif
}

}  // namespace eng
