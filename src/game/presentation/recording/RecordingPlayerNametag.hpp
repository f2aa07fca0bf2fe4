/*
 * Keeps the latest name, style and icon in fields and logs that each was set. Log entries hold
 * numbers and object addresses, not text, so an earlier name can't be read back once SetName runs
 * again.
 */
#pragma once
// Stands in for a racer's nametag until the race presentation lands.

#include <memory>
#include <string>

#include "game/presentation/IPlayerNametag.hpp"
#include "game/presentation/recording/PresentationCallLog.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace SKV {

class RecordingPlayerNametag final : public Platform::Behaviour, public IPlayerNametag {
 public:
  void SetName(const std::string& value) override {
    name = value;
    calls.Record("SetName");
  }
  void SetPartyMemberStyle(bool isPartyMember) override {
    partyMemberStyle = isPartyMember;
    calls.Record("SetPartyMemberStyle", {isPartyMember ? 1.0f : 0.0f});
  }
  void SetIcon(std::shared_ptr<const Platform::Sprite> value) override {
    // Shares ownership, so the sprite lives at least until another icon replaces it.
    icon = std::move(value);
    calls.Record("SetIcon");
  }

  std::string name;
  bool partyMemberStyle = false;
  std::shared_ptr<const Platform::Sprite> icon;
  PresentationCallLog calls;
};

}  // namespace SKV
