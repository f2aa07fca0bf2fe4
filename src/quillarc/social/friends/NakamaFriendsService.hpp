#pragma once
// The back-end provider's friend service: the friend graph of the game back-end behind the
// services layer's friend contract, and the friend notifications of the back-end's socket
// turned into listener events. Available exactly while the socket is connected. Every
// request hands back its operation already started.

#include <memory>

#include "platform/backend/ISocket.hpp"
#include "quillarc/auth/profiles/IFriendService.hpp"
#include "quillarc/framework/registries/ServiceWithListenerBase.hpp"

namespace Quillarc::Providers::HeroicLabs {
class HeroicLabsServiceProvider;
}

namespace Quillarc::Providers::HeroicLabs::Services::Friends {

class NakamaFriendsService final
    : public Framework::Services::ServiceWithListenerBase<Framework::Services::Friends::IFriendsServiceListener>,
      public Framework::Services::Friends::IFriendService {
 public:
  using FriendId = Framework::Services::Friends::FriendId;
  explicit NakamaFriendsService(HeroicLabsServiceProvider* provider) : _provider(provider) {}
  ~NakamaFriendsService() override;

  std::string Name() const override { return "NakamaFriendsService"; }
  Framework::Services::ServiceType Type() const override { return Framework::Services::ServiceType::Friends; }
  Framework::Services::ServiceStatus Status() const override;
  Framework::Services::IServiceProvider* Provider() const override;
  bool Initialise() override;
  void Shutdown() override;
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  std::shared_ptr<Framework::Services::Friends::GetFriendsOperation> GetFriends(
      Framework::Services::Friends::FriendListQuery query) override;
  std::shared_ptr<Framework::Services::Friends::GetIncomingRequestsOperation> GetIncomingRequests() override;
  std::shared_ptr<Framework::Services::Friends::GetOutgoingRequestsOperation> GetOutgoingRequests() override;
  std::shared_ptr<Framework::Services::Friends::GetBlockedOperation> GetBlocked() override;
  std::shared_ptr<Framework::Services::Friends::SendFriendRequestOperation> SendFriendRequest(FriendId user) override;
  std::shared_ptr<Framework::Services::Friends::AcceptFriendRequestOperation> AcceptFriendRequest(
      FriendId user) override;
  std::shared_ptr<Framework::Services::Friends::DeclineFriendRequestOperation> DeclineFriendRequest(
      FriendId user) override;
  std::shared_ptr<Framework::Services::Friends::RemoveFriendOperation> RemoveFriend(FriendId user) override;
  std::shared_ptr<Framework::Services::Friends::BlockUserOperation> BlockUser(FriendId user) override;
  std::shared_ptr<Framework::Services::Friends::UnblockUserOperation> UnblockUser(FriendId user) override;

  // What a notification of the socket becomes (the socket's handler calls it).
  void OnNotification(const Platform::Backend::ApiNotification& notification);

 private:
  using SocketPtr = std::shared_ptr<Platform::Backend::ISocket>;
  static Framework::Task<void> RaiseAsync(NakamaFriendsService* self, std::weak_ptr<int> alive,
                                          Platform::Backend::ApiNotification notification);
  void Follow(const SocketPtr& socket);
  void Unfollow();

  HeroicLabsServiceProvider* _provider;
  Platform::EventHandle m_socketChanged;
  // Not kept alive here: the connection manager decides when a socket goes.
  std::weak_ptr<Platform::Backend::ISocket> m_socket;
  Platform::EventHandle m_notifications;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Friends
