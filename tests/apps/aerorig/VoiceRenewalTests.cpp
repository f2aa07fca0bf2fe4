// Two devices with the services the program composes, against one embedded back-end whose
// identity and chat-and-voice tokens live a few seconds instead of an hour: voice chat still
// works after the tokens of the sign-in have ended, and a call goes on across renewals.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "DeviceServicesFixture.hpp"
#include "platform/engine/device/Permissions.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/voice/provider/DiscordServiceProvider.hpp"
#include "quillarc/voice/system/IVoiceChatSystem.hpp"
#include "server/EmbeddedBackend.hpp"

namespace {

namespace Auth = Quillarc::Framework::Systems::Authentication;
namespace Voice = Quillarc::Framework::Systems::VoiceChat;
using Quillarc::Providers::Discord::DiscordServiceProvider;
using Quillarc::Providers::Discord::DiscordSessionPtr;

constexpr int kLifetimeSeconds = 6;

struct Phone {
  Platform::Realtime::Device* device = nullptr;
  std::shared_ptr<Auth::IAuthenticationSystem> auth;
  std::shared_ptr<Voice::IVoiceChatSystem> voice;
  std::shared_ptr<DiscordServiceProvider> chat;
};

class VoiceRenewal : public AerorigTests::DeviceServices {
 protected:
  VoiceRenewal()
      : DeviceServices("voice-renewal",
                       [](Server::ServerOptions& options) { options.idTokenLifetime = std::chrono::seconds(kLifetimeSeconds); }) {
    m_accounts.Backend()->Backend().ChatVoice().SetTokenLifetimes(kLifetimeSeconds, kLifetimeSeconds);
    for (Phone* phone : {&a, &b}) Boot(*phone, phone == &a ? "phone-a" : "phone-b");
  }
  ~VoiceRenewal() override {
    for (Phone* phone : {&a, &b})
      phone->device->Run([&] {
        phone->voice.reset();
        phone->chat.reset();
        phone->auth.reset();
      });
  }

  void Boot(Phone& phone, const std::string& name) {
    phone.device = &DeviceServices::Boot(
        name,
        [&] {
          phone.auth = Quillarc::QuillarcSdk::FindSystem<Auth::IAuthenticationSystem>();
          phone.voice = Quillarc::QuillarcSdk::FindSystem<Voice::IVoiceChatSystem>();
          for (const auto& provider : Quillarc::QuillarcSdk::Instance()->ProviderRegistry().GetAllProviders())
            if (auto chat = std::dynamic_pointer_cast<DiscordServiceProvider>(provider)) phone.chat = chat;
        },
        [] { Platform::Permissions::SetAnswer("android.permission.RECORD_AUDIO", Platform::Permissions::Answer::Granted); });
  }

  DiscordSessionPtr Session(Phone& phone) {
    DiscordSessionPtr session;
    phone.device->Run([&] { session = phone.chat->SessionManager()->Current(); });
    return session;
  }
  bool BothConnected(std::size_t participants) {
    bool connected = true;
    for (Phone* phone : {&a, &b})
      phone->device->Run([&] {
        connected = connected && phone->voice->GetVoiceChatStatus().Value() == Voice::VoiceChatStatus::Connected &&
                    phone->voice->GetParticipants().size() == participants;
      });
    return connected;
  }
  // Frames for `seconds` of the wall clock, the clock the back-end's tokens end by.
  void FramesFor(std::chrono::seconds seconds) {
    const auto until = std::chrono::steady_clock::now() + seconds;
    Until([&] { return std::chrono::steady_clock::now() >= until; });
  }

  Phone a, b;
};

TEST_F(VoiceRenewal, VoiceChatWorksAfterTheSignInsTokensHaveEndedAndACallOutlivesRenewals) {
  for (Phone* phone : {&a, &b}) {
    ASSERT_NE(phone->voice, nullptr);
    ASSERT_NE(phone->chat, nullptr);
    phone->device->Run([&] { EXPECT_TRUE(phone->auth->StartOrResume(nullptr)); });
  }
  ASSERT_TRUE(Until([&] { return Session(a) && Session(b); })) << "both signed in to chat and voice";
  const DiscordSessionPtr first = Session(a);

  // Past the end of the identity token and of the chat-and-voice token the sign-in got.
  FramesFor(std::chrono::seconds(kLifetimeSeconds + 2));
  ASSERT_NE(Session(a)->Token()->Token, first->Token()->Token) << "the token was renewed";
  EXPECT_EQ(Session(a)->UserId(), first->UserId());

  // A voice chat formed now still gets voice.
  for (Phone* phone : {&a, &b}) phone->device->Run([&] { phone->voice->JoinVoiceChat("lounge"); });
  ASSERT_TRUE(Until([&] { return BothConnected(2); }));

  // The call goes on while the tokens are renewed under it.
  const std::string before = Session(a)->Token()->Token;
  FramesFor(std::chrono::seconds(kLifetimeSeconds + 2));
  EXPECT_NE(Session(a)->Token()->Token, before);
  EXPECT_TRUE(BothConnected(2));
}

}  // namespace
