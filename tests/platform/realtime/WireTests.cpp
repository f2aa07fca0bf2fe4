// The pieces under the runner: the byte encoding, state deltas, and the channel's reliability
// over a link that loses, duplicates and reorders.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/math/RandomGenerator.hpp"
#include "platform/realtime/runner/Channel.hpp"
#include "platform/realtime/objects/StateDelta.hpp"
#include "platform/realtime/runner/Wire.hpp"
#include "platform/realtime/objects/WordDiff.hpp"

using namespace Platform;
using namespace Platform::Realtime;

TEST(Wire, AShortOrOverlongMessageFailsTheReaderInsteadOfReadingPastIt) {
  Bytes bytes;
  WireWriter writer(bytes);
  writer.U32(7);
  writer.Str("hello");
  writer.F32(2.5f);
  WireReader whole(bytes);
  EXPECT_EQ(whole.U32(), 7u);
  EXPECT_EQ(whole.Str(), "hello");
  EXPECT_EQ(whole.F32(), 2.5f);
  EXPECT_TRUE(whole.Ok());
  EXPECT_TRUE(whole.AtEnd());

  WireReader cut(std::span<const std::byte>(bytes).first(8));  // the text is cut short
  cut.U32();
  EXPECT_EQ(cut.Str(), "");
  EXPECT_FALSE(cut.Ok());
  EXPECT_EQ(cut.U32(), 0u) << "a failed reader reads nothing more";

  Bytes lying;
  WireWriter liar(lying);
  liar.U32(0xFFFFFFF0u);  // a text that claims four gigabytes
  WireReader reader(lying);
  EXPECT_EQ(reader.Str(), "");
  EXPECT_FALSE(reader.Ok());
}

TEST(StateDelta, CarriesExactlyTheWordsNewerThanTheBaseline) {
  std::vector<std::uint32_t> block(10, 0), shadow(10, 0), versions(10, 0);
  block[2] = 5;
  block[3] = 6;
  block[9] = 1;
  EXPECT_TRUE(StateVersions::Track(block, shadow, versions, 4));
  EXPECT_FALSE(StateVersions::Track(block, shadow, versions, 5)) << "nothing changed since";
  block[5] = 8;
  StateVersions::Track(block, shadow, versions, 6);

  auto roundTrip = [&](std::uint32_t baseline) {
    Bytes bytes;
    WireWriter writer(bytes);
    StateVersions::WriteDelta(writer, shadow, versions, baseline);
    std::vector<std::uint32_t> copy(10, 0xAAAAAAAAu);
    WireReader reader(bytes);
    EXPECT_TRUE(StateVersions::ReadDelta(reader, copy));
    EXPECT_TRUE(reader.AtEnd());
    return copy;
  };
  const std::uint32_t x = 0xAAAAAAAAu;
  EXPECT_EQ(roundTrip(0), (std::vector<std::uint32_t>{x, x, 5, 6, x, 8, x, x, x, 1}));
  EXPECT_EQ(roundTrip(4), (std::vector<std::uint32_t>{x, x, x, x, x, 8, x, x, x, x}));
  EXPECT_EQ(roundTrip(6), std::vector<std::uint32_t>(10, x));
}

