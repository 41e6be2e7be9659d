/*
 * Keeps a mesh as one contiguous record: the object itself, then points, segments, triangles and
 * quadrilaterals, then a possible history. Edges and facets hold point numbers, and the start of
 * each array follows from the counts, so a count and the bytes it describes must change together.
 * The Ajouter methods merge near points, open a gap, fill it, then raise the count. Box, distance,
 * drawing and explosion read items back through the getters, which give the origin for a bad
 * index. Reading checks the announced counts before touching the mesh, and registration at the end
 * publishes the kind and its result callbacks.
 */
#include "elements/building/MultiFace.h"

#include "drawing/PAInGreen.h"
#include "drawing/ProcDessin.h"
#include "elements/building/Bloc.h"
#include "elements/building/BlocGeo.h"
#include "elements/building/DialoguesBatiment.h"
#include "foundation/GeoFonctions.h"
#include "foundation/Helpers.h"
#include "foundation/Hooks.h"
#include "foundation/TKorFile.h"
#include "foundation/TMatrice4.h"
#include "foundation/XPlan.h"
#include "foundation/XVecteur3.h"
#include "hidden/GenresResultat.h"
#include "model/database/BaseDD.h"
#include "model/services/DessinServices.h"
#include "model/settings/PreferenceApp.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/Historique.h"
#include "model/elements/ProcAction.h"
#include "model/elements/Section.h"
#include "model/services/TraceServices.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// The record cannot hold what its counts announce.
constexpr OSErr kErrTaille = -1;

// Works in 64 bits so that 32-bit counts cannot wrap the sum before a caller compares it with the
// room. Four points, four segments and one quadrilateral take 96 + 32 + 16 = 144 bytes.
uint64_t TailleTableaux(uint64_t np, uint64_t ns, uint64_t nt, uint64_t nq) {
    return np * MultiFace::kTaillePoint + ns * MultiFace::kTailleSegment +
           nt * MultiFace::kTailleFacette3 + nq * MultiFace::kTailleFacette4;
}

// The unit normal (c0 - c1) ^ (c1 - c2).
XVecteur3 Normale(const XPoint3& c0, const XPoint3& c1, const XPoint3& c2) {
    // Corners (0,0,0), (1,0,0), (1,1,0) give (-1,0,0) ^ (0,-1,0) = (0,0,1), so a face seen
    // counterclockwise points at the viewer. For a quadrilateral, the fourth corner has no say.
    XVecteur3 n = (c0 - c1) ^ (c1 - c2);
    n.Normer(1);
    return n;
}

} // namespace

MultiFace::MultiFace() {
    SetTaille(sizeof(MultiFace));
    FlagOFF(kAplati);
}

// Sets the counts and size for arrays the caller still has to fill. When they do not fit the room
// the mesh is left empty, not partly sized, and the answer is false. No space is counted for a
// history here, unlike in SetNbPointSegFac3Fac4.
bool MultiFace::IMultiFace(BaseDD* base, ElemParam* p, uint32_t np, uint32_t ns, uint32_t nt,
                           uint32_t nq) {
    IElemBase(base, p);
    const uint64_t size = sizeof(MultiFace) + TailleTableaux(np, ns, nt, nq);
    if (size > GetTailleMax()) {
        fNbPoint = fNbSegment = fNbFacette3 = fNbFacette4 = 0;
        SetTailleSeule(sizeof(MultiFace));
        return false;
    }
    fNbPoint = np;
    fNbSegment = ns;
    fNbFacette3 = nt;
    fNbFacette4 = nq;
    SetTailleSeule(uint32_t(size));
    return true;
}

uint32_t MultiFace::EvalueTaille(uint32_t np, uint32_t ns, uint32_t nt, uint32_t nq) {
    const uint64_t size =
        sizeof(MultiFace) + TailleTableaux(np, ns, nt, nq) + Historique::Taille(0, 0);
    // A size beyond 32 bits comes back as 0, which SetNbPointSegFac3Fac4 takes as a refusal.
    return size > UINT32_MAX ? 0 : uint32_t(size);
}

uint32_t MultiFace::CalculTailleMax() {
    return BaseDD::kBuffer0Size;
}

// Resizes without moving any data: the arrays start where the new counts put them while the old
// bytes stay in place, so the items must be written again afterwards. On -1 nothing has changed.
int16_t MultiFace::SetNbPointSegFac3Fac4(uint32_t np, uint32_t ns, uint32_t nt, uint32_t nq) {
    const uint32_t size = EvalueTaille(np, ns, nt, nq);
    if (size == 0 || size > GetTailleMax()) return -1;
    fNbPoint = np;
    fNbSegment = ns;
    fNbFacette3 = nt;
    fNbFacette4 = nq;
    SetTailleSeule(size);
    return 0;
}

// Changes the used size alone: the maximum is read before SetTaille and put back after it, so the
// room for later growth stays the same.
void MultiFace::SetTailleSeule(uint32_t size) {
    const uint32_t room = GetTailleMax();
    SetTaille(size);
    SetTailleMax(room);
}

uint32_t MultiFace::FinTableaux() const {
    return uint32_t(sizeof(MultiFace) +
                    TailleTableaux(fNbPoint, fNbSegment, fNbFacette3, fNbFacette4));
}

