#pragma once
// Independent pieces of a long computation run side by side on the processors: a small set of
// threads, made at the first use and kept for the life of the process, takes the pieces one at a
// time with the calling thread. The caller makes sure the pieces share nothing they write.
//
// The interrupt key keeps its latency: the calling thread polls it (KbArret) between its own
// pieces, inside them as the computation does, and every millisecond while it waits for the
// others; in the other threads KbArret answers the section's stop flag, which the calling thread
// raises as soon as its poll sees the stop, so that every piece under way stops at its next poll.

#include <cstdint>
#include <functional>

namespace parallele {

// The threads a section runs on, the calling one included: the processors, at most kMaxFils;
// 1 runs every section on the calling thread alone.
constexpr int32_t kMaxFils = 8;
int32_t NbFils();
// Tests and benchmarks: sections on n threads (1: on the calling thread alone); 0 goes back to
// the processors' count.
void FixerNbFils(int32_t n);

// A section under way (its pieces run on the section's threads): a section asked for inside one
// runs its pieces one after the other on the thread that asks.
bool EnSection();

// Runs piece(k) for every k in [0, n), spread over NbFils() threads, and answers once every piece
// has ended: true, or false when the interrupt key stopped the section (the pieces not begun are
// then left out, and those under way stop at their next poll). The pieces begin in the order of
// k; their ends come in any order.
bool Executer(int32_t n, const std::function<void(int32_t)>& piece);

} // namespace parallele
