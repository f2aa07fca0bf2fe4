#pragma once
// One device's client of the chat-and-voice SDK over the shared service of the process
// (ChatVoiceCloud.hpp): connection and its status, token exchange and refresh, the bearer
// token, the authorisation of the player's own account with a code verifier, lobbies by
// secret, voice calls with participants, speaking, mute, deafen and volumes, and rich
// presence. Every callback runs on the thread that made the client (its main thread), on a
// later drain of that thread's queue, never inside the call that caused it.
//
// Voice is sound: every 20 ms the microphone's frame goes Opus-encoded to the call's other
// members, and each member's frames are decoded, scaled by the volumes and played; speaking
// follows the loudness of what is sent and played. The sound card's clock is the engine's
// frame time (AdvanceAudio without an engine).
//
// The stand-in's own hooks: Speak (the player talks into the microphone), the voice tap (what
// is sent and played) and DropConnection (the service loses the client).

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/tasks/SynchronizationContext.hpp"
#include "platform/vendors/chatvoice/audio/MicrophoneStandIn.hpp"
#include "platform/vendors/chatvoice/audio/OpusVoiceEncoder.hpp"
#include "platform/vendors/chatvoice/audio/RemoteVoice.hpp"
#include "platform/vendors/chatvoice/audio/SpeakingDetector.hpp"
#include "platform/vendors/chatvoice/ChatVoiceCloud.hpp"
#include "platform/vendors/chatvoice/ChatVoiceTypes.hpp"

namespace Platform::ChatVoice {

struct UserHandle {
  std::uint64_t id = 0;
  std::string username;
};

// One member of a lobby as this client sees it.
class LobbyMemberHandle {
 public:
  LobbyMemberHandle(std::weak_ptr<ChatVoiceCloud> cloud, std::uint64_t lobbyId, std::uint64_t userId)
      : m_cloud(std::move(cloud)), m_lobbyId(lobbyId), m_userId(userId) {}
  std::uint64_t Id() const noexcept { return m_userId; }
  // Empty once the member has left.
  Metadata GetMetadata() const;

 private:
  std::weak_ptr<ChatVoiceCloud> m_cloud;
  std::uint64_t m_lobbyId;
  std::uint64_t m_userId;
};

class LobbyHandle {
 public:
  LobbyHandle(std::weak_ptr<ChatVoiceCloud> cloud, std::uint64_t lobbyId) : m_cloud(std::move(cloud)), m_lobbyId(lobbyId) {}
  std::uint64_t Id() const noexcept { return m_lobbyId; }
  // None for a user who is not a member.
  std::shared_ptr<LobbyMemberHandle> GetLobbyMemberHandle(std::uint64_t userId) const;
  Metadata GetMetadata() const;
  void Release() { m_released = true; }
  bool Released() const noexcept { return m_released; }

 private:
  std::weak_ptr<ChatVoiceCloud> m_cloud;
  std::uint64_t m_lobbyId;
  bool m_released = false;
};

// The client's voice call in one lobby.
class Call : public std::enable_shared_from_this<Call> {
 public:
  using ParticipantChanged = std::function<void(std::uint64_t userId, bool added)>;
  using StatusChanged = std::function<void(CallStatus status, CallError error, std::int32_t errorDetail)>;
  using SpeakingChanged = std::function<void(std::uint64_t userId, bool isPlayingSound)>;
  using VoiceStateChanged = std::function<void(std::uint64_t userId)>;

  Call(std::weak_ptr<ChatVoiceClient> client, std::uint64_t lobbyId) : m_client(std::move(client)), m_lobbyId(lobbyId) {}

  std::uint64_t GetChannelId() const noexcept { return m_lobbyId; }
  std::vector<std::uint64_t> GetParticipants() const;
  CallStatus GetStatus() const noexcept { return m_status; }
  // 0..200; 100 until set.
  float GetParticipantVolume(std::uint64_t userId) const;
  void SetParticipantVolume(std::uint64_t userId, float volume);
  // None for a user who is not in the call.
  std::optional<VoiceState> GetVoiceStateHandle(std::uint64_t userId) const;
  void SetAudioMode(AudioModeType mode) { m_audioMode = mode; }
  AudioModeType GetAudioMode() const noexcept { return m_audioMode; }