// The history begins right after the last quadrilateral, so its address moves each time an item is
// added. A pointer taken before an addition must be asked for again.
void* MultiFace::GetHistoriquePos() {
    return reinterpret_cast<unsigned char*>(this) + FinTableaux();
}

uint8_t MultiFace::Edit(TKorDoc* doc) {
    return gDialoguesBatiment->EditMultiFace(*this, doc);
}

// ---- Items

XPoint3 MultiFace::GetPoint(uint32_t i) const {
    // The origin is the answer for an index past the end. Stored coordinates pass through the
    // base's transform on the way out, whereas SetPoint stores what it is given.
    XPoint3 p(0, 0, 0);
    if (i >= fNbPoint) return p;
    std::memcpy(&p.x, Donnees() + i * kTaillePoint, 8);
    std::memcpy(&p.y, Donnees() + i * kTaillePoint + 8, 8);
    std::memcpy(&p.z, Donnees() + i * kTaillePoint + 16, 8);
    if (BaseDD* base = GetBase()) base->TransformePt(&p);
    return p;
}

// The index is not checked. Placer relies on this to write point fNbPoint into the gap it has just
// opened, before the count includes it.
void MultiFace::SetPoint(uint32_t i, const XPoint3& p) {
    std::memcpy(Donnees() + i * kTaillePoint, &p.x, 8);
    std::memcpy(Donnees() + i * kTaillePoint + 8, &p.y, 8);
    std::memcpy(Donnees() + i * kTaillePoint + 16, &p.z, 8);
}

// debut is a byte offset from Donnees() and k counts single indices, not items: the second corner
// of triangle 5 is k = 3 * 5 + 1 = 16, 64 bytes after debut.
uint32_t MultiFace::Index(uint32_t debut, uint32_t k) const {
    uint32_t v = 0;
    std::memcpy(&v, Donnees() + debut + 4 * k, 4);
    return v;
}

void MultiFace::SetIndex(uint32_t debut, uint32_t k, uint32_t v) {
    std::memcpy(Donnees() + debut + 4 * k, &v, 4);
}

void MultiFace::GetSegment(uint32_t i, uint32_t& a, uint32_t& b) const {
    // An index out of range gives the pair 0, 0, a segment of no length that the drawing and
    // measuring loops skip.
    a = b = 0;
    if (i >= fNbSegment) return;
    a = Index(DebutSegments(), 2 * i);
    b = Index(DebutSegments(), 2 * i + 1);
}

void MultiFace::GetSegment(uint32_t i, XPoint3& a, XPoint3& b) {
    uint32_t ia = 0;
    uint32_t ib = 0;
    const MultiFace& self = *this;
    self.GetSegment(i, ia, ib);
    a = GetPoint(ia);
    b = GetPoint(ib);
}

void MultiFace::GetFacette3(uint32_t i, XPoint3& p1, XPoint3& p2, XPoint3& p3) const {
    const uint32_t d = DebutFacettes3();
    // For a facet out of range, fNbPoint is passed as the point number. It is the first invalid
    // one, so every corner becomes the origin and the facet looks degenerate to the loops that
    // skip such facets.
    const bool ok = i < fNbFacette3;
    p1 = GetPoint(ok ? Index(d, 3 * i) : fNbPoint);
    p2 = GetPoint(ok ? Index(d, 3 * i + 1) : fNbPoint);
    p3 = GetPoint(ok ? Index(d, 3 * i + 2) : fNbPoint);
}

void MultiFace::GetFacette4(uint32_t i, XPoint3& p1, XPoint3& p2, XPoint3& p3, XPoint3& p4) const {
    const uint32_t d = DebutFacettes4();
    const bool ok = i < fNbFacette4;
    p1 = GetPoint(ok ? Index(d, 4 * i) : fNbPoint);
    p2 = GetPoint(ok ? Index(d, 4 * i + 1) : fNbPoint);
    p3 = GetPoint(ok ? Index(d, 4 * i + 2) : fNbPoint);
    p4 = GetPoint(ok ? Index(d, 4 * i + 3) : fNbPoint);
}

// Neither the slot nor the point numbers are checked. The adder calls this with i equal to the
// count, once the room is open and before the count goes up.
void MultiFace::SetSegment(uint32_t i, uint32_t a, uint32_t b) {
    SetIndex(DebutSegments(), 2 * i, a);
    SetIndex(DebutSegments(), 2 * i + 1, b);
}

void MultiFace::SetFacette3(uint32_t i, uint32_t a, uint32_t b, uint32_t c) {
    const uint32_t d = DebutFacettes3();
    SetIndex(d, 3 * i, a);
    SetIndex(d, 3 * i + 1, b);
    SetIndex(d, 3 * i + 2, c);
}

void MultiFace::SetFacette4(uint32_t i, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    const uint32_t debut = DebutFacettes4();
    SetIndex(debut, 4 * i, a);
    SetIndex(debut, 4 * i + 1, b);
    SetIndex(debut, 4 * i + 2, c);
    SetIndex(debut, 4 * i + 3, d);
}

