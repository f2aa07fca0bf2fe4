#include "platform/engine/localization/LocalizedString.hpp"

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/localization/Localization.hpp"

namespace Platform {

std::optional<std::string> LocalizedString::TryTranslation() const {
  Engine* engine = Engine::Current();
  if (mTerm.empty() || !engine) return std::nullopt;
  return Localization::Of(*engine).TryGetTranslation(mTerm);
}

std::string LocalizedString::ToString() const { return TryTranslation().value_or(std::string()); }

}  // namespace Platform
