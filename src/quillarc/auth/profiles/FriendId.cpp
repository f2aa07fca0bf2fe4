/*
 * Builds the text form of a friend id, asking the provider for its name on every call.
 */
#include "quillarc/auth/profiles/FriendId.hpp"

#include "quillarc/framework/registries/IServiceProvider.hpp"

namespace Quillarc::Framework::Services::Friends {

std::string FriendId::ToString() const {
  if (!m_provider) return m_id;
  // A provider named "p", id "42" and no backend id give "p:42:"; the last colon stays.
  return m_provider->Name() + ":" + m_id + ":" + m_backendId.value_or("");
}

}  // namespace Quillarc::Framework::Services::Friends
