#pragma once
// The chat-and-voice service's REST surface.

#include "server/chatvoice/ChatVoiceService.hpp"
#include "server/http/Router.hpp"

namespace Server {

void RegisterChatVoiceRoutes(Router& router, ChatVoiceService& service);

}  // namespace Server