TEST(StateDelta, RunsAreTheLongestStretchesOfNewerWordsWhereverTheyFallInTheBlock) {
  // A block long enough for whole eight-word chunks and a ragged end; each case names the
  // words changed after the baseline, and the delta must hold exactly their maximal runs.
  struct Run {
    std::uint16_t offset, length;
    bool operator==(const Run&) const = default;
  };
  struct Case {
    const char* what;
    std::vector<std::size_t> changed;
    std::vector<Run> runs;
  };
  std::vector<Case> cases = {
      {"none", {}, {}},
      {"the first word", {0}, {{0, 1}}},
      {"the last word, in the ragged end", {36}, {{36, 1}}},
      {"the last word of a chunk", {7}, {{7, 1}}},
      {"across a chunk boundary", {6, 7, 8, 9}, {{6, 4}}},
      {"a whole chunk and its neighbours", {15, 16, 17, 18, 19, 20, 21, 22, 23, 24}, {{15, 10}}},
      {"apart in one chunk", {8, 10, 15}, {{8, 1}, {10, 1}, {15, 1}}},
      {"into the ragged end", {31, 32, 33}, {{31, 3}}},
      {"either side of the 64th word", {63, 65}, {{63, 1}, {65, 1}}},
      {"across the 64th word", {62, 63, 64, 65}, {{62, 4}}},
      {"a window's whole width and on", {64, 127, 128, 129, 130}, {{64, 1}, {127, 4}}},
      {"the last word of the block", {140}, {{140, 1}}},
  };
  constexpr std::size_t kWords = 141;
  Case every{"every word", std::vector<std::size_t>(kWords), {{0, kWords}}};
  for (std::size_t i = 0; i < kWords; ++i) every.changed[i] = i;
  cases.push_back(every);
  for (const Case& c : cases) {
    std::vector<std::uint32_t> block(kWords), shadow(kWords, 0), versions(kWords, 0);
    for (std::size_t i = 0; i < kWords; ++i) block[i] = static_cast<std::uint32_t>(100 + i);
    StateVersions::Track(block, shadow, versions, 3);  // what the other end holds
    for (std::size_t i : c.changed) block[i] += 1000;
    EXPECT_EQ(StateVersions::Track(block, shadow, versions, 4), !c.changed.empty()) << c.what;
    for (std::size_t i = 0; i < kWords; ++i) {
      const bool changed = std::find(c.changed.begin(), c.changed.end(), i) != c.changed.end();
      EXPECT_EQ(versions[i], changed ? 4u : 3u) << c.what << ", word " << i;
      EXPECT_EQ(shadow[i], block[i]) << c.what << ", word " << i;
    }

    Bytes bytes;
    WireWriter writer(bytes);
    StateVersions::WriteDelta(writer, shadow, versions, 3);
    WireReader reader(bytes);
    std::vector<Run> runs(reader.U16());
    for (Run& run : runs) {
      run.offset = reader.U16();
      run.length = reader.U16();
      std::vector<std::uint32_t> words(run.length);
      reader.Words(words);
      for (std::size_t k = 0; k < words.size(); ++k) EXPECT_EQ(words[k], block[run.offset + k]) << c.what;
    }
    EXPECT_TRUE(reader.Ok() && reader.AtEnd()) << c.what;
    EXPECT_EQ(runs, c.runs) << c.what;
  }
}

TEST(StateDelta, KeptWindowsGiveTheSameBytesAsAWalkOfEveryVersion) {
  // A sender that keeps each window's newest version skips quiet windows; over many ticks of
  // scattered changes (runs across window edges, quiet windows, a ragged last window) and
  // baselines old and new, its deltas are byte for byte the plain ones.
  RandomGenerator random(5);
  for (const std::size_t n : {std::size_t{1}, std::size_t{64}, std::size_t{130}, std::size_t{342}}) {
    std::vector<std::uint32_t> block(n, 0), plainShadow(n, 0), plainVersions(n, 0), shadow(n, 0), versions(n, 0);
    std::vector<std::uint32_t> windows(StateVersions::WindowCount(n), 0);
    for (std::uint32_t tick = 1; tick <= 40; ++tick) {
      const int changes = random.Range(0, 6);
      for (int c = 0; c < changes; ++c) {
        const auto at = static_cast<std::size_t>(random.Range(0, static_cast<int>(n)));
        const auto length = static_cast<std::size_t>(random.Range(1, 5));
        for (std::size_t i = at; i < std::min(n, at + length); ++i) block[i] += 1;
      }
      const bool plainChanged = StateVersions::Track(block, plainShadow, plainVersions, tick);
      EXPECT_EQ(StateVersions::Track(block, shadow, versions, tick, windows), plainChanged);
      for (const std::uint32_t back : {1u, 3u, 10u, tick}) {
        const std::uint32_t baseline = tick - std::min(back, tick);
        Bytes plain, windowed;
        WireWriter plainWriter(plain), windowedWriter(windowed);
        StateVersions::WriteDelta(plainWriter, plainShadow, plainVersions, baseline);
        StateVersions::WriteDelta(windowedWriter, shadow, versions, baseline, windows);
        ASSERT_EQ(windowed, plain) << n << " words, tick " << tick << ", baseline " << baseline;
      }
    }
  }
}

