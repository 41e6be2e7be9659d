#pragma once
// The engine zone of the hidden-line engine and its launch set-up. The zone is allocated and
// locked once at launch, a fifth of the free memory (at least 100000 bytes), and holds what
// serves every computation: the overflow pools of the segment and facet cuts and three scratch
// areas (masks, objects, volumes). The pools are emptied before each computation (RAZBufPers);
// the zone is released at exit. The platform's free-memory figure is bounded by a setting
// (platform::memory::SetFreeMemoryCap, 1 GiB by default), so the zone stays a few hundred
// megabytes at most. The zone is taken zero-filled and the pools build their elements only when
// a computation first reaches them (TableM), so the set-up touches next to none of it: the
// memory a run uses is what its cuts need.
//
// Layout of a zone of S bytes, b = S - 25000, parts back to back from its start:
//   segment-cut pool  (b / 20) * 4
//   facet-cut pools   ((b / 10) * 7) with the two low bits cleared
//   scratch masks     15000
//   scratch objects   (b / 40) * 4
//   scratch volumes   10000

#include <cstdint>

class TMemo;

// The memory block of the engine zone; null before the set-up and after the release.
extern TMemo* gZoneBufPers;

// The sizes of the zone and of its five parts for a free-memory figure.
struct DecoupageZonePers {
    uint32_t taille = 0;
    uint32_t surpluSeg = 0;
    uint32_t surpluFac = 0;
    uint32_t auxilMasque = 0;
    uint32_t auxilObjet = 0;
    uint32_t auxilVolume = 0;
};
DecoupageZonePers GetDecoupageZonePers(uint64_t memoireLibre);

// Launch set-up: the anomaly tally reset, the engine zone, then the tolerances (plane thickness
// 0.1, point tolerance 2.0) and the greyscale defaults. Answers the zone's memory code (the
// tolerances are then not set), 0 on success.
int16_t InitPers();
// Allocates, locks and divides the engine zone (anomaly 89 when it cannot be allocated, 90 when
// it cannot be locked; the memory code is answered). A zone already made is released first.
int16_t InitBufferPers();
// Releases the zone (anomaly 91 when there is none) and writes the anomaly report. The pools
// and scratch areas that lay in the zone are forgotten.
void DeleteBufPers();
// Empties the overflow pools of the segment cuts, then of the facet cuts.
void RAZBufPers();
