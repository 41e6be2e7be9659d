/*
 * Reads a chunk's length and count, and rewinds unless both describe an empty list.
 */
#include "model/lists/ChunkVide.h"

#include "foundation/TKorFile.h"

#include <cstdint>

bool PasserChunkVide(TKorFile* file) {
    int32_t start = 0;
    if (file->GetDataMark(start)) return false;
    uint32_t length = 0;
    uint32_t count = 0;
    // A length of 4 covers just the count.
    if (OrErr({file->Read(&length), file->Read(&count)}) == 0 && length == 4 && count == 0)
        return true;
    file->SetDataMark(start, platform::files::kFromStart);
    return false;
}
