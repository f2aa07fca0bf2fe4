#include "platform/engine/assets/Resources.hpp"

#include "platform/engine/core/Console.hpp"
#include <simdjson.h>

#include <cstdint>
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

// simdjson's tree as nlohmann's parser would have built it: a whole number that is not
// negative is unsigned, one that is negative signed, and a later duplicate key wins.
nlohmann::json FromTree(simdjson::dom::element element) {
  using Type = simdjson::dom::element_type;
  switch (element.type()) {
    case Type::ARRAY: {
      nlohmann::json out = nlohmann::json::array();
      const simdjson::dom::array items = element.get_array().value_unsafe();
      auto& list = out.get_ref<nlohmann::json::array_t&>();
      list.reserve(items.size());
      for (simdjson::dom::element item : items) list.push_back(FromTree(item));
      return out;
    }
    case Type::OBJECT: {
      nlohmann::json out = nlohmann::json::object();
      const simdjson::dom::object fields = element.get_object().value_unsafe();
      auto& map = out.get_ref<nlohmann::json::object_t&>();
      for (const simdjson::dom::key_value_pair field : fields)
        map.insert_or_assign(std::string(field.key), FromTree(field.value));
      return out;
    }
    case Type::INT64: {
      const std::int64_t value = element.get_int64().value_unsafe();
      return value >= 0 ? nlohmann::json(static_cast<std::uint64_t>(value)) : nlohmann::json(value);
    }
    case Type::UINT64: return element.get_uint64().value_unsafe();
    case Type::DOUBLE: return element.get_double().value_unsafe();
    case Type::STRING: return std::string(element.get_string().value_unsafe());
    case Type::BOOL: return element.get_bool().value_unsafe();
    case Type::NULL_VALUE: break;
  }
  return nullptr;
}

// nlohmann's parser makes "-0" a signed whole number by its sign, and simdjson's tree keeps no
// sign of a zero: such a text (or one with the letters inside a string) is left to nlohmann's.
bool HasWholeNegativeZero(std::string_view text) {
  for (std::size_t at = text.find("-0"); at != std::string_view::npos; at = text.find("-0", at + 2)) {
    const char next = at + 2 < text.size() ? text[at + 2] : ' ';
    if (next != '.' && next != 'e' && next != 'E' && !(next >= '0' && next <= '9')) return true;
  }
  return false;
}

// The tracks run to tens of kilobytes each, and nlohmann's parser read them a character at a
// time with a library call per number. Whatever simdjson refuses (bad JSON, numbers beyond 64
// bits, nesting past its limit) goes to nlohmann's parser, which gives the answer or the error.
std::optional<nlohmann::json> ParseQuickly(std::string_view text) {
  if (HasWholeNegativeZero(text)) return std::nullopt;
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (parser.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS) return std::nullopt;
  return FromTree(root);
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
  return ReadAsset(name, ".json", error);
}

std::optional<std::string> Resources::LoadPictureFile(std::string_view name, std::string* error) {
  return ReadAsset(name, ".png", error);
}

std::optional<std::string> Resources::ReadAsset(std::string_view name, std::string_view extension, std::string* error) {
  if (!IsValidName(name)) {
    Report(error, "asset name \"" + Printable(name) +
                      "\" is not allowed: it must be a relative path inside the assets folder");
    return std::nullopt;
  }
  std::filesystem::path file = Root() / (std::string(name) + std::string(extension));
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
  if (std::optional<nlohmann::json> parsed = ParseQuickly(text)) return parsed;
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
