// The card procedures: the card rules, pack openings, crushes, forges and upgrades, and the
// daily reward. The rules are the "cards" catalogue: "config" (the card configuration the
// client is sent), "cards" (card id -> {"rarity"}) and "dailyReward" ({"currencies",
// "items"}). Cards and packs are inventory instances of the caller; every action takes and
// grants in one transaction, so a failed step changes nothing.
//
// A card pool names card ids, or a rarity for any card of it. A miscellaneous reward of a
// pack reads "<currency or item id>:<count>".
//
// The collection's rules hold here as the game reads them: a forge gives the item the card's
// "forge_item" names, for a card whose rarity its definition's rarity accepts, and never one
// already owned; an upgrade takes copies of the card at the card's own rarity.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

#include "platform/net/JsonRead.hpp"
#include "server/ServerContext.hpp"
#include "server/http/ApiError.hpp"
#include "server/metagame/CardCatalogue.hpp"
#include "server/metagame/Grants.hpp"
#include "server/procedures/ProcedurePayload.hpp"
#include "server/store/Crypto.hpp"

namespace Server::MetaGame {

namespace Json = Platform::Net::Json;
using nlohmann::json;

namespace {

// The back-end's code for "nothing to grant" (the daily reward already claimed today).
constexpr int kNoRewards = 17;

// Relies on DrawBelow giving 0 to below - 1. A bound of 0 or 1 gives 0 without a draw, so a caller
// using the result as an index must rule out an empty list first. Larger bounds are cut to
// UINT32_MAX, as the cast would otherwise wrap them.
std::int64_t Random(ServerContext& server, std::int64_t below) {
  return below <= 1 ? 0
                    : static_cast<std::int64_t>(
                          server.DrawBelow(static_cast<std::uint32_t>(std::min<std::int64_t>(below, UINT32_MAX))));
}

struct OwnedCard {
  std::string itemId;
  json strings = json::object();
};

// The caller's instance; anything else is "not found", whoever owns it.
OwnedCard TakeOwned(Database& db, const std::string& userId, const std::string& instanceId) {
  OwnedCard card;
  bool found = false;
  // Matching on user_id keeps a caller from acting on another player's instance. Despite the
  // method's name this only reads; the row is deleted by Consume, so both belong in the same
  // transaction.
  db.Query("SELECT item_id, string_props FROM inventory WHERE instance_id = ? AND user_id = ?", {instanceId, userId},
           [&](const Row& row) {
             found = true;
             card.itemId = row.Text(0);
             card.strings = json::parse(row.Text(1), nullptr, false);
             if (!card.strings.is_object()) card.strings = json::object();
           });
  if (!found) throw ApiError(Grpc::NotFound, "Item instance not found: " + instanceId);
  return card;
}

// Deletes by instance id alone, without looking at the owner, so the caller must have passed the
// id through TakeOwned first.
void Consume(Database& db, const std::string& instanceId) {
  db.Execute("DELETE FROM inventory WHERE instance_id = ?", {instanceId});
}

// What one action granted, as the RewardPackage answer.
struct Granted {
  // currencies and items map an id to an amount, instances maps an instance id to its item id. Two
  // new copies of card_gale_hook make one entry of 2 in items and two entries in instances.
  json currencies = json::object();
  json items = json::object();
  json instances = json::object();

