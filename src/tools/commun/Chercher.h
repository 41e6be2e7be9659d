#pragma once
// The database's searches for an element or a point under the cursor, run at every mouse move.
//
// Two families:
//   - by distance in space around a model point (each element's DistPtElem): ChercherUn, the
//     nearest element carrying given flags; ChercherDeuxSegCer, the two nearest segments or
//     circles (the intersection snap); ChercherEnfant, the nearest child of a type;
//   - by the view: numbered points (GetPt) compared in the projection plane with the distance
//     |dx| + |dy| (ChercherPt with TrouvePt, GetPtOuv), and picks along the line of sight through
//     the cursor (GetPtOnOuv, GetPtOnObj), which work alike in plan, axonometric and conic views.
//
// Elements are walked in ID order, which decides ties: ChercherUn keeps the later of two elements
// at the same distance and takes an element at exactly the radius; every other search keeps the
// earlier one and wants a distance strictly below the radius.
//
// Locks. ChercherUn and ChercherEnfant leave the base locked when they answer an element (so
// that it stays in place; the caller unlocks when done with it) and unlock it when they answer
// none and it was not locked on entry. ChercherDeuxSegCer never unlocks. The searches answering
// ids and points unlock at their end unless the base was locked on entry.

#include "foundation/XPoint2.h"
#include "foundation/XPoint3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class BaseDD;
class ElemBase;
class TDessin;

// A tool's element filter: true excludes the element. Takes both shapes of filter the program
// has (the database's bool filters and the tools' byte filters), or none.
class FiltrePick {
public:
    FiltrePick() = default;
    FiltrePick(std::nullptr_t) {}
    FiltrePick(bool (*f)(ElemBase*)) : fBool(f) {}
    FiltrePick(unsigned char (*f)(ElemBase*)) : fOctet(f) {}

    bool Exclut(ElemBase* e) const {
        if (fBool) return fBool(e);
        if (fOctet) return fOctet(e) != 0;
        return false;
    }
    explicit operator bool() const { return fBool || fOctet; }

private:
    bool (*fBool)(ElemBase*) = nullptr;
    unsigned char (*fOctet)(ElemBase*) = nullptr;
};

// Element flags the searches test.
namespace chercher {
constexpr uint32_t kTrace = 0x7E0; // all six display bits
constexpr uint32_t kSelectionnable = 0x8000;
constexpr uint32_t kClip = 0x400;       // inside the clip volume
constexpr uint32_t kSansPoints = 0x800; // a child passed over by the numbered-point search
// Parameters of the sight picks start beyond any model.
constexpr double kLoin = 2e20;
// Most intersections asked of one element along a sight line.
constexpr int32_t kMaxInter = 32;
} // namespace chercher

// The nearest element to the point carrying every required flag and not excluded by the filter,
// within the radius (bounds included: its box widened by the radius must hold the point, and its
// DistPtElem must be at most the best so far). Null when none.
ElemBase* ChercherUn(BaseDD& base, XPoint3* point, double radius, uint32_t flags,
                     FiltrePick filtre = nullptr);

// Every element within the radius of the point that ChercherUn weighs (the same flags, filter and
// widened box), with its distance (DistPtElem, at most the radius), in ID order. Leaves the base
// locked when it answers some (the caller unlocks), as ChercherUn does.
struct ElemProche {
    ElemBase* elem;
    double distance;
};
void ChercherTous(BaseDD& base, XPoint3* point, double radius, uint32_t flags,
                  std::vector<ElemProche>& out, FiltrePick filtre = nullptr);

// The two nearest segments or circles (types 3 and 0xA) carrying the flags, strictly within the
// radius; both outputs null when absent.
void ChercherDeuxSegCer(BaseDD& base, XPoint3* point, ElemBase** nearest, ElemBase** second,
                        double radius, uint32_t flags);

// The nearest child of the parent of the given type, strictly within the radius; null when none.
ElemBase* ChercherEnfant(BaseDD& base, ElemBase* parent, XPoint3* point, uint32_t type,
                         double radius);

// The numbered point nearest the cursor in the view among the displayed family roots whose
// bounding sphere the line of sight crosses, and their children (but those flagged 0x800). The
// found point starts as the input point. 1 when a point was found.
uint8_t ChercherPt(BaseDD& base, XPoint3* point, TDessin* dessin, XPoint3* found, uint32_t* id,
                   int16_t* number, double radius);

// The numbered points of one element against the projected input point: 1 when one of them
// improved *best (written back with the point, the element's id and the point number).
uint8_t TrouvePt(ElemBase* e, XPoint2* projected, TDessin* dessin, double* best, XPoint3* found,
                 uint32_t* id, int16_t* number);

// The numbered point nearest the cursor among the selectable openings of the walls inside the
// clip volume. 1 when found.
uint8_t GetPtOuv(BaseDD& base, XPoint3* point, TDessin* dessin, XPoint3* found, uint32_t* id,
                 int16_t* number, double radius);

// The point of a displayed, selectable opening nearest along the line of sight through the
// cursor, with its face and edge numbers; an opening is crossed as a wall of its eight corners
// would be. With option, the first opening whose volume holds the
// cursor's point on the work plane answers at once. The radius is not used. 1 when found.
uint8_t GetPtOnOuv(BaseDD& base, XPoint3* point, TDessin* dessin, XPoint3* found, uint32_t* id,
                   int16_t* face, int16_t* edge, double radius, uint8_t option);

// The point of an object under the cursor: walls, slabs and texts compete by nearness to the eye,
// contours and linear elements (segments, circles, dimensions) by the angle under which they are
// seen (lateral distance over eye distance) within the radius. 1 when found.
uint8_t GetPtOnObj(BaseDD& base, XPoint3* point, TDessin* dessin, XPoint3* found, uint32_t* id,
                   int16_t* face, int16_t* edge, double radius, FiltrePick filtre = nullptr);
