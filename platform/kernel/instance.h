// Inside KERNEL: how ClaimInstance names the display it claims.
#pragma once

#include <string>
#include <string_view>

namespace platform::kernel {

// The X server a display name reaches, as the X library resolves it, without
// the screen number: ":0", ":0.0", "unix:0", "localhost:0" and the socket
// path "/tmp/.X11-unix/X0" are all ":0"; a remote one keeps its host
// ("far:1"). A name the library could not parse stays as it is.
std::string X11ServerName(std::string_view display);

}  // namespace platform::kernel
