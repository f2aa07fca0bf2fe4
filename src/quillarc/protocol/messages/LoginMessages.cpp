#include "quillarc/protocol/messages/LoginMessages.hpp"

#include "quillarc/protocol/wire/FieldMakers.hpp"

namespace Quillarc {

const Wire::Fields<LoginContent> LoginContent::WireFields{
    Wire::Member<&LoginContent::m_key>("key", "Key"),
    Wire::Member<&LoginContent::m_value>("value", "Value"),
};

const Wire::Fields<LoginPayload> LoginPayload::WireFields{
    Wire::Member<&LoginPayload::m_activeGame>("ActiveGame", "ActiveGame"),
    Wire::Member<&LoginPayload::m_dataVersion>("DataVersion", "DataVersion"),
};

const Wire::Fields<RemoteConfigData> RemoteConfigData::WireFields{
    Wire::Member<&RemoteConfigData::m_data>("data", "Data"),
};

const Wire::Fields<LoginResult> LoginResult::WireFields{
    Wire::Member<&LoginResult::m_friendListDecoded>("friendList", "FriendList"),
    Wire::Member<&LoginResult::m_presenceDecoded>("Presence", "Presence"),
    Wire::Member<&LoginResult::m_friendPresenceListDecoded>("friendPresenceList", "FriendPresenceList"),
    Wire::Member<&LoginResult::m_remoteConfigDecoded>("remoteConfig", "RemoteConfig"),
};

}  // namespace Quillarc
