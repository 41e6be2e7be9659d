#pragma once
// The uses of a style in a database, counted by the drafting kinds that name styles, for the
// style lists of the model (a style in use can be neither deleted nor taken for unused):
// - a text style: the texts (type 0x1000000D) of that style, the dimensions (type low byte 12)
//   whose dimension style names that text style, and the dimension styles of the database's list
//   that name it;
// - a dimension style: the dimensions of that style;
// - a hatching style: the contours (type 0x2000000B) that fill with it (their brush).
// Every element of the database counts, killed ones too: an undo can bring them back.

#include <cstdint>

class BaseDD;

int32_t CompterStyleTexte(BaseDD& base, uint32_t id);
int32_t CompterStyleCotation(BaseDD& base, uint32_t id);
int32_t CompterStyleHachure(BaseDD& base, uint32_t id);

// Installs the three counters in the style classes (the drafting launch calls it).
void InstallerCompteursStyles();
// Tests: the counters uninstalled.
void ResetCompteursStyles();