  void AddCount(json& map, const std::string& id, std::int64_t count) {
    map[id] = (map.contains(id) ? map[id].get<std::int64_t>() : 0) + count;
  }
  std::string Answer() const {
    return json{{"currencies", currencies}, {"items", items}, {"itemInstances", instances}, {"customRewards", json::object()}}
        .dump();
  }
};

std::string NewInstance(Database& db, const std::string& userId, const std::string& itemId, const json& strings) {
  std::string instanceId = NewUuid();
  std::int64_t now = NowSeconds();
  // Each copy is a row of its own with count 1, so an action can take or change one copy without
  // touching the others.
  db.Execute("INSERT INTO inventory (instance_id, user_id, item_id, count, string_props, numeric_props, owned_time,"
             " update_time) VALUES (?, ?, ?, 1, ?, '{}', ?, ?)",
             {instanceId, userId, itemId, strings.dump(), now, now});
  return instanceId;
}

// Cards and packs become instances, anything else a currency.
void Grant(ServerContext& server, const std::string& userId, const std::string& id, std::int64_t count, Granted& out) {
  // A zero or negative count is dropped silently, so a grant cannot take anything out of a wallet.
  if (count <= 0) return;
  const CardCatalogue catalogue(server);
  // The card test comes first, so an id that is both a card and a pack is granted as a card. The
  // catalogue's rarity is written into the instance, where Upgrade later replaces it.
  if (auto rarity = catalogue.RarityOf(id)) {
    if (count > kMaxCardsPerPack) throw ApiError(Grpc::Internal, "Too many cards in one grant: " + id);
    for (std::int64_t i = 0; i < count; ++i)
      out.instances[NewInstance(server.Db(), userId, id, json{{"rarity", *rarity}})] = id;
    out.AddCount(out.items, id, count);
    return;
  }
  if (catalogue.IsPack(id)) {
    if (count > kMaxCardsPerPack) throw ApiError(Grpc::Internal, "Too many packs in one grant: " + id);
    for (std::int64_t i = 0; i < count; ++i) out.instances[NewInstance(server.Db(), userId, id, json::object())] = id;
    out.AddCount(out.items, id, count);
    return;
  }
  ChangeWallet(server.Db(), userId, {{id, count}});
  out.AddCount(out.currencies, id, count);
}

// --- pack rolls -------------------------------------------------------------------------------

class PackRoll {
 public:
  // One PackRoll serves one opening, because the drawn cards and the used counts of the limits
  // build up in it. It holds references, so the catalogue and the pack's rules must outlive it.
  PackRoll(ServerContext& server, const CardCatalogue& catalogue, const json& pack, const json& config)
      : m_server(server), m_catalogue(catalogue), m_pack(pack), m_config(config) {
    m_maxDuplicates = Json::Int(pack, "maxDuplicates");
    const json& limits = Json::Member(Json::Member(Json::Member(config, "packsCardPoolLimitsConfig"), "cardPoolLimits"),
                                      Json::String(pack, "rolledCardPoolLimitsId").c_str());
    if (const auto& pools = Json::Member(limits, "limitPools"); pools.is_array())
      for (const auto& limit : pools) m_limits.push_back({Strings(Json::Member(limit, "cardPools")), Json::Int(limit, "limit"), 0});
    m_rarityRolls = &Json::Member(Json::Member(Json::Member(config, "packsUpgradedRarityRollConfig"), "upgradedRarityRolls"),
                                  Json::String(pack, "UpgradedRarityRollId").c_str());
  }

  std::vector<std::string> Roll() {
    // Forced cards come first and go straight to Take, past the limits, but they count towards
    // maxDuplicates in the draws that follow. Ids the catalogue does not know are skipped.
    if (const auto& forced = Json::Member(m_pack, "forcedCards"); forced.is_array())
      for (const auto& card : forced)
        if (card.is_string() && m_catalogue.RarityOf(card.get<std::string>())) Take(card.get<std::string>());
    // Guaranteed draws pass false, so neither the pool limits nor the rarity upgrades apply to
    // them; the duplicate limit still does.
    if (const auto& guaranteed = Json::Member(m_pack, "guaranteedCardRewards"); guaranteed.is_array())
      for (const auto& reward : guaranteed)
        for (std::int64_t n = Json::Int(reward, "count"); n > 0; --n) Draw(Strings(Json::Member(reward, "cardPool")), false);
    if (const auto& rolled = Json::Member(m_pack, "rolledCardRewards"); rolled.is_array())
      for (const auto& reward : rolled)
        for (std::int64_t n = Json::Int(reward, "rolls"); n > 0; --n) {
          const json& pools = Json::Member(reward, "cardPools");
          if (!pools.is_array() || pools.empty()) break;
          // Chances are weights, negative ones counting as 0, and need not add up to 100. With 70,
          // 25 and 5 the total is 100; a pick of 80 becomes 10 after the first pool and -15 after
          // the second, so the second is drawn. With a total of 0 the pick stays at 0 and the roll
          // gives nothing.
          std::int64_t total = 0;
          for (const auto& pool : pools) total += std::max<std::int64_t>(0, Json::Int(pool, "chance"));
          std::int64_t pick = Random(m_server, total);
          for (const auto& pool : pools) {
            pick -= std::max<std::int64_t>(0, Json::Int(pool, "chance"));
            if (pick < 0) {
              Draw(Strings(Json::Member(pool, "cardPools")), true);
              break;
            }
          }
        }
    return m_cards;
  }

