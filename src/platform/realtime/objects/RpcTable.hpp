#pragma once
// Numbered remote calls of a NetworkBehaviour class. Each call is a public member function
// that starts by handing itself to InvokeRpc, which applies the call's source and target
// rules, sends it, and says whether the body should run here:
//
//   static constexpr RpcDescriptor kSetState{23, "NetworkedShip.Rpc_SetState(int)",
//                                            RpcSources::StateAuthority, RpcTargets::All};
//   void NetworkedShip::Rpc_SetState(int value) {
//     if (!InvokeRpc(kSetState, value)) return;
//     state = static_cast<EGameplayState>(value);
//   }
//
// and the class lists its calls once, so a device that receives one runs the same function
// with the received arguments (InvokeRpc then lets the body run):
//
//   const RpcTable& NetworkedShip::Rpcs() const {
//     static const RpcTable table = RpcTable().Add<&NetworkedShip::Rpc_SetState>(kSetState);
//     return table;
//   }
//
// Arguments travel as int, float and bool (4 bytes each), Vector3 (three floats), Quaternion
// (four) and strings (UTF-8 with a 32-bit length). A PlayerRef parameter is the target of a
// call with RpcTargets::Player: it is not sent, and on the receiving device it is the local
// player.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/realtime/runner/PlayerRef.hpp"
#include "platform/realtime/objects/RpcRules.hpp"
#include "platform/realtime/runner/Wire.hpp"

namespace Platform::Realtime {

class NetworkBehaviour;

struct RpcDescriptor {
  std::uint16_t number = 0;
  const char* signature = "";  // the call's full signature, for reports
  RpcSources source = RpcSources::All;
  RpcTargets target = RpcTargets::All;
};

namespace RpcArgs {
inline void Write(WireWriter& w, int v, PlayerRef&) { w.I32(v); }
inline void Write(WireWriter& w, float v, PlayerRef&) { w.F32(v); }
inline void Write(WireWriter& w, bool v, PlayerRef&) { w.Bool(v); }
inline void Write(WireWriter& w, const Vector3& v, PlayerRef&) { w.Vec3(v); }
inline void Write(WireWriter& w, const Quaternion& v, PlayerRef&) { w.Quat(v); }
inline void Write(WireWriter& w, std::string_view v, PlayerRef&) { w.Str(v); }
inline void Write(WireWriter& w, const std::string& v, PlayerRef&) { w.Str(v); }
inline void Write(WireWriter& w, const char* v, PlayerRef&) { w.Str(v ? v : ""); }
inline void Write(WireWriter&, PlayerRef v, PlayerRef& target) {
  if (target.IsNone()) target = v;
}

inline void Read(WireReader& r, int& v, PlayerRef) { v = r.I32(); }
inline void Read(WireReader& r, float& v, PlayerRef) { v = r.F32(); }
inline void Read(WireReader& r, bool& v, PlayerRef) { v = r.Bool(); }
inline void Read(WireReader& r, Vector3& v, PlayerRef) { v = r.Vec3(); }
inline void Read(WireReader& r, Quaternion& v, PlayerRef) { v = r.Quat(); }
inline void Read(WireReader& r, std::string& v, PlayerRef) { v = std::string(r.Str()); }
inline void Read(WireReader&, PlayerRef& v, PlayerRef local) { v = local; }
}  // namespace RpcArgs

namespace Detail {
template <typename M>
struct RpcMethod;
template <typename C, typename... A>
struct RpcMethod<void (C::*)(A...)> {
  using Class = C;
  using Arguments = std::tuple<std::remove_cvref_t<A>...>;
};
}  // namespace Detail

class RpcTable {
 public:
  // Decodes the arguments and runs the call on the behaviour; false when they are malformed.
  using Handler = bool (*)(NetworkBehaviour& behaviour, WireReader& arguments, PlayerRef localPlayer);
  struct Entry {
    RpcDescriptor descriptor;
    Handler handler = nullptr;
  };

  template <auto Method>
  RpcTable& Add(const RpcDescriptor& descriptor) {
    m_entries.push_back({descriptor, &Run<Method>});
    return *this;
  }

  const Entry* Find(std::uint16_t number) const {
    for (const Entry& entry : m_entries)
      if (entry.descriptor.number == number) return &entry;
    return nullptr;
  }

 private:
  template <auto Method>
  static bool Run(NetworkBehaviour& behaviour, WireReader& reader, PlayerRef local) {
    using Traits = Detail::RpcMethod<decltype(Method)>;
    static_assert(std::is_base_of_v<NetworkBehaviour, typename Traits::Class>,
                  "remote calls are member functions of a NetworkBehaviour");
    typename Traits::Arguments arguments;
    std::apply([&](auto&... a) { (RpcArgs::Read(reader, a, local), ...); }, arguments);
    if (!reader.Ok() || !reader.AtEnd()) return false;
    auto& self = static_cast<typename Traits::Class&>(behaviour);
    std::apply([&](auto&... a) { (self.*Method)(a...); }, arguments);
    return true;
  }

  std::vector<Entry> m_entries;
};

// A call that was refused where it was made: the device may not make it, or it is too long.
AERORIG_ENUM(RpcRejectionKind, int, (NotAllowed, 0), (PayloadTooLarge, 1), (NotSpawned, 2));

struct RpcRejection {
  RpcRejectionKind kind = RpcRejectionKind::NotAllowed;
  std::string signature;
  std::size_t bytes = 0;  // the serialised call, header included
};

}  // namespace Platform::Realtime
