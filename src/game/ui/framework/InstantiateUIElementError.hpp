#pragma once

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace SKV::UI {

// Why loading an interface element from its template failed.
//   PrefabNull         no template, or the template is gone
//   InstantiateFailed  the engine built nothing usable, or something threw
AERORIG_ENUM(InstantiateUIElementError, std::int32_t, (None, 0), (PrefabNull, 1), (InstantiateFailed, 2));

}  // namespace SKV::UI
