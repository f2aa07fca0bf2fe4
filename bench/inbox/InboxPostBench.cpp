// An inbox post of 50 blocks (text with styles and markup, pictures and buttons) cut into its
// blocks, and the same with every text block's markup read as the post view reads it.
// Goal: under 500 µs per post.

#include <benchmark/benchmark.h>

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

}  // namespace
