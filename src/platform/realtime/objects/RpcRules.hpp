#pragma once
// Who may make a remote call and where it runs, always relative to the object it is made on.

#include <cstddef>
#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace Platform::Realtime {

// The device holding the object's state authority, its input authority, or any device.
AERORIG_ENUM(RpcSources, std::uint8_t, (StateAuthority, 0), (InputAuthority, 1), (All, 2));

// Every device (the caller at once, the others through the cloud), only the device holding
// the object's state authority, or one named player's device.
AERORIG_ENUM(RpcTargets, std::uint8_t, (All, 0), (StateAuthority, 1), (Player, 2));

// A serialised call: this header (object 4, behaviour 2, number 2, target 4 bytes) and its
// arguments. Calls longer than kMaxRpcBytes are neither sent nor run.
inline constexpr std::size_t kRpcHeaderBytes = 12;
inline constexpr std::size_t kMaxRpcBytes = 512;

}  // namespace Platform::Realtime
