/*
 * Wraps loose arguments in party, friend and share events and passes them to the analytics system
 * found in the SDK root's registry. The senders share one template, which looks the system up anew
 * on each call.
 */
#include "quillarc/services/StandardEvents.hpp"

#include <utility>

#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/services/IAnalyticsSystem.hpp"

namespace Quillarc::Framework::Systems::Analytics {

namespace {

// With no SDK root or no analytics system the event is dropped silently, and the result of Emit is
// ignored.
template <typename TEvent>
void EmitIfPossible(const TEvent& event) {
  QuillarcSdk* root = QuillarcSdk::Instance();
  if (!root) return;
  if (auto analytics = root->SystemRegistry().GetSystemWithInterface<IAnalyticsSystem>()) analytics->Emit(event);
}

}  // namespace

void StandardEvents::SendAnalyticsInviteToParty(std::optional<std::string> placement, std::int32_t users_in_party) {
  EmitIfPossible(InviteToParty{std::move(placement), users_in_party});
}

void StandardEvents::SendAnalyticsJoinParty(std::optional<std::string> placement, bool success, bool inside_match) {
  EmitIfPossible(JoinParty{std::move(placement), success, inside_match});
}

void StandardEvents::SendAnalyticsAddFriend(std::optional<std::string> source, std::int32_t friendsCount) {
  EmitIfPossible(AddFriend{std::move(source), friendsCount});
}

void StandardEvents::SendAnalyticsContentShare(std::optional<std::string> placement,
                                               std::optional<std::string> destintation,
                                               std::optional<std::string> content_type, bool success) {
  // The event takes content_type before the destination, the reverse of the parameters; both are
  // optional strings, so a swap would still compile.
  EmitIfPossible(ContentShare{std::move(placement), std::move(content_type), std::move(destintation), success});
}

}  // namespace Quillarc::Framework::Systems::Analytics
