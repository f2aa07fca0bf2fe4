#include "quillarc/protocol/messages/PushMessages.hpp"

#include "quillarc/protocol/wire/FieldMakers.hpp"

namespace Quillarc {

const Wire::Fields<NKPushData> NKPushData::WireFields{
    Wire::Member<&NKPushData::m_appVersion>("appVersion", "AppVersion"),
    Wire::Member<&NKPushData::m_debug>("debug", "Debug"),
    Wire::Member<&NKPushData::m_email>("email", "Email"),
    Wire::Member<&NKPushData::m_gameName>("gameName", "GameName"),
    Wire::Member<&NKPushData::m_installer>("installer", "Installer"),
    Wire::Member<&NKPushData::m_language>("language", "Language"),
    Wire::Member<&NKPushData::m_pushToken>("pushToken", "PushToken"),
    Wire::Member<&NKPushData::m_sdkVersion>("sdkVersion", "SdkVersion"),
    Wire::Member<&NKPushData::m_uuid>("uuid", "Uuid"),
    Wire::Member<&NKPushData::m_vendorId>("vendorId", "VendorId"),
    Wire::Member<&NKPushData::m_vendorIdScope>("vendorIdScope", "VendorIdScope"),
};

const Wire::Fields<PushNotificationPayload> PushNotificationPayload::WireFields{
    Wire::Member<&PushNotificationPayload::m_pushDataDecoded>("pushData", "PushData"),
};

const Wire::Fields<PushNotificationTokensRequest> PushNotificationTokensRequest::WireFields{
    Wire::Member<&PushNotificationTokensRequest::m_userId>("userId", "UserId"),
    Wire::Member<&PushNotificationTokensRequest::m_gameName>("gameName", "GameName"),
};

const Wire::Fields<PushNotificationTokensResponse> PushNotificationTokensResponse::WireFields{
    Wire::Member<&PushNotificationTokensResponse::m_uuid>("uuid", "Uuid"),
    Wire::Member<&PushNotificationTokensResponse::m_vendorId>("vendorId", "VendorId"),
};

}  // namespace Quillarc
