/*
 * Binds the url and short_url keys to their stored strings; an unset string is left out when its
 * message is written.
 */
#include "quillarc/protocol/messages/ShortUrlMessages.hpp"

#include "quillarc/protocol/wire/FieldMakers.hpp"

namespace Quillarc {

const Wire::Fields<ShortenUrlRequest> ShortenUrlRequest::WireFields{
    Wire::Member<&ShortenUrlRequest::m_url>("url", "Url"),
};

const Wire::Fields<ShortenUrlResponse> ShortenUrlResponse::WireFields{
    Wire::Member<&ShortenUrlResponse::m_shortUrl>("short_url", "ShortUrl"),
};

}  // namespace Quillarc
