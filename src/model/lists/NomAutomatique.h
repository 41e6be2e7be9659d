#pragma once
// Pieces of the automatic names of styles.

#include <cstdint>
#include <string>

// A real divided by 100, truncated toward zero, as the 32-bit number the name shows (saturated
// at the 32-bit range; 0 for a value that is not a number).
int32_t CentiemeTronque(double value);
// A formatted automatic name cut to 31 characters (a name field holds 31 and a zero).
std::string CouperNom(std::string name);
