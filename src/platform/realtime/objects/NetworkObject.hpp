#pragma once
// NetworkObject: the root component of an object that exists on every device of a session.
// It carries the session-wide id, the state authority (the player whose device writes the
// state and may despawn it) and the input authority, and owns the state block of its
// network behaviours (those on its object and below, in tree order).
//
// Objects come from templates that every device registered (NetworkTemplates) and are spawned
// and despawned through the runner. They survive scene loads: the runner ends them, at the
// latest when it shuts down. Destroying one directly despawns it on the device holding its
// state authority, and only forgets it anywhere else.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/realtime/objects/NetworkId.hpp"
#include "platform/realtime/runner/PlayerRef.hpp"

namespace Platform::Realtime {

class NetworkBehaviour;
class NetworkRunner;

class NetworkObject final : public Behaviour {
 public:
  NetworkId Id() const noexcept { return m_id; }
  // Spawned in a running session and not despawned.
  bool IsValid() const noexcept { return m_runner != nullptr && m_id.IsValid(); }
  NetworkRunner* Runner() const noexcept { return m_runner; }
  PlayerRef StateAuthority() const noexcept { return m_stateAuthority; }
  PlayerRef InputAuthority() const noexcept { return m_inputAuthority; }
  // Asked dozens of times a frame per racer: inline, through the runner's local player as it
  // stands while in a session (none otherwise), so it needs no call into the runner.
  bool HasStateAuthority() const noexcept {
    return m_localInSession && m_stateAuthority.IsRealPlayer() && m_stateAuthority == *m_localInSession;
  }
  bool HasInputAuthority() const noexcept;
  // Asks the cloud for the state authority over this object. The cloud grants it when the
  // object allows an override or its holder has left; every device then hears of the change
  // (StateAuthorityChanged). A refusal is silent. Nothing happens when this device holds it
  // already or the object is not valid.
  void RequestStateAuthority();
  // Whether another member's request takes the state authority from the device holding it;
  // without it, only an object whose holder left the session changes hands. Set on a template
  // or before Spawned returns, or later by the device holding the state authority; the
  // copies elsewhere follow.
  bool AllowStateAuthorityOverride() const noexcept { return m_allowOverride; }
  void SetAllowStateAuthorityOverride(bool allow);

  const std::vector<NetworkBehaviour*>& Behaviours() const noexcept { return m_behaviours; }
  const std::string& TemplateName() const noexcept { return m_templateName; }

 protected:
  void OnDestroy() override;

 private:
  friend class NetworkRunner;

  // What the device holding the state authority knows of the cloud's copy (see StateDelta).
  struct Outgoing {
    std::vector<std::uint32_t> shadow;    // the block as last compared
    std::vector<std::uint32_t> versions;  // per word, the packet that first carried its change
    std::vector<std::uint32_t> windows;   // the newest of them per window (StateVersions)
    std::uint32_t baseline = 0;           // the cloud holds every change up to this packet
    std::uint32_t newest = 0;             // the packet of the newest change
    std::uint32_t introducedBy = 0;       // the reliable message that brought the object
    std::uint32_t sinceSeq = 0;           // the first packet that may carry its state
    bool replicated = false;
  };

  // Finds the behaviours and gives them their part of a block of `words` (false when the
  // layouts do not add up to that many).
  bool AttachState(std::size_t words);
  std::size_t LayoutWords() const;
  void DetachState() noexcept;

  NetworkRunner* m_runner = nullptr;
  const PlayerRef* m_localInSession = nullptr;  // the runner's, set with m_runner
  NetworkId m_id;
  PlayerRef m_stateAuthority;
  PlayerRef m_inputAuthority;
  std::string m_templateName;
  std::vector<NetworkBehaviour*> m_behaviours;
  std::vector<std::uint32_t> m_block;
  Outgoing m_outgoing;
  std::int32_t m_lastStateTick = -1;  // the cloud tick of the newest state applied here
  bool m_despawning = false;
  bool m_allowOverride = false;
  bool m_announced = false;  // the cloud knows of it: flag changes go by message
};

}  // namespace Platform::Realtime
