/*
 * Holds a screen blur and a set of small scene behaviours that do not depend on one another. The
 * blur registers itself per device in Start, fades its influence in Update and runs two compute
 * passes for each image it is handed, using the program built by MakeGaussianBlurProgram or one
 * with the same names. The layout pieces keep no running state: they work out positions and
 * heights afresh from the children that are active at that moment. The rest act once, on a scene
 * start or a trigger contact, apart from the particle scaler, which compares the screen with its
 * size at Start.
 */
#include "game/ui/components/SceneWidgets.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/menus/BuildInfo.hpp"
#include "game/net/NetworkManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/race/ShipManager.hpp"
#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/layout/VerticalLayoutGroup.hpp"
#include "platform/realtime/runner/NetworkRunner.hpp"

namespace SKV {

using Platform::Mathf;

// --- blur ---------------------------------------------------------------------------------------

namespace {
// Each device blurs its own camera.
const Platform::EngineLocal<Platform::Ref<GaussianBlur>> s_blur;
}  // namespace

// A device on which no blur has registered has no entry, which gives null, so callers have to
// check the result.
GaussianBlur* GaussianBlur::Instance() noexcept {
  const Platform::Ref<GaussianBlur>* blur = s_blur.Find();
  return blur ? blur->Get() : nullptr;
}

// One slot per device: a blur that starts later takes the place of the earlier one.
void GaussianBlur::Start() { s_blur.Get() = this; }

// Only half the curve is computed and then mirrored around the centre. The divisor 112.5 is 2 *
// 7.5 * 7.5, and 18.799711 is 7.5 times the square root of two pi, so the centre starts at about
// 0.053 and the ends at about 0.007.
std::array<float, 2 * GaussianBlur::kKernelRadius + 1> GaussianBlur::Weights() {
  std::array<float, 2 * kKernelRadius + 1> weights{};
  for (int i = 0; i <= kKernelRadius; ++i) {
    const float w = std::exp(-static_cast<float>(i * i) / 112.5f) / 18.799711f;
    weights[kKernelRadius + i] = w;
    weights[kKernelRadius - i] = w;
  }
  // The tails beyond 15 are cut off, so the raw weights add up to a little less than 1; without
  // this division the blurred image would come out darker.
  const float sum = std::accumulate(weights.begin(), weights.end(), 0.0f);
  for (float& w : weights) w /= sum;
  return weights;
}

// Each frame takes off a share of what is left: from 1, frames of 0.1 s give 0.8 and then 0.64.
// The clamp makes a frame longer than half a second land on 0 instead of overshooting below it.
void GaussianBlur::Update() { Influence += (0.0f - Influence) * Mathf::Clamp01(2.0f * Platform::Time::deltaTime()); }

// Binds the inputs, dispatches across and then down, and copies the result out. The textures and
// the weight buffer are made anew for each image, so a change of size needs no special handling.
void GaussianBlur::OnRenderImage(Platform::RenderTexture& source, Platform::RenderTexture& destination) {
  if (!gaussianBlur) {
    // Without its program the image goes on as it came.
    Platform::Blit(source, destination);
    return;
  }
  cam = Platform::Camera::main();
  dispose.clear();
  // The camera's pixel size is the size of the image it hands over.
  const int width = source.width(), height = source.height();
  auto renderImage = [&](const char* name) {
    auto image = std::make_unique<Platform::RenderTexture>(width, height, name);
    // Compute kernels write to these textures, and random write has to be switched on before
    // Create for it to take effect.
    image->SetEnableRandomWrite(true);
    image->Create();
    return image;
  };
  interm = renderImage("BlurInterm");
  target = renderImage("BlurTarget");

  gaussianBlur->SetFloat("influence", Influence);
  gaussianBlur->SetFloat("kernelRadius", static_cast<float>(kKernelRadius));
  const int horizontal = gaussianBlur->FindKernel("Horizontal");
  const int vertical = gaussianBlur->FindKernel("Vertical");

  const auto weights = Weights();
  // The second argument is the stride in bytes, 4 for one float; the buffer holds 31 of them.
  auto& buffer = dispose.emplace_back(std::make_unique<Platform::ComputeBuffer>(static_cast<int>(weights.size()), 4));
  buffer->SetData(weights);
  gaussianBlur->SetBuffer(horizontal, "gaussianWeights", buffer.get());
  gaussianBlur->SetBuffer(vertical, "gaussianWeights", buffer.get());

  // Rounds up so that a partly filled group at the right or bottom edge still runs: a width of
  // 1083 gives 136 groups covering 1088 columns. The kernels skip the surplus threads.
  const int groupsX = (width + 7) / 8, groupsY = (height + 7) / 8;
  gaussianBlur->SetTexture(horizontal, "Source", &source);
  gaussianBlur->SetTexture(horizontal, "Result", interm.get());
  gaussianBlur->Dispatch(horizontal, groupsX, groupsY, 1);
  // The second pass needs the untouched source as well as the intermediate image, because it also
  // does the blend by influence.
  gaussianBlur->SetTexture(vertical, "Source", &source);
  gaussianBlur->SetTexture(vertical, "Interm", interm.get());
  gaussianBlur->SetTexture(vertical, "Result", target.get());
  gaussianBlur->Dispatch(vertical, groupsX, groupsY, 1);

  // The copy has to come before the releases below, which give up the texture it reads from.
  Platform::Blit(*target, destination);
  for (auto& released : dispose) released->Release();
  dispose.clear();
  interm->Release();
  target->Release();
}

void GaussianBlur::OnDestroy() {
  if (target) target->Release();
}

// Splitting the blur into two axes costs 31 reads per pixel in each pass, 62 in all, where a
// single square kernel would take 961. Both kernels capture the helper by value, so they stay
// valid after this function returns.
std::shared_ptr<Platform::ComputeShader> MakeGaussianBlurProgram() {
  auto program = std::make_shared<Platform::ComputeShader>("GaussianBlur");
  // One pass along an axis: the weighted neighbours, the edge pixel standing in beyond the edge.
  auto pass = [](const Platform::ComputeShader::Bindings& bindings, Platform::RenderTexture& from, int x, int y,
                 int dx, int dy) {
    const auto weights = bindings.GetBuffer("gaussianWeights").values();
    const int radius = static_cast<int>(bindings.GetFloat("kernelRadius"));
    Platform::Color sum(0, 0, 0, 0);
    for (int k = -radius; k <= radius; ++k) {
      const std::size_t index = static_cast<std::size_t>(k + radius);
      // Skips neighbours that have no weight, so a radius larger than the bound buffer allows does
      // not read past its end.
      if (index >= weights.size()) continue;
      // For x = 3 across, each k from -15 to -3 reads column 0, so the weights still add up to 1
      // at the border.
      const int sx = std::clamp(x + k * dx, 0, from.width() - 1), sy = std::clamp(y + k * dy, 0, from.height() - 1);
      const Platform::Color c = from.GetPixel(sx, sy);
      const float w = weights[index];
      sum = Platform::Color(sum.r + c.r * w, sum.g + c.g * w, sum.b + c.b * w, sum.a + c.a * w);
    }
    return sum;
  };
  program->AddKernel("Horizontal", {8, 8, 1}, [pass](const auto& bindings, Platform::ComputeShader::ThreadId id) {
    Platform::RenderTexture& result = bindings.GetTexture("Result");
    // Drops the threads that the rounded-up group count places outside the image, such as columns
    // 1083 to 1087 for a width of 1083.
    if (id[0] >= result.width() || id[1] >= result.height()) return;
    result.SetPixel(id[0], id[1], pass(bindings, bindings.GetTexture("Source"), id[0], id[1], 1, 0));
  });
  program->AddKernel("Vertical", {8, 8, 1}, [pass](const auto& bindings, Platform::ComputeShader::ThreadId id) {
    Platform::RenderTexture& result = bindings.GetTexture("Result");
    if (id[0] >= result.width() || id[1] >= result.height()) return;
    const Platform::Color blurred = pass(bindings, bindings.GetTexture("Interm"), id[0], id[1], 0, 1);
    const Platform::Color original = bindings.GetTexture("Source").GetPixel(id[0], id[1]);
    // An influence of 0 leaves the original pixel and 1 gives the full blur; the clamp keeps
    // larger values from pushing colours past the blurred ones.
    const float t = Mathf::Clamp01(bindings.GetFloat("influence"));
    result.SetPixel(id[0], id[1], Platform::Color(original.r + (blurred.r - original.r) * t,
                                                  original.g + (blurred.g - original.g) * t,
                                                  original.b + (blurred.b - original.b) * t,
                                                  original.a + (blurred.a - original.a) * t));
  });
  return program;
}

// --- marquee ------------------------------------------------------------------------------------

void ScrollingTextPool::Start() { cam = Platform::Object::FindFirstObjectOfType<Platform::Camera>(); }

// Positions are in world space and the speed is 100 units a second. leftFarPos is the restart
// point and rightFarPos the limit, so a text travels only if the first has the larger x: with 500
// and -500, a crossing takes about ten seconds.
void ScrollingTextPool::Update() {
  if (!leftFarPos || !rightFarPos) return;
  const float left = leftFarPos->transform().position().x;
  const float right = rightFarPos->transform().position().x;
  for (const auto& ref : rects) {
    Platform::UI::RectTransform* rect = ref.Get();
    if (!rect) continue;
    Platform::Vector3 position = rect->transform().position();
    position.x = position.x > right ? position.x - Platform::Time::deltaTime() * 100.0f : left;
    position.z = 0.0f;
    rect->transform().SetPosition(position);
  }
}

// --- circular layout ----------------------------------------------------------------------------

void RadialLayoutGroup::SetLayoutVertical() {
  // The count is needed before any child is placed, because the even step depends on it. Leaving
  // on zero also avoids dividing by it.
  int active = 0;
  for (int i = 0; i < transform().childCount(); ++i)
    if (transform().GetChild(i).gameObject().activeSelf()) ++active;
  if (active == 0) return;
  // Four active children with no increment get a step of 90 degrees; with radius 100 and start
  // angle 0 they land at (100, 0), (0, 100), (-100, 0) and (0, -100).
  const float step = angleIncrement != 0.0f ? angleIncrement : 360.0f / static_cast<float>(active);
  float angle = startAngle;
  for (int i = 0; i < transform().childCount(); ++i) {
    Platform::Transform& child = transform().GetChild(i);
    if (!child.gameObject().activeSelf()) continue;
    if (child.gameObject().GetComponent<Platform::UI::RectTransform>()) {
      const float radians = angle * Mathf::Deg2Rad;
      child.SetLocalPosition({std::cos(radians) * radius, std::sin(radians) * radius, 0.0f});
      angle += step;
    }
  }
}

// --- content fitter -----------------------------------------------------------------------------

void ScrollFitter::Update() {
  // Looks two levels down: active children that carry a vertical layout, and the active rows
  // inside them. Three rows of 40 with spacing 10 and padding 5 above and below add 120 + 20 + 10
  // = 150.
  Platform::UI::RectTransform* target = m_rectTransform.Get();
  if (!target) return;
  float total = 0.0f;
  for (int i = 0; i < transform().childCount(); ++i) {
    Platform::Transform& child = transform().GetChild(i);
    if (!child.gameObject().activeSelf()) continue;
    const auto* group = child.gameObject().GetComponent<Platform::UI::VerticalLayoutGroup>();
    if (!group) continue;
    int rows = 0;
    for (int j = 0; j < child.childCount(); ++j) {
      Platform::Transform& row = child.GetChild(j);
      if (!row.gameObject().activeSelf()) continue;
      ++rows;
      if (const auto* rect = row.gameObject().GetComponent<Platform::UI::RectTransform>()) total += rect->rect().height;
    }
    // Gaps lie between rows, so there is one fewer than there are rows; the max keeps an empty
    // group from adding a negative gap.
    total += group->spacing() * static_cast<float>(std::max(0, rows - 1));
    total += static_cast<float>(group->padding().top + group->padding().bottom);
  }
  // The width is passed back unchanged, so only the height follows the content.
  target->SetSizeDelta({target->sizeDelta().x, total});
}

// --- build number -------------------------------------------------------------------------------

void ShowBuildNumber::Start() {
  // Runs once, so the label keeps the region known at that moment. Without the build asset or a
  // text to fill, nothing is written.
  const std::optional<BuildInfo> info = Platform::Resources::Load<BuildInfo>(BuildInfo::kAssetName);
  if (!info || !m_buildNumberText) return;
  const auto* network = GameManager::Get<Managers::NetworkManager>();
  std::string region;
  const auto* states = GameManager::StateManager();
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  const NetworkedShip* player = ships ? ships->m_playerShip.Get() : nullptr;
  // The region is read through the player ship's runner, so each link in that chain has to exist;
  // otherwise it stays empty and the label ends after the changelist.
  if (network && network->IsNetworked() && states && states->InGame() && player)
    if (const Platform::Realtime::NetworkRunner* runner = player->Runner())
      region = "- Region: " + runner->SessionInfo().region;
  m_buildNumberText->SetText("Build Number: " + (network ? network->GameVersion() : std::string()) + " (" +
                             info->m_changelist + ") " + region);
}

// --- trigger volume -----------------------------------------------------------------------------

void ColliderEventTrigger::OnTriggerEnter(Platform::Collider& other) { Contact(other, _triggerOnEnter, _destroyOnEnter); }
void ColliderEventTrigger::OnTriggerExit(Platform::Collider& other) { Contact(other, _triggerOnExit, _destroyOnExit); }

// Both trigger directions share this path, each with its own pair of flags. The event is raised
// before the removal, and Destroy is given this component, not its game object.
void ColliderEventTrigger::Contact(Platform::Collider& other, bool trigger, bool destroy) {
  if (!other.gameObject().CompareTag(_collidingTag)) return;
  if (trigger) _event.Invoke();
  if (destroy) Platform::Object::Destroy(this);
}

// --- one-liners ---------------------------------------------------------------------------------

void DisableOnStart::Start() { gameObject().SetActive(false); }

void DontDestroy::Awake() { Platform::Object::DontDestroyOnLoad(&gameObject()); }

void ReparentChilds::ReparentChildsToNewParent() {
  Platform::Transform* parent = m_newParent.Get();
  if (!parent) {
    Platform::Console::LogError("Set a new parent first mate");
    return;
  }
  // Takes child 0 each time because reparenting shortens the list, and an advancing index would
  // skip children. The loop ends when none are left, which needs a new parent other than this
  // transform.
  while (transform().childCount() > 0) {
    Platform::Transform& child = transform().GetChild(0);
    child.SetParent(parent, true);
    child.SetAsLastSibling();
  }
}

// Stores the baseline that each later frame is measured against. Only the x scale is kept, so
// Update gives all three axes the same value.
void ScaleParticlesWithScreenSize::Start() {
  _initialResolution = {static_cast<float>(Platform::Screen::width()), static_cast<float>(Platform::Screen::height())};
  _initialScale = transform().localScale().x;
}

void ScaleParticlesWithScreenSize::Update() {
  // A starting size of zero counts as a ratio of 1, which avoids a division by zero.
  const float w = _initialResolution.x > 0.0f ? static_cast<float>(Platform::Screen::width()) / _initialResolution.x : 1.0f;
  const float h = _initialResolution.y > 0.0f ? static_cast<float>(Platform::Screen::height()) / _initialResolution.y : 1.0f;
  // The smaller ratio wins, so the effect fits the tighter side: going from 1920 x 1080 to 960 x
  // 1080 gives 0.5 and 1, and the scale is halved.
  const float scale = _initialScale * std::min(w, h);
  transform().SetLocalScale({scale, scale, scale});
}

}  // namespace SKV
