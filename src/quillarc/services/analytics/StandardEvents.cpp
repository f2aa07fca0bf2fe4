/*
 * Sends party and social events through whichever analytics system the installed finder returns.
 * Each Send method builds its record and passes it to EmitIfPossible, which drops the event when
 * no finder is set or the finder returns null.
 */
#include "quillarc/services/analytics/StandardEvents.hpp"

#include <atomic>
#include <utility>

#include "quillarc/services/analytics/IAnalyticsSystem.hpp"

namespace Quillarc::Framework::Systems::Analytics {

namespace {

// Any thread may emit, and every root installs the same lookup.
std::atomic<StandardEvents::AnalyticsFinder> s_finder{nullptr};

template <typename TEvent>
void EmitIfPossible(const TEvent& event) {
  // Pairs with the release store in SetAnalyticsFinder, so a thread that sees the pointer also
  // sees what was written before it was installed.
  StandardEvents::AnalyticsFinder finder = s_finder.load(std::memory_order_acquire);
  if (!finder) return;
  // The returned shared pointer keeps the system alive for the length of the call.
  if (auto analytics = finder()) analytics->Emit(event);
}

}  // namespace

void StandardEvents::SetAnalyticsFinder(AnalyticsFinder finder) noexcept {
  s_finder.store(finder, std::memory_order_release);
}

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
  // The record declares ContentType before Destination, the reverse of the parameters, and
  // aggregate initialisation goes by position.
  EmitIfPossible(ContentShare{std::move(placement), std::move(content_type), std::move(destintation), success});
}

}  // namespace Quillarc::Framework::Systems::Analytics