  void SetParticipantChangedCallback(ParticipantChanged callback) { m_participantChanged = std::move(callback); }
  void SetStatusChangedCallback(StatusChanged callback) { m_statusChanged = std::move(callback); }
  void SetSpeakingStatusChangedCallback(SpeakingChanged callback) { m_speakingChanged = std::move(callback); }
  void SetOnVoiceStateChangedCallback(VoiceStateChanged callback) { m_voiceStateChanged = std::move(callback); }
  bool HasCallbacks() const noexcept {
    return m_participantChanged || m_statusChanged || m_speakingChanged || m_voiceStateChanged;
  }
  void Release() { m_released = true; }
  bool Released() const noexcept { return m_released; }

 private:
  friend class ChatVoiceClient;
  friend class ChatVoiceCloud;

  std::weak_ptr<ChatVoiceClient> m_client;
  std::uint64_t m_lobbyId;
  CallStatus m_status = CallStatus::Disconnected;
  AudioModeType m_audioMode = AudioModeType::Uninit;
  std::map<std::uint64_t, float> m_volumes;
  ParticipantChanged m_participantChanged;
  StatusChanged m_statusChanged;
  SpeakingChanged m_speakingChanged;
  VoiceStateChanged m_voiceStateChanged;
  bool m_released = false;
};

class ChatVoiceClient : public std::enable_shared_from_this<ChatVoiceClient> {
 public:
  using ResultCallback = std::function<void(const ClientResult&)>;
  using TokenCallback = std::function<void(const ClientResult&, const TokenAnswer&)>;
  using AuthorizeCallback = std::function<void(const ClientResult&, const std::string& code, const std::string& redirectUri)>;
  using LobbyCallback = std::function<void(const ClientResult&, std::uint64_t lobbyId)>;
  using StatusCallback = std::function<void(ClientStatus status, ClientError error, std::int32_t errorDetail)>;
  using LogCallback = std::function<void(const std::string& message, LoggingSeverity severity)>;

  // Made with std::make_shared on the thread whose queue is to run its callbacks.
  static std::shared_ptr<ChatVoiceClient> Create(std::shared_ptr<ChatVoiceCloud> cloud, AudioSystem audio);
  ChatVoiceClient(std::shared_ptr<ChatVoiceCloud> cloud, AudioSystem audio);
  ~ChatVoiceClient();

  AudioSystem GetAudioSystem() const noexcept { return m_audio; }
  void AddLogCallback(LogCallback callback, LoggingSeverity minimum);
  void SetStatusChangedCallback(StatusCallback callback) { m_statusCallback = std::move(callback); }
  ClientStatus GetStatus() const noexcept { return m_status; }
  void Connect();
  void Disconnect();

  // --- tokens -------------------------------------------------------------------------------
  // Called when the bearer token is about to expire: a tenth of its lifetime before its end
  // (a minute at most), or when the service refuses it as not valid.
  void SetTokenExpirationCallback(std::function<void()> callback) { m_tokenExpiration = std::move(callback); }
  void GetProvisionalToken(std::uint64_t applicationId, ExternalAuthType kind, const std::string& externalToken,
                           TokenCallback callback);
  void RefreshToken(std::uint64_t applicationId, const std::string& refreshToken, TokenCallback callback);
  void UpdateToken(AuthorizationTokenType kind, const std::string& token, ResultCallback callback);
  std::optional<UserHandle> GetCurrentUser() const;

  // --- the player's own account ------------------------------------------------------------
  AuthorizationCodeVerifier CreateAuthorizationCodeVerifier();
  static std::string GetDefaultCommunicationScopes() { return "openid sdk.social_layer"; }
  void Authorize(const AuthorizationArgs& args, AuthorizeCallback callback);
  void AbortAuthorize();
  void GetToken(std::uint64_t applicationId, const std::string& code, const std::string& codeVerifier,
                const std::string& redirectUri, TokenCallback callback);
  void AbortGetTokenFromDevice();

