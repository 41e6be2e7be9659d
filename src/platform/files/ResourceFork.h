#pragma once
// A file's resources (typed, numbered, optionally named blocks of bytes) in the classic
// resource-fork layout, big-endian as that layout defines:
//
//   header      16  data offset, map offset, data length, map length
//   reserved   240  zeros (the data starts at 256)
//   data            per resource: its length (4), its bytes
//   map             a copy of the header (16), next map (4), file reference (2), attributes (2),
//                   type list offset (2) and name list offset (2) from the map's start;
//                   type list: type count - 1 (2), per type: type (4), count - 1 (2), offset of
//                   its references from the type list's start (2);
//                   references, 12 each: id (2), name offset from the name list's start (2,
//                   0xFFFF: no name), attributes (1), data offset from the data's start (3),
//                   reserved (4);
//                   name list: length-prefixed names.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::files {

enum : int16_t {
    kErrResourceNotFound = -192, // no resource of that type and id
    kErrResourceAdd = -194,      // the resources do not fit the layout (too large)
    kErrResourceMap = -199,      // the bytes are not a consistent resource fork
};

struct Resource {
    int32_t type = 0;
    int16_t id = 0;
    uint8_t attributes = 0;
    std::optional<std::string> name; // Mac Roman, at most 255 characters
    std::string data;
};

class ResourceFork {
public:
    const std::vector<Resource>& Resources() const { return fResources; }
    const Resource* Find(int32_t type, int16_t id) const;
    // Adds a resource, replacing the one of the same type and id.
    void Set(Resource resource);
    // False when there was none.
    bool Remove(int32_t type, int16_t id);

    // The classic layout; kErrResourceAdd when it cannot hold the resources (data beyond 16 MB,
    // a map beyond 64 KB, a name of more than 255 characters).
    int16_t Encode(std::string* out) const;
    // Reads the classic layout; kErrResourceMap, out unchanged, when any offset, count or length
    // leaves its area or the file.
    static int16_t Decode(std::string_view bytes, ResourceFork* out);

private:
    std::vector<Resource> fResources; // types in order of first appearance
};

} // namespace platform::files
