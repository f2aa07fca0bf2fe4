#pragma once
// SceneManager: the statics through which game code loads scenes; they act on the
// current engine's SceneSystem (see there for when loads happen).

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/core/Event.hpp"
#include "platform/engine/scenes/Scene.hpp"
#include "platform/engine/scenes/SceneOperation.hpp"
#include "platform/engine/scenes/SceneSystem.hpp"

namespace Platform {

class SceneManager {
 public:
  static void RegisterScene(std::string name, SceneSystem::Builder builder);

  static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // The scene registered with that build index; false (with an error logged) when none is.
  static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);

  static Scene* GetSceneByName(std::string_view name);
  static Scene* GetSceneAt(int index);
  static Scene& GetActiveScene();
  static bool SetActiveScene(Scene& scene);
  static bool IsSceneLoaded(std::string_view name);
  static int sceneCount();
  static int sceneCountInBuildSettings();

  static Event<Scene&, LoadSceneMode>& sceneLoaded();
  static Event<Scene&>& sceneUnloaded();
  static Event<Scene*, Scene&>& activeSceneChanged();
};

}  // namespace Platform
