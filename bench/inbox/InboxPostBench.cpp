// An inbox post of 50 blocks (text with styles and markup, pictures and buttons) cut into its
// blocks, and the same with every text block's markup read as the post view reads it.
// Goal: under 500 µs per post.
//
// Then posts made of one thing many times, up to the largest body a post may have: markup
// tags written into the body, placeholders, and style declarations that cannot be read. Each
// grows with the size of the body alone (the complexity fit reports it); none may stall the
// screen that shows the post.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "AllocationCounter.hpp"
#include "platform/engine/core/Console.hpp"
#include "quillarc/challenges/inbox/post/InboxMessage.hpp"
#include "quillarc/challenges/inbox/post/RichTextBlock.hpp"

namespace {

namespace Messaging = Quillarc::Framework::Systems::Messaging;

// 16 times a styled paragraph, a picture and a button, then a heading and a button: 50 blocks.
std::string FiftyBlockBody() {
  std::string body = "<html><body>";
  for (int i = 0; i < 16; ++i) {
    const std::string n = std::to_string(i);
    body += "<p style=\"color: rgb(255, " + n + ", 0); text-align: center\">Race " + n +
            " is <b>open</b> &amp; <em>waiting</em>, {player}! <size=120%>Hurry</size></p>";
    body += "<img src=\"https://cdn.test/pictures/" + n + ".png\">";
    body += "<a href=\"https://news.test/race/" + n + "\">Join race " + n + "</a>";
  }
  body += "<h2>See you on the grid</h2><ul><li>Boost</li><li>Draft</li></ul><a href=\"aerorig://garage\">Garage</a>";
  return body + "</body></html>";
}

Messaging::InboxPostFields Fields() {
  Messaging::InboxPostFields fields;
  fields.Id = "bench";
  fields.Title = "Fifty blocks";
  fields.Text = FiftyBlockBody();
  return fields;
}

void BM_InboxPostOfFiftyBlocksParsed(benchmark::State& state) {
  Platform::Console::SetEcho(false);
  const Messaging::InboxPostFields fields = Fields();
  Bench::Allocations allocations;
  std::size_t blocks = 0;
  for (auto _ : state) {
    auto post = allocations([&] { return Messaging::InboxMessage::Create(fields, false); });
    blocks = post->Blocks().size();
    benchmark::DoNotOptimize(post);
  }
  state.counters["blocks"] = static_cast<double>(blocks);
  allocations.Report(state);
}
BENCHMARK(BM_InboxPostOfFiftyBlocksParsed)->Unit(benchmark::kMicrosecond);

void BM_InboxPostOfFiftyBlocksParsedAndRead(benchmark::State& state) {
  Platform::Console::SetEcho(false);
  const Messaging::InboxPostFields fields = Fields();
  auto values = std::make_shared<Messaging::InboxPlaceholders>();
  values->Set("player", "Ann");
  for (auto _ : state) {
    auto post = Messaging::InboxMessage::Create(fields, false, values);
    std::size_t characters = 0;
    for (const auto& block : post->Blocks())
      if (auto* text = dynamic_cast<Messaging::RichTextBlock*>(block.get())) characters += text->RichTextMarkup().size();
    benchmark::DoNotOptimize(characters);
  }
}
BENCHMARK(BM_InboxPostOfFiftyBlocksParsedAndRead)->Unit(benchmark::kMicrosecond);

// A body of `count` copies of the piece between a head and a tail.
Messaging::InboxPostFields Repeated(const std::string& piece, std::int64_t count, const std::string& head = "",
                                    const std::string& tail = "") {
  Messaging::InboxPostFields fields;
  fields.Id = "bench";
  fields.Text = head;
  for (std::int64_t i = 0; i < count; ++i) fields.Text += piece;
  fields.Text += tail;
  return fields;
}

// The post made and its text read once, as the post view shows it.
void MadeAndRead(benchmark::State& state, const Messaging::InboxPostFields& fields) {
  Platform::Console::SetEcho(false);
  auto values = std::make_shared<Messaging::InboxPlaceholders>();
  values->Set("player", "Ann");
  for (auto _ : state) {
    auto post = Messaging::InboxMessage::Create(fields, false, values);
    std::size_t characters = 0;
    for (const auto& block : post->Blocks())
      if (auto* text = dynamic_cast<Messaging::RichTextBlock*>(block.get())) characters += text->RichTextMarkup().size();
    benchmark::DoNotOptimize(characters);
  }
  state.SetComplexityN(state.range(0));
  state.counters["body_bytes"] = static_cast<double>(fields.Text.size());
}

// 16 bytes a tag: 8,192 of them fill the body.
void BM_InboxPostOfMarkupTags(benchmark::State& state) { MadeAndRead(state, Repeated("<size=1>a</size>", state.range(0))); }
BENCHMARK(BM_InboxPostOfMarkupTags)->RangeMultiplier(2)->Range(1024, 8192)->Complexity()->Unit(benchmark::kMillisecond);

// 8 bytes a placeholder: 16,384 of them fill the body.
void BM_InboxPostOfPlaceholders(benchmark::State& state) { MadeAndRead(state, Repeated("{player}", state.range(0))); }
BENCHMARK(BM_InboxPostOfPlaceholders)->RangeMultiplier(2)->Range(2048, 16384)->Complexity()->Unit(benchmark::kMillisecond);

// One paragraph whose style is that many declarations that cannot be read, 2 bytes each:
// 65,000 nearly fill the body.
void BM_InboxPostOfBadStyles(benchmark::State& state) {
  MadeAndRead(state, Repeated("c;", state.range(0), "<p style=\"", "\">x</p>"));
}
BENCHMARK(BM_InboxPostOfBadStyles)->Arg(8192)->Arg(16384)->Arg(32768)->Arg(65000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
