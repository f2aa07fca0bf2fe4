#include "platform/realtime/objects/StateDelta.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/realtime/objects/WordDiff.hpp"

namespace Platform::Realtime {

namespace {

// Bit k: whether versions[k] is newer than `baseline`, for the first `count` (at most 64)
// versions. A delta is a few runs among hundreds of quiet words, so the runs are found in
// these masks rather than word by word.
std::uint64_t NewerMask(const std::uint32_t* versions, std::size_t count, std::uint32_t baseline) {
  std::uint64_t mask = 0;
  std::size_t k = 0;
#if defined(__SSE2__)
  // Unsigned compare as signed, both sides shifted by the sign bit.
  const __m128i bias = _mm_set1_epi32(std::numeric_limits<std::int32_t>::min());
  const __m128i limit = _mm_xor_si128(_mm_set1_epi32(static_cast<std::int32_t>(baseline)), bias);
  auto newer = [&](std::size_t at) {
    const __m128i v = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(versions + at)), bias);
    return _mm_cmpgt_epi32(v, limit);
  };
  // Sixteen at a time, the four compares packed (all ones or zeros each, which saturation
  // keeps) into one byte mask in word order.
  for (; k + 16 <= count; k += 16) {
    const __m128i low = _mm_packs_epi32(newer(k), newer(k + 4));
    const __m128i high = _mm_packs_epi32(newer(k + 8), newer(k + 12));
    const int bits = _mm_movemask_epi8(_mm_packs_epi16(low, high));
    mask |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(bits)) << k;
  }
  for (; k + 4 <= count; k += 4) {
    const __m128i v = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(versions + k)), bias);
    const int bits = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(v, limit)));
    mask |= static_cast<std::uint64_t>(bits) << k;
  }
#endif
  for (; k < count; ++k) mask |= static_cast<std::uint64_t>(versions[k] > baseline) << k;
  return mask;
}

}  // namespace

bool StateVersions::Track(std::span<const std::uint32_t> current, std::span<std::uint32_t> shadow,
                          std::span<std::uint32_t> versions, std::uint32_t version,
                          std::span<std::uint32_t> windows) {
  const std::size_t n = std::min({current.size(), shadow.size(), versions.size()});
  // A quiet block costs one library compare, which uses the widest vectors the machine has.
  if (n == 0 || std::memcmp(current.data(), shadow.data(), n * sizeof(std::uint32_t)) == 0) return false;
  bool changed = false;
  const bool windowed = windows.size() >= WindowCount(n);
  WordDiff::CopyChanged(current.data(), shadow.data(), n, [&](std::size_t i) {
    versions[i] = version;
    if (windowed) windows[i / kWindow] = std::max(windows[i / kWindow], version);
    changed = true;
  });
  return changed;
}

bool StateVersions::Newer(std::span<const std::uint32_t> versions, std::uint32_t baseline) {
  return std::any_of(versions.begin(), versions.end(), [baseline](std::uint32_t v) { return v > baseline; });
}

void StateVersions::WriteDelta(WireWriter& writer, std::span<const std::uint32_t> words,
                               std::span<const std::uint32_t> versions, std::uint32_t baseline,
                               std::span<const std::uint32_t> windows) {
  const std::size_t countAt = writer.Size();
  writer.U16(0);
  std::uint16_t runs = 0;
  const std::size_t n = std::min(words.size(), versions.size());
  // Runs found are written a batch at a time, with one growth of the buffer per batch: a
  // racer's delta is a handful of short runs, and growing it per field cost more than the
  // words themselves.
  struct Run {
    std::size_t from, length;
  };
  constexpr std::size_t kBatch = 32;
  Run batch[kBatch];
  std::size_t batched = 0, batchedWords = 0;
  auto flush = [&] {
    if (batched == 0) return;
    std::byte* p = writer.Grow(batched * 4 + batchedWords * 4);
    for (std::size_t r = 0; r < batched; ++r) {
      const Run run = batch[r];
      p = WireWriter::PutU16(p, static_cast<std::uint16_t>(run.from));
      p = WireWriter::PutU16(p, static_cast<std::uint16_t>(run.length));
      p = WireWriter::PutWords(p, words.subspan(run.from, run.length));
    }
    batched = batchedWords = 0;
  };
  auto write = [&](std::size_t from, std::size_t to) {
    // A run's length field holds at most 0xFFFF words; a longer stretch goes as several runs.
    while (from < to) {
      const std::size_t end = std::min<std::size_t>(to, from + 0xFFFF);
      if (batched == kBatch) flush();
      batch[batched++] = Run{from, end - from};
      batchedWords += end - from;
      ++runs;
      from = end;
    }
  };
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t runStart = kNone;  // a run still open at the end of a window goes on in the next
  const bool windowed = windows.size() >= WindowCount(n);
  for (std::size_t base = 0; base < n; base += kWindow) {
    if (windowed && windows[base / kWindow] <= baseline) {
      // Nothing newer here: a run still open ends where the window starts.
      if (runStart != kNone) {
        write(runStart, base);
        runStart = kNone;
      }
      continue;
    }
    const std::size_t count = std::min<std::size_t>(kWindow, n - base);
    const std::uint64_t newer = NewerMask(versions.data() + base, count, baseline);
    std::size_t k = 0;
    while (k < count) {
      if (runStart == kNone) {
        const std::uint64_t ahead = newer >> k;
        if (ahead == 0) break;
        k += static_cast<std::size_t>(std::countr_zero(ahead));
        runStart = base + k;
      }
      // Bits past `count` read as "not newer", so a run reaching them stays open only in a
      // full window, where the next one carries on.
      k += static_cast<std::size_t>(std::countr_one(newer >> k));
      if (k >= count) {
        if (count < kWindow) {
          write(runStart, base + count);
          runStart = kNone;
        }
        break;
      }
      write(runStart, base + k);
      runStart = kNone;
    }
  }
  if (runStart != kNone) write(runStart, n);
  flush();
  Bytes& out = writer.Buffer();
  out[countAt] = static_cast<std::byte>(runs);
  out[countAt + 1] = static_cast<std::byte>(runs >> 8);
}

