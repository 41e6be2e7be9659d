#pragma once
// Independent pieces of a long computation run side by side on the processors: a small set of
// threads, made at the first use and kept for the life of the process, takes the pieces one at a
// time with the calling thread. The caller makes sure the pieces share nothing they write.
//
// A piece may itself ask for a section: its pieces are run by the thread that asks and by the
// threads that are free at the time or come free while it lasts (a long piece among short ones
// is thus shared out instead of holding its thread alone to the end).
//
// The interrupt key keeps its latency: the thread that began the outermost section polls it
// (KbArret) between its own pieces, inside them as the computation does, and every millisecond
// while it waits for others; in the other threads KbArret answers the outermost section's stop
// flag, which that thread raises as soon as its poll sees the stop, so that every piece under way,
// in every section inside it, stops at its next poll.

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

// A section under way on several threads, asked for from outside any section.
bool EnSection();

// Runs piece(k) for every k in [0, n), spread over NbFils() threads, and answers once every piece
// has ended: true, or false when the interrupt key stopped the section (the pieces not begun are
// then left out, and those under way stop at their next poll). The pieces begin in the order of
// k; their ends come in any order. Asked for inside a piece, it answers false as well when the
// outermost section was stopped.
bool Executer(int32_t n, const std::function<void(int32_t)>& piece);

} // namespace parallele
