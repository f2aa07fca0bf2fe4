#include "platform/engine/assets/Resources.hpp"

#include "platform/engine/core/Console.hpp"
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>

#ifndef AERORIG_SOURCE_DIR
#define AERORIG_SOURCE_DIR "."
#endif

namespace Platform {

namespace {

std::mutex g_mutex;
std::filesystem::path g_root;

std::string Printable(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == '\0') {
      out += "\\0";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::filesystem::path Resources::Root() {
  {
    std::lock_guard lock(g_mutex);
    if (!g_root.empty()) return g_root;
  }
  if (const char* env = std::getenv("AERORIG_ASSETS_DIR"); env && *env) return env;
  return std::filesystem::path(AERORIG_SOURCE_DIR) / "assets";
}

void Resources::SetRoot(const std::filesystem::path& root) {
  std::lock_guard lock(g_mutex);
  g_root = root;
}

bool Resources::IsValidName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  if (name.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view name, std::string* error) {
  std::optional<std::string> text = LoadText(name, error);
  if (!text) return std::nullopt;
  return ParseJson(name, *text, error);
}

std::optional<std::string> Resources::LoadText(std::string_view name, std::string* error) {
  if (!IsValidName(name)) {
    Report(error, "asset name \"" + Printable(name) +
                      "\" is not allowed: it must be a relative path inside the assets folder");
    return std::nullopt;
  }
  std::filesystem::path file = Root() / (std::string(name) + ".json");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Report(error, "asset \"" + std::string(name) + "\" not found (looked for " + file.string() + ")");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text;
  if (in.is_open()) {
    // Straight into the string in large pieces: a track runs to tens of kilobytes, and a
    // string stream would copy them twice more on the way.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec) text.reserve(static_cast<std::size_t>(size));
    char chunk[1 << 14];
    while (in.read(chunk, sizeof chunk), in.gcount() > 0) text.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  if (!in.is_open() || in.bad()) {
    Report(error, "asset \"" + std::string(name) + "\" cannot be read from " + file.string());
    return std::nullopt;
  }
  return text;
}

std::optional<nlohmann::json> Resources::ParseJson(std::string_view name, std::string_view text, std::string* error) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    const std::filesystem::path file = Root() / (std::string(name) + ".json");
    Report(error, "asset \"" + std::string(name) + "\" is not valid JSON (" + file.string() + "): " + e.what());
    return std::nullopt;
  }
}

void Resources::Report(std::string* error, std::string message) {
  if (error) {
    *error = std::move(message);
  } else {
    Console::LogError("[Resources] " + message);
  }
}

}  // namespace Platform
