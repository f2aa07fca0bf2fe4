/*
 * Takes each replacement from a build under the staging area, through a wait in m_loadingObjects,
 * to its placeholder's place. LoadReplacementObject starts the build, and its completion callback
 * queues the pair; Update polls the queue and hands ready pairs to
 * ReplaceSkeletonWithLoadedObject. A pair goes on to m_loadedObjects only when its placeholder is
 * parked instead of destroyed. Objects are held through Ref because they can be destroyed between
 * frames.
 */
#include "kit/uikit/skeleton/SkeletonUIManager.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "kit/uikit/layout/RectTransformExtensions.hpp"
#include "platform/engine/scenes/AsyncInstantiateOperation.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/device/CrashReporter.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"

namespace Tessarine::UIKit {

using namespace Platform;
using Platform::UI::RectTransform;

namespace {

// Removes the marker wherever it stands in the name, with one space before it. In "Panel (Clone)"
// at is 6 and from is 5, so 8 characters go and "Panel" is left.
void RemoveCloneSuffixes(GameObject& object) {
  std::string name = object.GetName();
  for (std::size_t at; (at = name.find("(Clone)")) != std::string::npos;) {
    const std::size_t from = at > 0 && name[at - 1] == ' ' ? at - 1 : at;
    name.erase(from, at + 7 - from);
  }
  object.SetName(std::move(name));
}

std::string NameOf(const Object* object) { return object ? object->GetName() : std::string(); }

}  // namespace

void SkeletonUIManager::LoadReplacementObject(SkeletonUIComponent& fromSkeleton, std::function<void()> OnComplete) {
  const std::shared_ptr<AsyncInstantiateOperation> operation =
      InstantiateAsync(fromSkeleton.ReplacementPrefab(), stagingArea.Get());
  operation->OnCompleted([self = Ref<SkeletonUIManager>(this), skeleton = Ref<SkeletonUIComponent>(fromSkeleton),
                          OnComplete = std::move(OnComplete)](AsyncInstantiateOperation& done) {
    if (done.Result().size() != 1 || !done.Result().front()) return;
    GameObject& built = *done.Result().front();
    SkeletonUIManager* manager = self.Get();
    if (!manager) {
      // With the manager gone nothing would show or remove the built object, so it is destroyed
      // here.
      Object::Destroy(built);
      return;
    }
    RemoveCloneSuffixes(built);
    AsyncLoadedUIObject* indicator = built.GetComponent<AsyncLoadedUIObject>();
    if (!indicator) {
      // Without one the replacement could never say it is ready.
      Console::LogError("SkeletonUIManager: the replacement " + built.GetName() +
                            " has no AsyncLoadedUIObject at its root; its placeholder stays",
                        manager);
      Object::Destroy(built);
      return;
    }
    // Queued before OnComplete runs, so a listener already finds the pair in loadingObjects. If
    // the placeholder has gone by now, Update destroys the replacement.
    manager->m_loadingObjects.push_back({skeleton, Ref<GameObject>(built), Ref<AsyncLoadedUIObject>(indicator)});
    if (OnComplete) OnComplete();
  });
}

void SkeletonUIManager::SetupObjectToReplaceOtherObject(GameObject& existingObject, GameObject& replacementObject) {
  const int siblingIndex = existingObject.transform().GetSiblingIndex();
  // The index counts within the parent, so it is set only after the move.
  replacementObject.transform().SetParent(existingObject.transform().parent(), true);
  replacementObject.transform().SetSiblingIndex(siblingIndex);
  replacementObject.SetActive(true);
  RectTransform* from = existingObject.GetComponent<RectTransform>();
  RectTransform* to = replacementObject.GetComponent<RectTransform>();
  // Caught and reported by ReplaceSkeletonWithLoadedObject when the call comes from there.
  if (!from || !to) throw std::logic_error("an interface object stands in for one without a rectangle");
  RectTransformExtensions::CopyLayoutFrom(*to, *from);
}

// Needs a live placeholder, replacement and indicator, which Update has checked. An exception is
// reported here and goes no further, so Update still reaches the remaining pairs.
void SkeletonUIManager::ReplaceSkeletonWithLoadedObject(const SkeletonReplacement& pair) {
  SkeletonUIComponent* skeleton = pair.skeleton.Get();
  GameObject* replacement = pair.replacement.Get();
  try {
    SetupObjectToReplaceOtherObject(skeleton->gameObject(), *replacement);
    pair.loadingIndicator->SignalReplacedSkeleton();
    // The listeners may have torn things down.
    skeleton = pair.skeleton.Get();
    if (!skeleton) return;
    if (skeleton->DeleteSkeletonAfterReplacement()) {
      Object::Destroy(skeleton->gameObject());
      return;
    }
    skeleton->transform().SetParent(stagingArea.Get(), true);
    skeleton->gameObject().SetActive(false);
    // Remembered so that Update can destroy the parked placeholder once its replacement is gone.
    m_loadedObjects.push_back(pair);
  } catch (...) {
    // Looked up again, since the exception may have come after a listener destroyed the
    // placeholder; NameOf turns a missing object into an empty name.
    skeleton = pair.skeleton.Get();
    const std::string skeletonName = NameOf(skeleton ? &skeleton->gameObject() : nullptr);
    const std::string transformName = NameOf(skeleton ? &skeleton->transform() : nullptr);
    const std::string replacementName = NameOf(pair.replacement.Get());
    const bool triedToDestroy = skeleton && skeleton->DeleteSkeletonAfterReplacement();
    const std::string stagingName = NameOf(stagingArea.Get());
    const std::array<Quillarc::Framework::FormatArg, 5> args{
        Quillarc::Framework::MakeFormatArg(skeletonName), Quillarc::Framework::MakeFormatArg(transformName),
        Quillarc::Framework::MakeFormatArg(replacementName), Quillarc::Framework::MakeFormatArg(triedToDestroy),
        Quillarc::Framework::MakeFormatArg(stagingName)};
    std::string breadcrumb;
    Quillarc::Framework::AppendComposite(breadcrumb,
                                         "[ReplaceSkeletonWithLoadedObject] skeleton: {0},  skeletonTransform: {1},  "
                                         "replacement: {2},  triedToDestory: {3},  staging area: {4}",
                                         args);
    CrashReporter::LeaveBreadcrumb(breadcrumb);
    CrashReporter::ReportNonFatal(std::current_exception());
  }
}

void SkeletonUIManager::Update() {
  // Every ready replacement is shown this frame, in the order its building completed. A
  // listener may start another load, so the list is walked by index.
  for (std::size_t i = 0; i < m_loadingObjects.size(); ++i) {
    // A copy, because an entry added while listeners run can move the vector's elements and leave
    // a reference dangling.
    const SkeletonReplacement pair = m_loadingObjects[i];
    if (!pair.skeleton) {
      // The screen closed before the replacement was shown: it goes too.
      if (GameObject* replacement = pair.replacement.Get()) Object::Destroy(replacement);
    } else if (pair.replacement && pair.loadingIndicator && pair.loadingIndicator->IsReady()) {
      ReplaceSkeletonWithLoadedObject(pair);
    }
  }
  // A replacement torn down while it waited can never be shown: its pair goes as well.
  std::erase_if(m_loadingObjects, [](const SkeletonReplacement& pair) {
    // A pair handled above still reports ready, so it leaves the list even if replacing it threw:
    // there is no second try.
    return !pair.skeleton || !pair.replacement || !pair.loadingIndicator || pair.loadingIndicator->IsReady();
  });

  // A parked placeholder has no further use once its replacement is destroyed, so it goes too. The
  // erase below tests the same condition and drops those pairs.
  for (const SkeletonReplacement& pair : m_loadedObjects)
    if (!pair.replacement)
      if (SkeletonUIComponent* skeleton = pair.skeleton.Get()) Object::Destroy(skeleton->gameObject());
  std::erase_if(m_loadedObjects, [](const SkeletonReplacement& pair) { return !pair.replacement; });
}

}  // namespace Tessarine::UIKit
