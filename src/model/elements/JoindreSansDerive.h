#pragma once
// The first run of a join between two blocks where one follows the other.

#include <cstdint>
#include <functional>

class BaseDD;

// Runs run, the first run of a join between blocks a and b of the base, and answers its code.
// When one of them has no history and the other's history reads it, the points whose reading
// the run moved become free where they read before it: the join reshaped what they read from the
// follower's own shape, and following it would make the pair creep at each regeneration.
int16_t JoindreSansDerive(BaseDD& base, uint32_t a, uint32_t b,
                          const std::function<int16_t()>& run);