namespace {

// A delta as the plain word-by-word walk writes it: each maximal stretch of words newer than
// the baseline, cut into runs of at most 0xFFFF words.
Bytes PlainDelta(const std::vector<std::uint32_t>& words, const std::vector<std::uint32_t>& versions,
                 std::uint32_t baseline) {
  Bytes bytes;
  WireWriter writer(bytes);
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  for (std::size_t i = 0; i < words.size();) {
    if (versions[i] <= baseline) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < words.size() && versions[end] > baseline && end - i < 0xFFFF) ++end;
    runs.emplace_back(i, end - i);
    i = end;
  }
  writer.U16(static_cast<std::uint16_t>(runs.size()));
  for (const auto& [offset, length] : runs) {
    writer.U16(static_cast<std::uint16_t>(offset));
    writer.U16(static_cast<std::uint16_t>(length));
    for (std::size_t k = 0; k < length; ++k) writer.U32(words[offset + k]);
  }
  return bytes;
}

}  // namespace

TEST(StateDelta, DeltasAreByteForByteThePlainWalkForAnyNumberAndLengthOfRuns) {
  // Runs are written in batches: many short runs (more than a batch holds), every word, a
  // stretch longer than a run's length field, and random scatters all give the plain bytes,
  // also with versions either side of the sign bit.
  RandomGenerator random(23);
  struct Case {
    const char* what;
    std::size_t words;
    int every;             // every k-th word changed; 0: drawn at random
    std::uint32_t offset;  // added to every version and the baseline
  };
  const Case cases[] = {{"alternate words, past a batch", 342, 2, 0},
                        {"every word", 342, 1, 0},
                        {"a stretch over 0xFFFF words", 70000, 1, 0},
                        {"scattered", 342, 0, 0},
                        {"scattered, versions across the sign bit", 342, 0, 0x7FFFFFFDu},
                        {"scattered in a ragged block", 131, 0, 0},
                        {"one word", 1, 1, 0}};
  for (const Case& c : cases) {
    for (int trial = 0; trial < (c.every == 0 ? 30 : 1); ++trial) {
      std::vector<std::uint32_t> words(c.words), versions(c.words, c.offset + 2);
      for (std::size_t i = 0; i < c.words; ++i) {
        words[i] = static_cast<std::uint32_t>(random.Range(0, 1 << 30));
        const bool newer = c.every == 0 ? random.value() < 0.3f : i % static_cast<std::size_t>(c.every) == 0;
        if (newer) versions[i] = c.offset + 5;
      }
      std::vector<std::uint32_t> windows(StateVersions::WindowCount(c.words), 0);
      for (std::size_t i = 0; i < c.words; ++i)
        windows[i / StateVersions::kWindow] = std::max(windows[i / StateVersions::kWindow], versions[i]);
      const std::uint32_t baseline = c.offset + 2;
      Bytes plain = PlainDelta(words, versions, baseline);
      Bytes written, windowed;
      WireWriter writer(written), windowedWriter(windowed);
      StateVersions::WriteDelta(writer, words, versions, baseline);
      StateVersions::WriteDelta(windowedWriter, words, versions, baseline, windows);
      ASSERT_EQ(written, plain) << c.what;
      ASSERT_EQ(windowed, plain) << c.what;
    }
  }
}

TEST(StateDelta, ReadingADeltaChecksItWholeBeforeTakingAnyOfIt) {
  // A good delta of two runs, cut short at every byte, and deltas whose runs reach past the
  // block: each fails the reader and leaves the block as it was; whole, it applies and the
  // reader stands just after it.
  Bytes good;
  WireWriter writer(good);
  writer.U16(2);
  writer.U16(1);
  writer.U16(2);
  writer.Words(std::vector<std::uint32_t>{7, 8});
  writer.U16(4);
  writer.U16(1);
  writer.U32(9);
  const std::size_t deltaBytes = good.size();
  writer.U8(0xEE);  // what follows the delta in a packet
  for (std::size_t cut = 0; cut < deltaBytes; ++cut) {
    std::vector<std::uint32_t> block(5, 1);
    WireReader reader(std::span<const std::byte>(good.data(), cut));
    EXPECT_FALSE(StateVersions::ReadDelta(reader, block)) << cut << " bytes";
    EXPECT_FALSE(reader.Ok());
    EXPECT_EQ(block, std::vector<std::uint32_t>(5, 1)) << cut << " bytes";
  }
  for (const std::size_t size : {std::size_t{4}, std::size_t{2}}) {
    std::vector<std::uint32_t> block(size, 1);
    WireReader reader(good);
    EXPECT_FALSE(StateVersions::ReadDelta(reader, block)) << "a block of " << size;
    EXPECT_EQ(block, std::vector<std::uint32_t>(size, 1));
  }
  std::vector<std::uint32_t> block(5, 1);
  WireReader reader(good);
  ASSERT_TRUE(StateVersions::ReadDelta(reader, block));
  EXPECT_EQ(block, (std::vector<std::uint32_t>{1, 7, 8, 1, 9}));
  EXPECT_EQ(reader.Position(), deltaBytes);
  EXPECT_EQ(reader.U8(), 0xEE);
}

