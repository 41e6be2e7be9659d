#pragma once
// The snap search: the characteristic point of an element near the input point (the model point
// under the cursor, on the work plane), as a constrained point that names the element, so that a
// history storing it follows the element. Each search the snap switches allow contributes at
// most one candidate, in the fixed order X (intersection), O (nearest point), extremity, P
// (numbered point in view), opening points, point on opening, L (point on object in view),
// Green1 (edge cut by the work plane), Green2 (face cut by the work plane); the candidate whose
// resolved position lies nearest the target wins, the earlier one on a tie. With the Z switch
// the points found in the view are projected onto the work plane (with V: along the vertical).

#include "tools/commun/Chercher.h"

#include <cstdint>

class PntC;
class PrefSnap;

// One candidate per search: nine searches, nine slots.
constexpr int kNbCandidatsSnap = 9;

// Resolves the constrained point (its error code kept) and compares its projection with the
// projection of the input point: 1 when it resolved and lies within the radius in the view;
// *distance always receives the view distance.
uint8_t PntCIsOK(BaseDD& base, PntC* point, double* distance, XPoint3* input, double radius,
                 TDessin* dessin);

// 1 when a candidate was chosen (in *result); 0 otherwise, *result then a free point at the
// input point. The base keeps the lock state it had on entry.
uint8_t ChercherPntC(BaseDD& base, TDessin* dessin, XPoint3* input, PntC* result,
                     PrefSnap* switches, double radius, uint32_t flags, uint8_t option,
                     FiltrePick filtre = nullptr);
