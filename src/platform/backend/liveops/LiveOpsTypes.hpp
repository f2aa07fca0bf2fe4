#pragma once
// The live-operations service's records, with their JSON (times as decimal strings of unix
// seconds, as the service writes them).

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform::LiveOps {

using PropertyMap = std::map<std::string, std::string>;

struct Properties {
  PropertyMap defaultProperties;  // "default"
  PropertyMap computed;
  PropertyMap custom;
};

struct Flag {
  std::string name;
  std::string value;
  bool condition_changed = false;
  std::vector<std::string> labels;
  std::string change_reason;  // kept as the JSON text the service sent, empty when none
};

struct FlagList {
  std::vector<Flag> flags;
};

struct Message {
  std::string id;
  std::string title;
  std::string text;
  std::string image_url;
  std::map<std::string, std::string> metadata;
  std::string schedule_id;
  std::string send_time;
  std::string create_time;
  std::string update_time;
  std::string read_time;
  std::string consume_time;
};

struct MessageList {
  std::vector<Message> messages;
  std::string next_cursor;
  std::string prev_cursor;
  std::string cacheable_cursor;
};

void from_json(const nlohmann::json& j, Properties& v);
void to_json(nlohmann::json& j, const Properties& v);
void from_json(const nlohmann::json& j, Flag& v);
void to_json(nlohmann::json& j, const Flag& v);
void from_json(const nlohmann::json& j, FlagList& v);
void from_json(const nlohmann::json& j, Message& v);
void to_json(nlohmann::json& j, const Message& v);
void from_json(const nlohmann::json& j, MessageList& v);

}  // namespace Platform::LiveOps
