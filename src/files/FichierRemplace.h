#pragma once
// Writing a whole file so that it is never seen half written: the bytes go to a new file beside
// it, which is renamed over the old one only when every byte was written and flushed to disk.
// When anything fails the new file is removed and the old one is left as it was.

#include "foundation/FourCC.h"

#include <filesystem>
#include <string_view>

// 0, or the code of the step that failed (platform/files/TFile.h): kErrFileNotFound when the
// folder does not exist, kErrPermission when the file cannot be made there, kErrDiskFull or
// kErrIO when the bytes cannot be written.
OSErr RemplacerFichier(const std::filesystem::path& path, std::string_view bytes);