void MultiFace::SetTexture(int16_t texture) {
    // Setting the value already held must not mark the list stale, so the flag goes up on a real
    // change only.
    if (texture == fTexture) return;
    fTexture = texture;
    FlagON(kListeGLPerimee);
}

void MultiFace::SetEpaisseur(int16_t thickness) {
    if (thickness == fEpaisseur) return;
    fEpaisseur = thickness;
    FlagON(kListeGLPerimee);
}

// ---- Growing

bool MultiFace::Ouvrir(uint32_t offset, uint32_t n) {
    // Opens n bytes at offset, counted from Donnees(), by sliding up all that follows, later
    // arrays and history included. The gap keeps its old bytes until the caller fills it, and the
    // caller must then raise the matching count, since the array starts depend on it. On false the
    // record is untouched.
    const uint32_t size = GetTaille();
    // The first test keeps the subtraction below from wrapping when offset lies past the end; the
    // second adds in 64 bits for the same reason.
    if (size < sizeof(MultiFace) + offset || uint64_t(size) + n > GetTailleMax()) return false;
    unsigned char* at = Donnees() + offset;
    const uint32_t after = size - uint32_t(sizeof(MultiFace)) - offset;
    // Source and destination overlap whenever more than n bytes follow, hence memmove.
    std::memmove(at + n, at, after);
    SetTailleSeule(size + n);
    return true;
}

// Finds or adds a point by scanning all of them, so the cost of building a mesh grows with the
// square of its points. The first near point wins and keeps its own coordinates; p is then
// dropped.
bool MultiFace::Placer(const XPoint3& p, uint32_t& index) {
    for (uint32_t i = 0; i < fNbPoint; ++i) {
        // The raw coordinates are compared, not those of GetPoint, because p would itself be
        // stored without the base's transform.
        XPoint3 q(0, 0, 0);
        std::memcpy(&q.x, Donnees() + i * kTaillePoint, 8);
        std::memcpy(&q.y, Donnees() + i * kTaillePoint + 8, 8);
        std::memcpy(&q.z, Donnees() + i * kTaillePoint + 16, 8);
        if (q.EstProcheDe(p)) {
            index = i;
            return true;
        }
    }
    // The start of the segments is the end of the points. The new point takes the next number, so
    // indices already stored in segments and facets remain right although their arrays move.
    if (!Ouvrir(DebutSegments(), kTaillePoint)) return false;
    SetPoint(fNbPoint, p);
    index = fNbPoint++;
    return true;
}

uint32_t MultiFace::AjouterPoint(const XPoint3& p) {
    uint32_t i = 0;
    // A refusal also gives 0, the number of the first point, so a caller who needs to know must
    // compare the point count.
    return Placer(p, i) ? i : 0;
}

uint32_t MultiFace::AjouterSegment(const XPoint3& p, const XPoint3& q) {
    uint32_t a = 0;
    uint32_t b = 0;
    // Both points go in before the segment's room is opened, because each may shift the arrays and
    // DebutFacettes3 must be taken after that. Points placed before a refusal stay in the mesh.
    if (!Placer(p, a) || !Placer(q, b)) return 0;
    if (!Ouvrir(DebutFacettes3(), kTailleSegment)) return 0;
    SetSegment(fNbSegment, a, b);
    return fNbSegment++;
}

uint32_t MultiFace::AjouterFacette3(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3) {
    uint32_t a = 0;
    uint32_t b = 0;
    uint32_t c = 0;
    if (!Placer(p1, a) || !Placer(p2, b) || !Placer(p3, c)) return 0;
    // Corners that merged into one point leave no area, so no triangle is added.
    if (a == b || b == c || a == c) return 0;
    if (!Ouvrir(DebutFacettes4(), kTailleFacette3)) return 0;
    SetFacette3(fNbFacette3, a, b, c);
    return fNbFacette3++;
}

uint32_t MultiFace::AjouterFacette4(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3,
                                    const XPoint3& p4) {
    uint32_t a = 0;
    uint32_t b = 0;
    uint32_t c = 0;
    uint32_t d = 0;
    if (!Placer(p1, a) || !Placer(p2, b) || !Placer(p3, c) || !Placer(p4, d)) return 0;
    if (a != b && a != c && a != d && b != c && b != d && c != d) {
        // This is the end of the last array, so a history that follows is pushed up behind the new
        // quadrilateral.
        const uint32_t end = DebutFacettes4() + fNbFacette4 * kTailleFacette4;
        if (!Ouvrir(end, kTailleFacette4)) return 0;
        SetFacette4(fNbFacette4, a, b, c, d);
        return fNbFacette4++;
    }
    // With two corners merged, the facet falls back to a triangle that leaves one of them out: p2
    // near p3 gives p1, p3, p4. If a second pair has merged too, AjouterFacette3 finds equal
    // numbers and adds nothing. The index returned here counts among the triangles.
    if (a == b || a == c || a == d) return AjouterFacette3(p2, p3, p4);
    if (b == c || b == d) return AjouterFacette3(p1, p3, p4);
    return AjouterFacette3(p1, p2, p4);
}

// ---- History and editing

