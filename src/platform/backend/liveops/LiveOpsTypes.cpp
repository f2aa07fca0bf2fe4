/*
 * Maps the live-operations records to and from JSON field by field. The two list records read
 * their elements through the Flag and Message converters and have no writer of their own, while
 * Map reads the string-to-string objects for Properties and Message.
 */
#include "platform/backend/liveops/LiveOpsTypes.hpp"

#include "platform/net/JsonRead.hpp"

namespace Platform::LiveOps {

using nlohmann::json;
namespace Json = Net::Json;

namespace {

// Tolerates unexpected shapes: a value that is no object gives an empty map, and entries that are
// not strings are skipped. {"a":"1","b":2} yields just a.
PropertyMap Map(const json& j, const char* key) {
  PropertyMap out;
  const auto& value = Json::Member(j, key);
  if (!value.is_object()) return out;
  for (const auto& [name, text] : value.items())
    if (text.is_string()) out[name] = text.get<std::string>();
  return out;
}

}  // namespace

void from_json(const json& j, Properties& v) {
  v.defaultProperties = Map(j, "default");
  v.computed = Map(j, "computed");
  v.custom = Map(j, "custom");
}

void to_json(json& j, const Properties& v) {
  j = json{{"default", v.defaultProperties}, {"computed", v.computed}, {"custom", v.custom}};
}

void from_json(const json& j, Flag& v) {
  v.name = Json::String(j, "name");
  v.value = Json::String(j, "value");
  v.condition_changed = Json::Bool(j, "condition_changed");
  v.labels = Json::List<std::string>(j, "labels");
  const auto& reason = Json::Member(j, "change_reason");
  // Dumping keeps a reason of any JSON type as text, so a plain string keeps its quotes; null
  // becomes the empty string.
  v.change_reason = reason.is_null() ? std::string{} : reason.dump();
}

// Writes labels when there are some and leaves change_reason out, so that field does not survive
// writing and reading back.
void to_json(json& j, const Flag& v) {
  j = json{{"name", v.name}, {"value", v.value}, {"condition_changed", v.condition_changed}};
  if (!v.labels.empty()) j["labels"] = v.labels;
}

void from_json(const json& j, FlagList& v) { v.flags = Json::List<Flag>(j, "flags"); }

void from_json(const json& j, Message& v) {
  v.id = Json::String(j, "id");
  v.title = Json::String(j, "title");
  v.text = Json::String(j, "text");
  v.image_url = Json::String(j, "image_url");
  v.metadata = Map(j, "metadata");
  v.schedule_id = Json::String(j, "schedule_id");
  // The times stay text in the record. Convert them before comparing, as "9" sorts after "10".
  v.send_time = Json::Text(j, "send_time");
  v.create_time = Json::Text(j, "create_time");
  v.update_time = Json::Text(j, "update_time");
  v.read_time = Json::Text(j, "read_time");
  v.consume_time = Json::Text(j, "consume_time");
}

void to_json(json& j, const Message& v) {
  // Every field is written, empty ones included, unlike the labels of a Flag.
  j = json{{"id", v.id},
           {"title", v.title},
           {"text", v.text},
           {"image_url", v.image_url},
           {"metadata", v.metadata},
           {"schedule_id", v.schedule_id},
           {"send_time", v.send_time},
           {"create_time", v.create_time},
           {"update_time", v.update_time},
           {"read_time", v.read_time},
           {"consume_time", v.consume_time}};
}

void from_json(const json& j, MessageList& v) {
  v.messages = Json::List<Message>(j, "messages");
  v.next_cursor = Json::String(j, "next_cursor");
  v.prev_cursor = Json::String(j, "prev_cursor");
  v.cacheable_cursor = Json::String(j, "cacheable_cursor");
}

}  // namespace Platform::LiveOps
