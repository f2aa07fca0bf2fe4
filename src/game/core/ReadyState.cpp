/*
 * Fetches the bots' gamer tags through the profile system and pairs each answer with its request
 * by number. RequestBotGamerTags sends a fresh number as the context and keeps it as pending; the
 * completion callback takes only the answer that carries that number. The tags and the pending
 * number are static, so whichever listening instance hears the answer first stores it for all of
 * them.
 */
#include "game/core/ReadyState.hpp"

#include "game/core/GameManager.hpp"
#include "game/party/IPartySystem.hpp"
#include "platform/engine/Console.hpp"
#include "quillarc/framework/SystemRegistry.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV::States {

using Quillarc::Framework::Services::UserProfile::GenerateRandomGamerTagsResult;
using Quillarc::Framework::Systems::UserProfile::IUserProfileSystem;
using Quillarc::Framework::Systems::UserProfile::UserProfileError;

bool ReadyState::_requestedBotGamerTags = false;
std::vector<std::string> ReadyState::s_botGamerTags;
std::optional<std::uint64_t> ReadyState::s_pendingRequest;
std::uint64_t ReadyState::s_lastRequest = 0;

namespace {
std::shared_ptr<IUserProfileSystem> ProfileSystem() {
  Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
  return root ? root->SystemRegistry().GetSystemWithInterface<IUserProfileSystem>() : nullptr;
}
}  // namespace

// The profile system is looked up only here, so an instance built while there is none never hears
// an answer.
ReadyState::ReadyState(StateMachine<EGameplayState>& parentStateMachine) : GameplaySubState(parentStateMachine) {
  _profileSystem = ProfileSystem();
  if (_profileSystem) _profileSystem->AddListener(this);
}

ReadyState::~ReadyState() {
  if (_profileSystem) _profileSystem->RemoveListener(this);
}

void ReadyState::RequestBotGamerTags() {
  if (_requestedBotGamerTags) return;
  std::shared_ptr<IUserProfileSystem> profiles = ProfileSystem();
  IPartySystem* party = GameManager::GetPartySystem();
  // Leaves before the flag is set, so a call made too early can be repeated later.
  if (!profiles || !party) return;
  BotGamerTagRequest request{++s_lastRequest};
  // Set before the call goes out, so that an answer delivered during the call would still match.
  s_pendingRequest = request.number;
  _requestedBotGamerTags = true;
  if (!profiles->GenerateRandomGamerTags(party->MaxMemberCount(), request)) s_pendingRequest.reset();
}

void ReadyState::OnGenerateRandomGamerTagsCompleted(std::shared_ptr<const GenerateRandomGamerTagsResult> result,
                                                    UserProfileError error, std::optional<std::string> message,
                                                    std::any context) {
  // The pointer form of any_cast gives null, not an exception, for another requester's context.
  const auto* request = std::any_cast<BotGamerTagRequest>(&context);
  // An empty pending number equals no request. If request 1 is cleared and request 2 sent, a late
  // answer 1 fails against 2.
  if (!request || request->number != s_pendingRequest) return;
  s_pendingRequest.reset();
  if (error != UserProfileError::None || !result) {
    Platform::Console::LogWarning("[ReadyState] no gamer tags for the bots: " + Platform::EnumName(error) + " " +
                                  message.value_or(""));
    return;
  }
  s_botGamerTags = result->GamerTags;
}

}  // namespace SKV::States