 private:
  struct Limit {
    std::vector<std::string> pools;
    std::int64_t limit;
    std::int64_t used;
  };

  static std::vector<std::string> Strings(const json& list) {
    std::vector<std::string> out;
    if (list.is_array())
      for (const auto& entry : list)
        if (entry.is_string()) out.push_back(entry.get<std::string>());
    return out;
  }

  bool Allowed(const std::string& card) const {
    // A maxDuplicates of 0 or less means no limit. With 2, a card already drawn twice is no longer
    // a candidate.
    if (m_maxDuplicates > 0 && std::count(m_cards.begin(), m_cards.end(), card) >= m_maxDuplicates) return false;
    return true;
  }

  // One card from the pools (card ids or rarities), within the duplicate and pool limits;
  // nothing when none qualifies.
  void Draw(const std::vector<std::string>& pools, bool rolled) {
    // Checked before the draw, so 100 cards are accepted and one more draw fails. The exception
    // undoes the opening's transaction, and the player keeps the pack.
    if (static_cast<std::int64_t>(m_cards.size()) >= kMaxCardsPerPack) throw ApiError(Grpc::Internal, "The pack draws too many cards");
    std::vector<std::pair<std::string, std::size_t>> candidates;  // card, its pool's index
    // The draw is even over candidates, not over pools: of a pool with four cards and a pool with
    // one, the first is hit four times in five. A card reached through two pools is listed twice
    // and has twice the chance.
    for (std::size_t i = 0; i < pools.size(); ++i) {
      if (rolled && LimitReached(pools[i])) continue;
      for (const std::string& card : m_catalogue.CardsOf(pools[i]))
        if (Allowed(card)) candidates.emplace_back(card, i);
    }
    if (candidates.empty()) return;
    const auto& [card, pool] = candidates[static_cast<std::size_t>(Random(m_server, static_cast<std::int64_t>(candidates.size())))];
    // The limit is charged to the pool the card was drawn from, before UpgradeRarity runs, so a
    // common card that turns rare uses up nothing of a limit on rare.
    if (rolled)
      for (auto& limit : m_limits)
        if (std::find(limit.pools.begin(), limit.pools.end(), pools[pool]) != limit.pools.end()) ++limit.used;
    Take(rolled ? UpgradeRarity(card) : card);
  }

  // With the starter pack's limit of 1 on epic, the first epic roll sets used to 1. A second epic
  // roll then finds no candidate, and the pack yields one card fewer.
  bool LimitReached(const std::string& pool) const {
    for (const auto& limit : m_limits)
      if (std::find(limit.pools.begin(), limit.pools.end(), pool) != limit.pools.end() && limit.used >= limit.limit) return true;
    return false;
  }

