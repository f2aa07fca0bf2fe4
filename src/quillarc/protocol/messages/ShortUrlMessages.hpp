/*
 * Holds one optional string for each direction of the exchange. Code that fills a message uses the
 * setters of the final class; code that only reads it can work through the interface.
 */
#pragma once
// Link shrinking: the full link sent and the short link the server made for it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "quillarc/protocol/wire/WireMessage.hpp"
#include "quillarc/protocol/wire/WireViews.hpp"

namespace Quillarc {

class IShortenUrlRequest : public IWireMessage {
 public:
  virtual const std::optional<std::string>& Url() const = 0;
};

class ShortenUrlRequest final : public Wire::Message<ShortenUrlRequest, IShortenUrlRequest> {
 public:
  const std::optional<std::string>& Url() const override { return m_url; }
  // Taken by value and moved in; std::nullopt clears the link, and the key then drops out of the
  // written JSON.
  void SetUrl(std::optional<std::string> value) { m_url = std::move(value); }

  static const Wire::Fields<ShortenUrlRequest> WireFields;

 private:
  std::optional<std::string> m_url;
};

class IShortenUrlResponse : public IWireMessage {
 public:
  virtual const std::optional<std::string>& ShortUrl() const = 0;
};

class ShortenUrlResponse final : public Wire::Message<ShortenUrlResponse, IShortenUrlResponse> {
 public:
  const std::optional<std::string>& ShortUrl() const override { return m_shortUrl; }
  void SetShortUrl(std::optional<std::string> value) { m_shortUrl = std::move(value); }

  static const Wire::Fields<ShortenUrlResponse> WireFields;

 private:
  // Stays unset when the answer omits short_url or gives it as null; an empty text counts as set.
  std::optional<std::string> m_shortUrl;
};

}  // namespace Quillarc
