#include "platform/vendors/screenrecorder/native/CodecModule.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/vendors/screenrecorder/Logger.hpp"

namespace Tessarine::ScreenRecorder::Native {

namespace {

constexpr const char* kEntryPoint = "TessarineCodecTable";

struct Loaded {
  const Codecs::CodecTable* table = nullptr;
  std::string error;
};

std::vector<std::filesystem::path> Candidates() {
  // Absolute, so the loader opens that file rather than searching its own paths for the name.
  std::error_code error;
  if (const char* setting = std::getenv("AERORIG_CODEC_MODULE"); setting && *setting)
    return {std::filesystem::absolute(setting, error)};
  // The module's place in the build tree, set by the build for this file alone.
  const std::filesystem::path built = AERORIG_BUILT_CODEC_MODULE;
  std::vector<std::filesystem::path> candidates;
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  if (!error) {
    candidates.push_back(folder / built.filename());
    candidates.push_back(folder.parent_path() / "lib" / built.filename());
  }
  // Test programs sit beside the module they were built with: looked for once.
  if (std::find(candidates.begin(), candidates.end(), built) == candidates.end()) candidates.push_back(built);
  return candidates;
}

Loaded Failed(const std::string& reason) {
  Loaded loaded;
  loaded.error = "cannot load the codecs: " + reason;
  Logger::Log("CodecModule", Logger::Level::Error, loaded.error);
  return loaded;
}

Loaded Open() {
  std::string looked;
  for (const std::filesystem::path& path : Candidates()) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
      looked += (looked.empty() ? "" : ", ") + path.string();
      continue;
    }
    // The first module found is the one meant: one that does not open is reported, not passed over.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return Failed(dlerror());
    const auto entry = reinterpret_cast<const Codecs::CodecTable* (*)()>(dlsym(module, kEntryPoint));
    if (!entry) {
      dlclose(module);
      return Failed(path.string() + " has no entry point " + kEntryPoint);
    }
    return Loaded{entry(), ""};
  }
  return Failed("no codec module at " + looked);
}

}  // namespace

const Codecs::CodecTable* LoadCodecs(std::string& error) {
  static const Loaded loaded = Open();
  if (!loaded.table) error = loaded.error;
  return loaded.table;
}

}  // namespace Tessarine::ScreenRecorder::Native
