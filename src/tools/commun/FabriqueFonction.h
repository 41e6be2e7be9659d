#pragma once
// The makers of the tools, by command number. Each tool library registers the makers of its
// tools from its launch; a number without a maker answers null (its tool is not built), and the
// command road then treats the number as no dispatcher's own.

#include <cstdint>
#include <functional>
#include <memory>

class Fonction;

// Makes the tool of a command number (the number is given for classes that serve several).
using FabriqueFonction = std::function<std::unique_ptr<Fonction>(int16_t command)>;

// Registers (or, with an empty maker, removes) the maker of a command number.
void EnregistreFonction(int16_t command, FabriqueFonction maker);
// The tool of the number, or null when no maker is registered or it made none.
std::unique_ptr<Fonction> CreeFonction(int16_t command);
// Tests: every maker removed.
void OublieFonctions();
