/*
 * Searches by type on each call instead of keeping a pointer.
 */
#include "quillarc/services/downloads/TextureManager.hpp"

namespace Quillarc {

TextureManager* TextureManager::Instance() { return FindFirstObjectOfType<TextureManager>(); }

}  // namespace Quillarc
