#pragma once
// SoftMaskSetMaskInteraction: holds a soft-masked element's interaction with every mask
// layer at one setting, whatever else changes it.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/SoftMaskable.hpp"

class SoftMaskSetMaskInteraction : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::UI::SpriteMaskInteraction _spriteMaskInteraction = Platform::UI::SpriteMaskInteraction::None;

 protected:
  void Awake() override { _softMaskable = GetComponent<Platform::UI::SoftMaskable>(); }
  void Update() override {
    if (Platform::UI::SoftMaskable* maskable = _softMaskable.Get())
      maskable->SetMaskInteraction(_spriteMaskInteraction, _spriteMaskInteraction, _spriteMaskInteraction,
                                   _spriteMaskInteraction);
  }

 private:
  Platform::Ref<Platform::UI::SoftMaskable> _softMaskable;
};
