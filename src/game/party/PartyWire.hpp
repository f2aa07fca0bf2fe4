#pragma once
// The party channel's payloads: member data and party data as compact JSON with short keys
// in field order. Decoding takes what the payload holds and nothing else: a key it lacks
// leaves its field empty, so a received record replaces every field of the old one.

#include <cstdint>
#include <optional>
#include <string>

#include "game/core/managers/IPartySystem.hpp"

namespace Tessarine::Party {

// Operation codes the party system consumes itself; every other one is a party message.
enum class EPartyOps : std::int64_t { MemberData = 222222, PartyData = 222223, RequestData = 222224 };

std::string SerializeMemberData(const SKV::PartyMemberData& data);
// None when the bytes are no JSON object.
std::optional<SKV::PartyMemberData> DeserializeMemberData(const std::string& bytes);
std::string SerializePartyData(const SKV::PartyData& data);
std::optional<SKV::PartyData> DeserializePartyData(const std::string& bytes);
// A new key for the party's voice chat: its id (the voice service lets only the party's
// members into a lobby named after it) and a random part the members hear from the leader.
std::string NewVoiceChatSecret(const std::string& partyId);

// `seenInMatch` follows the member's game state; None and Away leave it as it was.
bool UpdateSeenInMatch(SKV::PartyMemberData& data, SKV::Managers::EFriendGameState state);

}  // namespace Tessarine::Party
