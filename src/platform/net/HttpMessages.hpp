#pragma once
// One HTTP/1.1 exchange as the transports carry it: a request with its absolute URL and a
// response with its status, both with headers in the order given and the body as bytes.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::Net {

// Header names compare without regard to case; values are kept as sent.
class HttpHeaders {
 public:
  using Entry = std::pair<std::string, std::string>;

  HttpHeaders() = default;
  HttpHeaders(std::initializer_list<Entry> entries) : m_entries(entries) {}

  // Replaces every header of that name.
  void Set(std::string name, std::string value);
  void Add(std::string name, std::string value);
  void Remove(std::string_view name);
  std::optional<std::string> Get(std::string_view name) const;
  bool Has(std::string_view name) const { return Get(name).has_value(); }

  const std::vector<Entry>& Entries() const noexcept { return m_entries; }
  bool Empty() const noexcept { return m_entries.empty(); }

 private:
  std::vector<Entry> m_entries;
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept;

struct HttpRequest {
  std::string method = "GET";
  // Absolute: scheme://host[:port]/path[?query]. On the server side, the target as received
  // ("/path?query") with the host in the headers.
  std::string url;
  HttpHeaders headers;
  std::string body;
  // Whole exchange, from connecting to the last byte of the answer.
  std::chrono::milliseconds timeout{std::chrono::seconds(30)};
};

struct HttpResponse {
  int status = 200;
  HttpHeaders headers;
  std::string body;

  bool IsSuccess() const noexcept { return status >= 200 && status < 300; }
};

// A JSON answer with the given status.
HttpResponse JsonResponse(int status, std::string body);

}  // namespace Platform::Net
