/*
 * Requests two short links asynchronously and stores them when the answers arrive. VerifyURLs
 * drives it: for each link that is missing and not already requested it starts an attempt, which
 * sets a running flag. The listener callbacks then store the link or clear it, and both ways lower
 * the flag, so a failure is picked up by a later VerifyURLs. Init must supply the systems and the
 * profile source before attempts can succeed.
 */
#include "game/party/URLBuilder.hpp"

#include <map>

namespace SKV::Managers {

URLBuilder::~URLBuilder() { Shutdown(); }

void URLBuilder::Init(DeepLinks deepLinks, FriendsSystem friends, ProfileSource profile, std::string gameName) {
  // Unregisters from the previous systems before their pointers are overwritten, so Init may be
  // called again.
  Shutdown();
  m_deepLinks = std::move(deepLinks);
  m_friends = std::move(friends);
  m_profile = std::move(profile);
  m_gameName = std::move(gameName);
  if (m_deepLinks) m_deepLinks->AddListener(this);
  if (m_friends) m_friends->AddListener(this);
}

// Leaves the stored links and running flags alone; ResetURLs clears those.
void URLBuilder::Shutdown() {
  if (m_deepLinks) m_deepLinks->RemoveListener(this);
  if (m_friends) m_friends->RemoveListener(this);
  m_deepLinks.reset();
  m_friends.reset();
}

void URLBuilder::VerifyURLs(float deltaTime) {
  m_retryTimer -= deltaTime;
  // The timer starts at 0, so the first call tries at once and later tries are at least
  // RetryInterval apart.
  if (m_retryTimer > 0.0f) return;
  if ((!m_partyUrl || m_partyUrl->empty()) && !m_partyRunning) TryGenerateSharePartyDeepLink();
  if ((!m_friendUrl || m_friendUrl->empty()) && !m_friendRunning) TryGenerateFriendRequestDeepLink();
  m_retryTimer = RetryInterval;
}

void URLBuilder::TryGenerateSharePartyDeepLink() {
  auto profile = m_profile ? m_profile() : nullptr;
  if (!profile) {
    ClearPartyURL();
    return;
  }
  if (!m_deepLinks) return;
  const std::string link = m_deepLinks->CompileAppCampaignDeeplink(
      m_gameName, DYNAMIC_LINK_UTM_SHARE_PARTY, profile->UserId(),
      std::map<std::string, std::string>{{DYNAMIC_LINK_UTM_USER, profile->UserId()}});
  // The early returns leave the running flag down, so VerifyURLs can try again.
  if (link.empty()) return;
  const std::string title = "Join " + profile->DisplayName() + "'s Party on Quillarc";
  // Raised before the call: if the answer came during ShrinkUrl, raising it afterwards would leave
  // it set with nothing in flight and block further attempts.
  m_partyRunning = true;
  m_deepLinks->ShrinkUrl(link, std::any(std::string(SHRINK_URL_SHARE_PARTY_CONTEXT)),
                         std::map<std::string, std::string>{{"og:title", title}, {"title", title}, {"twitter:title", title}});
}

void URLBuilder::TryGenerateFriendRequestDeepLink() {
  auto profile = m_profile ? m_profile() : nullptr;
  if (!profile || !m_friends) return;
  m_friendRunning = true;
  m_friends->GetFriendRequestShortUrl(profile, std::any(std::string(SHRINK_URL_FRIEND_REQUEST_CONTEXT)), std::nullopt);
}

void URLBuilder::ResetURLs() {
  ClearPartyURL();
  ClearFriendURL();
}

void URLBuilder::ClearPartyURL() {
  m_partyUrl.reset();
  m_partyRunning = false;
}

void URLBuilder::ClearFriendURL() {
  m_friendUrl.reset();
  m_friendRunning = false;
}

void URLBuilder::SetPartyURL(std::string url) {
  m_partyUrl = std::move(url);
  m_partyRunning = false;
}

void URLBuilder::SetFriendURL(std::string url) {
  m_friendUrl = std::move(url);
  m_friendRunning = false;
}

void URLBuilder::OnUrlShrunk(const std::optional<Quillarc::Framework::Services::ShortUrl::ShrinkUrlResult>& result,
                             bool successful, const std::any& context) {
  // The pointer form of any_cast gives null for another type instead of throwing. The context must
  // therefore be sent as a std::string, not a const char*, or the answer would be ignored here.
  const auto* text = std::any_cast<std::string>(&context);
  if (!text || *text != SHRINK_URL_SHARE_PARTY_CONTEXT) return;
  if (successful && result) SetPartyURL(result->Url);
  else ClearPartyURL();
}

void URLBuilder::OnGetFriendRequestShortUrl(const std::optional<Quillarc::Framework::Services::ShortUrl::ShrinkUrlResult>& shrunk,
                                            bool successful, const std::any&) {
  if (successful && shrunk) SetFriendURL(shrunk->Url);
  else ClearFriendURL();
}

}  // namespace SKV::Managers
