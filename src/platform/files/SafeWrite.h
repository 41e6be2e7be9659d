#pragma once
// Writing a whole file safely: the bytes go to a temporary file in the same folder, which
// replaces the old file only when every write succeeded, so a failed write never damages what
// was there.

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace platform::files {

// 0, or the error code of the file calls (TFile.h): kErrDiskFull, kErrIO, kErrPermission,
// kErrFileNotFound (no such folder).
int16_t WriteFileSafely(const std::filesystem::path& path, std::string_view bytes);

} // namespace platform::files
