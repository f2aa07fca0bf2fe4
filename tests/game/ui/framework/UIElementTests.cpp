// The element life cycle, its load operations and the animated element's sequence rules.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ui/UITestSupport.hpp"
#include "game/ui/framework/LoadUIElementAsyncOperation.hpp"
#include "game/ui/framework/UIElementAnimated.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"

namespace UITests {
namespace {

using namespace SKV::UI;
using Quillarc::Framework::AsyncOperationRunExtensions;

// Adds nothing to UIElement, so its tests see the base behaviour alone, and a search by this type
// finds only copies the tests made.
class PlainElement : public UIElement {};

// An element whose show and hide each take a second.
class SlowElement : public UIElementAnimated {
 protected:
  // The base sets up its sequences first and the tweens are appended to them. The two end at
  // different scales, 2 for the show and 0.5 for the hide, so a test can tell from the scale which
  // one ran last.
  void SetupSequences() override {
    UIElementAnimated::SetupSequences();
    showSequence.Append(Platform::Tweening::DOScale(transform(), 2.0f, 1.0f));
    hideSequence.Append(Platform::Tweening::DOScale(transform(), 0.5f, 1.0f));
  }
};

const Platform::Template kPlain("Plain", [](Platform::GameObject& o) { o.AddComponent<PlainElement>(); });
const Platform::Template kSlow("Slow", [](Platform::GameObject& o) { o.AddComponent<SlowElement>(); });

// Runs a load operation to its end within a few frames and hands back its result.
class LoadTest : public EngineTest {
 protected:
  template <typename Operation>
  std::shared_ptr<const typename Operation::ResultType> Await(std::shared_ptr<Operation> operation) {
    // The listener is added before Run, so an operation that completes inside Run is caught too.
    // After five frames without a result the answer is null, which is why callers assert on it
    // before reading it.
    std::shared_ptr<const typename Operation::ResultType> result;
    operation->OnCompleted().Add([&](const auto& r) { result = r; });
    AsyncOperationRunExtensions::Run(operation);
    for (int i = 0; i < 5 && !result; ++i) Tick();
    return result;
  }
  Platform::GameObject& parent = Platform::GameObject::Create("Parent");
};

// A missing template pointer and a template that was never given a builder count as the same
// error. A parent that is gone is a different one, found only when the copy is to be built.
TEST_F(LoadTest, FailuresCarryTheirErrorAndMessageAndBuildNothing) {
  struct Case {
    const char* name;
    const Platform::Template* prefab;
    bool destroyParent;
    InstantiateUIElementError error;
    const char* message;
  };
  const Platform::Template empty;
  const Case cases[] = {
      {"no template", nullptr, false, InstantiateUIElementError::PrefabNull, "Prefab is null"},
      {"empty template", &empty, false, InstantiateUIElementError::PrefabNull, "Prefab is null"},
      {"parent gone", &kPlain, true, InstantiateUIElementError::InstantiateFailed,
       "GameObject was destroyed in the main thread"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Platform::GameObject& under = Platform::GameObject::Create("Under");
    auto load = std::make_shared<LoadUIElementAsyncOperation>(c.prefab, &under.transform());
    // The parent is destroyed after the operation has taken its transform and before it runs, so
    // the operation itself has to notice the loss.
    if (c.destroyParent) Platform::Object::Destroy(under);
    auto result = Await(load);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->IsSuccess());
    EXPECT_EQ(result->Error(), c.error);
    EXPECT_EQ(result->ErrorMessage().value_or(""), c.message);
    // The search includes inactive objects, so a copy built and left hidden would be found as
    // well.
    EXPECT_EQ(Platform::Object::FindObjectsOfType<PlainElement>(true).size(), 0u);
  }
}

TEST_F(LoadTest, ALoadPlacesTheCopyUnderItsParent) {
  auto result = Await(std::make_shared<LoadUIElementAsyncOperation>(&kPlain, &parent.transform()));
  ASSERT_TRUE(result && result->IsSuccess());
  UIElement* element = result->Value().Get();
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->transform().parent(), &parent.transform());
  // Loading does not show the element; that takes a call to Show.
  EXPECT_FALSE(element->IsVisible());
}

TEST_F(LoadTest, AMultipleLoadGivesExactlyTheCopiesInBuildOrder) {
  auto result = Await(std::make_shared<LoadUIElementMultipleAsyncOperation>(&kPlain, 3, &parent.transform()));
  ASSERT_TRUE(result && result->IsSuccess());
  ASSERT_EQ(result->Value().size(), 3u);
  // The fixture's parent starts without children, so the i-th result must be its i-th child.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(&result->Value()[i]->transform(), &parent.transform().GetChild(i));
}

// The base element has no animation, so every callback runs inside the call and no frame is
// needed. A second Show on a visible element raises its event again; the event comes before the
// caller's own callback.
TEST_F(EngineTest, TheBaseShowAndHideRaiseTheirEventsUntilFreed) {
  auto& element = Platform::GameObject::Create("E").AddComponent<PlainElement>();
  std::vector<std::string> calls;
  element.OnOpened().Add([&] { calls.push_back("opened"); });
  element.OnClosed().Add([&] { calls.push_back("closed"); });
  element.Show([&] { calls.push_back("shown"); });
  element.Show([&] { calls.push_back("shown"); });
  element.Hide([&] { calls.push_back("hidden"); });
  EXPECT_EQ(calls, (std::vector<std::string>{"opened", "shown", "opened", "shown", "closed", "hidden"}));

  calls.clear();
  // Free drops the listeners of both events, but Show and Hide still change the visibility and
  // still run the callback passed to them.
  element.Free();
  element.Show([&] { calls.push_back("shown"); });
  EXPECT_TRUE(element.IsVisible());
  element.Hide([&] { calls.push_back("hidden"); });
  EXPECT_FALSE(element.IsVisible());
  EXPECT_EQ(calls, (std::vector<std::string>{"shown", "hidden"}));
}

class AnimatedTest : public EngineTest {
 protected:
  AnimatedTest() {
    element = Platform::Object::Instantiate(kSlow)->GetComponent<SlowElement>();
    element->Load();
  }
  SlowElement* element = nullptr;
  std::vector<std::string> calls;
  // The callable keeps its own copy of the text but points at the fixture, so it must not outlive
  // the test.
  auto Note(std::string what) {
    return [this, what] { calls.push_back(what); };
  }
};

TEST_F(AnimatedTest, AShowCutsARunningHideShortThenPlaysFromItsStart) {
  element->Show();
  // The show takes one second; the extra tenth makes sure it has ended.
  TickFor(1.1f);
  element->Hide(Note("hidden"));
  TickFor(0.5f);
  element->Show(Note("shown"));
  // Half of the hide was still to play, yet its callback has already run inside Show, while the
  // show's own waits for its end.
  EXPECT_EQ(calls, std::vector<std::string>{"hidden"});
  EXPECT_TRUE(element->IsVisible());
  // The hide jumped to its end, and the show starts again from where its sequence starts.
  Tick();
  // A show that stayed at its end scale of 2 would fail here.
  EXPECT_LT(element->transform().localScale().x, 1.1f);
  TickFor(1.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"hidden", "shown"}));
  EXPECT_FLOAT_EQ(element->transform().localScale().x, 2.0f);
}

TEST_F(AnimatedTest, ShowsJoinARunningShowAndAVisibleIdleElementAnswersAtOnce) {
  element->Show(Note("first"));
  Tick();
  // The second call neither restarts the show nor replaces the first callback; both run at the end
  // in the order they were asked for.
  element->Show(Note("second"));
  EXPECT_TRUE(calls.empty());
  TickFor(1.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  // No frame passes between this call and the check, so the callback must run inside Show.
  element->Show(Note("third"));
  EXPECT_EQ(calls.back(), "third");
}

// The completion runs out of its slot, so the show and hide it starts keep their own.
TEST_F(AnimatedTest, ACompletionThatPlaysTheElementAgainKeepsTheNextCompletions) {
  element->Show([&] {
    calls.push_back("shown");
    element->Hide(Note("hidden"));
    // This show cuts the hide just started, so "hidden" is noted at once. "shown again" has to
    // wait for another full second, which is why it is missing after the first 1.1 seconds and
    // present after the second.
    element->Show(Note("shown again"));
  });
  TickFor(1.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"shown", "hidden"}));
  TickFor(1.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"shown", "hidden", "shown again"}));
}

}  // namespace
}  // namespace UITests
