#pragma once
// NetworkBehaviour: a behaviour of a network object, present on every device of the session,
// with networked state (one block of 32-bit words laid out by its class's
// NetworkStateLayout) and numbered remote calls (its RpcTable).
//
// The block exists from the spawn to the despawn. Every accessor of networked state, read or
// write, and every fetch of an array or a change detector, fails before then with an
// InvalidOperationException naming the class and the property. Only the device holding the
// object's state authority writes: a write anywhere else is refused with an error and
// changes nothing. The owner's writes reach the other devices at the runner's next network
// tick; received state lands in the block between frames.
//
// The runner calls, on the main thread and between frames: Spawned when the object appears
// on this device (after CopyDefaultsToState on the device that spawns it), Render once per
// rendered frame, StateAuthorityChanged on every device when the authority moves, and
// Despawned (then CopyStateToDefaults) when the object goes.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/realtime/objects/ChangeDetector.hpp"
#include "platform/realtime/objects/NetworkArray.hpp"
#include "platform/realtime/objects/NetworkObject.hpp"
#include "platform/realtime/objects/NetworkStateLayout.hpp"
#include "platform/realtime/runner/PlayerRef.hpp"
#include "platform/realtime/objects/RpcTable.hpp"
#include "platform/realtime/runner/Wire.hpp"

namespace Platform::Realtime {

class NetworkRunner;

class NetworkBehaviour : public Behaviour {
 public:
  // Null before the spawn.
  NetworkObject* Object() const noexcept { return m_object; }
  NetworkRunner* Runner() const noexcept;
  bool IsSpawned() const noexcept { return m_state != nullptr; }
  bool HasStateAuthority() const noexcept { return m_object && m_object->HasStateAuthority(); }
  bool HasInputAuthority() const noexcept;
  PlayerRef StateAuthority() const noexcept;
  // Position among its object's network behaviours; remote calls name it.
  std::uint16_t BehaviourIndex() const noexcept { return m_index; }

  // The class's networked state and remote calls; none by default.
  virtual const NetworkStateLayout* StateLayout() const { return nullptr; }
  virtual const RpcTable* Rpcs() const { return nullptr; }

  // A detector whose reference is the state as it is now.
  ChangeDetector GetChangeDetector();

  // The block as words (read-only), for tools and tests.
  std::span<const std::uint32_t> StateWords() const;

 protected:
  NetworkBehaviour() = default;

  virtual void Spawned() {}
  virtual void Despawned(NetworkRunner& runner, bool hasState) {}
  virtual void Render() {}
  virtual void StateAuthorityChanged() {}
  // The device that spawns the object fills the fresh block from the class's defaults here;
  // when the object goes, the block's values go back into them.
  virtual void CopyDefaultsToState() {}
  virtual void CopyStateToDefaults() {}

  // --- networked state ---------------------------------------------------------------------
  int Read(IntProperty p) const { return static_cast<int>(Word(p.index, p.offset)); }
  float Read(FloatProperty p) const;
  bool Read(BoolProperty p) const { return Word(p.index, p.offset) != 0; }
  bool Read(FlagProperty p) const { return Word(p.index, p.offset) == 1; }
  Vector3 Read(Vector3Property p) const;
  std::string Read(StringProperty p) const;
  // The text decoded when the property's words last changed: no work while they stay.
  const std::string& Read(HashedStringProperty p) const;

  void Write(IntProperty p, int v) { WriteWord(p.index, p.offset, static_cast<std::uint32_t>(v)); }
  void Write(FloatProperty p, float v);
  void Write(BoolProperty p, bool v) { WriteWord(p.index, p.offset, v ? 1u : 0u); }
  void Write(FlagProperty p, bool v) { WriteWord(p.index, p.offset, v ? 1u : 0u); }
  void Write(Vector3Property p, const Vector3& v);
  // Texts longer than the capacity are cut to it (in characters).
  void Write(StringProperty p, std::string_view text);
  void Write(HashedStringProperty p, std::string_view text);

  template <typename T>
  NetworkArray<T> Array(ArrayProperty<T> p) {
    StateFor(p.index);
    return NetworkArray<T>(*this, p.offset, p.length, p.index);
  }

