/*
 * Finds the manager by a fresh search on each call, caching nothing.
 */
#include "quillarc/root/widgets/TextureManager.hpp"

namespace Quillarc {

TextureManager* TextureManager::Instance() { return FindFirstObjectOfType<TextureManager>(); }

}  // namespace Quillarc
