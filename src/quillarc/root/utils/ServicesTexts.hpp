#pragma once
// The services screens' own texts, a source of the localisation table beside the game's.

#include <string_view>

#include "platform/engine/localization/Localization.hpp"

namespace Quillarc {

class ServicesTexts {
 public:
  static constexpr std::string_view kSource = "localization/QuillarcTexts";

  // Adds the source to the current engine's table once.
  static void EnsureLoaded() {
    Platform::Engine* engine = Platform::Engine::Current();
    if (!engine) return;
    Platform::Localization& localization = Platform::Localization::Of(*engine);
    for (const auto& source : localization.sources())
      if (source && source->name() == kSource) return;
    localization.LoadSource(kSource);
  }
};

}  // namespace Quillarc
