#pragma once
// How a state block travels: only the words that changed since what the other end is known
// to hold. The sender keeps a version per word (the tick of its last change); a delta holds
// every word newer than the receiver's acknowledged baseline, as runs of consecutive words:
// u16 run count, then per run u16 offset, u16 length, the words. Because each delta carries
// every change since the baseline, a newer delta always covers an older one: the receiver
// drops a delta older than one it applied, and a lost one costs nothing but a resend.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/realtime/runner/Wire.hpp"

namespace Platform::Realtime {

struct StateVersions {
  // A sender may also keep the newest version of each window of kWindow words (`windows`,
  // WindowCount entries): a delta then passes over a window with nothing newer than the
  // baseline without looking at its words' versions. The bytes are the same either way.
  static constexpr std::size_t kWindow = 64;
  static constexpr std::size_t WindowCount(std::size_t words) { return (words + kWindow - 1) / kWindow; }

  // Copies the words of `current` that differ from `shadow` into it and gives them `version`
  // (and their windows, when kept). Returns whether any did.
  static bool Track(std::span<const std::uint32_t> current, std::span<std::uint32_t> shadow,
                    std::span<std::uint32_t> versions, std::uint32_t version,
                    std::span<std::uint32_t> windows = {});

  // Whether any word is newer than `baseline`.
  static bool Newer(std::span<const std::uint32_t> versions, std::uint32_t baseline);

  // Writes the words newer than `baseline`.
  static void WriteDelta(WireWriter& writer, std::span<const std::uint32_t> words,
                         std::span<const std::uint32_t> versions, std::uint32_t baseline,
                         std::span<const std::uint32_t> windows = {});

  // Writes all of `words` as one delta (a full state).
  static void WriteFull(WireWriter& writer, std::span<const std::uint32_t> words);

  // Applies a delta to `words`. A delta that is malformed or reaches past the block changes
  // nothing and leaves the reader failed.
  static bool ReadDelta(WireReader& reader, std::span<std::uint32_t> words);
  // Applies a delta to the block it was made from, giving the words it changes `version` (and
  // their windows, when kept): the block, versions and windows end as ReadDelta into a copy
  // followed by Track would leave them. `scratch` is working space, kept by the caller so
  // that nothing is allocated once it has grown.
  enum class Applied { Malformed, Unchanged, Changed };
  static Applied ApplyTracked(WireReader& reader, std::span<std::uint32_t> words, std::span<std::uint32_t> versions,
                              std::uint32_t version, std::span<std::uint32_t> windows,
                              std::vector<std::uint32_t>& scratch);
  // Reads past a delta that is not wanted.
  static bool SkipDelta(WireReader& reader);
};

}  // namespace Platform::Realtime
