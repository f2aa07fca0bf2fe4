// Hostile answers: every message reader meets truncated, mistyped, oversized and mutated JSON.
// A reader either gives a message or raises JsonException; the views of what it gave either
// read or raise the 64-bit format errors. Nothing else escapes, and under the sanitizers
// nothing crashes. The mutations are seeded, so a failure replays.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "MessageSamples.hpp"
#include "quillarc/protocol/wire/WireExceptions.hpp"

namespace Quillarc::Tests {
namespace {

const std::vector<std::string> kTokens = {
    "null",
    "true",
    "false",
    "0",
    "-0",
    "1e308",
    "-1e400",
    "1.5",
    "18446744073709551616",
    "-9223372036854775809",
    "\"\"",
    "\"x\"",
    "\"\\u0000\"",
    "\"\\ud800\"",
    "[]",
    "{}",
    "[null]",
    "{\"a\":null}",
    ",",
    ":",
    "\"",
    "{",
    "}",
    "[",
    "]",
    "\\",
    "\xff",
    "\xc3",
    "NaN",
    "Infinity",
    "\"2147483648\"",
    "\"12x\"",
};

std::string Mutate(const std::string& text, std::mt19937& random) {
  std::string out = text;
  auto at = [&](std::size_t size) {
    return size == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
  };
  int edits = 1 + static_cast<int>(random() % 4);
  for (int i = 0; i < edits; ++i) {
    switch (random() % 6) {
      case 0:  // truncate
        out.resize(at(out.size() + 1));
        break;
      case 1:  // flip a byte
        if (!out.empty()) out[at(out.size())] = static_cast<char>(random());
        break;
      case 2:  // insert a token
        out.insert(at(out.size() + 1), kTokens[at(kTokens.size())]);
        break;
      case 3: {  // replace a value after a colon by another kind
        std::size_t colon = out.find(':', at(out.size()));
        if (colon == std::string::npos) break;
        std::size_t end = out.find_first_of(",}", colon);
        if (end == std::string::npos) end = out.size();
        out.replace(colon + 1, end - colon - 1, kTokens[at(kTokens.size())]);
        break;
      }
      case 4:  // delete a stretch
        if (!out.empty()) {
          std::size_t from = at(out.size());
          out.erase(from, at(out.size() - from + 1));
        }
        break;
      default:  // duplicate a stretch
        if (!out.empty()) {
          std::size_t from = at(out.size());
          out.insert(at(out.size() + 1), out.substr(from, at(64)));
        }
    }
  }
  return out;
}

// Reads the text and everything in it; only the reader's own errors may escape.
void Survive(const MessageCase& message, const std::string& text) {
  try {
    message.roundTrip(text);
  } catch (const Wire::JsonException&) {
  }
  try {
    message.print(text);
  } catch (const Wire::JsonException&) {
  } catch (const Wire::FormatException&) {
  } catch (const Wire::OverflowException&) {
  }
}

}  // namespace

TEST(MessageReaderFuzz, MutatedAnswersFailCleanly) {
  std::mt19937 random(20240611);
  for (const auto& message : AllMessages()) {
    SCOPED_TRACE(message.name);
    const std::string sample = Sample(message);
    for (int i = 0; i < 150; ++i) {
      std::string text = Mutate(sample, random);
      EXPECT_NO_FATAL_FAILURE(Survive(message, text)) << text;
    }
  }
}

TEST(MessageReaderFuzz, OversizedAndDeepAnswersFailCleanly) {
  const MessageCase& config = Find("CardSystemConfigResponse");
  const std::vector<std::string> texts = {
      std::string(200000, '[') + std::string(200000, ']'),
      "{\"packsOpenConfig\":" + std::string(100000, '{'),
      "{\"packsOpenConfig\":{\"packs\":{\"p\":{\"forcedCards\":[\"" + std::string(1 << 20, 'x') + "\"]}}}}",
      "{\"cardsCrushConfig\":{\"rarities\":{\"r\":{\"rewards\":{\"c\":{\"count\":" + std::string(5000, '9') +
          "}}}}}}",
      std::string(Wire::kMaxTextBytes + 1, '"'),
  };
  for (const auto& text : texts) EXPECT_NO_FATAL_FAILURE(Survive(config, text));
}

}  // namespace Quillarc::Tests