TEST(StateDelta, ApplyingAndTrackingInPlaceEndsAsACopyReadThenTracked) {
  // The cloud applies a device's delta straight to its block; whatever the delta (ordered
  // runs as devices send them, runs that overlap or come out of order, runs of equal words,
  // malformed ones), block, versions, windows and the answer are those of reading it into a
  // copy and tracking the copy.
  RandomGenerator random(29);
  for (int trial = 0; trial < 400; ++trial) {
    const std::size_t n = static_cast<std::size_t>(random.Range(1, 200));
    std::vector<std::uint32_t> block(n), versions(n), windows(StateVersions::WindowCount(n), 0);
    for (std::size_t i = 0; i < n; ++i) {
      block[i] = static_cast<std::uint32_t>(random.Range(0, 4));
      versions[i] = static_cast<std::uint32_t>(random.Range(1, 10));
      windows[i / StateVersions::kWindow] = std::max(windows[i / StateVersions::kWindow], versions[i]);
    }
    Bytes delta;
    WireWriter writer(delta);
    const int runs = random.Range(0, 6);
    const bool ordered = random.value() < 0.6f;
    writer.U16(static_cast<std::uint16_t>(runs));
    std::size_t next = 0;
    for (int r = 0; r < runs; ++r) {
      std::size_t offset = static_cast<std::size_t>(random.Range(0, static_cast<int>(n)));
      if (ordered) offset = std::min(n, next + static_cast<std::size_t>(random.Range(0, 30)));
      std::size_t length = static_cast<std::size_t>(random.Range(0, 20));
      if (random.value() < 0.97f) length = std::min(length, n - std::min(n, offset));  // else past the block
      next = offset + length;
      writer.U16(static_cast<std::uint16_t>(offset));
      writer.U16(static_cast<std::uint16_t>(length));
      for (std::size_t k = 0; k < length; ++k) writer.U32(static_cast<std::uint32_t>(random.Range(0, 4)));
    }
    if (random.value() < 0.05f && !delta.empty()) delta.pop_back();

    std::vector<std::uint32_t> expectedBlock = block, expectedVersions = versions, expectedWindows = windows;
    StateVersions::Applied expected;
    {
      std::vector<std::uint32_t> copy = block;
      WireReader reader(delta);
      if (!StateVersions::ReadDelta(reader, copy))
        expected = StateVersions::Applied::Malformed;
      else if (copy == block)
        expected = StateVersions::Applied::Unchanged;
      else {
        StateVersions::Track(copy, expectedBlock, expectedVersions, 11, expectedWindows);
        expected = StateVersions::Applied::Changed;
      }
    }
    std::vector<std::uint32_t> scratch;
    WireReader reader(delta);
    EXPECT_EQ(StateVersions::ApplyTracked(reader, block, versions, 11, windows, scratch), expected) << trial;
    EXPECT_EQ(reader.Ok(), expected != StateVersions::Applied::Malformed) << trial;
    if (reader.Ok()) {
      EXPECT_TRUE(reader.AtEnd()) << trial;
    }
    EXPECT_EQ(block, expectedBlock) << trial;
    EXPECT_EQ(versions, expectedVersions) << trial;
    EXPECT_EQ(windows, expectedWindows) << trial;
  }
}

