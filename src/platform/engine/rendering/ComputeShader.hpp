#pragma once
// ComputeShader: a compute program of named kernels, each run once per thread of the groups
// a dispatch asks for. On a device the kernels are the graphics card's; here each is a
// function the program's author supplies, run on the calling thread, with the floats,
// buffers and textures bound to the program by name. Main thread only.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Platform {

class ComputeBuffer;
class RenderTexture;

class ComputeShader {
 public:
  // What one kernel thread sees: its id across the whole dispatch and the program's bindings.
  class Bindings {
   public:
    float GetFloat(const std::string& name) const;
    const ComputeBuffer& GetBuffer(const std::string& name) const;
    RenderTexture& GetTexture(const std::string& name) const;

   private:
    friend class ComputeShader;
    const ComputeShader* m_shader = nullptr;
    int m_kernel = 0;
  };
  using ThreadId = std::array<int, 3>;
  using KernelFunction = std::function<void(const Bindings& bindings, ThreadId id)>;

  explicit ComputeShader(std::string name = "ComputeShader") : m_name(std::move(name)) {}
  const std::string& name() const noexcept { return m_name; }

  // The program's author: one kernel and the size of its thread groups.
  void AddKernel(std::string name, std::array<int, 3> groupSize, KernelFunction function);

  // The kernel's index; an unknown name throws, as the engine's does.
  int FindKernel(const std::string& name) const;
  bool HasKernel(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { m_floats[name] = value; }
  void SetBuffer(int kernel, const std::string& name, ComputeBuffer* buffer);
  void SetTexture(int kernel, const std::string& name, RenderTexture* texture);
  // Runs the kernel for every thread of groupsX × groupsY × groupsZ groups; every bound buffer
  // must be valid and every bound texture created.
  void Dispatch(int kernel, int groupsX, int groupsY, int groupsZ);

 private:
  struct Kernel {
    std::string name;
    std::array<int, 3> groupSize;
    KernelFunction function;
    std::map<std::string, ComputeBuffer*> buffers;
    std::map<std::string, RenderTexture*> textures;
  };
  const Kernel& At(int kernel) const;

  std::string m_name;
  std::vector<Kernel> m_kernels;
  std::map<std::string, float> m_floats;
};

}  // namespace Platform
