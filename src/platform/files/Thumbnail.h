#pragma once
// The freedesktop thumbnail of a saved file: a PNG of at most 128 pixels a side (the "normal"
// size) in $XDG_CACHE_HOME/thumbnails/normal/ (~/.cache when the variable is not set), named
// after the MD5 of the file's URI ("file://" and the absolute path, percent-encoded), holding the
// texts Thumb::URI and Thumb::MTime (the file's modification time in seconds). It is written to a
// temporary file and renamed, so a file manager never reads half of one.

#include "platform/graphics/Image.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace platform::files {

constexpr int kThumbnailSize = 128;

// The file's URI as the thumbnail names it.
std::string ThumbnailUri(const std::filesystem::path& file);
// Where the thumbnail of that file lives.
std::filesystem::path ThumbnailPath(const std::filesystem::path& file);
// Writes the thumbnail of an existing file from a picture (scaled down to fit 128 x 128, its
// proportions kept). 0, or a file calls' code (kErrParam for a null picture or a missing file).
int16_t WriteThumbnail(const std::filesystem::path& file, const graphics::Image& picture);

} // namespace platform::files
