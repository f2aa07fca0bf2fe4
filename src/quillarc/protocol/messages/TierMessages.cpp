/*
 * Ties the JSON keys of the tier messages to the members that store them and to the names they are
 * printed under. Wire::Member works out from a member's type how the field is read, written and
 * printed, so changing a type in the header changes the wire format without any edit here.
 * Optional members are left out while unset; plain numbers and flags are always written.
 */
#include "quillarc/protocol/messages/TierMessages.hpp"

#include "quillarc/protocol/wire/FieldMakers.hpp"

namespace Quillarc {

// With m_userId set to "42" and m_legacyVendorId unset, only user_id is written, yet the printed
// fields are "UserId: 42, " and "LegacyVendorId: , ".
const Wire::Fields<GetTierInfoParams> GetTierInfoParams::WireFields{
    Wire::Member<&GetTierInfoParams::m_userId>("user_id", "UserId"),
    Wire::Member<&GetTierInfoParams::m_legacyVendorId>("legacy_vendor_id", "LegacyVendorId"),
};

const Wire::Fields<TierXpInfo> TierXpInfo::WireFields{
    Wire::Member<&TierXpInfo::m_multiplier>("multiplier", "Multiplier"),
    Wire::Member<&TierXpInfo::m_minMultiplier>("minMultiplier", "MinMultiplier"),
    Wire::Member<&TierXpInfo::m_maxMultiplier>("maxMultiplier", "MaxMultiplier"),
};

// The two flags are JSON booleans on the wire but print as "True" or "False".
const Wire::Fields<EnrichmentData> EnrichmentData::WireFields{
    Wire::Member<&EnrichmentData::m_enrichmentId>("enrichmentID", "EnrichmentId"),
    Wire::Member<&EnrichmentData::m_completed>("completed", "Completed"),
    Wire::Member<&EnrichmentData::m_claimed>("claimed", "Claimed"),
    Wire::Member<&EnrichmentData::m_rewardDecoded>("reward", "Reward"),
};

// Printing gives only the size, as in "Enrichments: [2 items], "; an unset list prints as 0 items,
// just like an empty one.
const Wire::Fields<EnrichmentInfoV2> EnrichmentInfoV2::WireFields{
    Wire::Member<&EnrichmentInfoV2::m_enrichmentsDecoded>("enrichments", "Enrichments"),
};

const Wire::Fields<GetTierInfoResponseV2> GetTierInfoResponseV2::WireFields{
    Wire::Member<&GetTierInfoResponseV2::m_tier>("tier", "Tier"),
    Wire::Member<&GetTierInfoResponseV2::m_features>("features", "Features"),
    Wire::Member<&GetTierInfoResponseV2::m_xpDecoded>("xp", "Xp"),
    Wire::Member<&GetTierInfoResponseV2::m_enrichmentDecoded>("enrichment", "Enrichment"),
};

const Wire::Fields<AddEnrichmentPayload> AddEnrichmentPayload::WireFields{
    Wire::Member<&AddEnrichmentPayload::m_enrichment>("enrichment", "Enrichment"),
};

// Here enrichments holds strings, while the same key in EnrichmentInfoV2 holds objects; the
// element type of the stored vector decides which is accepted.
const Wire::Fields<AddEnrichmentResponse> AddEnrichmentResponse::WireFields{
    Wire::Member<&AddEnrichmentResponse::m_enrichmentsDecoded>("enrichments", "Enrichments"),
    Wire::Member<&AddEnrichmentResponse::m_xpDecoded>("xp", "Xp"),
};

const Wire::Fields<ClaimEnrichmentRewardPayload> ClaimEnrichmentRewardPayload::WireFields{
    Wire::Member<&ClaimEnrichmentRewardPayload::m_enrichment>("enrichment", "Enrichment"),
};

const Wire::Fields<ClaimEnrichmentResponse> ClaimEnrichmentResponse::WireFields{
    Wire::Member<&ClaimEnrichmentResponse::m_rewardDecoded>("reward", "Reward"),
    Wire::Member<&ClaimEnrichmentResponse::m_xpDecoded>("xp", "Xp"),
};

const Wire::Fields<ClaimDailyRewardResponse> ClaimDailyRewardResponse::WireFields{
    Wire::Member<&ClaimDailyRewardResponse::m_rewardDecoded>("reward", "Reward"),
};

const Wire::Fields<GetTierResponse> GetTierResponse::WireFields{
    Wire::Member<&GetTierResponse::m_tier>("tier", "Tier"),
    Wire::Member<&GetTierResponse::m_features>("features", "Features"),
};

const Wire::Fields<EnrichmentInfo> EnrichmentInfo::WireFields{
    Wire::Member<&EnrichmentInfo::m_userEnrichmentsDecoded>("userEnrichments", "UserEnrichments"),
    Wire::Member<&EnrichmentInfo::m_allowedEnrichmentsDecoded>("allowedEnrichments", "AllowedEnrichments"),
};

// Same four keys as GetTierInfoResponseV2, but the enrichment object is read as an EnrichmentInfo,
// with two lists of strings.
const Wire::Fields<GetTierInfoResponse> GetTierInfoResponse::WireFields{
    Wire::Member<&GetTierInfoResponse::m_tier>("tier", "Tier"),
    Wire::Member<&GetTierInfoResponse::m_features>("features", "Features"),
    Wire::Member<&GetTierInfoResponse::m_xpDecoded>("xp", "Xp"),
    Wire::Member<&GetTierInfoResponse::m_enrichmentDecoded>("enrichment", "Enrichment"),
};

const Wire::Fields<EnrichmentList> EnrichmentList::WireFields{
    Wire::Member<&EnrichmentList::m_enrichmentsDecoded>("enrichments", "Enrichments"),
};

}  // namespace Quillarc
