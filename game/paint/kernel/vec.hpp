// Portable 16-byte vectors (GCC/Clang vector extensions) for the painting kernel's hot loops.
// Without the extensions, or with VARNIQUE_PAINT_PLAIN defined, the kernel uses its plain loops.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if !defined(VARNIQUE_PAINT_PLAIN) && defined(__GNUC__) && defined(__has_builtin)
#if __has_builtin(__builtin_shufflevector) && __has_builtin(__builtin_convertvector)
#define VARNIQUE_PAINT_VECTOR 1
#endif
#endif

namespace varnique::paint::vec {

// The first byte of a 4-byte entry, read as a 32-bit word, whatever the byte order.
inline constexpr std::uint32_t kFirstByteMask =
    std::bit_cast<std::uint32_t>(std::array<std::uint8_t, 4>{0xFF, 0, 0, 0});
inline constexpr std::uint32_t kFirstByteOne =
    std::bit_cast<std::uint32_t>(std::array<std::uint8_t, 4>{1, 0, 0, 0});

inline std::uint32_t load32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void store32(std::uint8_t* p, std::uint32_t v) {
    std::memcpy(p, &v, 4);
}

#if VARNIQUE_PAINT_VECTOR
typedef std::uint8_t u8x16 __attribute__((vector_size(16)));
typedef std::uint8_t u8x8 __attribute__((vector_size(8)));
typedef std::uint8_t u8x4 __attribute__((vector_size(4)));
typedef std::uint16_t u16x8 __attribute__((vector_size(16)));
typedef std::uint32_t u32x4 __attribute__((vector_size(16)));
typedef std::int32_t i32x4 __attribute__((vector_size(16)));
typedef std::uint64_t u64x2 __attribute__((vector_size(16)));
typedef float f32x4 __attribute__((vector_size(16)));

template <class V>
inline V load(const std::uint8_t* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <class V>
inline void store(std::uint8_t* p, V v) {
    std::memcpy(p, &v, sizeof v);
}

inline constexpr bool kLittle = std::endian::native == std::endian::little;

// Bytes 0..7 and 8..15 widened to 16-bit lanes.
inline u16x8 widenLow(u8x16 v) {
    if constexpr (kLittle) {
        const u8x16 z{};
        return reinterpret_cast<u16x8>(
            __builtin_shufflevector(v, z, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
    } else {
        return __builtin_convertvector(__builtin_shufflevector(v, v, 0, 1, 2, 3, 4, 5, 6, 7), u16x8);
    }
}
inline u16x8 widenHigh(u8x16 v) {
    if constexpr (kLittle) {
        const u8x16 z{};
        return reinterpret_cast<u16x8>(
            __builtin_shufflevector(v, z, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31));
    } else {
        return __builtin_convertvector(__builtin_shufflevector(v, v, 8, 9, 10, 11, 12, 13, 14, 15), u16x8);
    }
}
// The low byte of every 16-bit lane of lo, then of hi (values must be 0..255).
inline u8x16 narrow(u16x8 lo, u16x8 hi) {
    if constexpr (kLittle) {
        return __builtin_shufflevector(reinterpret_cast<u8x16>(lo), reinterpret_cast<u8x16>(hi), 0, 2, 4, 6,
                                       8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
    } else {
        u8x8 l = __builtin_convertvector(lo, u8x8), h = __builtin_convertvector(hi, u8x8);
        return __builtin_shufflevector(l, h, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    }
}
inline i32x4 widenLow(u16x8 v) {
    if constexpr (kLittle) {
        const u16x8 z{};
        return reinterpret_cast<i32x4>(__builtin_shufflevector(v, z, 0, 8, 1, 9, 2, 10, 3, 11));
    } else {
        return __builtin_convertvector(__builtin_shufflevector(v, v, 0, 1, 2, 3), i32x4);
    }
}
inline i32x4 widenHigh(u16x8 v) {
    if constexpr (kLittle) {
        const u16x8 z{};
        return reinterpret_cast<i32x4>(__builtin_shufflevector(v, z, 4, 12, 5, 13, 6, 14, 7, 15));
    } else {
        return __builtin_convertvector(__builtin_shufflevector(v, v, 4, 5, 6, 7), i32x4);
    }
}
// The low 16 bits of every lane of a, then of b (values must be 0..65535).
inline u16x8 narrow(i32x4 a, i32x4 b) {
    if constexpr (kLittle) {
        return __builtin_shufflevector(reinterpret_cast<u16x8>(a), reinterpret_cast<u16x8>(b), 0, 2, 4, 6, 8,
                                       10, 12, 14);
    } else {
        return __builtin_shufflevector(reinterpret_cast<u16x8>(a), reinterpret_cast<u16x8>(b), 1, 3, 5, 7, 9,
                                       11, 13, 15);
    }
}

// All four 32-bit lanes set (each lane is 0 or all ones).
inline bool all(u32x4 m) {
    u64x2 q = reinterpret_cast<u64x2>(m);
    return (q[0] & q[1]) == ~std::uint64_t{0};
}
inline bool none(u32x4 m) {
    u64x2 q = reinterpret_cast<u64x2>(m);
    return (q[0] | q[1]) == 0;
}
#endif

}  // namespace varnique::paint::vec
