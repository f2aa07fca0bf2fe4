#include "quillarc/protocol/messages/NotificationMessages.hpp"

#include "quillarc/protocol/wire/FieldMakers.hpp"

namespace Quillarc {

const Wire::Fields<NotificationContent> NotificationContent::WireFields{
    Wire::Member<&NotificationContent::m_key>("key", "Key"),
    Wire::Member<&NotificationContent::m_value>("value", "Value"),
};

const Wire::Fields<NotificationPayload> NotificationPayload::WireFields{
    Wire::Member<&NotificationPayload::m_userId>("user_id", "UserId"),
    Wire::Member<&NotificationPayload::m_quillarc>("quillarc", "Quillarc"),
    Wire::Member<&NotificationPayload::m_targetUserId>("target_user_id", "TargetUserId"),
    Wire::Member<&NotificationPayload::m_subject>("subject", "Subject"),
    Wire::Member<&NotificationPayload::m_contentDecoded>("content", "Content"),
    Wire::Member<&NotificationPayload::m_code>("code", "Code"),
    Wire::Member<&NotificationPayload::m_persistent>("persistent", "Persistent"),
};

}  // namespace Quillarc
