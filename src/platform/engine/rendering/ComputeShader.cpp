/*
 * Keeps kernels in a vector whose indices serve as handles, and runs them as plain nested loops.
 * AddKernel comes first, then buffers and textures are bound per kernel, while floats are shared
 * by the whole program. Dispatch checks the bindings once and passes the threads a Bindings object
 * that looks names up in the shader. Bound buffers and textures are raw pointers the shader does
 * not own, so they must outlive the dispatches that use them.
 */
#include "platform/engine/rendering/ComputeShader.hpp"

#include <stdexcept>

#include "platform/engine/rendering/ComputeBuffer.hpp"
#include "platform/engine/rendering/RenderTexture.hpp"

namespace Platform {

void ComputeShader::AddKernel(std::string name, std::array<int, 3> groupSize, KernelFunction function) {
  for (int size : groupSize)
    if (size <= 0) throw std::invalid_argument("A thread group has at least one thread on each axis");
  // Names stay unique, so the first match in FindKernel is the only one.
  if (HasKernel(name)) throw std::invalid_argument("The program already has a kernel named " + name);
  m_kernels.push_back({std::move(name), groupSize, std::move(function), {}, {}});
}

bool ComputeShader::HasKernel(const std::string& name) const {
  for (const Kernel& kernel : m_kernels)
    if (kernel.name == name) return true;
  return false;
}

int ComputeShader::FindKernel(const std::string& name) const {
  for (std::size_t i = 0; i < m_kernels.size(); ++i)
    if (m_kernels[i].name == name) return static_cast<int>(i);
  throw std::invalid_argument("Kernel " + name + " not found in " + m_name);
}

const ComputeShader::Kernel& ComputeShader::At(int kernel) const {
  if (kernel < 0 || kernel >= static_cast<int>(m_kernels.size()))
    throw std::out_of_range("No kernel " + std::to_string(kernel) + " in " + m_name);
  return m_kernels[static_cast<std::size_t>(kernel)];
}

void ComputeShader::SetBuffer(int kernel, const std::string& name, ComputeBuffer* buffer) {
  // Called only for its range check, which throws before the unchecked indexing below.
  At(kernel);
  m_kernels[static_cast<std::size_t>(kernel)].buffers[name] = buffer;
}

void ComputeShader::SetTexture(int kernel, const std::string& name, RenderTexture* texture) {
  At(kernel);
  m_kernels[static_cast<std::size_t>(kernel)].textures[name] = texture;
}

void ComputeShader::Dispatch(int kernel, int groupsX, int groupsY, int groupsZ) {
  const Kernel& k = At(kernel);
  if (groupsX < 0 || groupsY < 0 || groupsZ < 0) throw std::invalid_argument("A dispatch has no negative group count");
  // Checked before the first thread runs, so a bad binding leaves no partial output. A group count
  // of 0 still gets these checks, then runs no thread.
  for (const auto& [name, buffer] : k.buffers)
    if (!buffer || !buffer->IsValid()) throw std::logic_error("Buffer " + name + " of " + k.name + " is not valid");
  for (const auto& [name, texture] : k.textures)
    if (!texture || !texture->IsCreated()) throw std::logic_error("Texture " + name + " of " + k.name + " is not created");
  Bindings bindings;
  bindings.m_shader = this;
  bindings.m_kernel = kernel;
  // Ids span all the groups: 2 groups of 8 on x give 0 to 15, with x changing fastest.
  const int nx = groupsX * k.groupSize[0], ny = groupsY * k.groupSize[1], nz = groupsZ * k.groupSize[2];
  for (int z = 0; z < nz; ++z)
    for (int y = 0; y < ny; ++y)
      for (int x = 0; x < nx; ++x) k.function(bindings, {x, y, z});
}

// A float that was not set reads as 0, unlike a missing buffer or texture, which throws.
float ComputeShader::Bindings::GetFloat(const std::string& name) const {
  auto found = m_shader->m_floats.find(name);
  return found == m_shader->m_floats.end() ? 0.0f : found->second;
}

const ComputeBuffer& ComputeShader::Bindings::GetBuffer(const std::string& name) const {
  const Kernel& kernel = m_shader->At(m_kernel);
  auto found = kernel.buffers.find(name);
  if (found == kernel.buffers.end()) throw std::logic_error("No buffer " + name + " bound to " + kernel.name);
  // Dispatch has already refused a null pointer by the time a kernel asks.
  return *found->second;
}

RenderTexture& ComputeShader::Bindings::GetTexture(const std::string& name) const {
  const Kernel& kernel = m_shader->At(m_kernel);
  auto found = kernel.textures.find(name);
  if (found == kernel.textures.end()) throw std::logic_error("No texture " + name + " bound to " + kernel.name);
  return *found->second;
}

}  // namespace Platform
