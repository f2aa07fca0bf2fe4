#include "platform/realtime/StateDelta.hpp"

#include <algorithm>
#include <cstring>

namespace Platform::Realtime {

namespace {

// Blocks are scanned eight words at a time as one vector: most of a block is quiet in most
// frames, and a quiet chunk costs a few instructions where eight compares and branches would.
using Lanes = std::uint32_t __attribute__((vector_size(32)));
constexpr std::size_t kLanes = sizeof(Lanes) / sizeof(std::uint32_t);

template <typename Mask>
bool AnyLaneOf(const Mask& mask) {
  static_assert(sizeof(Mask) == 4 * sizeof(std::uint64_t));
  std::uint64_t halves[4];
  std::memcpy(halves, &mask, sizeof halves);
  return (halves[0] | halves[1] | halves[2] | halves[3]) != 0;
}

// Whether any of the kLanes words from `words` on is newer than `baseline`.
bool AnyNewer(const std::uint32_t* words, std::uint32_t baseline) {
  Lanes lanes;
  std::memcpy(&lanes, words, sizeof lanes);
  return AnyLaneOf(lanes > baseline);
}

// Whether any of the kLanes words from `a` and `b` on differ.
bool AnyDiffer(const std::uint32_t* a, const std::uint32_t* b) {
  Lanes x, y;
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  return AnyLaneOf(x ^ y);
}

// The first index from `i` on whose version is newer than `baseline`, or n.
std::size_t NextNewer(std::span<const std::uint32_t> versions, std::size_t i, std::size_t n, std::uint32_t baseline) {
  for (; i + kLanes <= n; i += kLanes)
    if (AnyNewer(versions.data() + i, baseline)) break;
  while (i < n && versions[i] <= baseline) ++i;
  return i;
}

}  // namespace

bool StateVersions::Track(std::span<const std::uint32_t> current, std::span<std::uint32_t> shadow,
                          std::span<std::uint32_t> versions, std::uint32_t version) {
  const std::size_t n = std::min({current.size(), shadow.size(), versions.size()});
  if (n == 0 || std::memcmp(current.data(), shadow.data(), n * sizeof(std::uint32_t)) == 0) return false;
  bool changed = false;
  auto track = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      if (current[i] != shadow[i]) {
        shadow[i] = current[i];
        versions[i] = version;
        changed = true;
      }
    }
  };
  std::size_t base = 0;
  for (; base + kLanes <= n; base += kLanes)
    if (AnyDiffer(current.data() + base, shadow.data() + base)) track(base, base + kLanes);
  track(base, n);
  return changed;
}

bool StateVersions::Newer(std::span<const std::uint32_t> versions, std::uint32_t baseline) {
  return std::any_of(versions.begin(), versions.end(), [baseline](std::uint32_t v) { return v > baseline; });
}

void StateVersions::WriteDelta(WireWriter& writer, std::span<const std::uint32_t> words,
                               std::span<const std::uint32_t> versions, std::uint32_t baseline) {
  const std::size_t countAt = writer.Size();
  writer.U16(0);
  std::uint16_t runs = 0;
  const std::size_t n = std::min(words.size(), versions.size());
  std::size_t i = NextNewer(versions, 0, n, baseline);
  while (i < n) {
    std::size_t end = i;
    while (end < n && versions[end] > baseline && end - i < 0xFFFF) ++end;
    writer.U16(static_cast<std::uint16_t>(i));
    writer.U16(static_cast<std::uint16_t>(end - i));
    writer.Words(words.subspan(i, end - i));
    ++runs;
    i = NextNewer(versions, end, n, baseline);
  }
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
