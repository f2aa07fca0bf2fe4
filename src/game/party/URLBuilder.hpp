#pragma once
// Keeps the signed-in player's two short links ready for sharing: the share-party link
// (whoever follows it asks to be let into the player's party) and the friend-request link
// (whoever follows it sends the player a friend request). Both name the player, not the
// party, so they stay until sign-out; a failed attempt is retried about a second later, at
// most one shortening per link in flight. Main thread.

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "quillarc/services/IDeepLinkSystem.hpp"
#include "quillarc/social/IFriendsSystem.hpp"

namespace SKV::Managers {

class URLBuilder final : public Quillarc::Framework::Systems::DeepLink::IDeepLinkSystemListener,
                         public Quillarc::Framework::Systems::Friends::IFriendsSystemListener {
 public:
  static constexpr float RetryInterval = 1.0f;
  static constexpr const char* SHRINK_URL_SHARE_PARTY_CONTEXT = "shareParty";
  static constexpr const char* SHRINK_URL_FRIEND_REQUEST_CONTEXT = "friendRequest";
  static constexpr const char* DYNAMIC_LINK_UTM_SHARE_PARTY = "shareParty";
  static constexpr const char* DYNAMIC_LINK_UTM_USER = "utm_user";
  using DeepLinks = std::shared_ptr<Quillarc::Framework::Systems::DeepLink::IDeepLinkSystem>;
  using FriendsSystem = std::shared_ptr<Quillarc::Framework::Systems::Friends::IFriendsSystem>;
  using Profile = Quillarc::Framework::Services::UserProfile::UserPublicProfile;
  // The signed-in player's public profile, or null while none is loaded.
  using ProfileSource = std::function<std::shared_ptr<const Profile>()>;

  ~URLBuilder() override;
  void Init(DeepLinks deepLinks, FriendsSystem friends, ProfileSource profile, std::string gameName);
  void Shutdown();

  // Once a frame, with the frame's scaled time.
  void VerifyURLs(float deltaTime);
  void TryGenerateSharePartyDeepLink();
  void TryGenerateFriendRequestDeepLink();
  void ResetURLs();
  void ClearPartyURL();
  void ClearFriendURL();
  void SetPartyURL(std::string url);
  void SetFriendURL(std::string url);
  const std::string& GameName() const { return m_gameName; }
  const std::optional<std::string>& SharePartyURL() const { return m_partyUrl; }
  const std::optional<std::string>& FriendRequestURL() const { return m_friendUrl; }

  // IDeepLinkSystemListener, IFriendsSystemListener: the two shortening reports.
  void OnUrlShrunk(const std::optional<Quillarc::Framework::Services::ShortUrl::ShrinkUrlResult>& result, bool successful,
                   const std::any& context) override;
  void OnGetFriendRequestShortUrl(const std::optional<Quillarc::Framework::Services::ShortUrl::ShrinkUrlResult>& shrunkUrl,
                                  bool successful, const std::any& context) override;

 private:
  DeepLinks m_deepLinks;
  FriendsSystem m_friends;
  ProfileSource m_profile;
  std::string m_gameName;
  std::optional<std::string> m_partyUrl;
  std::optional<std::string> m_friendUrl;
  bool m_partyRunning = false;
  bool m_friendRunning = false;
  float m_retryTimer = 0.0f;
};

}  // namespace SKV::Managers
