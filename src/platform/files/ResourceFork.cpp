/*
 * Keeps a list of typed, numbered resources in memory and converts it to and from the classic
 * resource-fork bytes. Encode groups the resources by type and builds the data, type list,
 * references and names as separate strings, since each holds offsets into another, then joins them
 * behind the header. Decode follows those offsets back, checking each range before it reads from
 * it. Set replaces a resource of the same type and id, while Decode refuses such a duplicate.
 */
#include "platform/files/ResourceFork.h"

#include <algorithm>

namespace platform::files {
namespace {

constexpr uint32_t kDataStart = 256;
// Also the offset of the type list from the map's start, because Encode puts the list right behind
// these fields.
constexpr uint32_t kMapHeader = 28; // header copy, next map, file reference, attributes, offsets
constexpr uint32_t kReferenceSize = 12;

// Keeps the low 16 bits only; Encode relies on this for its "count - 1" of an empty list, which
// wraps to 0xFFFF.
void Put16(std::string& out, uint32_t v) {
    out += char((v >> 8) & 0xFF);
    out += char(v & 0xFF);
}
void Put24(std::string& out, uint32_t v) {
    out += char((v >> 16) & 0xFF);
    Put16(out, v);
}
void Put32(std::string& out, uint32_t v) {
    out += char((v >> 24) & 0xFF);
    Put24(out, v);
}

// Does no range check: the caller must have made sure that at + n lies within b.
uint32_t Get(std::string_view b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | uint8_t(b[at + size_t(i)]);
    return v;
}

} // namespace

// The pointer leads into fResources, so a later Set or Remove may leave it dangling.
const Resource* ResourceFork::Find(int32_t type, int16_t id) const {
    for (const auto& r : fResources)
        if (r.type == type && r.id == id) return &r;
    return nullptr;
}

void ResourceFork::Set(Resource resource) {
    for (auto& r : fResources) {
        if (r.type == resource.type && r.id == resource.id) {
            // Replaced in its place, so the order that Encode writes does not change.
            r = std::move(resource);
            return;
        }
    }
    fResources.push_back(std::move(resource));
}

bool ResourceFork::Remove(int32_t type, int16_t id) {
    auto it = std::find_if(fResources.begin(), fResources.end(),
                           [&](const Resource& r) { return r.type == type && r.id == id; });
    if (it == fResources.end()) return false;
    fResources.erase(it);
    return true;
}

int16_t ResourceFork::Encode(std::string* out) const {
    // Types in order of first appearance, each with its resources in order.
    std::vector<int32_t> types;
    for (const auto& r : fResources)
        if (std::find(types.begin(), types.end(), r.type) == types.end()) types.push_back(r.type);

    std::string data;
    std::string references;
    std::string names;
    std::string typeList;
    Put16(typeList, uint32_t(types.size()) - 1); // 0xFFFF for none
    // References start behind the type count and the 8-byte type entries. With two types that is 2
    // + 16 = 18; if the first type has three resources, the second type's references start at 18 +
    // 36 = 54.
    uint32_t referencesAt = 2 + 8 * uint32_t(types.size());
    for (int32_t type : types) {
        uint32_t count = 0;
        for (const auto& r : fResources)
            if (r.type == type) ++count;
        if (count > 0x10000) return kErrResourceAdd;
        Put32(typeList, uint32_t(type));
        Put16(typeList, count - 1);
        // May be cut to 16 bits here, but the name list lies beyond every such offset, so the test
        // of nameListAt below rejects that fork.
        Put16(typeList, referencesAt + uint32_t(references.size()));
        for (const auto& r : fResources) {
            if (r.type != type) continue;
            Put16(references, uint16_t(r.id));
            if (r.name) {
                // The length must fit one byte, and the offset must stay below 0xFFFF, which marks
                // a resource without a name.
                if (r.name->size() > 255 || names.size() > 0xFFFE) return kErrResourceAdd;
                Put16(references, uint32_t(names.size()));
                names += char(r.name->size());
                names += *r.name;
            } else {
                Put16(references, 0xFFFF);
            }
            references += char(r.attributes);
            // The offset written next has 24 bits, so the data gathered so far is checked before
            // it is used as one.
            if (data.size() > 0xFFFFFF || r.data.size() > 0xFFFFFF) return kErrResourceAdd;
            Put24(references, uint32_t(data.size()));
            Put32(references, 0);
            Put32(data, uint32_t(r.data.size()));
            data += r.data;
        }
    }
    // One unnamed resource of 5 bytes gives 9 bytes of data, so the map starts at 256 + 9 = 265;
    // its type list takes 10 bytes and its reference 12, which puts the name list at 28 + 22 = 50.
    uint32_t nameListAt = kMapHeader + uint32_t(typeList.size() + references.size());
    uint64_t mapLength = uint64_t(nameListAt) + names.size();
    if (nameListAt > 0xFFFF || mapLength > 0xFFFFFF || data.size() > 0xFFFFFF)
        return kErrResourceAdd;

    std::string header;
    Put32(header, kDataStart);
    Put32(header, kDataStart + uint32_t(data.size()));
    Put32(header, uint32_t(data.size()));
    Put32(header, uint32_t(mapLength));

    std::string fork = header;
    fork.append(kDataStart - header.size(), '\0');
    fork += data;
    fork += header; // the map's copy of the header
    Put32(fork, 0); // next map
    Put16(fork, 0); // file reference
    Put16(fork, 0); // attributes
    Put16(fork, kMapHeader);
    Put16(fork, nameListAt);
    fork += typeList;
    fork += references;
    fork += names;
    *out = std::move(fork);
    return 0;
}

int16_t ResourceFork::Decode(std::string_view b, ResourceFork* out) {
    if (b.size() < 16) return kErrResourceMap;
    // Held in 64 bits so that the sums of offset and length below cannot wrap round and pass the
    // test.
    const uint64_t dataAt = Get(b, 0, 4), mapAt = Get(b, 4, 4);
    const uint64_t dataLength = Get(b, 8, 4), mapLength = Get(b, 12, 4);
    // 30 is the 28 bytes before the type list plus its 2-byte count, which also makes the reads at
    // 24 and 26 valid.
    if (dataAt + dataLength > b.size() || mapAt + mapLength > b.size() || mapLength < 30)
        return kErrResourceMap;
    std::string_view data = b.substr(size_t(dataAt), size_t(dataLength));
    std::string_view map = b.substr(size_t(mapAt), size_t(mapLength));
    const uint32_t typeListAt = Get(map, 24, 2), nameListAt = Get(map, 26, 2);
    if (typeListAt + 2 > map.size() || nameListAt > map.size()) return kErrResourceMap;
    std::string_view typeList = map.substr(typeListAt);
    std::string_view nameList = map.substr(nameListAt);
    // The mask turns a stored 0xFFFF into no types at all. The resource count of a type is not
    // masked, so there 0xFFFF means 65536.
    const uint32_t typeCount = (Get(typeList, 0, 2) + 1) & 0xFFFF;
    if (2 + uint64_t(typeCount) * 8 > typeList.size()) return kErrResourceMap;

    ResourceFork fork;
    for (uint32_t t = 0; t < typeCount; ++t) {
        const size_t entry = 2 + size_t(t) * 8;
        const int32_t type = int32_t(Get(typeList, entry, 4));
        const uint32_t count = Get(typeList, entry + 4, 2) + 1;
        const uint64_t refsAt = Get(typeList, entry + 6, 2);
        // Covers each read of a reference in the loop below; the offset counts from the type
        // list's start, not the map's.
        if (refsAt + uint64_t(count) * kReferenceSize > typeList.size()) return kErrResourceMap;
        for (uint32_t i = 0; i < count; ++i) {
            const size_t ref = size_t(refsAt) + size_t(i) * kReferenceSize;
            Resource r;
            r.type = type;
            // The cast restores negative ids: 0xFFFF becomes -1.
            r.id = int16_t(Get(typeList, ref, 2));
            const uint32_t nameAt = Get(typeList, ref + 2, 2);
            r.attributes = uint8_t(typeList[ref + 4]);
            const uint64_t at = Get(typeList, ref + 5, 3);
            if (nameAt != 0xFFFF) {
                if (nameAt >= nameList.size()) return kErrResourceMap;
                const size_t length = uint8_t(nameList[nameAt]);
                if (nameAt + 1 + length > nameList.size()) return kErrResourceMap;
                r.name = std::string(nameList.substr(nameAt + 1, length));
            }
            // Two steps: the 4-byte length must lie inside the data before it can be read, and
            // only then can the bytes it announces be checked.
            if (at + 4 > data.size()) return kErrResourceMap;
            const uint64_t length = Get(data, size_t(at), 4);
            if (at + 4 + length > data.size()) return kErrResourceMap;
            r.data = std::string(data.substr(size_t(at) + 4, size_t(length)));
            if (fork.Find(r.type, r.id)) return kErrResourceMap; // one resource per type and id
            fork.fResources.push_back(std::move(r));
        }
    }
    *out = std::move(fork);
    return 0;
}

} // namespace platform::files
