/*
 * Translates between colour numbers, indexes of the system colour table and RGB values.
 * InitClutMaps places the 16 base colours at their nearest indexes, gives the remaining numbers
 * the unused indexes, and builds the reverse map. ColorFromClut makes the maps on first need, then
 * goes from number to index to colour. Two small caches spare repeated work: one for the last
 * nearest-colour search, and one per thread for the last number, checked against generation
 * counters.
 */
#include "foundation/ClutColors.h"

#include "foundation/Helpers.h"

#include "platform/resources/Resources.h"

#include <atomic>
#include <cmath>
#include <vector>

std::array<uint8_t, 256> gToClut{};
std::array<uint8_t, 256> gFromClut{};

namespace {

bool gMapsMade = false;

struct NearestCache {
    bool valid = false;
    RGBColor rgb;
    int16_t table = 0;
    int16_t index = 0;
};
NearestCache gNearest;

// The fixed base colours of numbers 0 to 15.
constexpr uint32_t kBaseColors[16] = {0x000000, 0x0000BB, 0x00BB00, 0x00BBBB, 0xBB0000, 0xBB00BB,
                                      0xBBBB00, 0xCCCCCC, 0x66CCCC, 0x0000FF, 0x00FF00, 0x00FFFF,
                                      0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

void EnsureMaps() {
    if (!gMapsMade) InitClutMaps();
}

// The colour of the number last asked for on this thread (every element made asks for number 0),
// kept until the maps or a colour table change.
std::atomic<uint64_t> gGenerationMaps{1};
// The generation of the maps starts at 1, so a fresh record holding 0 never matches.
struct DernierNumero {
    uint64_t maps = 0;
    uint64_t tables = 0;
    int16_t n = 0;
    uint32_t couleur = 0;
};
thread_local DernierNumero tDernier;

} // namespace

void InitClutMaps() {
    std::array<bool, 256> used{};
    for (int i = 0; i < 16; ++i) {
        RGBColor c = BColor2RGBColor(kBaseColors[i]);
        gToClut[size_t(i)] = uint8_t(HVColor2Index(c, 8));
        used[gToClut[size_t(i)]] = true;
    }
    // At most 16 indexes are used, so at least 240 are free for numbers 16 to 255. If two base
    // colours share an index, 241 are free and the highest free one gets no number.
    int next = 16;
    for (int index = 0; index < 256 && next < 256; ++index)
        if (!used[size_t(index)]) gToClut[size_t(next++)] = uint8_t(index);
    // When two base colours share an index the completion runs short; the last numbers keep 0.
    for (; next < 256; ++next)
        gToClut[size_t(next)] = 0;
    // Where several numbers share an index, the highest is written last and wins.
    for (int k = 0; k < 256; ++k)
        gFromClut[gToClut[size_t(k)]] = uint8_t(k);
    gMapsMade = true;
    gGenerationMaps.fetch_add(1, std::memory_order_relaxed);
}

void ResetClutMaps() {
    gMapsMade = false;
    gToClut.fill(0);
    gFromClut.fill(0);
    gNearest = NearestCache();
    gGenerationMaps.fetch_add(1, std::memory_order_relaxed);
}

uint32_t ColorFromClut(int16_t n) {
    // This comes before the generation is read, because making the maps advances it and the record
    // would otherwise be stored as already out of date.
    EnsureMaps();
    const uint64_t maps = gGenerationMaps.load(std::memory_order_relaxed);
    const uint64_t tables = platform::resources::ColorTablesGeneration();
    DernierNumero& d = tDernier;
    if (d.maps == maps && d.tables == tables && d.n == n) return d.couleur;
    // Only the low byte of the number counts, so -1 reads entry 255.
    const uint32_t couleur = Index2BColor(gToClut[uint8_t(n)]);
    d = {maps, tables, n, couleur};
    return couleur;
}

uint32_t Index2BColor(uint32_t i) {
    // A value above 255 is taken as a colour already and returned unchanged, while 0x0000BB, which
    // is 187, is still looked up as an index.
    if (i > 255) return i;
    const std::vector<RGBColor>* table = platform::resources::ColorTable(8);
    if (!table || i >= table->size()) return 0;
    return RGBColor2BColor((*table)[i]);
}

RGBColor HVIndex2Color(uint32_t i) {
    const std::vector<RGBColor>* table = platform::resources::ColorTable(8);
    if (!table || i >= table->size()) return RGBColor{};
    return (*table)[i];
}

int16_t HVColor2Index(const RGBColor& rgb, int16_t tableId) {
    if (gNearest.valid && gNearest.rgb == rgb && gNearest.table == tableId) return gNearest.index;
    const std::vector<RGBColor>* table = platform::resources::ColorTable(tableId);
    // 255 is the answer when the table is missing or empty.
    int16_t best = 255;
    if (table) {
        double bestDistance = -1;
        for (size_t i = 0; i < table->size() && i < 256; ++i) {
            const RGBColor& e = (*table)[i];
            double dr = double(e.red) - rgb.red, dg = double(e.green) - rgb.green,
                   db = double(e.blue) - rgb.blue;
            // Distances are compared without their fraction, and the first of equals is kept:
            // differences of (3, 0, 0) and (3, 2, 0) both count as 3, so the lower index wins.
            double d = std::trunc(std::sqrt(dr * dr + dg * dg + db * db));
            if (d == 0) {
                best = int16_t(i);
                break;
            }
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = int16_t(i);
            }
        }
    }
    // The 255 of a missing table is remembered too, until another colour or table is asked for or
    // ResetClutMaps empties the record.
    gNearest = NearestCache{true, rgb, tableId, best};
    return best;
}
