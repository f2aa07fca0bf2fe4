#include "game/menus/cosmetics/CosmeticsSetup.hpp"

#include <memory>

#include "game/core/root/GameSystemFactory.hpp"
#include "game/menus/cosmetics/CosmeticManager.hpp"
#include "game/menus/cosmetics/EmoteManager.hpp"
#include "game/presentation/emotes/GrabEmote_Game.hpp"
#include "game/presentation/emotes/GrabEmote_Spectate.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace SKV {

namespace {

// A spectator's emote: its picture, a little larger than a wheel slot's.
const Platform::Template kSpectateEmote("SpectateEmote", [](Platform::GameObject& root) {
  auto& picture = root.AddComponent<Platform::UI::Image>();
  picture.rectTransform().SetSizeDelta({120.0f, 120.0f});
  root.AddComponent<SpectateEmote>().m_image = &picture;
});

}  // namespace

void RegisterCosmetics() {
  Managers::GameSystemFactory::Register(CosmeticManager::kClassName, [] { return std::make_unique<CosmeticManager>(); });
  Managers::GameSystemFactory::Register(EmoteManager::kClassName, [] { return std::make_unique<EmoteManager>(); });
  // The emote manager's one display root: the bubbles over ships and the spectators' bubbles,
  // both pooled and grown as emotes arrive.
  UI::UITemplates::Register(Platform::Template("GrabEmote", [](Platform::GameObject& root) {
    root.AddComponent<GrabEmote_Game>();
    root.AddComponent<GrabEmote_Spectate>().m_emoteTemplate = kSpectateEmote;
  }));
}

}  // namespace SKV
