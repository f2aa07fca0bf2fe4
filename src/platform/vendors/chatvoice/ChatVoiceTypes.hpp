#pragma once
// The values the chat-and-voice SDK hands its callers: result records, the client's and a
// call's status and error numbers, log severities, voice states and the rich-presence
// activity. The numbers are the SDK's own.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Platform::ChatVoice {

enum class ErrorType : std::int32_t {
  None = 0,
  NetworkError = 1,
  HTTPError = 2,
  ClientNotReady = 3,
  Disabled = 4,
  ClientDestroyed = 5,
  ValidationError = 6,
  Aborted = 7,
  AuthorizationFailed = 8,
  RPCError = 9,
};

// What every asynchronous call of the SDK answers.
struct ClientResult {
  bool successful = true;
  ErrorType type = ErrorType::None;
  std::int32_t errorCode = 0;
  std::string error;
  float retryAfter = 0.0f;  // seconds the service asks the caller to wait; 0: no hint

  static ClientResult Success() { return {}; }
  static ClientResult Failure(ErrorType type, std::string error, std::int32_t code = 0, float retryAfter = 0.0f) {
    return {false, type, code, std::move(error), retryAfter};
  }
};

enum class ClientStatus : std::int32_t {
  Disconnected = 0,
  Connecting = 1,
  Connected = 2,
  Ready = 3,
  Reconnecting = 4,
  Disconnecting = 5,
  HttpWait = 6,
};

enum class ClientError : std::int32_t { None = 0, ConnectionFailed = 1, UnexpectedClose = 2, ConnectionCanceled = 3 };

enum class CallStatus : std::int32_t {
  Disconnected = 0,
  Joining = 1,
  Connecting = 2,
  SignalingConnected = 3,
  Connected = 4,
  Reconnecting = 5,
  Disconnecting = 6,
};

enum class CallError : std::int32_t {
  None = 0,
  SignalingConnectionFailed = 1,
  SignalingUnexpectedClose = 2,
  VoiceConnectionFailed = 3,
  JoinTimeout = 4,
  Forbidden = 5,
};

enum class LoggingSeverity : std::int32_t { Verbose = 1, Info = 2, Warning = 3, Error = 4, None = 5 };

// The audio system a client is made for.
enum class AudioSystem : std::int32_t { Standard = 0, Game = 1 };

enum class AuthorizationTokenType : std::int32_t { User = 0, Bearer = 1 };
enum class ExternalAuthType : std::int32_t { OIDC = 0 };
enum class AudioModeType : std::int32_t { Uninit = 0, VAD = 1, PTT = 2 };
enum class ActivityPartyPrivacy : std::int32_t { Private = 0, Public = 1 };

struct VoiceState {
  bool selfMute = false;
  bool selfDeaf = false;
};

struct ActivityParty {
  std::string id;
  std::int32_t currentSize = 0;
  std::int32_t maxSize = 0;
  ActivityPartyPrivacy privacy = ActivityPartyPrivacy::Private;
};

struct Activity {
  std::uint64_t applicationId = 0;
  std::optional<std::string> details;
  std::optional<std::uint64_t> startTimestamp;  // ms since the Unix epoch
  std::optional<std::string> state;
  std::optional<ActivityParty> party;
};

// What a token call answers besides its result.
struct TokenAnswer {
  std::string accessToken;
  std::string refreshToken;
  AuthorizationTokenType tokenType = AuthorizationTokenType::Bearer;
  std::int32_t expiresIn = 0;  // seconds
  std::string scopes;
};

struct AuthorizationCodeChallenge {
  std::string challenge;
  std::string method = "S256";
};

struct AuthorizationCodeVerifier {
  std::string verifier;
  AuthorizationCodeChallenge challenge;
};

struct AuthorizationArgs {
  std::uint64_t clientId = 0;
  std::string scopes;
  std::optional<AuthorizationCodeChallenge> codeChallenge;
};

using Metadata = std::map<std::string, std::string>;

const char* ToString(ErrorType value);
const char* ToString(ClientStatus value);
const char* ToString(ClientError value);
const char* ToString(CallStatus value);
const char* ToString(CallError value);

}  // namespace Platform::ChatVoice