  // --- remote calls ------------------------------------------------------------------------
  // Applies the call's rules and sends it; true when its body should run here now (the call
  // targets this device too, or this is the runner running a received call).
  template <typename... Args>
  bool InvokeRpc(const RpcDescriptor& rpc, const Args&... args) {
    if (ConsumeDispatch(rpc.number)) return true;
    Bytes& arguments = RpcScratch();
    arguments.clear();
    WireWriter writer(arguments);
    PlayerRef target;
    (RpcArgs::Write(writer, args, target), ...);
    const bool runHere = SendRpc(rpc, target, arguments);
    if (runHere) m_rpcSource = LocalPlayerRef();
    return runHere;
  }
  // The player who made the call whose body runs now, as the cloud vouches for it: the
  // sender of a received call, this device's player for a call made here. Read it at the
  // start of the body: a call the body makes in turn replaces it.
  PlayerRef RpcSource() const noexcept { return m_rpcSource; }
  // The runner is about to run a received call on this behaviour (before InvokeRpc).
  bool IsReceivingRpc() const noexcept { return m_dispatching >= 0; }

 private:
  friend class NetworkObject;
  friend class NetworkRunner;
  friend class ChangeDetector;
  template <typename T>
  friend class NetworkArray;

  struct StringCache {
    std::vector<std::uint32_t> words;  // the property's words when `text` was decoded
    std::string text;
  };
  // The text last written to a string property here and the words it made: the owner writes
  // its texts every frame, and the same text over the same words would change nothing.
  struct WrittenText {
    std::uint16_t offset = 0;
    std::string text;
    std::vector<std::uint32_t> words;
  };

  // Every accessor goes through these, dozens of times a frame per racer: inline, with the
  // failures out of line.
  std::uint32_t* StateFor(std::uint16_t property) const {
    if (!m_state) [[unlikely]]
      NotSpawned(property);
    return m_state;
  }
  std::uint32_t Word(std::uint16_t property, std::uint16_t offset) const { return StateFor(property)[offset]; }
  // The block when this device may write it; null (and an error logged) otherwise.
  std::uint32_t* WritableState(std::uint16_t property) {
    if (m_state && HasStateAuthority()) [[likely]]
      return m_state;
    return RefuseWrite(property);
  }
  [[noreturn]] void NotSpawned(std::uint16_t property) const;
  // Throws before the spawn; afterwards logs the refusal and gives null.
  std::uint32_t* RefuseWrite(std::uint16_t property);
  void WriteWord(std::uint16_t property, std::uint16_t offset, std::uint32_t value) {
    if (std::uint32_t* state = WritableState(property)) state[offset] = value;
  }
  std::string PropertyName(std::uint16_t property) const;
  WrittenText& WrittenAt(std::uint16_t offset);

  bool ConsumeDispatch(std::uint16_t number) noexcept;
  bool SendRpc(const RpcDescriptor& rpc, PlayerRef target, std::span<const std::byte> arguments);
  static Bytes& RpcScratch();
  PlayerRef LocalPlayerRef() const noexcept;

  // Set by the object and the runner.
  void Attach(NetworkObject& object, std::uint16_t index, std::uint32_t* state);
  void Detach() noexcept { m_state = nullptr; }

  NetworkObject* m_object = nullptr;
  std::uint32_t* m_state = nullptr;  // this behaviour's words within its object's block
  std::uint16_t m_index = 0;
  int m_dispatching = -1;  // the number of the received call the runner is running
  PlayerRef m_rpcSource;
  mutable std::vector<StringCache> m_strings;
  std::vector<WrittenText> m_written;
};

template <typename T>
T NetworkArray<T>::Get(int index) const {
  Check(index);
  const std::uint32_t* state = m_owner->StateFor(m_property);
  return Detail::ElementCodec<T>::Read(state + m_offset + index * Detail::ElementCodec<T>::kWords);
}

template <typename T>
void NetworkArray<T>::Set(int index, const T& value) {
  Check(index);
  if (std::uint32_t* state = m_owner->WritableState(m_property))
    Detail::ElementCodec<T>::Write(state + m_offset + index * Detail::ElementCodec<T>::kWords, value);
}

}  // namespace Platform::Realtime
