#include "platform/realtime/StateDelta.hpp"

#include <algorithm>
#include <cstring>

namespace Platform::Realtime {

bool StateVersions::Track(std::span<const std::uint32_t> current, std::span<std::uint32_t> shadow,
                          std::span<std::uint32_t> versions, std::uint32_t version) {
  const std::size_t n = std::min({current.size(), shadow.size(), versions.size()});
  if (n == 0 || std::memcmp(current.data(), shadow.data(), n * sizeof(std::uint32_t)) == 0) return false;
  bool changed = false;
  for (std::size_t i = 0; i < n; ++i) {
    if (current[i] != shadow[i]) {
      shadow[i] = current[i];
      versions[i] = version;
      changed = true;
    }
  }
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
  std::size_t i = 0;
  while (i < n) {
    if (versions[i] <= baseline) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < n && versions[end] > baseline && end - i < 0xFFFF) ++end;
    writer.U16(static_cast<std::uint16_t>(i));
    writer.U16(static_cast<std::uint16_t>(end - i));
    writer.Words(words.subspan(i, end - i));
    ++runs;
    i = end;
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