  // A rolled card may come out a rarer one, by the pack's rarity-upgrade rolls.
  std::string UpgradeRarity(const std::string& card) const {
    const json& sets = Json::Member(*m_rarityRolls, "upgradedRarityRollSets");
    if (!sets.is_array()) return card;
    std::string current = card;
    // At most one upgrade succeeds per set: the first pool that accepts the current rarity and
    // passes its chance ends the set, while a failed chance moves on to the next pool. Later sets
    // start from the upgraded card, so two sets can lift a common card to rare and then to epic.
    for (const auto& set : sets) {
      const json& pools = Json::Member(set, "upgradePools");
      if (!pools.is_array()) continue;
      for (const auto& pool : pools) {
        auto rarity = m_catalogue.RarityOf(current);
        std::vector<std::string> upgradable = Strings(Json::Member(pool, "upgradableRarities"));
        if (!rarity || std::find(upgradable.begin(), upgradable.end(), *rarity) == upgradable.end()) continue;
        double chance = Json::Member(pool, "chance").is_number() ? pool["chance"].get<double>() : 0.0;
        // The fraction is scaled to millionths: 0.1 succeeds for draws 0 to 99999. A missing
        // chance counts as 0.0 and cannot succeed.
        if (static_cast<double>(m_server.DrawBelow(1000000)) >= chance * 1000000.0) continue;
        std::vector<std::string> better = m_catalogue.CardsOf(Json::String(pool, "upgradedRarity"));
        if (!better.empty()) current = better[static_cast<std::size_t>(Random(m_server, static_cast<std::int64_t>(better.size())))];
        break;
      }
    }
    return current;
  }

  void Take(const std::string& card) { m_cards.push_back(card); }

