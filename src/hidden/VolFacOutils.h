#pragma once
// The plane builders shared by the triangle and quadrilateral facets (VolFac3, VolFac4): n is 3
// or 4, the corners go around the facet, flag i belongs to the edge from corner i to corner
// i + 1. Plane arrays hold at most 5 planes for the facet and 2 more for a section slab.

#include "foundation/XPlan.h"

#include <cstdint>

class Envelope;
class Faclip;
class PrmPers;
class PVec3;
class VolPers;

namespace volfac {

constexpr int32_t kNbPlanMax = 7;

// The sight plane of edge i: through its two corners and the observer.
XPlan Vue(const XPoint3* p, int32_t n, int32_t i, const PVec3& obs);
// Orients the plane so that the corners of the facet off edge i get the code (for four corners
// the second of them decides when they disagree).
void OrienteReste(XPlan& plan, const XPoint3* p, int32_t n, int32_t i, int32_t code);
// Side code of the facet: one corner visible and one hidden give '__PA'; otherwise '__CA' when
// some corner is hidden, else '__VI' (corners on the plane do not count).
int32_t Voir(const XPoint3* p, int32_t n, const XPlan& plan);
// The crossing points of the outline with the plane, at most 2; answers their number.
int32_t GetBip(const XPoint3* p, int32_t n, XPoint3* out, const XPlan& plan);
// The planes of the facet's mask in a computation (facet plane given, possibly empty); answers
// their number.
int32_t PlanMasque(const XPoint3* p, int32_t n, XPlan facette, PrmPers& pers, const PVec3& obs,
                   XPlan* plans);
// The planes of the sight equation (anti false) or of the anti-equation (anti true) with the
// given border flags; 0 when the facet plane (corners 0, 1, 2) is empty.
int32_t Equation(const XPoint3* p, int32_t n, const uint8_t* bord, const PVec3& obs, bool anti,
                 XPlan* plans);
// The prism of the facet along the normal into the mask: a clip window of its edge planes.
void Prisme(const XPoint3* p, int32_t n, const XVecteur3& normale, Faclip& masque);
// The facet's mask restricted to section slab k, appended to the computation's mask list.
void MasqueTranche(const XPoint3* p, int32_t n, XPlan* plans, int32_t nb, PrmPers& pers, int32_t k,
                   const PVec3& obs);
// Border flags from the silhouette test: edge i is a border when the whole volume lies on one
// side of its sight plane; none with a null observer.
void Bords(const XPoint3* p, int32_t n, const VolPers& tout, const PVec3& obs, uint8_t* bord);

} // namespace volfac
