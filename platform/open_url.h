#pragma once
// Opening a web address with the desktop's default handler for it.

#include <string>

namespace platform {

// Hands address, an absolute address in plain ASCII, unchanged to the
// desktop's default handler (for a web address: the default browser).
// Reports nothing: whether a handler was found and what it did is not
// known here.
void OpenURL(const std::string& address);

}  // namespace platform