int16_t MultiFace::ExecuteHisto(Historique* history) {
    // The function number in the history picks the builder, and two numbers lead to the same one.
    // A null history or an unknown number gives -1.
    if (!history) return -1;
    const uint32_t fonction = history->GetNumFonction();
    if (fonction == kHistoFaceDeBloc || fonction == kHistoFaceDeBlocAncien)
        return FaceDeBloc(history);
    if (fonction == kHistoPrisme) return Prisme(history);
    return -1;
}

int16_t MultiFace::ChangeTaille() {
    Historique* history = nullptr;
    if (GetHistorique(&history) != 0 || !history) return 0;
    if (history->GetNumFonction() != kHistoFaceDeBloc) return 0;
    // The signed 64-bit difference can go below zero when the record is larger than the buffer. It
    // is clamped to fit the return type: 100000 bytes left are reported as 32767.
    const int64_t reste = int64_t(CalculTailleMax()) - int64_t(GetTaille());
    return int16_t(std::clamp<int64_t>(reste, INT16_MIN, INT16_MAX));
}

int16_t MultiFace::ModifierElem(TMatrice4* m, uint8_t only) {
    Modified();
    if (!m) return 1;
    Historique* history = nullptr;
    // With a history, the transform goes to the history alone and the points are left as they are.
    // Passing only = 1 skips that and moves the points directly, as for a mesh without history.
    if (only != 1 && GetHistorique(&history) == 0 && history) {
        history->Modifier(m);
        return 1;
    }
    for (uint32_t i = 0; i < fNbPoint; ++i) {
        XPoint3 p = GetPoint(i);
        m->Transforme(&p, 1);
        SetPoint(i, p);
    }
    return 1;
}

// ---- Geometry and explosion

int16_t MultiFace::CalculEncombrement() {
    // The box covers points that segments and facets use, so a point no item refers to does not
    // widen it. With nothing to measure the answer is 0 and the box is not set.
    if (fNbPoint == 0) return 0;
    bool found = false;
    XPoint3 lo(0, 0, 0);
    XPoint3 hi(0, 0, 0);
    auto prendre = [&](const XPoint3& p) {
        // The first point starts both corners. Starting from the origin would stretch a mesh lying
        // between 10 and 12 into a box from 0 to 12.
        if (!found) {
            lo = hi = p;
            found = true;
        } else {
            lo = XPoint3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
            hi = XPoint3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
        }
    };
    for (uint32_t i = 0; i < fNbSegment; ++i) {
        XPoint3 a, b;
        GetSegment(i, a, b);
        if (a == b) continue;
        prendre(a);
        prendre(b);
    }
    for (uint32_t i = 0; i < fNbFacette3; ++i) {
        XPoint3 c[3];
        GetFacette3(i, c[0], c[1], c[2]);
        // A triangle is left out when all its corners coincide; with only two equal it still has
        // an extent and counts.
        if (c[0] == c[1] && c[1] == c[2]) continue;
        for (const XPoint3& p : c)
            prendre(p);
    }
    for (uint32_t i = 0; i < fNbFacette4; ++i) {
        XPoint3 c[4];
        GetFacette4(i, c[0], c[1], c[2], c[3]);
        if (c[0] == c[1] && c[1] == c[2] && c[2] == c[3]) continue;
        for (const XPoint3& p : c)
            prendre(p);
    }
    if (!found) return 0;
    SetEncombrement(lo, hi);
    return 1;
}

bool MultiFace::EstVide() const {
    if (fNbSegment == 0 && fNbFacette3 == 0 && fNbFacette4 == 0) return true;
    // The box as GetEncombrement gives it, recomputed when stale.
    XPoint3 mn(0, 0, 0);
    XPoint3 mx(0, 0, 0);
    if (const_cast<MultiFace*>(this)->GetEncombrement(&mn, &mx) == 0) return true;
    // A box with no extent means that everything lies in a single point, which counts as empty
    // even though items exist.
    return mn == mx;
}

int16_t MultiFace::GetPt(XPoint3* out, uint32_t n) {
    // Past the last point *out is left alone, so a caller can step n upward until the answer is
    // -1.
    if (n >= fNbPoint) return -1;
    *out = GetPoint(n);
    return 0;
}

void MultiFace::PointProche(XPoint3* p) {
    XPoint3 best(0, 0, 0);
    double d = 0;
    for (uint32_t i = 0; i < fNbPoint; ++i) {
        const XPoint3 q = GetPoint(i);
        const double e = Distance(q, *p);
        // The test on i lets the first point set the distance, which has no meaningful start
        // value. On a tie the lower number stays, and a mesh without points gives the origin.
        if (i == 0 || e < d) {
            d = e;
            best = q;
        }
    }
    *p = best;
}

namespace {

// The distance from p to the infinite line through a and b replaces best when smaller. An edge
// of length 0 has no line and is left out.
void DistancePt2Seg(const XPoint3& p, const XPoint3& a, const XPoint3& b, double& best) {
    if (a == b) return;
    const double d = Distance(p, p.PlusProcheD(a, b));
    if (d < best) best = d;
}

} // namespace

