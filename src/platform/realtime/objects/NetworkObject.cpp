/*
 * Shares out one state block among the network behaviours of an object and passes its authority
 * requests, flag changes and destruction on to the runner. AttachState sizes the block before
 * handing out pointers into it, so the block must not be resized while behaviours are attached.
 */
#include "platform/realtime/objects/NetworkObject.hpp"

#include <algorithm>

#include "platform/realtime/objects/NetworkBehaviour.hpp"
#include "platform/realtime/runner/NetworkRunner.hpp"

namespace Platform::Realtime {

bool NetworkObject::HasInputAuthority() const noexcept {
  // Without the IsRealPlayer test, an unset input authority could equal an unset local player.
  return m_runner && m_runner->IsInSession() && m_inputAuthority.IsRealPlayer() &&
         m_inputAuthority == m_runner->LocalPlayer();
}

void NetworkObject::RequestStateAuthority() {
  // IsValid also ensures that m_runner is set for the call below.
  if (!IsValid() || HasStateAuthority()) return;
  m_runner->RequestAuthority(*this);
}

void NetworkObject::SetAllowStateAuthorityOverride(bool allow) {
  if (m_allowOverride == allow) return;
  m_allowOverride = allow;
  // Until the spawn is sent, the spawn record carries it.
  if (IsValid() && HasStateAuthority() && m_announced) m_runner->SendObjectFlags(*this);
}

void NetworkObject::OnDestroy() {
  if (m_runner && !m_despawning) m_runner->ObjectDestroyed(*this);
}

std::size_t NetworkObject::LayoutWords() const {
  std::size_t words = 0;
  for (NetworkBehaviour* behaviour : gameObject().GetComponentsInChildren<NetworkBehaviour>(true))
    if (const NetworkStateLayout* layout = behaviour->StateLayout()) words += layout->WordCount();
  return words;
}

bool NetworkObject::AttachState(std::size_t words) {
  m_behaviours = gameObject().GetComponentsInChildren<NetworkBehaviour>(true);
  // Indices are 16 bits wide. On failure no behaviour has been attached and the old block is
  // untouched.
  if (LayoutWords() != words || m_behaviours.size() > 0xFFFF) {
    m_behaviours.clear();
    return false;
  }
  m_block.assign(words, 0);
  m_block.reserve(1);  // a behaviour without state still gets a block pointer: it is spawned
  std::size_t offset = 0;
  for (std::size_t i = 0; i < m_behaviours.size(); ++i) {
    NetworkBehaviour* behaviour = m_behaviours[i];
    // Layouts of 10, 0 and 6 words start at offsets 0, 10 and 10, in a block of 16.
    behaviour->Attach(*this, static_cast<std::uint16_t>(i), m_block.data() + offset);
    if (const NetworkStateLayout* layout = behaviour->StateLayout()) offset += layout->WordCount();
  }
  return true;
}

void NetworkObject::DetachState() noexcept {
  for (NetworkBehaviour* behaviour : m_behaviours) behaviour->Detach();
}

}  // namespace Platform::Realtime
