#pragma once
// Finding the words of a state block that differ from a copy of it. Most of a block is quiet
// in most frames, so sixteen words are compared per step and only a step that differs is
// looked into, bit by bit, for the words themselves.

#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Platform::Realtime {

namespace WordDiff {

constexpr std::size_t kStep = 16;

// Bit k set: word k of the kStep words from `a` and `b` on differs.
inline std::uint32_t StepMask(const std::uint32_t* a, const std::uint32_t* b) noexcept {
#if defined(__SSE2__)
  auto same = [&](std::size_t k) {
    return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + k)),
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + k)));
  };
  const __m128i s0 = same(0), s1 = same(4), s2 = same(8), s3 = same(12);
  // A quiet step (the usual case) costs one test of the four compares together.
  const __m128i all = _mm_and_si128(_mm_and_si128(s0, s1), _mm_and_si128(s2, s3));
  if (_mm_movemask_epi8(all) == 0xFFFF) return 0;
  auto bits = [](__m128i v) { return static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(v))); };
  return ~(bits(s0) | bits(s1) << 4 | bits(s2) << 8 | bits(s3) << 12) & 0xFFFFu;
#else
  std::uint32_t mask = 0;
  for (std::size_t k = 0; k < kStep; ++k) mask |= static_cast<std::uint32_t>(a[k] != b[k]) << k;
  return mask;
#endif
}

// Calls changed(i) for every i below n where now[i] != before[i], in increasing order, after
// copying now[i] into before[i].
template <typename Changed>
void CopyChanged(const std::uint32_t* now, std::uint32_t* before, std::size_t n, Changed&& changed) {
  std::size_t base = 0;
  for (; base + kStep <= n; base += kStep) {
    for (std::uint32_t mask = StepMask(now + base, before + base); mask != 0; mask &= mask - 1) {
      const std::size_t i = base + static_cast<std::size_t>(std::countr_zero(mask));
      before[i] = now[i];
      changed(i);
    }
  }
  for (; base < n; ++base) {
    if (now[base] == before[base]) continue;
    before[base] = now[base];
    changed(base);
  }
}

}  // namespace WordDiff

}  // namespace Platform::Realtime
