/*
 * Builds the socket listener first and the party system second, or hands back the party system
 * that already exists, in which case the given configuration is ignored.
 */
#include "game/party/BootSceneParty.hpp"

#include "game/party/NakamaSocketListener.hpp"
#include "game/party/PartySystem.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace Tessarine::Party {

PartySystemConfig BootScenePartyConfig() {
  PartySystemConfig config;
  config._isInviteOnly = true;
  return config;
}

PartySystem& CreateBootSceneParty(PartySystemConfig config) {
  if (PartySystem* existing = PartySystem::Instance()) return *existing;
  Platform::GameObject& listener = Platform::GameObject::Create("NakamaSocketListener");
  listener.AddComponent<NakamaSocketListener>();
  Platform::GameObject& object = Platform::GameObject::Create("PartySystem");
  // A scene change destroys ordinary objects; this one must outlive the boot scene.
  Platform::Object::DontDestroyOnLoad(&object);
  PartySystem& party = object.AddComponent<PartySystem>();
  party.SetConfig(config);
  return party;
}

}  // namespace Tessarine::Party
