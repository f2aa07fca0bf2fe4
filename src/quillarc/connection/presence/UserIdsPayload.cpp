/*
 * Ties the payload's one member to the two names under which the wire layer's field table lists
 * it.
 */
#include "quillarc/connection/presence/UserIdsPayload.hpp"

#include "quillarc/protocol/wire/FieldMakers.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Presence {

const Wire::Fields<UserIdsPayload> UserIdsPayload::WireFields{
    Wire::Member<&UserIdsPayload::user_ids>("user_ids", "UserIds"),
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Presence
