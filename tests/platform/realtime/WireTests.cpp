// The pieces under the runner: the byte encoding, state deltas, and the channel's reliability
// over a link that loses, duplicates and reorders.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/RandomGenerator.hpp"
#include "platform/realtime/Channel.hpp"
#include "platform/realtime/StateDelta.hpp"
#include "platform/realtime/Wire.hpp"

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
