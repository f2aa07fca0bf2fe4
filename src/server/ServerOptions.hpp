#pragma once
// The embedded back-end's settings. Keys and passwords here are secrets: never logged.

#include <chrono>
#include <functional>
#include <map>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Server {

// One push for one device, as the server hands it to the push service.
struct PushDelivery {
  std::string token;
  std::string title;
  std::string body;
  std::map<std::string, std::string> data;
};

struct ServerOptions {
  std::filesystem::path dataDir;  // the SQLite file and the install secret live here
  // The features' catalogues (<name>.json: the meta-game inventory, economy and challenges);
  // empty: <dataDir>/config. A catalogue whose file is absent is empty.
  std::filesystem::path configDir;
  // Files served as they are under /static/ (pictures the game downloads); empty: <dataDir>/static.
  std::filesystem::path staticDir;
  // 0: card packs, crushes, forges, gamer-tag suggestions and the digits the server gives a
  // gamer tag draw from the secure random source;
  // any other value makes their draws repeatable (a seeded road, a test).
  std::uint64_t drawSeed = 0;
  std::string host = "127.0.0.1";
  std::uint16_t port = 0;  // 0: any free port
  int ioThreads = 4;

  // What the game's local environment rows present.
  std::string serverKey = "defaultkey";
  std::string liveOpsApiKey = "00000000-0000-0000-0000-000000000000";
  std::string identityApiKey = "local";
  std::string identityProject = "demo-aerorig";
  // The analytics collector's stream id and the secret its senders give with it; every
  // client holds the secret, so the player of a batch is its identity session's.
  std::string analyticsMeasurementId = "G-AERORIG";
  std::string analyticsApiSecret = "local-analytics-secret";
  // Events one sender may store (a player, or without a session an installation; all senders
  // without one together ten times as many): at once a device's whole queue after a time
  // offline, then so many a minute. And what the collected events may take of the store
  // before the oldest go.
  int analyticsEventBurst = 4096;
  int analyticsEventsPerMinute = 600;
  std::int64_t analyticsStoreBytes = std::int64_t{256} * 1024 * 1024;
  // The country lookup's access secret (24 Base64 characters), and the country it answers: a
  // loopback deployment cannot place its callers.
  std::string countryLookupSecret = "bG9jYWwtbG9va3VwLXNlY3I=";
  std::string lookupCountry = "US";

  // Experience for races: the back-end never sees a race (the devices run it), so it takes a
  // race's event only once a race could have been run since the account's last one, timed on
  // this clock: the wall clock unless a simulated world beside the server runs on its own
  // time (a road, a test), in seconds.
  std::chrono::seconds shortestRace{30};
  std::function<double()> raceClock;

  std::chrono::seconds tokenLifetime{std::chrono::hours(2)};
  std::chrono::seconds refreshLifetime{std::chrono::hours(24 * 30)};
  std::chrono::seconds idTokenLifetime{std::chrono::hours(1)};
  std::chrono::seconds emailCodeLifetime{std::chrono::minutes(10)};
  int emailCodeDigits = 6;  // at most 9
  // Wrong codes one mailed code takes before it is burnt. The address counts them across its
  // codes as well: past this many it waits, each wait double the one before, from
  // emailCodeCooldown up to a day, and a code mailed while it waits takes a single try.
  int emailCodeAttempts = 5;
  std::chrono::seconds emailCodeCooldown{std::chrono::minutes(1)};
  // The sign-in link a right code gives is used at once by the client that asked.
  std::chrono::seconds emailLinkLifetime{std::chrono::minutes(2)};

  // The public half of the platform store's receipt key (Ed25519, hex): a real-money item is
  // granted only for a receipt the store signed. Empty: no store is trusted, and no
  // real-money item is granted.
  std::string storeReceiptPublicKey;

  std::size_t maxBodyBytes = 256 * 1024;
  // What clients may hold of the server at once, so that a few cannot starve the rest: open
  // connections, sockets included (kept under the descriptor limit too), of which one peer
  // address may hold a share (0: a quarter), request bodies being read, and per socket its
  // frame size, frames waiting to be handled, followed users and parties. A connection that
  // sends no request is closed after firstRequestTimeout, a kept-alive one idle for
  // idleTimeout. An idle socket costs the server about 10 KiB.
  int maxConnections = 4096;
  int maxConnectionsPerAddress = 0;
  std::chrono::milliseconds firstRequestTimeout{std::chrono::seconds(10)};
  std::chrono::milliseconds idleTimeout{std::chrono::seconds(60)};
  std::size_t maxBodyBytesInFlight = 64 * 1024 * 1024;
  std::size_t maxSocketMessageBytes = 64 * 1024;
  std::size_t maxQueuedSocketMessages = 256;
  std::size_t maxFollowsPerSocket = 1000;
  std::size_t maxPartiesPerSocket = 16;  // joined or asked to join
  int deviceLimit = 5;

  // Presence: a player whose last heartbeat is older than this shows Offline; players one
  // socket may follow.
  std::chrono::seconds presenceTimeout{150};
  std::size_t maxPresenceSubscriptionsPerSocket = 1000;
  // Short links: where clients reach this back-end (empty: the address it is bound to), and
  // the hosts whose links it shortens besides its own.
  std::string publicBaseUrl;
  std::vector<std::string> linkHosts{"127.0.0.1", "localhost"};

  // The chat-and-voice service's OAuth clients: each application id with the redirect
  // addresses registered for it (the game's by default). No other client gets a token, and a
  // code goes back only to a registered address.
  std::map<std::string, std::vector<std::string>> chatVoiceClients{
      {"1290000000000000001", {"aerorig://chatvoice/authorized"}}};

  // Only for a deployment whose e-mail accounts were linked with one shared password: when
  // set, e-mail sign-in also accepts it in place of a verified ID token.
  std::optional<std::string> legacyEmailPassword;
  // Developer procedures (debug grants, resets): off unless a development server asks.
  bool developerProcedures = false;
  // The e-mail codes the server would have mailed, readable on the emulator's path, for tests
  // and the local interop run; off by default.
  bool exposeEmailCodes = false;
  // The live-operations sign-in also wants the caller's game back-end session for the id.
  bool liveOpsRequiresBackendSession = true;
  // The push service a sent push goes to, once for each device token bound to the receiver;
  // false when the service knows no such device. None: pushes are only kept.
  std::function<bool(const PushDelivery&)> pushService;
};

}  // namespace Server