TEST(WordDiff, FindsEveryDifferingWordOnceInOrderWhateverTheLengthAndPlace) {
  // Blocks of every length around the sixteen-word steps, with changes drawn at random
  // (none, a few, most), against a word-by-word comparison.
  RandomGenerator random(11);
  for (std::size_t n = 0; n <= 50; ++n) {
    for (const float density : {0.0f, 0.1f, 0.9f}) {
      std::vector<std::uint32_t> before(n), now(n);
      std::vector<std::size_t> expected;
      for (std::size_t i = 0; i < n; ++i) {
        before[i] = static_cast<std::uint32_t>(random.Range(0, 1 << 30));
        now[i] = before[i];
        if (random.value() < density) {
          now[i] ^= 1u << random.Range(0, 32);
          expected.push_back(i);
        }
      }
      std::vector<std::size_t> found;
      WordDiff::CopyChanged(now.data(), before.data(), n, [&](std::size_t i) { found.push_back(i); });
      EXPECT_EQ(found, expected) << n << " words, density " << density;
      EXPECT_EQ(before, now) << "the copy holds the new words";
    }
  }
}

TEST(StateDelta, AMalformedDeltaChangesNothing) {
  Bytes bytes;
  WireWriter writer(bytes);
  writer.U16(2);  // two runs: a good one, then one past the block
  writer.U16(0);
  writer.U16(1);
  writer.U32(9);
  writer.U16(3);
  writer.U16(4);
  writer.Words(std::vector<std::uint32_t>{1, 2, 3, 4});
  std::vector<std::uint32_t> block(5, 0);
  WireReader reader(bytes);
  EXPECT_FALSE(StateVersions::ReadDelta(reader, block));
  EXPECT_FALSE(reader.Ok());
  EXPECT_EQ(block, std::vector<std::uint32_t>(5, 0));
  WireReader skip(bytes);
  EXPECT_TRUE(StateVersions::SkipDelta(skip));
  EXPECT_TRUE(skip.AtEnd());
}

TEST(Channel, ReliableMessagesArriveOnceAndInOrderOverABadLink) {
  RandomGenerator random(3);
  Channel sender, receiver;
  std::vector<std::string> sent, received;
  struct Flight {
    PacketHeader header;
    Bytes body;
    int dueAt;
  };
  std::vector<Flight> toReceiver, toSender;
  for (int tick = 0; tick < 400; ++tick) {
    const double now = tick * 0.016;
    if (tick < 100) {
      sent.push_back("message " + std::to_string(tick));
      const auto& text = sent.back();
      sender.QueueReliable(std::as_bytes(std::span(text.data(), text.size())));
    }
    // Each side sends a packet per tick; a third are lost, some twice, the rest late by 0-5 ticks.
    auto post = [&](Channel& from, std::vector<Flight>& to) {
      Flight flight;
      from.WritePacket(now, 0.05, static_cast<std::uint32_t>(tick), flight.header, flight.body);
      if (random.value() < 0.33f) return;
      flight.dueAt = tick + random.Range(0, 6);
      if (random.value() < 0.1f) to.push_back(flight);
      to.push_back(std::move(flight));
    };
    post(sender, toReceiver);
    post(receiver, toSender);
    auto deliver = [&](std::vector<Flight>& flights, Channel& at, bool collect) {
      for (auto it = flights.begin(); it != flights.end();) {
        if (it->dueAt > tick) {
          ++it;
          continue;
        }
        at.Acknowledge(it->header);
        WireReader reader(it->body);
        EXPECT_TRUE(at.ReadReliable(reader, [&](std::span<const std::byte> m) {
          if (collect) received.emplace_back(reinterpret_cast<const char*>(m.data()), m.size());
        }));
        it = flights.erase(it);
      }
    };
    deliver(toReceiver, receiver, true);
    deliver(toSender, sender, false);
  }
  EXPECT_EQ(received, sent);
  EXPECT_EQ(sender.UnackedCount(), 0u) << "everything was acknowledged in the end";
}

TEST(Channel, AnAcknowledgementGivesBackTheTagOfTheNewestPacketOnce) {
  Channel a, b;
  PacketHeader h1, h2, back;
  Bytes body;
  a.WritePacket(0.0, 1.0, 11, h1, body);
  a.WritePacket(0.0, 1.0, 22, h2, body);
  b.Acknowledge(h2);  // the second arrived first...
  b.Acknowledge(h1);  // ...then the first
  b.WritePacket(0.0, 1.0, 0, back, body);
  auto acked = a.Acknowledge(back);
  ASSERT_TRUE(acked.has_value());
  EXPECT_EQ(acked->seq, 2u);
  EXPECT_EQ(acked->tag, 22u);
  EXPECT_FALSE(a.Acknowledge(back).has_value()) << "nothing new the second time";
}