  // --- lobbies and calls -------------------------------------------------------------------
  void CreateOrJoinLobbyWithMetadata(const std::string& secret, const Metadata& lobbyMetadata,
                                     const Metadata& memberMetadata, LobbyCallback callback);
  std::vector<std::uint64_t> GetLobbyIds() const;
  std::shared_ptr<LobbyHandle> GetLobbyHandle(std::uint64_t lobbyId) const;
  void LeaveLobby(std::uint64_t lobbyId, ResultCallback callback);
  void SetLobbyMemberUpdatedCallback(std::function<void(std::uint64_t lobbyId, std::uint64_t memberId)> callback) {
    m_lobbyMemberUpdated = std::move(callback);
  }
  std::shared_ptr<Call> GetCall(std::uint64_t lobbyId) const;
  // None when the client is not a member of the lobby.
  std::shared_ptr<Call> StartCall(std::uint64_t lobbyId);
  std::vector<std::shared_ptr<Call>> GetCalls() const;
  void EndCalls(std::function<void()> done);

  // --- audio --------------------------------------------------------------------------------
  void SetEchoCancellation(bool on) { m_echoCancellation = on; }
  void SetAutomaticGainControl(bool on) { m_automaticGainControl = on; }
  void SetEngineManagedAudioSession(bool on) { m_engineManagedAudio = on; }
  bool EchoCancellation() const noexcept { return m_echoCancellation; }
  bool AutomaticGainControl() const noexcept { return m_automaticGainControl; }
  bool EngineManagedAudioSession() const noexcept { return m_engineManagedAudio; }
  void SetInputVolume(float volume);   // 0..100
  float GetInputVolume() const noexcept { return m_inputVolume; }
  void SetOutputVolume(float volume);  // 0..200
  float GetOutputVolume() const noexcept { return m_outputVolume; }
  void SetSelfMuteAll(bool mute);
  bool GetSelfMuteAll() const noexcept { return m_voice.selfMute; }
  void SetSelfDeafAll(bool deaf);
  bool GetSelfDeafAll() const noexcept { return m_voice.selfDeaf; }

  void UpdateRichPresence(const Activity& activity, ResultCallback callback);

  // --- the sound card ----------------------------------------------------------------------
  // Runs `seconds` of sound: one frame captured, sent and played at each 20 ms tick. A client
  // made inside an engine runs it every frame on its own.
  void AdvanceAudio(double seconds);
  // Sees each frame the microphone sends (userId: the client's own) and each heard member's
  // frame as played, after the volumes.
  using VoiceTap = std::function<void(std::uint64_t lobbyId, std::uint64_t userId, std::span<const float> pcm)>;
  void SetVoiceTap(VoiceTap tap) { m_voiceTap = std::move(tap); }
  // Frames of a heard member lost on the way or dropped behind a burst.
  std::size_t LostVoiceFrames(std::uint64_t lobbyId, std::uint64_t userId) const;

  // --- the stand-in's own hooks --------------------------------------------------------------
  // The player starts or stops talking into the microphone.
  void Speak(bool talking) { m_microphone.SetTalking(talking); }
  // The service loses this client: its calls end and the status falls to disconnected.
  void DropConnection(ClientError error = ClientError::UnexpectedClose, std::int32_t detail = 1006);
  // The service tells the client its token is about to expire, whatever its lifetime.
  void ExpireToken();

 private:
  friend class ChatVoiceCloud;
  friend class Call;

  // Runs `work` on the client's thread later, while the client lives.
  void Later(std::function<void(ChatVoiceClient&)> work);
  void SetStatus(ClientStatus status, ClientError error = ClientError::None, std::int32_t detail = 0);
  void Log(const std::string& message, LoggingSeverity severity);
  void EndCallsNow();
  void LeaveCall(std::uint64_t lobbyId);
  // Told by the cloud, on this client's thread.
  void OnParticipantChanged(std::uint64_t lobbyId, std::uint64_t userId, bool added);
  void OnSpeaking(std::uint64_t lobbyId, std::uint64_t userId, bool speaking);
  void OnVoiceState(std::uint64_t lobbyId, std::uint64_t userId);
  void OnCallStatus(std::uint64_t lobbyId, CallStatus status, CallError error, std::int32_t detail);
  void BroadcastVoiceState();
  void RunAudioFrame();
  void SendVoice(std::uint64_t lobbyId);
  void PlayVoices(std::uint64_t lobbyId, const std::shared_ptr<Call>& call);
  void ReceiveVoice(std::uint64_t lobbyId, std::uint64_t userId, const Audio::VoicePacket& packet);
  void ForgetVoices(std::uint64_t lobbyId);

