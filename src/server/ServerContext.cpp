/*
 * Builds the back-end's shared state and offers the services that routes and procedures call on.
 * Construction opens the store, applies the schemas, loads and checks the catalogues and then runs
 * the start hooks; a bad catalogue stops it with an exception. After that the catalogues are only
 * read, while the public address and the seeded draws change under their own mutexes.
 */
#include "server/ServerContext.hpp"

#include <fstream>
#include <vector>

#include "platform/engine/core/Console.hpp"
#include "platform/net/JsonRead.hpp"
#include "platform/net/Jwt.hpp"
#include "server/http/ApiError.hpp"
#include "server/http/MessageBounds.hpp"
#include "server/metagame/DefaultCatalogues.hpp"
#include "server/procedures/CatalogueCheck.hpp"
#include "server/store/Crypto.hpp"
#include "server/store/Schema.hpp"

namespace Server {

namespace {

// Runs while the members are being initialised: the folder must exist before SQLite can create its
// file in it.
std::filesystem::path StoreFile(const ServerOptions& options) {
  std::filesystem::create_directories(options.dataDir);
  return options.dataDir / "backend.sqlite";
}

// The folder the catalogues come from; a deployment's own data folder gets the default
// catalogues it lacks, a folder named by the options is taken as it is.
std::filesystem::path ConfigFolder(const ServerOptions& options) {
  if (!options.configDir.empty()) return options.configDir;
  std::filesystem::path dir = options.dataDir / "config";
  if (!MetaGame::SeedDefaultCatalogues(dir))
    Platform::Console::LogWarning("[Server] The default catalogues could not be written to " + dir.string());
  return dir;
}

// Every catalogue of the folder, read once: a damaged one stops the start rather than serving
// a store or codex that is silently empty.
std::map<std::string, nlohmann::json> LoadConfigs(const std::filesystem::path& dir) {
  std::map<std::string, nlohmann::json> configs;
  // A missing folder is no error: it gives no catalogues, and the procedures' defaults are added
  // later.
  if (dir.empty() || !std::filesystem::is_directory(dir)) return configs;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    auto config = nlohmann::json::parse(in, nullptr, false);
    if (config.is_discarded() || !config.is_object())
      throw std::runtime_error("The catalogue " + entry.path().string() + " is no JSON object");
    // The file name without its extension is the catalogue's name: "liveops.json" is found as
    // Config("liveops").
    configs.emplace(entry.path().stem().string(), std::move(config));
  }
  return configs;
}

// A fresh data folder gets the feature's starting catalogue as a file it can edit.
void WriteDefaultCatalogue(const std::filesystem::path& dir, const std::string& name, const std::string& text) {
  // Failing to write does not stop the start, since the catalogue is already in memory by then.
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  std::ofstream out(dir / (name + ".json"));
  out << text;
}

}  // namespace

// Members are initialised in the order the header declares them, and later ones read earlier ones:
// the store needs the options, the sessions need store and secret. The socket hub receives this
// context before the catalogues are loaded, so its constructor must not rely on them.
ServerContext::ServerContext(ServerOptions options)
    : m_options(std::move(options)),
      m_draws(m_options.drawSeed),
      m_db(StoreFile(m_options)),
      m_secret(InstallSecret::LoadOrCreate(m_options.dataDir)),
      m_sessions(m_db, m_secret, m_options),
      m_realtime(*this) {
  // The core tables come first, then those the registered procedures bring, so registration has to
  // precede the loop.
  m_db.Script(kCoreSchema);
  RegisterAllProcedures(m_procedures);
  for (const auto& sql : m_procedures.Schema()) m_db.Script(sql);
  const bool ownFolder = m_options.configDir.empty();
  const std::filesystem::path dir = ConfigFolder(m_options);
  m_configs = LoadConfigs(dir);
  for (const auto& [name, text] : m_procedures.DefaultCatalogues()) {
    // A file in the folder wins over the built-in default, even if it lacks entries the default
    // has.
    if (m_configs.count(name)) continue;
    m_configs.emplace(name, nlohmann::json::parse(text));
    // Only the data folder's own config is written: a deployment's folder is its own.
    if (ownFolder) WriteDefaultCatalogue(dir, name, text);
  }
  // The checks run after the defaults are filled in, so they judge exactly what will be served.
  // The error is rethrown with the file's path, to show which one to edit.
  for (const auto& [name, check] : m_procedures.CatalogueChecks()) {
    try {
      check(Config(name));
    } catch (const CatalogueError& error) {
      throw std::runtime_error("The catalogue " + (dir / (name + ".json")).string() + " cannot be served: " + error.what());
    }
  }
  // Start hooks run last because they receive the whole context, with tables and catalogues ready.
  for (const auto& start : m_procedures.Starts()) start(*this);
}

std::string ServerContext::PublicBaseUrl() const {
  std::lock_guard lock(m_baseMutex);
  if (!m_publicBaseUrl.empty()) return m_publicBaseUrl;
  if (!m_options.publicBaseUrl.empty()) return m_options.publicBaseUrl;
  return "http://" + m_options.host + ":" + std::to_string(m_options.port ? m_options.port : 7350);
}

