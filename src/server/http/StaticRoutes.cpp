// The static folder: files the game downloads as they are (pictures of the services
// screens). A name is one plain path segment, so nothing outside the folder can be named.

#include <fstream>
#include <regex>

#include "server/http/ApiError.hpp"
#include "server/http/Routes.hpp"

namespace Server {

namespace {

std::string ContentType(const std::string& name) {
  const auto dot = name.rfind('.');
  const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  if (extension == "png") return "image/png";
  if (extension == "jpg" || extension == "jpeg") return "image/jpeg";
  if (extension == "json") return "application/json";
  return "application/octet-stream";
}

}  // namespace

void RegisterStaticRoutes(Router& router, ServerContext& server) {
  router.Add("GET", "/static/{file}", [&server](Request& request) {
    static const std::regex plain("^[A-Za-z0-9_-][A-Za-z0-9._-]{0,127}$");
    const std::string& name = request.params.at("file");
    if (!std::regex_match(name, plain) || name.find("..") != std::string::npos)
      throw ApiError(Grpc::NotFound, "not found");
    const ServerOptions& options = server.Options();
    const std::filesystem::path folder = options.staticDir.empty() ? options.dataDir / "static" : options.staticDir;
    std::ifstream in(folder / name, std::ios::binary);
    if (!in) throw ApiError(Grpc::NotFound, "not found");
    Platform::Net::HttpResponse response;
    response.status = 200;
    response.headers.Set("Content-Type", ContentType(name));
    response.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return response;
  });
}

}  // namespace Server
