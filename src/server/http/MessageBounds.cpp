/*
 * Examines a message's raw text without building a JSON value from it. One pass counts bracket
 * depth; the other feeds the parser's events to a reader that keeps only the outermost cid and
 * ends the parse by returning false from an event.
 */
#include "server/http/MessageBounds.hpp"

#include <nlohmann/json.hpp>

namespace Server {

bool NestsWithin(std::string_view text, int maxDepth) noexcept {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Skips the escaped character, so the quote in \" does not end the string and brackets after
      // it stay uncounted.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      // With maxDepth 2, "[[[" fails at the third bracket, while "[][][]" never passes depth 1.
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

namespace {

// Reads events only: the parser keeps its own depth in a list, so nesting costs no stack.
class CidReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::string cid;

  bool key(string_t& name) override {
    // In {"data":{"cid":"a"},"cid":"7"} the inner key comes at depth 2 and is passed over; "7" is
    // taken.
    m_cidNext = m_depth == 1 && name == "cid";
    return true;
  }
  bool string(string_t& value) override {
    if (m_depth == 1 && m_cidNext) cid = value;
    return Value();
  }
  bool start_object(std::size_t) override {
    m_cidNext = false;
    ++m_depth;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override {
    m_cidNext = false;
    if (m_depth == 0) return false;  // an array is no message
    ++m_depth;
    return true;
  }
  bool end_array() override { return Close(); }
  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  // Ends the parse without throwing; a cid read before the error is kept.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  bool Value() {
    m_cidNext = false;
    // False at depth 0 ends the parse: a bare string or number is no message.
    return m_depth > 0;
  }
  bool Close() {
    // The outermost object is read: what follows it cannot change its cid.
    return --m_depth > 0;
  }
  int m_depth = 0;
  bool m_cidNext = false;
};

}  // namespace

std::string TopLevelCid(std::string_view text) {
  CidReader reader;
  nlohmann::json::sax_parse(text.begin(), text.end(), &reader, nlohmann::json::input_format_t::json, false);
  return reader.cid;
}

}  // namespace Server
