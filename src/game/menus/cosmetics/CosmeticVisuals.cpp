/*
 * Spawns the menu models of characters, ships and trails in coroutines that wait for the main
 * thread's next drain before instantiating, so that successive spawns don't all land in one frame.
 * The character and ship versions hand over one instance; the trail version spawns two in turn and
 * gives their flames tinted materials of their own. Missing details or an empty template give
 * empty references, so callers have to check the result, whereas cancellation throws.
 */
#include "game/menus/cosmetics/CosmeticVisuals.hpp"

#include <string>

#include "game/presentation/effects/ShipTrail.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"
#include "platform/engine/rendering/Renderer.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "platform/tasks/SynchronizationContext.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"

namespace SKV {

using Quillarc::Framework::CancellationToken;
using Quillarc::Framework::Task;
using Quillarc::Framework::TaskCompletionSource;

namespace {

// Resumes on the next drain of the main thread's queue: one frame on.
Task<void> NextFrame() {
  TaskCompletionSource<void> frame;
  // The posted lambda holds a copy of the completion source, which shares its state with the one
  // awaited below. Without a current context there is no queue to wait for, so the task completes
  // at once.
  if (Platform::SynchronizationContext* main = Platform::SynchronizationContext::Current())
    main->Post([frame]() mutable { frame.TrySetResult(); });
  else
    frame.TrySetResult();
  co_await frame.Task();
}

}  // namespace

// The prefab is a reference used after a suspension, so it must outlive the wait. The callers here
// await in the same expression, which keeps even a temporary alive.
Task<Platform::Ref<Platform::GameObject>> InstantiateNextFrameAsync(const Platform::Template& prefab, CancellationToken token) {
  co_await NextFrame();
  // Tested after the wait, so a cancel during that time stops the spawn before its object exists.
  if (token.IsCancellationRequested()) throw Quillarc::Framework::OperationCanceledException();
  if (!prefab) co_return Platform::Ref<Platform::GameObject>();
  co_return Platform::Ref<Platform::GameObject>(Platform::Object::Instantiate(prefab));
}

Task<Platform::Ref<Platform::GameObject>> CharacterCosmeticVisuals::SpawnMenuPrefabAsync(CancellationToken token) {
  if (!details) co_return Platform::Ref<Platform::GameObject>();
  co_return co_await InstantiateNextFrameAsync(details->GetMenuModel(), token);
}

Task<Platform::Ref<Platform::GameObject>> ShipCosmeticVisuals::SpawnMenuPrefabAsync(CancellationToken token) {
  if (!details) co_return Platform::Ref<Platform::GameObject>();
  co_return co_await InstantiateNextFrameAsync(details->GetMenuModel(), token);
}

Task<std::array<Platform::Ref<ShipTrail>, 2>> TrailCosmeticVisuals::SpawnPrefabAsync(CancellationToken token) {
  std::array<Platform::Ref<ShipTrail>, 2> trails;
  if (!details) co_return trails;
  // The second spawn starts its own wait after the first has finished. A slot that fails stays
  // empty and the loop goes on, so the pair can come back half filled.
  for (Platform::Ref<ShipTrail>& slot : trails) {
    Platform::Ref<Platform::GameObject> spawned = co_await InstantiateNextFrameAsync(details->GetMenuModel(), token);
    Platform::GameObject* object = spawned.Get();
    if (!object) continue;
    if (object->IsDestroyPending()) {
      Platform::Console::LogError("[Visuals] Failed to spawn menu prefab for trail " + details->name);
      continue;
    }
    ShipTrail* trail = object->GetComponentInChildren<ShipTrail>(true);
    slot = trail;
    if (trail) InitializeFlameMaterials(*trail);
  }
  co_return trails;
}

void TrailCosmeticVisuals::InitializeFlameMaterials(ShipTrail& trail) {
  Platform::GameObject* flame = trail.flame.Get();
  if (!flame) return;
  for (Platform::Renderer* renderer : flame->GetComponentsInChildren<Platform::Renderer>()) {
    if (!renderer->enabled()) continue;
    Platform::Renderer::MaterialList own;
    for (const auto& material : renderer->sharedMaterials()) {
      if (!material) continue;
      // The tint goes on a copy, because other objects may use the shared material and would
      // change colour with this trail.
      auto copy = std::make_shared<Platform::Material>(*material);
      copy->SetColor("_Color", trail.flameColor());
      own.push_back(std::move(copy));
    }
    renderer->SetMaterials(std::move(own));
  }
  for (Platform::MeshRenderer* renderer : flame->GetComponentsInChildren<Platform::MeshRenderer>()) {
    if (!renderer->enabled() || !renderer->sharedMaterial()) continue;
    auto copy = std::make_shared<Platform::Material>(*renderer->sharedMaterial());
    copy->SetColor("_Color", trail.flameColor());
    renderer->SetSharedMaterial(std::move(copy));
  }
}

}  // namespace SKV
