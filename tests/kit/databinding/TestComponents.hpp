#pragma once
// Components that the binding tests write into, with their bindable members registered
// (TestComponents.cpp), and a fixture with a fresh engine per test.

#include <memory>
#include <string>
#include <vector>

#include "TestSources.hpp"
#include "kit/databinding/DataBinding.hpp"
#include "platform/engine/core/Component.hpp"
#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace DataBindingTests {

// A text with a few typed members, as the interface's text and image components have.
class Label : public Platform::Component {
 public:
  std::string text = "template";
  int count = -1;
  float fill = -1.0f;
  bool highlighted = false;
  Tier tier = Tier::Base;
  std::shared_ptr<Picture> picture;
  Badge badge;
  int writes = 0;  // through the property only

  const std::string& title() const { return m_title; }
  void SetTitle(const std::string& title) {
    m_title = title;
    ++writes;
  }

 private:
  std::string m_title;
};

// A derived class: it registers its own member and inherits the label's.
class FancyLabel : public Label {
 public:
  int sparkle = 0;
};

// A second class, for paths that name one class among several.
class Gauge : public Platform::Component {
 public:
  float value = 0.0f;
};

class BindingTest : public EngineTests::EngineTest {
 protected:
  // The wallet outlives the test: start each from its defaults.
  BindingTest() {
    wallet.IsDataLoading.SetValue(false);
    wallet.Coins.SetValue(0);
    wallet.Ratio.SetValue(0.0f);
    wallet.Label.SetNull();
    wallet.Membership.SetValue(Tier::Base);
    wallet.FreeCurrency.SetValue(nullptr);
    wallet.Order.SetValue(nullptr);
  }

  // A new object, inactive until the test has set up its components.
  Platform::GameObject& MakeObject(const std::string& name, Platform::Transform* parent = nullptr) {
    Platform::GameObject& object = parent ? Platform::GameObject::Create(name, *parent) : Platform::GameObject::Create(name);
    object.SetActive(false);
    return object;
  }

  WalletDataSource& wallet = *WalletDataSource::Instance();
};

}  // namespace DataBindingTests
