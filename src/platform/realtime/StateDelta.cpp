#include "platform/realtime/StateDelta.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/realtime/WordDiff.hpp"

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

bool StateVersions::ReadDelta(WireReader& reader, std::span<std::uint32_t> words) {
  // Check every run first, so a bad delta leaves the block as it was.
  WireReader check = reader;
  const std::uint16_t runs = check.U16();
  for (std::uint16_t r = 0; r < runs && check.Ok(); ++r) {
    const std::size_t offset = check.U16();
    const std::size_t length = check.U16();
    if (offset + length > words.size()) check.Fail();
    check.Raw(length * 4);
  }
  if (!check.Ok()) {
    reader.Fail();
    return false;
  }
  reader.U16();
  for (std::uint16_t r = 0; r < runs; ++r) {
    const std::size_t offset = reader.U16();
    const std::size_t length = reader.U16();
    reader.Words(words.subspan(offset, length));
  }
  return true;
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
