/*
 * Builds a race pilot in code. The returned template holds a callback that fills a given root with
 * an animator, a PlayerCharacter, a neck and a body mesh, and points the figure at the other
 * three. The callback captures only the character, so each run makes new child objects and
 * materials.
 */
#include "game/presentation/characters/PilotTemplate.hpp"

#include <memory>
#include <string>

#include "game/presentation/characters/PlayerCharacter.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/Renderer.hpp"
#include "platform/engine/rendering/Shader.hpp"

namespace SKV {

namespace {

constexpr float kNeckHeight = 0.3f;

// The reactions the logic triggers, each a one-shot clip that returns to the idle lean.
struct Reaction {
  const char* state;
  const char* trigger;
  float length;
};
// Each row becomes a state and a transition fired by its trigger, so adding a reaction takes only
// a new row.
constexpr Reaction kReactions[] = {
    {"Impact_Front", "impact_front", 0.5f}, {"Impact_Back", "impact_back", 0.5f},
    {"Impact_Left", "impact_left", 0.5f},   {"Impact_Right", "impact_right", 0.5f},
    {"Overtake_Left", "overtake_left", 1.0f}, {"Overtake_Right", "overtake_right", 1.0f},
    {"Enter_Cutout", "enter_cutout", 0.75f},
};

std::shared_ptr<Platform::Shader> PilotShader() {
  // An existing shader of this name is reused before a new one is created.
  if (auto shader = Platform::Shader::Find("Pilot")) return shader;
  // These names must match the ones written elsewhere, such as CharacterFaces' "_UVOffset".
  return Platform::Shader::Create("Pilot", {"_UVOffset", "_Alpha", "_Color"});
}

}  // namespace

Platform::Template MakePilotTemplate(CharacterItem::CHARACTER character) {
  return Platform::Template("Pilot_" + Platform::EnumName(character), [character](Platform::GameObject& root) {
    const bool wasActive = root.activeSelf();
    // The root stays inactive while it is assembled, so PlayerCharacter does not wake before its
    // fields are set. The last step restores the earlier state, so a root that came in inactive
    // stays inactive.
    root.SetActive(false);
    auto& animator = root.AddComponent<Platform::Animator>();
    animator.AddState({"Idle", 2.0f});
    for (const Reaction& reaction : kReactions) {
      // The return state must match the name of the "Idle" state added above.
      animator.AddState({reaction.state, reaction.length, "reaction", /*loop*/ false, "Idle"});
      animator.AddTransition({"", reaction.state, reaction.trigger});
    }
    auto& figure = root.AddComponent<PlayerCharacter>();
    figure.Character = character;
    figure.m_animationController = &animator;
    Platform::GameObject& neck = Platform::GameObject::Create("Neck", root.transform());
    neck.transform().SetLocalPosition({0.0f, kNeckHeight, 0.0f});
    figure.m_neckBone = &neck.transform();
    Platform::GameObject& body = Platform::GameObject::Create("Body", root.transform());
    auto& mesh = body.AddComponent<Platform::SkinnedMeshRenderer>();
    const auto shader = PilotShader();
    // New materials per figure let one pilot's face change without changing another's.
    mesh.SetSharedMaterials({std::make_shared<Platform::Material>(shader, "PilotBody"),
                             std::make_shared<Platform::Material>(shader, "PilotFace")});
    figure.mesh = &mesh;
    root.SetActive(wasActive);
  });
}

}  // namespace SKV
