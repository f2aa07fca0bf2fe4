/*
 * Keeps one program-wide table that turns property names into int ids, and for each engine a list
 * of shaders and a list of global values keyed by those ids. Calls that take a name pass it
 * through PropertyToID and then work by id, so both forms reach the same slot. Reads of shaders
 * and globals first check that an engine is current and answer null or zero without one. The name
 * table has its own lock and needs no engine.
 */
#include "platform/engine/rendering/Shader.hpp"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/rendering/Texture.hpp"

namespace Platform {

namespace {

// is_transparent, paired with std::equal_to<>, lets the map be searched with a string_view without
// building a std::string for each lookup.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// Property names are interned once for the whole program, so ids stay valid across engines.
struct PropertyNames {
  std::mutex mutex;
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
  // The inverse of ids: a name's id is its index here. Entries are only ever appended; removing or
  // reordering one would change what ids already handed out mean.
  std::vector<std::string> names;
};

// Built on first use, so code that runs during static initialisation can intern names too.
PropertyNames& Names() {
  static PropertyNames names;
  return names;
}

// One slot per id holds a vector and a texture side by side; setting one leaves the other as it
// was. A float is kept in value.x.
struct GlobalValue {
  int id;
  Vector4 value;
  std::shared_ptr<Texture> texture;
};

struct ShaderState {
  std::vector<std::shared_ptr<Shader>> shaders;
  std::vector<GlobalValue> globals;

  // Add interns these names in the program-wide table, so a second engine's built-in shaders carry
  // the same ids as the first's.
  ShaderState() {
    Add("UI/Default", {"_MainTex", "_Color", "_StencilComp", "_Stencil", "_ColorMask"});
    Add("TextMeshPro/Distance Field",
        {"_MainTex", "_FaceColor", "_OutlineColor", "_OutlineWidth", "_OutlineSoftness", "_UnderlayColor"});
  }

  std::shared_ptr<Shader> Add(std::string name, std::initializer_list<std::string_view> properties) {
    std::vector<int> ids;
    for (std::string_view p : properties) ids.push_back(Shader::PropertyToID(p));
    auto shader = std::make_shared<Shader>(name, std::move(ids));
    // Drops the older shader of this name so Find has one match at most; whoever still holds the
    // old pointer keeps that object alive. The name was copied, not moved, into the new shader
    // because it is compared here.
    std::erase_if(shaders, [&](const auto& s) { return s->name() == name; });
    shaders.push_back(shader);
    return shader;
  }

  // Finds or adds the slot. The reference lasts only until the next new id grows the vector, so
  // callers write through it at once.
  GlobalValue& Global(int id) {
    for (auto& g : globals)
      if (g.id == id) return g;
    return globals.emplace_back(GlobalValue{id, {}, nullptr});
  }
  const GlobalValue* FindGlobal(int id) const {
    for (const auto& g : globals)
      if (g.id == id) return &g;
    return nullptr;
  }
};

// Kept in the engine's own place for it, found by index: shader globals are set every frame,
// and a search of the engine's services is a failed cast for each one before it.
const EngineLocal<ShaderState> g_state;

ShaderState& State() { return g_state.Get(); }

const ShaderState* StateIfAny() {
  if (!Engine::Current()) return nullptr;
  return &State();
}

}  // namespace

std::shared_ptr<Shader> Shader::Create(std::string name, std::initializer_list<std::string_view> properties) {
  return State().Add(std::move(name), properties);
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  const ShaderState* state = StateIfAny();
  if (!state) return nullptr;
  for (const auto& shader : state->shaders)
    if (shader->name() == name) return shader;
  return nullptr;
}

int Shader::PropertyToID(std::string_view name) {
  PropertyNames& names = Names();
  std::lock_guard lock(names.mutex);
  if (auto it = names.ids.find(name); it != names.ids.end()) return it->second;
  // Taken before the append, so it is the index the name is about to get: with three names known,
  // the next one gets id 3.
  int id = static_cast<int>(names.names.size());
  names.names.emplace_back(name);
  names.ids.emplace(std::string(name), id);
  return id;
}

const std::string& Shader::PropertyName(int id) {
  PropertyNames& names = Names();
  std::lock_guard lock(names.mutex);
  // The function returns a reference, so the empty answer for an id out of range must outlive the
  // call.
  static const std::string unknown;
  if (id < 0 || static_cast<std::size_t>(id) >= names.names.size()) return unknown;
  return names.names[static_cast<std::size_t>(id)];
}

bool Shader::HasProperty(int id) const noexcept {
  return std::find(m_properties.begin(), m_properties.end(), id) != m_properties.end();
}

void Shader::SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
// Replaces the whole vector: after (1, 2, 3, 4), setting the float 5 leaves (5, 0, 0, 0). Reading
// a float from a slot set as a vector gives its x.
void Shader::SetGlobalFloat(int id, float value) { State().Global(id).value = {value, 0.0f, 0.0f, 0.0f}; }
float Shader::GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
float Shader::GetGlobalFloat(int id) {
  const ShaderState* state = StateIfAny();
  const GlobalValue* g = state ? state->FindGlobal(id) : nullptr;
  return g ? g->value.x : 0.0f;
}

void Shader::SetGlobalVector(std::string_view name, Vector4 value) { SetGlobalVector(PropertyToID(name), value); }
void Shader::SetGlobalVector(int id, Vector4 value) { State().Global(id).value = value; }
Vector4 Shader::GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }
Vector4 Shader::GetGlobalVector(int id) {
  const ShaderState* state = StateIfAny();
  const GlobalValue* g = state ? state->FindGlobal(id) : nullptr;
  return g ? g->value : Vector4();
}

// Colours have no storage of their own: they share the vector slot, so a colour can be read back
// as a vector and the other way round.
void Shader::SetGlobalColor(std::string_view name, Color value) { SetGlobalVector(name, Vector4(value)); }
Color Shader::GetGlobalColor(std::string_view name) { return Color(GetGlobalVector(name)); }

void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> value) {
  State().Global(PropertyToID(name)).texture = std::move(value);
}
std::shared_ptr<Texture> Shader::GetGlobalTexture(std::string_view name) {
  const ShaderState* state = StateIfAny();
  const GlobalValue* g = state ? state->FindGlobal(PropertyToID(name)) : nullptr;
  return g ? g->texture : nullptr;
}

}  // namespace Platform
