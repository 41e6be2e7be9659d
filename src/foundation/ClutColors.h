#pragma once
// The application's 256 colours: colour number n (0-255) is the entry gToClut[n] of the system
// colour table 8. The first 16 numbers are fixed base colours matched to their nearest table
// entries; the other numbers take the remaining table entries in increasing order. gFromClut is
// the inverse map. The maps are made by InitClutMaps when the drawing system starts, and on
// first use by any lookup before that.

#include "platform/graphics/RGBColor.h"

#include <array>
#include <cstdint>

extern std::array<uint8_t, 256> gToClut;
extern std::array<uint8_t, 256> gFromClut;

// Fills gToClut and gFromClut from colour table 8.
void InitClutMaps();
// Tests: forget the maps and the nearest-colour cache (they are made again on next use).
void ResetClutMaps();

// Colour number n to 0x00RRGGBB: the entry gToClut[n] of table 8, high byte of each channel;
// 0 when the table is missing or the entry lies beyond it.
uint32_t ColorFromClut(int16_t n);
// Table entry i of table 8 as 0x00RRGGBB; values above 255 are colours already and are answered
// unchanged; 0 when the table is missing or the index lies beyond it.
uint32_t Index2BColor(uint32_t i);
// Table entry i of table 8 with 16-bit channels; black when missing or out of range.
RGBColor HVIndex2Color(uint32_t i);
// The index of the nearest entry of colour table `table` (Euclidean distance of the 16-bit
// channels, truncated; the first smallest wins; an exact match at once); 255 when the table
// cannot be read. The last answer is cached with its colour and table.
int16_t HVColor2Index(const RGBColor& rgb, int16_t table);
