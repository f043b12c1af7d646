#pragma once

#include <string>
#include <string_view>

namespace qm {

// The MD5 digest of `data` as 32 lower-case hexadecimal digits (used to name cached downloads
// after their address, not for security).
[[nodiscard]] std::string md5Hex(std::string_view data);

}  // namespace qm
