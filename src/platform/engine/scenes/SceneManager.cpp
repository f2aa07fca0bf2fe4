/*
 * Forwards each static call to the scene system of the engine that is current at that moment. It
 * keeps no state of its own, so scenes, registrations and event handlers all belong to that
 * engine. The one call with logic of its own is loading by build index, which first turns the
 * index into a name.
 */
#include "platform/engine/scenes/SceneManager.hpp"

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"

namespace Platform {

namespace {
// Looked up anew on each call and not kept, so a change of engine is followed; without an engine,
// Engine::Require throws std::logic_error.
SceneSystem& Scenes() { return Engine::Require().scenes(); }
}  // namespace

void SceneManager::RegisterScene(std::string name, SceneSystem::Builder builder) {
  Scenes().RegisterScene(std::move(name), std::move(builder));
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { return Scenes().LoadScene(name, mode); }

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  const std::string name = Scenes().SceneNameAt(buildIndex);
  // An empty name is how SceneNameAt reports an index outside the registry, such as 3 when three
  // scenes are registered (0 to 2).
  if (name.empty()) {
    Console::LogError("Scene with build index " + std::to_string(buildIndex) + " is not registered");
    return false;
  }
  return Scenes().LoadScene(name, mode);
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  return Scenes().LoadSceneAsync(name, mode);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  return Scenes().UnloadSceneAsync(name);
}

Scene* SceneManager::GetSceneByName(std::string_view name) { return Scenes().GetSceneByName(name); }
Scene* SceneManager::GetSceneAt(int index) { return Scenes().GetSceneAt(index); }
Scene& SceneManager::GetActiveScene() { return Scenes().GetActiveScene(); }
bool SceneManager::SetActiveScene(Scene& scene) { return Scenes().SetActiveScene(scene); }
bool SceneManager::IsSceneLoaded(std::string_view name) { return Scenes().IsSceneLoaded(name); }
int SceneManager::sceneCount() { return Scenes().sceneCount(); }
int SceneManager::sceneCountInBuildSettings() { return Scenes().sceneCountInBuildSettings(); }

// These references point into the current engine's scene system, so a handler added through them
// hears that engine's scenes alone.
Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() { return Scenes().sceneLoaded(); }
Event<Scene&>& SceneManager::sceneUnloaded() { return Scenes().sceneUnloaded(); }
Event<Scene*, Scene&>& SceneManager::activeSceneChanged() { return Scenes().activeSceneChanged(); }

}  // namespace Platform