void ServerContext::SetPublicBaseUrl(std::string url) {
  std::lock_guard lock(m_baseMutex);
  m_publicBaseUrl = std::move(url);
}

const nlohmann::json& ServerContext::Config(const std::string& name) const {
  // Static, so that the returned reference stays valid after the call for an unknown name too.
  static const nlohmann::json empty = nlohmann::json::object();
  auto it = m_configs.find(name);
  return it == m_configs.end() ? empty : it->second;
}

std::string ServerContext::CallProcedure(const SessionClaims& session, const std::string& id,
                                         const std::string& payload, const std::string& socketSessionId) {
  const Procedure* procedure = m_procedures.Find(id, m_options.developerProcedures);
  if (!procedure) throw ApiError(Grpc::NotFound, "RPC function not found");
  // The payload is a text inside the message, bounded as the message was.
  if (!NestsWithin(payload)) throw ApiError(Grpc::InvalidArgument, "Payload too deeply nested");
  ProcedureCall call{session, *this, socketSessionId};
  // The order of the handlers matters: an ApiError goes to the caller unchanged, a JSON error
  // counts as a bad payload, and anything else is logged in full while the caller learns only
  // "Internal error".
  try {
    return (*procedure)(call, payload);
  } catch (const ApiError&) {
    throw;
  } catch (const nlohmann::json::exception& e) {
    Platform::Console::LogWarning("[Server] Procedure " + id + " refused a malformed payload: " + e.what());
    throw ApiError(Grpc::InvalidArgument, "Invalid payload");
  } catch (const std::exception& e) {
    Platform::Console::LogError("[Server] Procedure " + id + " failed: " + e.what());
    throw ApiError(Grpc::Internal, "Internal error");
  }
}

// The content is turned into text once, and the same text goes into the row and the push. A
// notification that is not persistent leaves no row, so it exists only in the push.
void ServerContext::Notify(const std::string& userId, const Notification& notification) {
  std::string id = NewUuid();
  std::int64_t now = NowSeconds();
  std::string content = notification.content.dump();
  if (notification.persistent)
    m_db.Execute(
        "INSERT INTO notifications (id, user_id, sender_id, code, subject, content, persistent, create_time)"
        " VALUES (?, ?, ?, ?, ?, ?, 1, ?)",
        {id, userId, notification.senderId, static_cast<std::int64_t>(notification.code), notification.subject,
         content, now});
  nlohmann::json record{{"id", id},
                        {"subject", notification.subject},
                        {"content", content},
                        {"code", notification.code},
                        {"create_time", Rfc3339(now)},
                        {"persistent", notification.persistent}};
  // A system notification has no sender, and the field is then left out instead of sent empty.
  if (!notification.senderId.empty()) record["sender_id"] = notification.senderId;
  m_realtime.PushToUser(userId, nlohmann::json{{"notifications", {{"notifications", nlohmann::json::array({record})}}}});
}

std::optional<nlohmann::json> ServerContext::VerifyIdToken(const std::string& idToken) const {
  auto claims = Platform::Net::JwtVerifyHs256(idToken, m_secret.Key("identity"));
  if (!claims) return std::nullopt;
  if (Platform::Net::Json::Int(*claims, "exp") <= NowSeconds()) return std::nullopt;
  std::string uid = Platform::Net::Json::String(*claims, "user_id");
  // The signature alone is not enough, since a token outlives changes to its identity: a missing
  // row means it was deleted, a non-zero value that it was disabled. The cast is needed because
  // this method is const and the query is not.
  auto disabled = const_cast<Database&>(m_db).QueryInt("SELECT disabled FROM id_users WHERE uid = ?", {uid});
  if (!disabled || *disabled != 0) return std::nullopt;
  return claims;
}

std::uint32_t ServerContext::DrawBelow(std::uint32_t bound) {
  // Without this, bound - 1 would wrap to 4294967295 and the draw would cover the whole range.
  if (bound == 0) return 0;
  if (m_options.drawSeed == 0) return RandomBelow(bound);
  // All seeded draws share one engine, whose state changes with each draw, so threads must take
  // turns.
  std::lock_guard lock(m_drawLock);
  return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(m_draws);
}

std::optional<std::mt19937_64> ServerContext::RequestDraws(std::string_view kind, const std::string& userId) {
  if (m_options.drawSeed == 0) return std::nullopt;
  std::uint32_t request = 0;
  {
    std::lock_guard lock(m_drawLock);
    // Counts from 0 for each kind and user. The line break keeps the two parts apart: "ab" with
    // "c" and "a" with "bc" get separate counters.
    request = m_requestDraws[std::string(kind) + '\n' + userId]++;
  }
  // The seed sequence works on 32-bit values, so the 64-bit seed goes in as two halves. The user
  // id is left out on purpose: two users' first requests of one kind both have number 0 and draw
  // the same.
  std::vector<std::uint32_t> parts{static_cast<std::uint32_t>(m_options.drawSeed),
                                   static_cast<std::uint32_t>(m_options.drawSeed >> 32), request};
  parts.insert(parts.end(), kind.begin(), kind.end());
  std::seed_seq seed(parts.begin(), parts.end());
  return std::mt19937_64(seed);
}

}  // namespace Server
