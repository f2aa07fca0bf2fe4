#pragma once
// EngineLocal<T>: a static that has one value per engine. Several simulated devices live in
// one process, each with its own engine; a root object that game code finds through a
// static (the game root, the services root) must be found per device, not per process.
//
//   static Platform::EngineLocal<Platform::Ref<GameManager>> s_instance;
//   s_instance.Get() = this;           // in the current engine
//   auto* ref = s_instance.Find();     // null without an engine or a value

#include "platform/engine/core/Engine.hpp"

namespace Platform {

template <typename T>
class EngineLocal {
 public:
  // The current engine's value, made on first use; throws without a current engine.
  T& Get() const { return Engine::Require().Local<T>(m_index); }
  // The current engine's value, or null when there is no engine or none was made.
  T* Find() const {
    Engine* engine = Engine::Current();
    return engine ? engine->FindLocal<T>(m_index) : nullptr;
  }

 private:
  std::size_t m_index = Engine::NextLocalIndex();
};

}  // namespace Platform