void StateVersions::WriteFull(WireWriter& writer, std::span<const std::uint32_t> words) {
  if (words.empty()) {
    writer.U16(0);
    return;
  }
  writer.U16(1);
  writer.U16(0);
  writer.U16(static_cast<std::uint16_t>(words.size()));
  writer.Words(words);
}

namespace {

std::uint16_t LoadU16(const std::byte* p) noexcept {
  return static_cast<std::uint16_t>(static_cast<unsigned>(p[0]) | (static_cast<unsigned>(p[1]) << 8));
}

void LoadWords(const std::byte* p, std::uint32_t* out, std::size_t count) noexcept {
  if constexpr (std::endian::native == std::endian::little) {
    if (count != 0) std::memcpy(out, p, count * sizeof(std::uint32_t));
  } else {
    for (std::size_t k = 0; k < count; ++k, p += 4)
      out[k] = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
               static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
  }
}

// Walks a delta's runs in the bytes ahead of a reader without moving it: the byte length of
// the whole delta when every run fits in a block of `words` words, and whether the runs come
// in increasing order without overlapping (as WriteDelta makes them).
struct DeltaShape {
  bool ok = false;
  bool ordered = true;
  std::size_t bytes = 0;
};

DeltaShape Measure(std::span<const std::byte> ahead, std::size_t words) noexcept {
  DeltaShape shape;
  if (ahead.size() < 2) return shape;
  const std::byte* p = ahead.data();
  const std::size_t size = ahead.size();
  const std::uint16_t runs = LoadU16(p);
  std::size_t at = 2, next = 0;
  for (std::uint16_t r = 0; r < runs; ++r) {
    if (size - at < 4) return shape;
    const std::size_t offset = LoadU16(p + at);
    const std::size_t length = LoadU16(p + at + 2);
    at += 4;
    if (offset + length > words || size - at < length * 4) return shape;
    if (offset < next) shape.ordered = false;
    next = offset + length;
    at += length * 4;
  }
  shape.ok = true;
  shape.bytes = at;
  return shape;
}

// Visits the runs of a delta already measured whole: each run's offset, length and words.
template <typename Visit>
void ForEachRun(const std::byte* p, Visit&& visit) {
  const std::uint16_t runs = LoadU16(p);
  p += 2;
  for (std::uint16_t r = 0; r < runs; ++r) {
    const std::size_t offset = LoadU16(p);
    const std::size_t length = LoadU16(p + 2);
    visit(offset, length, p + 4);
    p += 4 + length * 4;
  }
}

}  // namespace

bool StateVersions::ReadDelta(WireReader& reader, std::span<std::uint32_t> words) {
  // Check every run first, so a bad delta leaves the block as it was.
  const std::span<const std::byte> ahead = reader.Ahead();
  const DeltaShape shape = Measure(ahead, words.size());
  if (!shape.ok) {
    reader.Fail();
    return false;
  }
  ForEachRun(ahead.data(), [&](std::size_t offset, std::size_t length, const std::byte* run) {
    LoadWords(run, words.data() + offset, length);
  });
  reader.Raw(shape.bytes);
  return true;
}

StateVersions::Applied StateVersions::ApplyTracked(WireReader& reader, std::span<std::uint32_t> words,
                                                   std::span<std::uint32_t> versions, std::uint32_t version,
                                                   std::span<std::uint32_t> windows,
                                                   std::vector<std::uint32_t>& scratch) {
  const std::span<const std::byte> ahead = reader.Ahead();
  const DeltaShape shape = Measure(ahead, words.size());
  if (!shape.ok) {
    reader.Fail();
    return Applied::Malformed;
  }
  if (!shape.ordered || versions.size() != words.size()) {
    // Runs that overlap may undo each other: only the block they leave counts.
    scratch.assign(words.begin(), words.end());
    ReadDelta(reader, scratch);
    if (std::equal(scratch.begin(), scratch.end(), words.begin())) return Applied::Unchanged;
    Track(scratch, words, versions, version, windows);
    return Applied::Changed;
  }
  scratch.resize(words.size());
  const bool windowed = windows.size() >= WindowCount(words.size());
  bool changed = false;
  ForEachRun(ahead.data(), [&](std::size_t offset, std::size_t length, const std::byte* run) {
    LoadWords(run, scratch.data(), length);
    WordDiff::CopyChanged(scratch.data(), words.data() + offset, length, [&](std::size_t k) {
      const std::size_t i = offset + k;
      versions[i] = version;
      if (windowed) windows[i / kWindow] = std::max(windows[i / kWindow], version);
      changed = true;
    });
  });
  reader.Raw(shape.bytes);
  return changed ? Applied::Changed : Applied::Unchanged;
}

bool StateVersions::SkipDelta(WireReader& reader) {
  const std::uint16_t runs = reader.U16();
  for (std::uint16_t r = 0; r < runs && reader.Ok(); ++r) {
    reader.U16();
    reader.Raw(std::size_t{reader.U16()} * 4);
  }
  return reader.Ok();
}

}  // namespace Platform::Realtime
