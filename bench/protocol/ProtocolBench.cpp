// The back-end protocol's hot paths: writing and reading every message kind (the card-system
// configuration, the largest answer, at a realistic size), and one whole procedure call
// through the client and the in-process transport against a server that answers at once.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.hpp"
#include "platform/backend/Client.hpp"
#include "platform/backend/Session.hpp"
#include "platform/net/InProcessTransport.hpp"
#include "platform/net/Jwt.hpp"
#include "quillarc/protocol/Api.hpp"
#include "quillarc/protocol/MessageSamples.hpp"
#include "quillarc/protocol/wire/JsonReader.hpp"

using namespace Quillarc;

namespace {

// Numbers the strings from 0: Strings("misc_", 2) gives misc_0 and misc_1, and a count of 0 gives
// an empty list.
std::vector<std::string> Strings(const std::string& prefix, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

// A configuration the size of a live game's: a dozen packs with their pools and rolls, limits,
// rarity upgrades, and crush, forge and upgrade rules for six rarities.
std::string CardConfigText() {
  // Ordered from lowest to highest. The loops below pick rarities by index and take the front of
  // this list as "everything lower", so reordering it changes the rules they build.
  const std::vector<std::string> rarities = {"Common", "Uncommon", "Rare", "Epic", "Legendary", "Mythic"};
  // Built from the inside out: each child is complete before it is handed to its parent, so
  // nothing depends on a parent seeing later changes to it.
  CardSystemConfigResponse config;

  Wire::OrderedMap<PacksOpenPack> packs;
  for (int p = 0; p < 12; ++p) {
    PacksOpenPack pack;
    std::vector<PacksGuaranteedCardRewards> guaranteed;
    for (int g = 0; g < 2; ++g) {
      PacksGuaranteedCardRewards reward;
      reward.SetCardPoolDecoded(Strings("pool_guaranteed_" + std::to_string(g) + "_", 3));
      reward.SetCount(1 + g);
      guaranteed.push_back(reward);
    }
    pack.SetGuaranteedCardRewardsDecoded(guaranteed);
    std::vector<PacksRolledCardRewards> rolled;
    for (int r = 0; r < 3; ++r) {
      PacksRolledCardRewards roll;
      std::vector<PacksCardPool> pools;
      for (int c = 0; c < 4; ++c) {
        PacksCardPool pool;
        pool.SetCardPoolsDecoded(Strings("pool_" + rarities[c] + "_", 2));
        // The first four rarities get falling chances: Common 100, Uncommon 80, Rare 60, Epic 40.
        pool.SetChance(100 - 20 * c);
        pools.push_back(pool);
      }
      roll.SetCardPoolsDecoded(pools);
      roll.SetRolls(2 + r);
      rolled.push_back(roll);
    }
    pack.SetRolledCardRewardsDecoded(rolled);
    pack.SetMaxDuplicates(2);
    // The remainders pick among the 4 limit sets and 3 upgrade rolls built further down under the
    // same names. Shrinking either of those loops alone would leave packs with ids that match no
    // entry.
    pack.SetRolledCardPoolLimitsId("limits_" + std::to_string(p % 4));
    pack.SetUpgradedRarityRollId("upgrade_" + std::to_string(p % 3));
    // Gives packs 0, 1 or 2 forced cards in turn, so the message holds empty lists too.
    pack.SetForcedCardsDecoded(Strings("card_forced_", p % 3));
    pack.SetMiscRewardsDecoded(Strings("misc_", 2));
    packs.emplace_back("pack_" + std::to_string(p), pack);
  }
  PacksOpenConfig open;
  open.SetPacksDecoded(packs);
  config.SetPacksOpenConfigDecoded(open);

  Wire::OrderedMap<CardPoolLimits> limits;
  for (int l = 0; l < 4; ++l) {
    CardPoolLimits set;
    std::vector<PacksLimitPool> pools;
    for (int c = 0; c < 3; ++c) {
      PacksLimitPool pool;
      // Picks Epic, Legendary and Mythic, with limits 1, 2 and 3. The remainder keeps the index
      // inside the six rarities even if the loop is made longer.
      pool.SetCardPoolsDecoded(Strings("pool_" + rarities[3 + c % 3] + "_", 2));
      pool.SetLimit(1 + c);
      pools.push_back(pool);
    }
    set.SetLimitPoolsDecoded(pools);
    limits.emplace_back("limits_" + std::to_string(l), set);
  }
  PacksCardPoolLimitsConfig limitConfig;
  limitConfig.SetCardPoolLimitsDecoded(limits);
  config.SetPacksCardPoolLimitsConfigDecoded(limitConfig);

  Wire::OrderedMap<PacksUpgradedRarityRolls> upgrades;
  for (int u = 0; u < 3; ++u) {
    PacksUpgradedRarityRolls rolls;
    std::vector<PacksUpgradedRarityRollSet> sets;
    for (int s = 0; s < 2; ++s) {
      PacksUpgradedRarityRollSet set;
      std::vector<PackUpgradedRarityPool> pools;
      for (int r = 1; r < 5; ++r) {
        PackUpgradedRarityPool pool;
        pool.SetUpgradedRarity(rarities[r]);
        pool.SetChance(0.25f / static_cast<float>(r));
        // Each target can be reached from every rarity below it: for r = 3, Epic is offered from
        // Common, Uncommon and Rare with a chance of 0.25 / 3, about 0.083.
        pool.SetUpgradableRaritiesDecoded(std::vector<std::string>(rarities.begin(), rarities.begin() + r));
        pools.push_back(pool);
      }
      set.SetUpgradePoolsDecoded(pools);
      sets.push_back(set);
    }
    rolls.SetUpgradedRarityRollSetsDecoded(sets);
    upgrades.emplace_back("upgrade_" + std::to_string(u), rolls);
  }
  PacksUpgradedRarityRollConfig upgradeConfig;
  upgradeConfig.SetUpgradedRarityRollsDecoded(upgrades);
  config.SetPacksUpgradedRarityRollConfigDecoded(upgradeConfig);

  Wire::OrderedMap<CardsCrushRarity> crush;
  Wire::OrderedMap<CardsForgeAcceptedRarities> forge;
  Wire::OrderedMap<CardsUpgradeFromRarity> from;
  for (std::size_t r = 0; r < rarities.size(); ++r) {
    CardsCrushRarity crushRarity;
    Wire::OrderedMap<CardsCrushReward> rewards;
    for (int c = 0; c < 3; ++c) {
      CardsCrushReward reward;
      // Counts travel as text. For Rare (r = 2) and currency_1 the count is 10 * 3 * 2 = "60" and
      // the chance 100 / 2 = 50; the third currency's chance is 33, by integer division.
      reward.SetCountDecoded(std::to_string(10 * (r + 1) * (c + 1)));
      reward.SetChance(100 / (c + 1));
      rewards.emplace_back("currency_" + std::to_string(c), reward);
    }
    crushRarity.SetRewardsDecoded(rewards);
    crush.emplace_back(rarities[r], crushRarity);

    CardsForgeAcceptedRarities accepted;
    // The + 1 includes the rarity itself, so Rare accepts Common, Uncommon and Rare.
    accepted.SetAcceptedRaritiesDecoded(std::vector<std::string>(rarities.begin(), rarities.begin() + r + 1));
    forge.emplace_back(rarities[r], accepted);

    CardsUpgradeFromRarity fromRarity;
    Wire::OrderedMap<CardsUpgradeToRarity> to;
    // Offers at most the next two rarities. Common leads to Uncommon and Rare, Legendary only to
    // Mythic, and Mythic gets an empty map. Going from Common to Rare (t = 2) takes 2 copies and
    // 1000 coins, and gives 100 xp.
    for (std::size_t t = r + 1; t < rarities.size() && t < r + 3; ++t) {
      CardsUpgradeToRarity path;
      CardsUpgradeRequirements requirements;
      requirements.SetCardCopies(static_cast<std::int32_t>(t));
      requirements.SetCurrenciesDecoded(Wire::OrderedMap<std::string>{{"coins", std::to_string(500 * t)}});
      path.SetRequirementsDecoded(requirements);
      path.SetRewardsDecoded(Wire::OrderedMap<std::string>{{"xp", std::to_string(50 * t)}});
      to.emplace_back(rarities[t], path);
    }
    fromRarity.SetToRaritiesDecoded(to);
    from.emplace_back(rarities[r], fromRarity);
  }
  CardsCrushConfig crushConfig;
  crushConfig.SetRaritiesDecoded(crush);
  config.SetCardsCrushConfigDecoded(crushConfig);
  CardsForgeConfig forgeConfig;
  forgeConfig.SetStartingRaritiesDecoded(forge);
  config.SetCardsForgeConfigDecoded(forgeConfig);
  CardsUpgradeConfig upgradeRules;
  upgradeRules.SetFromRaritiesDecoded(from);
  config.SetCardsUpgradeConfigDecoded(upgradeRules);
  return Wire::WriteJson(&config);
}

const std::string& CardConfig() {
  // Built on the first call and kept until the program ends, so both benchmarks work on the same
  // text and the references handed out stay valid.
  static const std::string text = CardConfigText();
  return text;
}

void BM_CardSystemConfigDecode(benchmark::State& state) {
  const std::string& text = CardConfig();
  Bench::Allocations allocations;
  for (auto _ : state) {
    // Only the read is inside the allocation count. The decoded object is released at the end of
    // each pass, so its release is part of the measured time.
    auto config = allocations([&] { return Wire::ReadJson<CardSystemConfigResponse>(text); });
    benchmark::DoNotOptimize(config.get());
  }
  allocations.Report(state);
  state.counters["bytes"] = static_cast<double>(text.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CardSystemConfigDecode);

void BM_CardSystemConfigEncode(benchmark::State& state) {
  // Decoded once before the loop, so only writing is timed.
  auto config = Wire::ReadJson<CardSystemConfigResponse>(CardConfig());
  Bench::Allocations allocations;
  for (auto _ : state) {
    std::string text = allocations([&] { return Wire::WriteJson(config.get()); });
    benchmark::DoNotOptimize(text.data());
  }
  allocations.Report(state);
  state.counters["bytes"] = static_cast<double>(CardConfig().size());
}
BENCHMARK(BM_CardSystemConfigEncode);

// Every message kind, read from and written back to its sample (each wire key set once).
void RegisterEveryMessage() {
  for (const auto& message : Tests::AllMessages()) {
    // The lambdas keep this pointer and run long after the function has returned, so the list
    // AllMessages gives must outlive the benchmarks. The sample is captured by copy and has no
    // such need.
    const Tests::MessageCase* kind = &message;
    std::string sample = Tests::Sample(message);
    benchmark::RegisterBenchmark(("BM_Decode/" + message.name).c_str(), [kind, sample](benchmark::State& state) {
      for (auto _ : state) benchmark::DoNotOptimize(kind->decode(sample).get());
    })->MinTime(0.02);
    benchmark::RegisterBenchmark(("BM_Encode/" + message.name).c_str(), [kind, sample](benchmark::State& state) {
      auto decoded = kind->decode(sample);
      for (auto _ : state) {
        std::string text = kind->encode(*decoded);
        benchmark::DoNotOptimize(text.data());
      }
    })->MinTime(0.02);
  }
}
// The comma expression runs the registration during static initialisation, before main starts the
// benchmarks. The 0 is there only to give the constant a value.
const int g_registered = (RegisterEveryMessage(), 0);

// The server answers at once, so the figure is the client's side: writing the request, the
// client's HTTP framing and the transport's hand-offs to its I/O thread and back, and reading
// the answer.
class ImmediateServer final : public Platform::Net::IHttpHandler {
 public:
  Framework::Task<Platform::Net::HttpResponse> HandleAsync(Platform::Net::HttpRequest) override {
    // The task is already complete when returned, and the answer is the one prepared below, so no
    // request waits on server work.
    return Framework::Task<Platform::Net::HttpResponse>::FromResult(m_answer);
  }
  Platform::Net::WebSocketAcceptance AcceptWebSocket(const Platform::Net::HttpRequest&) override {
    return {Platform::Net::JsonResponse(404, "{}"), {}};
  }

 private:
  // The payload is a string that itself holds JSON, hence the escaped quotes inside the raw
  // literal.
  Platform::Net::HttpResponse m_answer =
      Platform::Net::JsonResponse(200, R"({"payload":"{\"custom_id\":\"a1b2c3d4e5f6a7b8c9d0\"}"})");
};

void BM_ProcedureCallInProcess(benchmark::State& state) {
  auto transport = Platform::Net::InProcessTransport::Create(std::make_shared<ImmediateServer>());
  auto client = Platform::Backend::CreateClient({}, transport, transport);
  // The expiry lies far in the future, so the session doesn't run out during a run. The same
  // claims make both of the session's tokens.
  nlohmann::json claims = {{"uid", "user-1"}, {"usn", "name"}, {"vrs", nlohmann::json::object()}, {"exp", 4102444800}};
  std::shared_ptr<Platform::Backend::ISession> session = std::make_shared<Platform::Backend::Session>(
      Platform::Net::JwtUnsigned(claims), Platform::Net::JwtUnsigned(claims), false);
  QueryCustomIDUserID request;
  request.SetUserId("user-1");
  request.SetQueryUserId("user-1");
  for (auto _ : state) {
    // Result waits for the answer, so calls run strictly one after another and the figure is the
    // time of one round trip.
    auto answer = Api::QueryCustomIdAsync(*client, session, request).Result();
    benchmark::DoNotOptimize(answer.get());
  }
}
// Part of each call runs on the transport's I/O thread, so real time is used; this thread's CPU
// time would leave that out.
BENCHMARK(BM_ProcedureCallInProcess)->UseRealTime();

}  // namespace
