/*
 * Passes the text held in Value at call time to UniClipboard.
 */
#include "quillarc/root/account/CopyValueToClipboard.hpp"

#include "quillarc/root/utils/UniClipboard.hpp"

namespace Quillarc::UI {

void CopyValueToClipboard::CopyToClipboard() { UniClipboard::SetText(Value); }

}  // namespace Quillarc::UI
