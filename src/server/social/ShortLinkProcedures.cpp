// Short links: RPC_SHORTEN_URL keeps a key for a long link and answers the short link on this
// back-end's own address; a GET of that link answers 302 with the long link. Only links on the
// game's own hosts are shortened, so a short link of the game never leads a player elsewhere.

#include <algorithm>

#include "platform/net/JsonRead.hpp"
#include "platform/net/Url.hpp"
#include "server/http/ApiError.hpp"
#include "server/http/Routes.hpp"
#include "server/procedures/ProcedurePayload.hpp"
#include "server/ServerContext.hpp"
#include "server/store/Crypto.hpp"

namespace Server {

namespace Json = Platform::Net::Json;
using nlohmann::json;

namespace {

constexpr std::size_t kMaxUrlLength = 2048;
constexpr const char* kLinkPath = "/l/";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool IsGameLink(const ServerContext& server, const std::string& url) {
  auto parsed = Platform::Net::Url::Parse(url);
  if (!parsed || (parsed->scheme != "http" && parsed->scheme != "https")) return false;
  const std::string host = Lower(parsed->host);
  for (const auto& allowed : server.Options().linkHosts)
    if (Lower(allowed) == host) return true;
  auto own = Platform::Net::Url::Parse(server.PublicBaseUrl());
  return own && Lower(own->host) == host;
}

std::string ShortenUrl(ProcedureCall& call, const std::string& text) {
  std::string url = Json::String(Payload(text), "url");
  if (url.empty() || url.size() > kMaxUrlLength) throw ApiError(Grpc::InvalidArgument, "url is required");
  if (!IsGameLink(call.server, url)) throw ApiError(Grpc::InvalidArgument, "Only the game's own links are shortened");
  Database& db = call.server.Db();
  std::string key = db.Transaction([&] {
    // Each player's own key: a key shared by two would go with the first one's account.
    if (auto known = db.QueryText("SELECT key FROM short_links WHERE url = ? AND owner = ?", {url, call.session.userId}))
      return *known;
    std::string made = RandomLetters(10);
    db.Execute("INSERT INTO short_links (key, url, owner, create_time) VALUES (?, ?, ?, ?)",
               {made, url, call.session.userId, NowSeconds()});
    return made;
  });
  return json{{"short_url", call.server.PublicBaseUrl() + kLinkPath + key}}.dump();
}

}  // namespace

void RegisterShortLinkProcedures(ProcedureTable& table) {
  table.AddSchema(
      "CREATE TABLE IF NOT EXISTS short_links (key TEXT PRIMARY KEY, url TEXT NOT NULL, owner TEXT NOT NULL,"
      " create_time INTEGER NOT NULL);"
      "CREATE INDEX IF NOT EXISTS short_links_url ON short_links(url);");
  table.OnAccountDeleted([](Database& db, const std::string& userId) {
    db.Execute("DELETE FROM short_links WHERE owner = ?", {userId});
  });
  table.Add("RPC_SHORTEN_URL", ShortenUrl);
}

void RegisterShortLinkRoutes(Router& router, ServerContext& server) {
  router.Add("GET", "/l/{key}", [&server](Request& request) {
    auto url = server.Db().QueryText("SELECT url FROM short_links WHERE key = ?", {request.params["key"]});
    if (!url) return ErrorResponse(Grpc::NotFound, "Not Found");
    Platform::Net::HttpResponse response{302, {}, {}};
    response.headers.Set("Location", *url);
    return response;
  });
}

}  // namespace Server