bool MultiFace::FaceContient(const XPoint3& p, const XPoint3* c, uint16_t n) {
    if (n < 3) return false;
    // Adds up the signed angles under which p sees each edge. From the centre of a square the four
    // edges give 4 * 90 = 360 degrees, one turn; from a point outside in the same plane they
    // cancel to 0.
    const XVecteur3 normal = (c[0] - c[1]) ^ (c[1] - c[2]);
    double somme = 0;
    for (uint16_t i = 0; i < n; ++i) {
        const XPoint3& a = c[i];
        const XPoint3& b = c[(i + 1) % n];
        const double angle = Angle3PtRadian(a, p, b) * 180.0 / M_PI;
        const XVecteur3 sens = (a - p) ^ (b - p);
        somme += sens.EstDeMemeSens(normal) ? angle : -angle;
    }
    // Rounding to whole turns absorbs small errors and lets p stand slightly off the plane. If the
    // second corner is a hollow one, the normal is reversed and the sum is -1 turn; -1 % 2 is -1
    // in C++, so the test is against 0, not for 1.
    return (arrondit(somme / 360.0) % 2) != 0;
}

double MultiFace::DistPtElem(XPoint3* p) {
    // This start value is also the answer for a mesh with nothing to measure.
    double best = 2e20;
    for (uint32_t i = 0; i < fNbSegment; ++i) {
        XPoint3 a, b;
        GetSegment(i, a, b);
        if (a != b) DistancePt2Seg(*p, a, b, best);
    }
    for (uint32_t i = 0; i < fNbFacette3; ++i) {
        XPoint3 c[3];
        GetFacette3(i, c[0], c[1], c[2]);
        if (c[0] == c[1] && c[1] == c[2]) continue;
        for (int k = 0; k < 3; ++k)
            DistancePt2Seg(*p, c[k], c[(k + 1) % 3], best);
        // Inside a facet the distance is 0 whatever the edges gave, and no later item can raise it
        // again.
        if (FaceContient(*p, c, 3)) best = 0;
    }
    for (uint32_t i = 0; i < fNbFacette4; ++i) {
        XPoint3 c[4];
        GetFacette4(i, c[0], c[1], c[2], c[3]);
        if (c[0] == c[1] && c[1] == c[2] && c[2] == c[3]) continue;
        for (int k = 0; k < 4; ++k)
            DistancePt2Seg(*p, c[k], c[(k + 1) % 4], best);
        if (FaceContient(*p, c, 4)) best = 0;
    }
    return best;
}

void MultiFace::Trace(TDessin* drawing) {
    if (!Is(kTrace)) return;
    const bool apercu = Is(kApercu);
    // A block face mesh keeps the pen its block selected.
    if (!Is(kFaceDependante)) {
        // A preview is drawn with texture 0 and thickness 0 and does not restart the pattern.
        if (!apercu) gTraceServices->RestartPattern(drawing);
        const uint32_t colour = Is(kSelection) ? CouleurSelection() : GetCouleur(0);
        gTraceServices->SelectPen(drawing, apercu ? 0 : fTexture, apercu ? 0 : fEpaisseur,
                                  colour);
        if (Is(kSelection) && gPref && gPref->fBoiteSelection) TraceEncombrement(drawing);
    }
    // The device's pass (1 edges only, 2 faces only, else both); only a flattened result mesh
    // shows its faces, the others their segments whatever the pass.
    const int16_t passe = Is(kAplati) ? gTraceServices->GetModeFaces(drawing) : int16_t(1);
    // The filled faces come before the segments, so the edges are drawn over them. A face that
    // depends on a block is not filled here, even when flattened.
    if (passe != 1 && !Is(kFaceDependante)) {
        const uint32_t colour = GetCouleur(0);
        auto face = [&](const XPoint3* c, int n) {
            // In a preview the face is reduced to its outline, the last corner joined back to the
            // first.
            if (apercu) {
                for (int k = 0; k < n; ++k)
                    gTraceServices->DrawSeg(drawing, c[k], c[(k + 1) % n]);
            } else {
                gTraceServices->DrawFace(drawing, c, n, colour);
            }
        };
        for (uint32_t i = 0; i < fNbFacette3; ++i) {
            XPoint3 c[3];
            GetFacette3(i, c[0], c[1], c[2]);
            face(c, 3);
        }
        for (uint32_t i = 0; i < fNbFacette4; ++i) {
            XPoint3 c[4];
            GetFacette4(i, c[0], c[1], c[2], c[3]);
            face(c, 4);
        }
    }
    if (passe != 2) {
        for (uint32_t i = 0; i < fNbSegment; ++i) {
            XPoint3 a, b;
            GetSegment(i, a, b);
            if (!(a == b)) gTraceServices->DrawSeg(drawing, a, b);
        }
    }
    // The cut by the work plane comes last: it selects pens of its own, which would otherwise
    // colour the segments above.
    if (gDessinServices->GetTypeClip(drawing) != 1) TraceGreen(drawing);
}

// Cuts the quadrilaterals, and only those, by the drawing's work plane. The caller's array must
// have room for kMaxCoupes pieces; the loop stops once it is full.
int32_t MultiFace::CoupesGreen(TDessin* drawing, ElemSec* pieces) const {
    XPoint3 origin;
    XVecteur3 normal;
    if (!drawing || !gTraceServices->GetPlanTravail(drawing, origin, normal)) return 0;
    Section section;
    section.Init(origin, normal);
    int32_t n = 0;
    for (uint32_t i = 0; i < fNbFacette4 && n < kMaxCoupes; ++i) {
        XPoint3 c[4];
        GetFacette4(i, c[0], c[1], c[2], c[3]);
        // The count moves on only when the plane really cuts the facet, so after a miss the next
        // one reuses the same slot.
        if (section.Coupe(c, pieces[n], GetID(), -1)) ++n;
    }
    return n;
}

