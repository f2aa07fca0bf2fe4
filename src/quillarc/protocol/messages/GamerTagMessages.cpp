/*
 * Binds the members of the gamer-tag messages to their wire names, one table for each class.
 */
#include "quillarc/protocol/messages/GamerTagMessages.hpp"

#include "quillarc/protocol/wire/FieldMakers.hpp"

namespace Quillarc {

const Wire::Fields<GamerTagContent> GamerTagContent::WireFields{
    Wire::Member<&GamerTagContent::m_key>("key", "Key"),
    Wire::Member<&GamerTagContent::m_value>("value", "Value"),
};

// The wire names in this file do not share one style: GamerTag and DataVersion are capitalized
// here, while GamerTagResult mixes gamertag with Presence. Keep each spelling exactly.
const Wire::Fields<GamerTagPayload> GamerTagPayload::WireFields{
    Wire::Member<&GamerTagPayload::m_gamerTag>("GamerTag", "GamerTag"),
    Wire::Member<&GamerTagPayload::m_dataVersion>("DataVersion", "DataVersion"),
};

const Wire::Fields<GamerTagResult> GamerTagResult::WireFields{
    Wire::Member<&GamerTagResult::m_nakamaId>("nakama_id", "NakamaId"),
    Wire::Member<&GamerTagResult::m_gamertag>("gamertag", "Gamertag"),
    Wire::Member<&GamerTagResult::m_presenceDecoded>("Presence", "Presence"),
};

}  // namespace Quillarc