  // --- over the network (ChatVoiceRemote.cpp), when the cloud is a remote service -------------
  using Answer = std::function<void(ChatVoiceClient&, int status, const std::string& body)>;
  // status 0: no answer came. `done` runs on the client's thread, while the client lives.
  void Exchange(std::string method, const std::string& path, std::string body, std::string contentType,
                std::string bearer, Answer done);
  void RemoteConnect(int generation);
  void RemoteGetProvisionalToken(std::uint64_t applicationId, const std::string& externalToken, TokenCallback callback);
  void RemoteTokenGrant(std::string form, std::int32_t refusedCode, int generation, TokenCallback callback);
  void RemoteUpdateToken(const std::string& token, ResultCallback callback);
  void RemoteAuthorize(const AuthorizationArgs& args, int generation, AuthorizeCallback callback);
  void RemoteJoinLobby(const std::string& secret, const Metadata& lobbyMetadata, const Metadata& memberMetadata,
                       LobbyCallback callback);
  void RemoteLeaveLobby(std::uint64_t lobbyId, ResultCallback callback);
  void RemoteUpdateRichPresence(const Activity& activity, ResultCallback callback);
  void SendGateway(const std::string& text);
  // Marks a request whose answer comes back to this client alone: the answer carries it too.
  std::string NextCid() { return "voice-" + std::to_string(++m_requests); }
  void OnGatewayOpen(int generation, std::shared_ptr<Platform::Net::IWebSocket> socket);
  void OnGatewayText(int generation, const std::string& text);
  void OnGatewayClosed(int generation, int code);
  void ForgetLobbyMember(std::uint64_t lobbyId, std::uint64_t userId);

  // --- the bearer token's lifetime ----------------------------------------------------------
  // A token this client was given, with its lifetime, so that it knows when it ends once set.
  void NoteTokenLifetime(const TokenAnswer& answer);
  // The bearer token became `token`: the warning is set for its end, when its lifetime is known.
  void WatchBearerExpiry(const std::string& token);
  // The service refused the bearer token: it is warned of at once, once per token.
  void OnBearerRefused(const std::string& token);

  std::shared_ptr<ChatVoiceCloud> m_cloud;
  AudioSystem m_audio;
  SynchronizationContext* m_context;
  ClientStatus m_status = ClientStatus::Disconnected;
  StatusCallback m_statusCallback;
  std::vector<std::pair<LogCallback, LoggingSeverity>> m_logCallbacks;
  std::function<void()> m_tokenExpiration;
  // The tokens this client was given and how long each lives, until one becomes the bearer.
  struct TokenLifetime {
    std::chrono::steady_clock::time_point received;
    std::chrono::seconds lifetime;
  };
  std::map<std::string, TokenLifetime> m_tokenLifetimes;
  int m_bearerGeneration = 0;
  bool m_bearerRefusalWarned = false;
  std::function<void(std::uint64_t, std::uint64_t)> m_lobbyMemberUpdated;
  std::string m_bearer;
  std::uint64_t m_user = 0;
  int m_connectGeneration = 0;
  int m_authorizeGeneration = 0;
  int m_tokenRequestGeneration = 0;
  std::map<std::uint64_t, std::shared_ptr<Call>> m_calls;
  bool m_echoCancellation = false;
  bool m_automaticGainControl = false;
  bool m_engineManagedAudio = false;
  float m_inputVolume = 100.0f;
  float m_outputVolume = 100.0f;
  VoiceState m_voice;

  // The sound card: a voice heard is keyed by lobby and the speaker's chat-and-voice user id.
  Audio::MicrophoneStandIn m_microphone;
  Audio::OpusVoiceEncoder m_encoder;
  Audio::SpeakingDetector m_selfDetector;
  bool m_selfReported = false;
  Audio::VoiceFrame m_captured{};
  Audio::VoicePacket m_packet;
  std::uint32_t m_sequence = 0;
  double m_audioClock = 0.0;
  std::map<std::pair<std::uint64_t, std::uint64_t>, std::unique_ptr<Audio::RemoteVoice>> m_heard;
  VoiceTap m_voiceTap;

  // The gateway socket to a remote service, and the connection attempt it belongs to.
  std::shared_ptr<Platform::Net::IWebSocket> m_gateway;
  int m_gatewayGeneration = 0;
  std::uint64_t m_requests = 0;
};

}  // namespace Platform::ChatVoice