void MultiFace::TraceGreen(TDessin* drawing) {
    ElemSec pieces[kMaxCoupes];
    const int32_t n = CoupesGreen(drawing, pieces);
    if (n == 0) return;
    const bool selection = Is(kSelection);
    bool blocSelectionne = false;
    if (Is(kFaceDependante)) {
        // The guard covers the whole use of the parent pointer; only the flag leaves this scope. A
        // missing parent counts as not selected.
        VerrouBase garde(GetBase());
        const Bloc* bloc = GetBlocPere();
        blocSelectionne = bloc && bloc->Is(kSelection);
    }
    // When the parent block is selected, the pen already in place is kept.
    if (!blocSelectionne) gTraceServices->SelectPen(drawing, 0, 0, BlocGeo::CouleurPlanTravail());
    for (int32_t k = 0; k < n; ++k) {
        // Only the last piece takes the selection colour: of three pieces, the first two keep the
        // work plane colour. A single piece is therefore drawn wholly as selected.
        if (selection && !Is(kFaceDependante) && k == n - 1)
            gTraceServices->SelectPen(drawing, 0, 0, CouleurSelection());
        gTraceServices->DrawSeg(drawing, pieces[k].debut, pieces[k].fin);
        if (selection) {
            gTraceServices->DrawMarker(drawing, pieces[k].debut, 7, CouleurSelection());
            gTraceServices->DrawMarker(drawing, pieces[k].fin, 7, CouleurSelection());
        }
    }
}

int32_t MultiFace::DoExplosion(ProcAction& visitor) {
    // A face that depends on a block hands nothing to the visitor.
    if (Is(kFaceDependante)) return 0;
    // The pen is given once, ahead of all items, and each facet is preceded by its own normal, so
    // a visitor can keep both as current state.
    visitor.ActionPlume(uint32_t(fTexture), uint32_t(fEpaisseur), GetCouleur(visitor.couleurReelle),
                        GetPattern());
    for (uint32_t i = 0; i < fNbSegment; ++i) {
        XPoint3 a, b;
        GetSegment(i, a, b);
        if (a != b) visitor.ActionSeg(a, b);
    }
    for (uint32_t i = 0; i < fNbFacette3; ++i) {
        XPoint3 c[3];
        GetFacette3(i, c[0], c[1], c[2]);
        if (c[0] == c[1] && c[1] == c[2]) continue;
        visitor.ActionNormal(Normale(c[0], c[1], c[2]));
        visitor.ActionFac3(c[0], c[1], c[2]);
    }
    for (uint32_t i = 0; i < fNbFacette4; ++i) {
        XPoint3 c[4];
        GetFacette4(i, c[0], c[1], c[2], c[3]);
        if (c[0] == c[1] && c[1] == c[2] && c[2] == c[3]) continue;
        visitor.ActionNormal(Normale(c[0], c[1], c[2]));
        visitor.ActionFac4(c[0], c[1], c[2], c[3]);
    }
    return 0;
}

int32_t MultiFace::DoExplosionGreen(ProcDessin& visitor) {
    if (Is(kFaceDependante)) return 0;
    TDessin* drawing = visitor.GetDessin();
    XPoint3 origin;
    XVecteur3 normal;
    if (!drawing || !gTraceServices->GetPlanTravail(drawing, origin, normal)) return 0;
    Section section;
    section.Init(origin, normal);
    ElemSec pieces[kMaxCoupes];
    // CoupesGreen builds its own section from the same work plane; the one above serves the
    // segment test below.
    const int32_t n = CoupesGreen(drawing, pieces);
    visitor.ActionPlume(0, 0, BlocGeo::CouleurPlanTravail(), GetPattern());
    for (int32_t k = 0; k < n; ++k)
        visitor.ActionSeg(pieces[k].debut, pieces[k].fin);
    const XPlan& plan = section.GetPlanReference();
    // The cuts come from quadrilaterals alone, so segments lying in the plane are added here. Both
    // ends must be in it; a segment that merely crosses the plane is left out.
    for (uint32_t i = 0; i < fNbSegment; ++i) {
        XPoint3 a, b;
        GetSegment(i, a, b);
        if (a != b && plan.Contient(a) && plan.Contient(b)) visitor.ActionSeg(a, b);
    }
    return 0;
}

int32_t MultiFace::CoupeGreen(TDessin* drawing) {
    // The visitor holds the address of this byte, and the answer is whatever it has left there
    // once the explosion ends.
    uint8_t resultat = 0;
    PAInGreen visitor(drawing, &resultat);
    DoExplosionGreen(visitor);
    return resultat;
}

// ---- Record