  ServerContext& m_server;
  const CardCatalogue& m_catalogue;
  const json& m_pack;
  const json& m_config;
  const json* m_rarityRolls = nullptr;
  std::int64_t m_maxDuplicates = 0;
  std::vector<Limit> m_limits;
  std::vector<std::string> m_cards;
};

std::optional<std::pair<std::string, std::int64_t>> MiscReward(const std::string& text) {
  // The last colon splits the text, so an id may itself contain colons. "FreeCurrency:25" gives
  // FreeCurrency and 25; ":25", "x:", "x:0" and "x:2k" give nothing, and OpenPack skips such an
  // entry.
  auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  std::int64_t count = 0;
  auto [end, error] = std::from_chars(text.data() + colon + 1, text.data() + text.size(), count);
  if (error != std::errc{} || end != text.data() + text.size() || count <= 0) return std::nullopt;
  return std::make_pair(text.substr(0, colon), count);
}

// --- procedures -------------------------------------------------------------------------------

std::string GetConfig(ProcedureCall& call, const std::string&) { return CardCatalogue(call.server).Config().dump(); }

std::string OpenPack(ProcedureCall& call, const std::string& text) {
  const std::string instanceId = Json::String(Payload(text), "packInstanceId");
  if (instanceId.empty()) throw ApiError(Grpc::InvalidArgument, "No pack instance given");
  const std::string& user = call.session.userId;
  const CardCatalogue catalogue(call.server);
  return call.server.Db().Transaction([&] {
    OwnedCard pack = TakeOwned(call.server.Db(), user, instanceId);
    // The contents follow the catalogue as it stands at the opening, not when the pack was
    // granted, because the rules are looked up by the instance's item id.
    const json* rules = catalogue.Pack(pack.itemId);
    if (!rules) throw ApiError(Grpc::InvalidArgument, "Item instance is not a card pack: " + instanceId);
    Consume(call.server.Db(), instanceId);
    Granted granted;
    for (const std::string& card : PackRoll(call.server, catalogue, *rules, catalogue.Config()).Roll()) Grant(call.server, user, card, 1, granted);
    if (const auto& misc = Json::Member(*rules, "miscRewards"); misc.is_array())
      for (const auto& entry : misc)
        if (auto reward = entry.is_string() ? MiscReward(entry.get<std::string>()) : std::nullopt)
          Grant(call.server, user, reward->first, reward->second, granted);
    return granted.Answer();
  });
}

// A card of the caller's that the catalogue knows, with its rarity.
std::pair<OwnedCard, std::string> OwnedCardWithRarity(ServerContext& server, const std::string& user,
                                                      const std::string& instanceId) {
  OwnedCard card = TakeOwned(server.Db(), user, instanceId);
  // This check also guarantees a value for the dereference below, where a card with no stored
  // rarity takes the catalogue's. A stored rarity wins, so an upgraded card is crushed, forged or
  // upgraded at the rarity it has reached.
  if (!CardCatalogue(server).RarityOf(card.itemId)) throw ApiError(Grpc::InvalidArgument, "Item instance is not a card: " + instanceId);
  std::string rarity = Json::String(card.strings, "rarity");
  if (rarity.empty()) rarity = *CardCatalogue(server).RarityOf(card.itemId);
  return {std::move(card), std::move(rarity)};
}

std::string Crush(ProcedureCall& call, const std::string& text) {
  const std::string instanceId = Json::String(Payload(text), "cardInstanceId");
  const std::string& user = call.session.userId;
  return call.server.Db().Transaction([&] {
    auto [card, rarity] = OwnedCardWithRarity(call.server, user, instanceId);
    const json& rewards = Json::Member(
        Json::Member(Json::Member(Json::Member(CardCatalogue(call.server).Config(), "cardsCrushConfig"), "rarities"),
                     rarity.c_str()),
        "rewards");
    if (!rewards.is_object()) throw ApiError(Grpc::InvalidArgument, "Cards of this rarity cannot be crushed: " + rarity);
    Consume(call.server.Db(), instanceId);
    Granted granted;
    for (const auto& [id, reward] : rewards.items()) {
      // A missing chance counts as 100, and at 100 or more nothing is drawn. At 30, draws 0 to 29
      // out of 100 grant the reward. Each reward rolls by itself, so one crush can give several or
      // none.
      std::int64_t chance = Json::Member(reward, "chance").is_number() ? Json::Int(reward, "chance") : 100;
      if (chance < 100 && Random(call.server, 100) >= chance) continue;
      // The default catalogue writes counts as strings such as "20", which CheckedInt has to read.
      // An unreadable one fails the whole crush, and the transaction gives the card back.
      auto count = Json::CheckedInt(Json::Member(reward, "count"));
      if (!count) throw ApiError(Grpc::Internal, "The crush reward of " + id + " has no whole count");
      Grant(call.server, user, id, *count, granted);
    }
    return granted.Answer();
  });
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool SameRarity(const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }

std::string Forge(ProcedureCall& call, const std::string& text) {
  const std::string instanceId = Json::String(Payload(text), "cardInstanceId");
  const std::string& user = call.session.userId;
  const CardCatalogue catalogue(call.server);
  Database& db = call.server.Db();
  return db.Transaction([&] {
    auto [card, rarity] = OwnedCardWithRarity(call.server, user, instanceId);
    // The item the card becomes: its own property, else its definition's.
    const json& items = Json::Member(Codex(call.server), "items");
    const json& definition = Json::Member(Json::Member(items, card.itemId.c_str()), "string_properties");
    std::string target = Json::String(card.strings, "forge_item");
    if (target.empty()) target = Json::String(definition, "forge_item");
    if (target.empty()) throw ApiError(Grpc::InvalidArgument, "The card cannot be forged: " + card.itemId);
    // The definition's rarity says which rarities it accepts; the card's own (upgraded, maybe)
    // must be one of them.
    std::string baseRarity = Json::String(definition, "rarity");
    if (baseRarity.empty()) baseRarity = catalogue.RarityOf(card.itemId).value_or("");
    // baseRarity selects the rule, and the card's current rarity is tested against it. In the
    // default catalogue common accepts only common, so a card that is common by definition but was
    // upgraded to rare is refused.
    const json& accepted = Json::Member(
        Json::Member(Json::Member(Json::Member(catalogue.Config(), "cardsForgeConfig"), "startingRarities"), Lower(baseRarity).c_str()),
        "acceptedRarities");
    const bool acceptedRarity = accepted.is_array() && std::any_of(accepted.begin(), accepted.end(), [&](const json& name) {
                                  return name.is_string() && SameRarity(name.get<std::string>(), rarity);
                                });
    if (!acceptedRarity) throw ApiError(Grpc::InvalidArgument, "A " + rarity + " card of " + card.itemId + " cannot be forged");
    if (!Json::Member(items, target.c_str()).is_object())
      throw ApiError(Grpc::InvalidArgument, "The card's forge item is no item: " + target);
    if (db.QueryInt("SELECT COUNT(*) FROM inventory WHERE user_id = ? AND item_id = ? AND count > 0", {user, target}).value_or(0) > 0)
      throw ApiError(Grpc::FailedPrecondition, "The forge item is already owned: " + target);
    // The card is taken only after the checks above have passed; if GrantReward throws, the
    // transaction restores it. The result needs a name, because the loop below walks a reference
    // into it.
    Consume(db, instanceId);
    const json given = GrantReward(call.server, user, json{{"items", {{target, "1"}}}});
    Granted granted;
    for (const auto& [instance, item] : Json::Member(given, "item_instances").items()) {
      granted.instances[instance] = Json::String(item, "id");
      granted.AddCount(granted.items, Json::String(item, "id"), Json::CheckedInt(Json::Member(item, "count")).value_or(1));
    }
    return granted.Answer();
  });
}

std::string Upgrade(ProcedureCall& call, const std::string& text) {
  json payload = Payload(text);
  const std::string instanceId = Json::String(payload, "cardInstanceId");
  const std::string toRarity = Json::String(payload, "toRarity");
  std::vector<std::string> copies;
  if (const auto& list = Json::Member(payload, "additionalCopiesInstanceIds"); list.is_array())
    for (const auto& id : list) {
      if (!id.is_string()) throw ApiError(Grpc::InvalidArgument, "Invalid copy instance id");
      copies.push_back(id.get<std::string>());
    }
  const std::string& user = call.session.userId;
  const CardCatalogue catalogue(call.server);
  return call.server.Db().Transaction([&] {
    auto [card, rarity] = OwnedCardWithRarity(call.server, user, instanceId);
    const json& path = Json::Member(
        Json::Member(Json::Member(Json::Member(catalogue.Config(), "cardsUpgradeConfig"), "fromRarities"), rarity.c_str()),
        "toRarities");
    const json& rule = Json::Member(path, toRarity.c_str());
    const json& requirements = Json::Member(rule, "requirements");
    if (!requirements.is_object()) throw ApiError(Grpc::InvalidArgument, "No upgrade from " + rarity + " to " + toRarity);
    // The copies: other instances of the same card, each once, as many as the rule takes.
    std::set<std::string> distinct(copies.begin(), copies.end());
    // The set drops repeats, so differing sizes mean an id was sent twice and one card would pay
    // for two. The card being upgraded may not be among its own copies either. The default step
    // from common to rare has cardCopies 2, so exactly two other ids must come.
    if (distinct.size() != copies.size() || distinct.count(instanceId) ||
        static_cast<std::int64_t>(copies.size()) != Json::Int(requirements, "cardCopies"))
      throw ApiError(Grpc::InvalidArgument, "The upgrade needs " + std::to_string(Json::Int(requirements, "cardCopies")) +
                                                " other copies of the card");
    // Copies are checked and deleted one by one; if the third fails, the transaction brings back
    // the first two.
    for (const std::string& copy : copies) {
      auto [other, copyRarity] = OwnedCardWithRarity(call.server, user, copy);
      if (other.itemId != card.itemId) throw ApiError(Grpc::InvalidArgument, "Not a copy of the card: " + copy);
      if (!SameRarity(copyRarity, rarity))
        throw ApiError(Grpc::InvalidArgument, "The copy " + copy + " is " + copyRarity + ", not " + rarity);
      Consume(call.server.Db(), copy);
    }
    // Costs are collected with a negative sign, "100" becoming -100, and booked in a single
    // ChangeWallet call.
    Wallet cost;
    if (const auto& currencies = Json::Member(requirements, "currencies"); currencies.is_object())
      for (const auto& [id, amount] : currencies.items()) {
        auto value = Json::CheckedInt(amount);
        if (!value || *value < 0) throw ApiError(Grpc::Internal, "The upgrade cost of " + id + " is no whole number");
        cost[id] = -*value;
      }
    if (!cost.empty()) ChangeWallet(call.server.Db(), user, cost);  // refuses what the wallet cannot pay
    // Only the rarity entry is replaced, so other properties such as forge_item survive, and the
    // card keeps its instance id.
    card.strings["rarity"] = toRarity;
    call.server.Db().Execute("UPDATE inventory SET string_props = ?, update_time = ? WHERE instance_id = ?",
                             {card.strings.dump(), NowSeconds(), instanceId});
    Granted granted;
    // The upgraded card is listed as an instance but not counted under items, since no new copy
    // was added.
    granted.instances[instanceId] = card.itemId;
    // A reward whose amount is no whole number is skipped here, while Crush treats one as an
    // error.
    if (const auto& rewards = Json::Member(rule, "rewards"); rewards.is_object())
      for (const auto& [id, amount] : rewards.items())
        if (auto value = Json::CheckedInt(amount)) Grant(call.server, user, id, *value, granted);
    return granted.Answer();
  });
}

// Whole days since the epoch, so the day turns at midnight UTC: second 86399 is day 0 and second
// 86400 is day 1.
std::int64_t Today() { return NowSeconds() / 86400; }

std::string ClaimDailyReward(ProcedureCall& call, const std::string&) {
  const std::string& user = call.session.userId;
  const json& reward = CardCatalogue(call.server).DailyReward();
  return call.server.Db().Transaction([&] {
    auto last = call.server.Db().QueryInt("SELECT last_claim_day FROM daily_claims WHERE user_id = ?", {user});
    // Comparing with >= rather than == also refuses a claim when the clock has gone back to an
    // earlier day. No row means no claim so far.
    if (last && *last >= Today()) throw ApiError(kNoRewards, "The daily reward was claimed today", 409);
    // The upsert serves the first claim and later ones alike. It shares the transaction with the
    // grants, so one that throws also takes back the day's mark and the player can claim again.
    call.server.Db().Execute(
        "INSERT INTO daily_claims (user_id, last_claim_day) VALUES (?, ?)"
        " ON CONFLICT(user_id) DO UPDATE SET last_claim_day = excluded.last_claim_day",
        {user, Today()});
    Granted granted;
    for (const char* part : {"currencies", "items"})
      if (const auto& counts = Json::Member(reward, part); counts.is_object())
        for (const auto& [id, count] : PositiveCounts(counts, part)) Grant(call.server, user, id, count, granted);
    // Answer returns text, so it is parsed again to nest as an object; otherwise "reward" would
    // hold a quoted string.
    return json{{"reward", json::parse(granted.Answer())}}.dump();
  });
}

}  // namespace

void RegisterCardProcedures(ProcedureTable& table) {
  // The ON CONFLICT(user_id) in ClaimDailyReward needs the primary key declared here.
  table.AddSchema("CREATE TABLE IF NOT EXISTS daily_claims (user_id TEXT PRIMARY KEY, last_claim_day INTEGER NOT NULL);");
  // This hook clears the daily claims alone; it does not touch the account's inventory or wallet
  // rows.
  table.OnAccountDeleted([](Database& db, const std::string& userId) {
    db.Execute("DELETE FROM daily_claims WHERE user_id = ?", {userId});
  });
  // The name must be the one the CardCatalogue constructor asks the server for, here and in the
  // check below.
  table.AddDefaultCatalogue("cards", DefaultCardCatalogue());
  table.AddCatalogueCheck("cards", CheckCardCatalogue);
  table.Add("RPC_GET_CARD_SYSTEM_CONFIG", GetConfig);
  table.Add("RPC_OPEN_CARD_PACK", OpenPack);
  table.Add("RPC_CRUSH_CARD", Crush);
  table.Add("RPC_FORGE_CARD", Forge);
  table.Add("RPC_UPGRADE_CARD", Upgrade);
  table.Add("RPC_CLAIM_DAILY_REWARD", ClaimDailyReward);
}

}  // namespace Server::MetaGame
