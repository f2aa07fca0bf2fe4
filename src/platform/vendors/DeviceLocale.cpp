#include "platform/vendors/DeviceLocale.hpp"

#include "platform/engine/core/EngineLocal.hpp"

namespace Platform {

namespace {
const EngineLocal<DeviceLocale> s_locale;
}

DeviceLocale& DeviceLocale::Current() { return s_locale.Get(); }

}  // namespace Platform