uint32_t MultiFace::Queue(uint32_t stored) {
    // Twice the stored size is enough for the arrays of an old record, whose 2-byte indices become
    // 4 bytes in memory. The result is capped: 3000000000 stored bytes give 2147483647, not
    // 6000000000.
    const uint64_t room = uint64_t(stored) * 2;
    return room > UINT32_MAX / 2 ? UINT32_MAX / 2 : uint32_t(room);
}

// Reads either layout into the same 32-bit arrays. The old one has 16-bit counts and indices and
// no texture or thickness, which then become 0. An error found before the fields are set leaves
// the mesh as it was.
OSErr MultiFace::LireTableaux(TKorFile* file, bool ancien) {
    int16_t texture = 0;
    int16_t epaisseur = 0;
    int16_t type = 0;
    uint32_t n[4] = {0, 0, 0, 0};
    OSErr err = 0;
    if (ancien) {
        uint16_t c[4] = {0, 0, 0, 0};
        // A braced list is evaluated from left to right, which keeps the reads in file order.
        err = OrErr({file->Read(&type), file->Read(&c[0]), file->Read(&c[1]), file->Read(&c[2]),
                     file->Read(&c[3])});
        for (int k = 0; k < 4; ++k)
            n[k] = c[k];
    } else {
        err = OrErr({file->Read(&texture), file->Read(&epaisseur), file->Read(&type),
                     file->Read(&n[0]), file->Read(&n[1]), file->Read(&n[2]), file->Read(&n[3])});
    }
    if (err) return err;

    // What the counts announce, against the bytes the file still holds and the record's room.
    const uint64_t index = ancien ? 2 : 4;
    // An old record with 4 points, 4 segments and 1 quadrilateral needs 96 + 2 * (8 + 4) = 120
    // bytes in the file, against 144 in memory. Hence two separate tests, one for the file and one
    // for the room.
    const uint64_t surFichier =
        uint64_t(n[0]) * kTaillePoint +
        index * (2 * uint64_t(n[1]) + 3 * uint64_t(n[2]) + 4 * uint64_t(n[3]));
    int32_t reste = 0;
    if (OSErr e = file->GetRemaining(reste)) return e;
    if (surFichier > uint64_t(reste)) return kErrEndOfFile;
    const uint64_t size = sizeof(MultiFace) + TailleTableaux(n[0], n[1], n[2], n[3]);
    if (size > GetTailleMax()) return kErrTaille;

    fTexture = texture;
    fEpaisseur = epaisseur;
    fTypeMF = type;
    // The counts must be in place before any item is stored, because the starts of the index
    // arrays are worked out from them.
    fNbPoint = n[0];
    fNbSegment = n[1];
    fNbFacette3 = n[2];
    fNbFacette4 = n[3];
    SetTailleSeule(uint32_t(size));

    for (uint32_t i = 0; i < fNbPoint; ++i) {
        double v[3] = {0, 0, 0};
        // A failed read does not stop the loop: the error is carried along, zeros are stored, and
        // the mesh is emptied at the end.
        err = OrErr({err, file->Read(&v[0]), file->Read(&v[1]), file->Read(&v[2])});
        SetPoint(i, XPoint3(v[0], v[1], v[2]));
    }
    auto lire = [&](uint32_t debut, uint32_t count) {
        for (uint32_t k = 0; k < count; ++k) {
            uint32_t v = 0;
            if (ancien) {
                uint16_t c = 0;
                err = OrErr({err, file->Read(&c)});
                v = c;
            } else {
                err = OrErr({err, file->Read(&v)});
            }
            SetIndex(debut, k, v);
        }
    };
    // The lengths are in indices, not items: two for each segment, three and four for each facet.
    lire(DebutSegments(), 2 * fNbSegment);
    lire(DebutFacettes3(), 3 * fNbFacette3);
    lire(DebutFacettes4(), 4 * fNbFacette4);
    if (err) {
        // Arrays only partly read: the mesh is left empty rather than with items of no meaning.
        fNbPoint = fNbSegment = fNbFacette3 = fNbFacette4 = 0;
        SetTailleSeule(sizeof(MultiFace));
    }
    return err;
}

OSErr MultiFace::Read(TKorFile* file) {
    if (OSErr err = Element3D::Read(file)) return err;
    return LireTableaux(file, false);
}

OSErr MultiFace::Read151099(TKorFile* file) {
    if (OSErr err = Element3D::Read(file)) return err;
    return LireTableaux(file, true);
}

// The order here is the one LireTableaux expects in the current layout, so a field added or moved
// must change in both.
OSErr MultiFace::Write(TKorFile* file) {
    OSErr err = OrErr({Element3D::Write(file), file->Write(&fTexture), file->Write(&fEpaisseur),
                       file->Write(&fTypeMF), file->Write(&fNbPoint), file->Write(&fNbSegment),
                       file->Write(&fNbFacette3), file->Write(&fNbFacette4)});
    for (uint32_t i = 0; i < fNbPoint; ++i) {
        const XPoint3 p = GetPoint(i);
        err = OrErr({err, file->Write(&p.x), file->Write(&p.y), file->Write(&p.z)});
    }
    for (uint32_t i = 0; i < fNbSegment; ++i) {
        uint32_t a = 0;
        uint32_t b = 0;
        GetSegment(i, a, b);
        err = OrErr({err, file->Write(&a), file->Write(&b)});
    }
    // The triangles are written as one flat run of indices, which gives the same bytes as going
    // corner by corner through each.
    for (uint32_t k = 0; k < 3 * fNbFacette3; ++k) {
        const uint32_t v = Index(DebutFacettes3(), k);
        err = OrErr({err, file->Write(&v)});
    }
    for (uint32_t k = 0; k < 4 * fNbFacette4; ++k) {
        const uint32_t v = Index(DebutFacettes4(), k);
        err = OrErr({err, file->Write(&v)});
    }
    return err;
}

