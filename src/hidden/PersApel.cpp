/*
 * Creates and releases the single memory block shared by the cut pools and the scratch areas, and
 * sets the engine's global defaults. InitPers resets the anomaly tally, then has InitBufferPers
 * size, allocate, lock and hand out the block before the tolerances are set. RAZBufPers empties
 * the pools without touching the block, and DeleteBufPers makes every user forget it before
 * freeing it.
 */
#include "hidden/PersApel.h"

#include "foundation/BilanPers.h"
#include "foundation/ClutColors.h"
#include "foundation/PVX.h"
#include "foundation/TMemo.h"
#include "foundation/XPlan.h"
#include "hidden/CoupFac.h"
#include "hidden/CoupSeg.h"
#include "hidden/EqPers.h"
#include "hidden/ModifAttribut.h"
#include "hidden/PersObj.h"
#include "hidden/VolPers.h"
#include "platform/memory/Memory.h"

#include <algorithm>
#include <cstdint>

TMemo* gZoneBufPers = nullptr;

namespace {

constexpr const char* kClasse = "Fonc. globales";
constexpr uint32_t kTailleMin = 100000;
constexpr uint32_t kReserve = 25000;
constexpr uint32_t kAuxilMasque = 15000;
constexpr uint32_t kAuxilVolume = 10000;

// The pools and scratch areas no longer have their zone.
void OublieZone() {
    CoupSeg::ResetSurplu();
    CoupFac::ResetSurplu();
    EqPers::ResetAuxil();
    PersObj::ResetAuxil();
    VolPers::ResetAuxil();
}

} // namespace

DecoupageZonePers GetDecoupageZonePers(uint64_t memoireLibre) {
    // A free-memory figure beyond the 32-bit range counts as the largest 32-bit figure.
    uint32_t libre = uint32_t(std::min<uint64_t>(memoireLibre, UINT32_MAX));
    DecoupageZonePers d;
    d.taille = std::max(libre / 5, kTailleMin);
    // The minimum size keeps this subtraction from wrapping. With less than 500000 bytes free,
    // taille is 100000 and b is 75000, giving parts of 15000, 52500, 15000, 7500 and 10000,
    // exactly 100000 in all. The reserve is the sum of the two fixed scratch areas, and the shares
    // of b round down, so the parts cannot overrun the zone.
    uint32_t b = d.taille - kReserve;
    d.surpluSeg = (b / 20) * 4;
    d.surpluFac = ((b / 10) * 7) & ~uint32_t(3);
    d.auxilMasque = kAuxilMasque;
    d.auxilObjet = (b / 40) * 4;
    d.auxilVolume = kAuxilVolume;
    return d;
}

int16_t InitBufferPers() {
    if (gZoneBufPers) DeleteBufPers();
    DecoupageZonePers d = GetDecoupageZonePers(platform::memory::FreeMemory());
    gZoneBufPers = new TMemo();
    if (!gZoneBufPers) {
        KOR_SET_BUG(89, kClasse);
        return kMemoFull;
    }
    OSErr err = gZoneBufPers->Init(d.taille);
    if (err != 0) {
        KOR_SET_BUG(89, kClasse);
        return err;
    }
    char* zone = nullptr;
    err = gZoneBufPers->Lock(&zone);
    if (err != 0 || !zone) {
        KOR_SET_BUG(90, kClasse);
        return err != 0 ? err : int16_t(kMemoNoBlock);
    }
    // Each part starts where the previous one ends, so every advance of zone must use the size
    // just handed out.
    CoupSeg::InitSurplu(zone, d.surpluSeg);
    zone += d.surpluSeg;
    CoupFac::InitSurplu(zone, d.surpluFac);
    zone += d.surpluFac;
    EqPers::InitAuxil(zone, d.auxilMasque);
    zone += d.auxilMasque;
    PersObj::InitAuxil(zone, d.auxilObjet);
    zone += d.auxilObjet;
    VolPers::InitAuxil(zone, d.auxilVolume);
    return 0;
}

int16_t InitPers() {
    gBilanPers.Init();
    int16_t err = InitBufferPers();
    if (err != 0) return err;
    XPlan::InitEcart(0.1);
    PVX::InitEpsilon(2.0);
    ModifAttribut::fGrisailleTexture = 1;
    ModifAttribut::fGrisailleEpais = 5;
    ModifAttribut::fGrisailleBrosse = 0;
    ModifAttribut::fGrisailleLayer = 0;
    ModifAttribut::fGrisailleCouleur = ColorFromClut(4);
    return 0;
}

void DeleteBufPers() {
    if (gZoneBufPers) {
        // The users drop their addresses into the block while it still exists.
        OublieZone();
        gZoneBufPers->Unlock();
        delete gZoneBufPers;
        gZoneBufPers = nullptr;
    } else {
        KOR_SET_BUG(91, kClasse);
    }
    gBilanPers.WriteFile();
}

void RAZBufPers() {
    CoupSeg::RAZSurplu();
    CoupFac::RAZSurplu();
}
