#pragma once
// The answer of a remote procedure over REST, {"payload":"<text>"}, read without building a
// JSON tree: an inventory's payload runs to tens of kilobytes, every quote in it escaped, and
// the tree would hold it only to hand the text back. An envelope of any other shape is read
// by the JSON library, so both ways answer alike.

#include <string>

#include "platform/backend/ApiTypes.hpp"

namespace Platform::Backend {

// The envelope's "id" (`id` when it has none) and its payload: a string's text, any other
// value's JSON, nothing for null or none. Throws ApiResponseException (status 0) for a body
// that is no JSON object; an empty body is an empty answer.
ApiRpc ReadRpcAnswer(const std::string& body, const std::string& id);

}  // namespace Platform::Backend