void MultiFace::DoNeedDiskSpace(int32_t& total) const {
    Element3D::DoNeedDiskSpace(total);
    // The 22 bytes are the three 2-byte fields and four 4-byte counts that Write puts before the
    // arrays: 6 + 16. The arrays take as much in the file as in memory.
    total += int32_t(22 + TailleTableaux(fNbPoint, fNbSegment, fNbFacette3, fNbFacette4));
}

// ---- The kind

namespace {

ElemBase* ConstruitMultiFace(void* place, uint32_t taille, BaseDD* base) {
    if (taille < sizeof(MultiFace)) return nullptr;
    auto* e = ::new (place) MultiFace;
    // The constructor has just set the size to the bare object, so the size of the place must be
    // given after it. IMultiFace then brings the used size back to that of an empty mesh.
    e->SetTaille(taille);
    e->IMultiFace(base, nullptr, 0, 0, 0, 0);
    return e;
}

OSErr LireAncien(ElemBase* e, TKorFile* file) {
    // The cast is not checked: e must be a MultiFace, as it is for the kind this reader is
    // registered under.
    return static_cast<MultiFace*>(e)->Read151099(file);
}

uint32_t TailleMultiFace(uint32_t np, uint32_t ns, uint32_t nt, uint32_t nq) {
    return MultiFace::EvalueTaille(np, ns, nt, nq);
}

// A face of a result surface added to a mesh: whether the mesh took a triangle or a
// quadrilateral (the item's index cannot tell, the first one being 0).
bool AjouterFacette4Resultat(ElemBase& e, const XPoint3& p1, const XPoint3& p2, const XPoint3& p3,
                             const XPoint3& p4) {
    auto* m = dynamic_cast<MultiFace*>(&e);
    if (!m) return false;
    // Both counts are added together because a quadrilateral with merged corners may have entered
    // as a triangle.
    const uint32_t avant = m->GetNbFacette3() + m->GetNbFacette4();
    m->AjouterFacette4(p1, p2, p3, p4);
    return m->GetNbFacette3() + m->GetNbFacette4() > avant;
}

void AddSegFiltreResultat(ElemBase& e, const XPoint3& a, const XPoint3& b, EqListe& filtre1,
                          EqListe& filtre2) {
    // An element of another kind is passed over without a word, as there is no result to report
    // it.
    if (auto* m = dynamic_cast<MultiFace*>(&e)) m->AddSegFiltre(a, b, filtre1, filtre2);
}

bool ViderMultiFaceResultat(ElemBase& e) {
    auto* m = dynamic_cast<MultiFace*>(&e);
    return m && m->SetNbPSFMini() == 0;
}

// A line of a result added to a mesh: whether the mesh took it (the index cannot tell).
bool AjouterSegmentResultat(ElemBase& e, const XPoint3& p, const XPoint3& q) {
    auto* m = dynamic_cast<MultiFace*>(&e);
    if (!m) return false;
    const uint32_t avant = m->GetNbSegment();
    m->AjouterSegment(p, q);
    return m->GetNbSegment() > avant;
}

} // namespace

OSErr EnregistrerMultiFace() {
    ElemTypeTable::Genre g = ElemTypeTable::GenreDe<MultiFace>(MultiFace::kType);
    g.queue = &MultiFace::Queue;
    g.anciens.push_back({MultiFace::kTypeAncien, &LireAncien});
    // These callbacks are set before the type is registered and stay set whatever that returns.
    // Each one added here needs its counterpart in ResetMultiFace.
    gGenresResultat.construitMultiFace = &ConstruitMultiFace;
    gGenresResultat.tailleMultiFace = &TailleMultiFace;
    gGenresResultat.ajouterFacette4 = &AjouterFacette4Resultat;
    gGenresResultat.addSegFiltre = &AddSegFiltreResultat;
    gGenresResultat.viderMultiFace = &ViderMultiFaceResultat;
    gGenresResultat.ajouterSegment = &AjouterSegmentResultat;
    MarkHook(Hook::kGenresMultiFace, true);
    return ElemTypeTable::Enregistrer(g);
}

// Takes back the callbacks and the hook mark, but leaves the entry in ElemTypeTable alone. Code
// that uses the callbacks after this finds null pointers.
void ResetMultiFace() {
    gGenresResultat.construitMultiFace = nullptr;
    gGenresResultat.tailleMultiFace = nullptr;
    gGenresResultat.ajouterFacette4 = nullptr;
    gGenresResultat.addSegFiltre = nullptr;
    gGenresResultat.viderMultiFace = nullptr;
    gGenresResultat.ajouterSegment = nullptr;
    MarkHook(Hook::kGenresMultiFace, false);
}
