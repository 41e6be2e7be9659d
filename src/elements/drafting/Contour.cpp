/*
 * Keeps an outline as packed sub-elements, each a small header followed by its points, stored
 * after the object inside the same memory block, with any history right behind them. Editing opens
 * or closes gaps in that block, while reading walks the headers and clips them to the data length.
 * Measures, drawing and fills replay the outline through a visitor, so one walk defines its shape
 * for them all. Records are read in three layouts and written in the current one. Two variants add
 * a text and height, or a fixed room for four points, and registration publishes the kinds and the
 * builder of result contours.
 */
#include "elements/drafting/Contour.h"

#include "drawing/PACoupePlan.h"
#include "drawing/ProcEncombrement.h"
#include "elements/drafting/ContourVisiteurs.h"
#include "foundation/ClutColors.h"
#include "foundation/Helpers.h"
#include "foundation/Hooks.h"
#include "foundation/TKorFile.h"
#include "foundation/TMatrice4.h"
#include "foundation/XPlan.h"
#include "hidden/GenresResultat.h"
#include "model/database/BaseDD.h"
#include "model/settings/ContourParam.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/Historique.h"
#include "model/elements/ProcAction.h"
#include "model/lists/SHachureListe.h"
#include "model/lists/StyleHachure.h"
#include "model/services/TraceServices.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>

namespace {

// The data announced by a record does not fit its room, or a sub-element's points run past the
// data length.
constexpr OSErr kErrDonnees = -1;
// The largest count a sub-element of a new contour takes (the count is a 16-bit field).
constexpr int32_t kNombreMax = 32767;

// Copied by memcpy because points have no alignment: after a 4-byte header the doubles of the
// first point do not start on a multiple of 8.
void EcrirePoint(unsigned char* at, const XPoint3& p) {
    std::memcpy(at, &p.x, 8);
    std::memcpy(at + 8, &p.y, 8);
    std::memcpy(at + 16, &p.z, 8);
}

XPoint3 LirePoint(const unsigned char* at) {
    XPoint3 p;
    std::memcpy(&p.x, at, 8);
    std::memcpy(&p.y, at + 8, 8);
    std::memcpy(&p.z, at + 16, 8);
    return p;
}

void EcrireEntete(unsigned char* at, int16_t type, uint16_t count) {
    std::memcpy(at, &type, 2);
    std::memcpy(at + 2, &count, 2);
}

} // namespace

// ---- Contour

Contour::Contour() : fCouleurInt(ColorFromClut(0)) {
    SetTaille(sizeof(Contour));
}

// The block must already have its maximum size set, since the points go in behind the object. On
// refusal the contour is left with no sub-element and the caller gets false.
bool Contour::IContour(BaseDD* base, const XPoint3* points, int32_t n) {
    IElemBase(base, nullptr);
    fNormal = XVecteur3(0, 0, 1);
    ViderSousElem();
    // Tested before n is made unsigned below, where a negative count would turn into a huge one;
    // the upper bound also keeps the cast to uint16_t exact.
    if (n < 0 || n > kNombreMax) return false;
    // The whole outline is measured before the header goes in: 4 points need 4 + 4 x 24 = 100
    // bytes after the object.
    if (DebutDonnees() + kTailleEntete + uint64_t(n) * kTaillePoint > GetTailleMax()) return false;
    AddNewType(kPolyligne, uint16_t(n));
    for (int32_t i = 0; i < n; ++i)
        AddPt(&points[i]);
    return true;
}

// Gives 0 for a count that IContour would refuse, so a caller can take 0 as "cannot be built". The
// history is not included.
uint32_t Contour::TailleContour(int32_t n) {
    if (n < 0 || n > kNombreMax) return 0;
    return uint32_t(sizeof(Contour) + kTailleEntete + uint32_t(n) * kTaillePoint);
}

// The database's uniform colour takes precedence over the contour's own. Writing the record uses
// the field directly, so the override does not reach the file.
uint32_t Contour::GetCouleurInt() const {
    BaseDD* base = GetBase();
    if (base && base->GetUseCouleurUniforme()) return base->GetCouleurUniforme();
    return fCouleurInt;
}

// Stored points are in the element's own coordinates. GetPt and GetPnt pass them through here,
// whereas SetPt and GetPtStocke do not, so a point read with GetPt cannot simply be put back with
// SetPt when the database transforms points.
XPoint3 Contour::Transforme(const XPoint3& p) const {
    XPoint3 t = p;
    if (GetBase()) GetBase()->TransformePt(&t);
    return t;
}

// ---- Sub-elements

unsigned char* Contour::GetFirstSousElem() {
    return reinterpret_cast<unsigned char*>(this) + sizeof(Contour);
}

// Worked out from GetFirstSousElem rather than from sizeof, as a derived kind can place its data
// behind fields of its own.
uint32_t Contour::DebutDonnees() const {
    return uint32_t(GetFirstSousElem() - reinterpret_cast<const unsigned char*>(this));
}

int16_t Contour::TypeSousElem(const unsigned char* s) {
    int16_t type = 0;
    std::memcpy(&type, s, 2);
    return type;
}

uint16_t Contour::NombreSousElem(const unsigned char* s) {
    uint16_t count = 0;
    std::memcpy(&count, s + 2, 2);
    return count;
}

// For arcs the count is doubled: a count of 2 means 4 stored points. An unknown type holds no
// points, so a walk steps over its header alone.
uint32_t Contour::NbPtSousElem(const unsigned char* s) {
    switch (TypeSousElem(s)) {
    case kPolyligne:
        return NombreSousElem(s);
    case kArcs:
        return 2u * NombreSousElem(s);
    default:
        return 0;
    }
}

// Null asks for the first sub-element. The current pointer is taken by value and the next by
// reference, which is what lets callers loop with the same variable for both. A next one exists
// only if a whole header fits: after a 4-point polyline of 100 bytes, a data length of 104 gives
// another sub-element and 103 does not.
bool Contour::GetSousElem(const unsigned char* courant, const unsigned char*& suivant) const {
    const unsigned char* debut = GetFirstSousElem();
    const unsigned char* fin = debut + fLongueur;
    if (!courant) {
        suivant = debut;
        return fLongueur >= kTailleEntete;
    }
    const uint64_t pas = kTailleEntete + uint64_t(NbPtSousElem(courant)) * kTaillePoint;
    if (uint64_t(fin - courant) < pas + kTailleEntete) return false;
    suivant = courant + pas;
    return true;
}

void Contour::SetLongueur(uint32_t longueur) {
    // The history already lies at its new place, right after the new data length.
    fLongueur = longueur;
    const uint32_t histoire = GetTailleHistorique();
    // The room is read before SetTaille and put back after it, so the block keeps its capacity
    // whatever the new size does to it.
    const uint32_t room = GetTailleMax();
    SetTaille(DebutDonnees() + longueur + histoire);
    SetTailleMax(room);
}

// Makes a gap of n bytes at the end of the data and returns its address, or null with nothing
// changed if data, gap and history exceed the room. The gap is not initialised; the caller must
// fill it.
unsigned char* Contour::Ouvrir(uint32_t n) {
    const uint32_t histoire = GetTailleHistorique();
    const uint64_t fin = uint64_t(DebutDonnees()) + fLongueur;
    if (fin + n + histoire > GetTailleMax()) return nullptr;
    unsigned char* at = GetFirstSousElem() + fLongueur;
    // The history has to move first: SetLongueur changes the data length that marks where it
    // begins. The ranges may overlap, hence memmove.
    if (histoire) std::memmove(at + n, at, histoire);
    SetLongueur(fLongueur + n);
    return at;
}

int16_t Contour::AddNewType(int16_t type, uint16_t count) {
    unsigned char* at = Ouvrir(kTailleEntete);
    if (!at) return -1;
    EcrireEntete(at, type, count);
    return 0;
}

// Appends the point only. The count in the header is not touched, so AddNewType must have
// announced it beforehand, as IContour does.
int16_t Contour::AddPt(const XPoint3* p) {
    unsigned char* at = Ouvrir(kTaillePoint);
    if (!at) return -1;
    EcrirePoint(at, *p);
    return 0;
}

// Drops the points but keeps the history, which slides down to the start of the data.
void Contour::ViderSousElem() {
    const uint32_t histoire = GetTailleHistorique();
    unsigned char* debut = GetFirstSousElem();
    if (histoire && fLongueur) std::memmove(debut, debut + fLongueur, histoire);
    SetLongueur(0);
}

// The points a sub-element holds within the data (a header whose points run past the data length
// gives only those that lie inside it).
namespace {
// Needs a whole header before the end, which GetSousElem guarantees; otherwise the subtraction
// would go negative. A header announcing 10 points with 64 bytes left gives (64 - 4) / 24 = 2
// points.
uint32_t PointsDans(const unsigned char* s, const unsigned char* fin) {
    const uint64_t place = uint64_t(fin - s - Contour::kTailleEntete) / Contour::kTaillePoint;
    return uint32_t(std::min<uint64_t>(Contour::NbPtSousElem(s), place));
}
} // namespace

// The index runs on across sub-elements: with 4 points then 3, index 5 becomes 5 - 4 = 1, the
// second point of the second one. Null means past the last point, and callers turn that into -1 or
// a zero point.
unsigned char* Contour::AdressePt(uint32_t i) const {
    const unsigned char* fin = GetFirstSousElem() + fLongueur;
    const unsigned char* s = nullptr;
    while (GetSousElem(s, s)) {
        const uint32_t n = PointsDans(s, fin);
        if (i < n) return const_cast<unsigned char*>(s) + kTailleEntete + i * kTaillePoint;
        i -= n;
    }
    return nullptr;
}

uint32_t Contour::GetNbPt() const {
    const unsigned char* fin = GetFirstSousElem() + fLongueur;
    uint32_t total = 0;
    const unsigned char* s = nullptr;
    while (GetSousElem(s, s))
        total += PointsDans(s, fin);
    return total;
}

int16_t Contour::GetPnt(const unsigned char* s, XPoint3* out, uint32_t i) const {
    const unsigned char* fin = GetFirstSousElem() + fLongueur;
    if (!s || i >= PointsDans(s, fin)) return -1;
    *out = Transforme(LirePoint(s + kTailleEntete + i * kTaillePoint));
    return 0;
}

int16_t Contour::GetPt(XPoint3* out, uint32_t i) {
    const unsigned char* at = AdressePt(i);
    if (!at) return -1;
    *out = Transforme(LirePoint(at));
    return 0;
}

int16_t Contour::SetPt(const XPoint3* p, uint32_t i) {
    unsigned char* at = AdressePt(i);
    if (!at) return -1;
    EcrirePoint(at, *p);
    return 0;
}

XPoint3 Contour::GetPtStocke(uint32_t i) const {
    const unsigned char* at = AdressePt(i);
    return at ? LirePoint(at) : XPoint3(0, 0, 0);
}

// The loop has no count of its own: GetPt failing ends it. Equal distances keep the lowest index,
// and a contour without points gives 0.
uint32_t Contour::CoinProche(XPoint3* p) {
    uint32_t found = 0;
    double best = 0;
    XPoint3 q;
    for (uint32_t i = 0; GetPt(&q, i) == 0; ++i) {
        const double d = Distance(q, *p);
        if (i == 0 || d < best) {
            best = d;
            found = i;
        }
    }
    return found;
}

// ---- Geometry

void Contour::CalculNormal() {
    const uint32_t n = GetNbPt();
    fNormal = XVecteur3(0, 0, 0);
    if (n < 3) return;
    const XPoint3 p0 = GetPtStocke(0);
    uint32_t i = 1;
    XPoint3 p1 = GetPtStocke(i);
    while (p1 == p0 && i + 1 < n)
        p1 = GetPtStocke(++i);
    for (uint32_t k = i + 1; k < n; ++k) {
        XVecteur3 v = (p1 - p0) ^ (GetPtStocke(k) - p0);
        if (!v.EstVide()) {
            v.Normer(1);
            fNormal = v;
            return;
        }
    }
}

// A null normal means "not worked out yet" and is computed here once, then kept. Code that moves
// points has to clear it or call CalculNormal, as SetPt leaves it alone.
XVecteur3 Contour::GetNormal(uint32_t) {
    if (fNormal.EstVide()) CalculNormal();
    XVecteur3 n = fNormal;
    n.Normer(1);
    return n;
}

// The point comes already transformed from GetPt, so the normal must go through the database's
// matrix too, or the two would belong to different spaces. Without points the plane passes through
// the origin.
void Contour::GetPlan(XPlan& plan, uint32_t) {
    XPoint3 p0(0, 0, 0);
    GetPt(&p0, 0);
    XVecteur3 n = GetNormal(0);
    if (GetBase() && GetBase()->UseMatrice()) GetBase()->TransformeVec(&n);
    plan.Init(p0, n);
}

int16_t Contour::ModifierElem(TMatrice4* m, uint8_t only) {
    Modified();
    Historique* h = nullptr;
    // When a history is found the matrix goes to it and the stored points stay put. A value of 1
    // in only skips that lookup and transforms the points themselves.
    if (only == 1 || GetHistorique(&h) != 0) {
        if (m) {
            // The normal is a direction: transforming both its ends and subtracting cancels any
            // translation. A shift by (10,0,0) turns (0,0,1) into (10,0,1) - (10,0,0), which is
            // (0,0,1) again.
            const XPoint3 o(0, 0, 0);
            const XPoint3 bout(fNormal.x, fNormal.y, fNormal.z);
            fNormal = m->Transforme(bout) - m->Transforme(o);
            unsigned char* fin = GetFirstSousElem() + fLongueur;
            const unsigned char* s = nullptr;
            while (GetSousElem(s, s)) {
                unsigned char* at = const_cast<unsigned char*>(s) + kTailleEntete;
                for (uint32_t k = PointsDans(s, fin); k > 0; --k, at += kTaillePoint)
                    EcrirePoint(at, m->Transforme(LirePoint(at)));
            }
        }
    } else if (h && m) {
        h->Modifier(m);
    }
    return 1;
}

// Measured on the outline with its end mark, so that the mark lies inside the box too. If nothing
// was visited the previous box is left as it was and 0 is returned.
int16_t Contour::CalculEncombrement() {
    XPoint3 min, max;
    ProcEncombrement boite(&min, &max);
    DoExplosionContour(boite);
    if (boite.vide) return 0;
    SetEncombrement(min, max);
    return 1;
}

// ---- Measures

bool Contour::Contient(XPoint3* p) {
    ProcActionPtIn visitor(GetNormal(0), *p);
    DoExplosionContourBase(visitor);
    return visitor.EstDedans();
}

// For a filled contour the point is first projected on its plane, and an inside point is its own
// nearest. Otherwise the search runs on the outline, starting from the projected point. If the
// visitor finds nothing, the caller's point is unchanged.
void Contour::PointProche(XPoint3* p) {
    XPoint3 q = *p;
    if (Is(kRempli)) {
        XPlan plan;
        GetPlan(plan, 0);
        q = plan.Projette(q);
        if (Contient(&q)) {
            *p = q;
            return;
        }
    }
    ProcActionPointProche visitor(q);
    DoExplosionContourBase(visitor);
    if (visitor.fTrouve) *p = visitor.fProche;
}

// The fill decides what counts as touching: at the centre of a closed square of side 100, a filled
// contour gives 0 and an unfilled one gives 50.
double Contour::DistPtElem(XPoint3* p) {
    if (Is(kRempli) && Contient(p)) return 0;
    XPoint3 q = *p;
    PointProche(&q);
    return Distance(*p, q);
}

int16_t Contour::CoteProche(XPoint3* p) {
    int16_t resultat = 0;
    ProcActionCoteProche visitor(*p, &resultat);
    DoExplosionContourBase(visitor);
    return resultat;
}

bool Contour::IsPlan() const {
    // GetPlan may compute and store a missing normal, so this const method can still write to the
    // element.
    auto* self = const_cast<Contour*>(this);
    XPlan plan;
    self->GetPlan(plan, 0);
    ProcActionIsPlan visitor(plan);
    self->DoExplosionContourBase(visitor);
    return visitor.fReponse != 0;
}

int32_t Contour::CoupeGreen(TDessin* drawing) {
    uint8_t resultat = 0;
    PACoupePlan visitor(drawing, &resultat);
    DoExplosionContourBase(visitor);
    return resultat;
}

double Contour::GetPerimetrePiece() {
    double longueur = 0;
    PACalculePerimere visitor(&longueur);
    DoExplosionContourBase(visitor);
    return longueur;
}

// ---- Output

int32_t Contour::DoExplosionContourBase(ProcAction& visitor) {
    visitor.ActionPathStart();
    const unsigned char* fin = GetFirstSousElem() + fLongueur;
    const unsigned char* s = nullptr;
    auto arret = [&]() {
        visitor.ActionPathEnd();
        return 1;
    };
    while (GetSousElem(s, s)) {
        const uint32_t n = PointsDans(s, fin);
        // A sub-element of unknown type, or with no point inside the data, contributes nothing,
        // not even a move.
        if (n == 0) continue;
        XPoint3 courant;
        GetPnt(s, &courant, 0);
        visitor.ActionPathMoveTo(courant);
        if (TypeSousElem(s) == kArcs) {
            // Arcs: after the start point, (intermediate, end) pairs; a last point without its
            // pair (a stored sub-element holds 2 x count points) is reached by a line.
            uint32_t k = 1;
            // With count 2 there are 4 points: k = 1 draws the arc through point 1 to point 2,
            // then k = 3 has no pair and point 3 gets the line below.
            for (; k + 1 < n; k += 2) {
                XPoint3 inter, bout;
                GetPnt(s, &inter, k);
                GetPnt(s, &bout, k + 1);
                // The arguments are start, end, intermediate, while the data store the
                // intermediate point before the end.
                if (visitor.ActionArc(courant, bout, inter)) return arret();
                // Set here by hand so that what the visitor draws next can start from the end of
                // the arc.
                visitor.pointCourant = bout;
                courant = bout;
            }
            if (k < n) {
                XPoint3 bout;
                GetPnt(s, &bout, k);
                if (visitor.ActionPathLineTo(bout)) return arret();
            }
        } else {
            for (uint32_t k = 1; k < n; ++k) {
                XPoint3 p;
                GetPnt(s, &p, k);
                if (visitor.ActionPathLineTo(p)) return arret();
            }
        }
    }
    XPoint3 premier;
    // The closing line goes to the first point of the whole contour, not of the last sub-element.
    // A contour without points has none.
    if (EstFerme() && GetPt(&premier, 0) == 0) {
        if (visitor.ActionPathLineTo(premier)) return arret();
    }
    visitor.ActionPathEnd();
    return 0;
}

// Adds the mark at the first point before the outline. It needs both a length and a type, and a
// visitor that stops during the mark never sees the outline.
int32_t Contour::DoExplosionContour(ProcAction& visitor) {
    XPoint3 p0, p1;
    if (fExtVal != 0 && fExt0Type != 0 && GetPt(&p0, 0) == 0) {
        double taille = fExtVal;
        // The length is stored like the points, in the element's own units, so it must be scaled
        // the way they are.
        if (GetBase()) GetBase()->TransformeLongueur(&taille);
        XVecteur3 direction(0, 0, 0);
        // The mark points along the first segment. With a single point the direction stays null.
        if (GetPt(&p1, 1) == 0) direction = p1 - p0;
        direction.Normer(taille);
        const XVecteur3 normale = GetNormal(0);
        if (ElementPlat::DoExtremite(p0, direction, normale, fExt0Type, visitor)) return 1;
    }
    return DoExplosionContourBase(visitor);
}

// Sends the pen and the normal first, then the pattern. An interior colour sends those two only,
// and a contour without a hatching style sends nothing.
int32_t Contour::DoExplosionRemplissage(ProcAction& visitor) {
    if (Is(kApercu) || !Is(kRempli)) return 0;
    StyleHachure copie;
    if (!GetStyleHachure(copie)) return 0;
    visitor.ActionPlume(uint32_t(int32_t(copie.GetTexture())),
                        uint32_t(int32_t(copie.GetEpaisseur())), copie.GetCouleur(GetBase(), 0),
                        copie.GetBrush());
    visitor.ActionNormal(GetNormal(0));
    // A bitmap pattern has meaning only for a visitor that takes faces; for the others it is
    // replaced by hatch lines. Only the local kind changes, not the style.
    uint8_t genre = copie.GetKind();
    if (genre == StyleHachure::kMotif && visitor.mode != ProcAction::kModeFaces)
        genre = StyleHachure::kHachures;
    if (!Is(kRempliCouleur)) {
        if (genre == StyleHachure::kHachures)
            DoExplosionHachure(visitor);
        else if (genre == StyleHachure::kMotif)
            DoExplosionFace(visitor);
        else if (genre == StyleHachure::kMotifVectoriel)
            DoExplosionPatVec(visitor);
    }
    return 0;
}

// The fill comes first so that the outline lies over it, and the contour's pen is set again
// because the fill has changed it.
int32_t Contour::DoExplosion(ProcAction& visitor) {
    DoExplosionRemplissage(visitor);
    if (Is(kTraceContour)) {
        visitor.ActionPlume(uint32_t(int32_t(GetTexture())), uint32_t(int32_t(GetEpaisseur())),
                            GetCouleur(visitor.couleurReelle), 0);
        DoExplosionContour(visitor);
    }
    return 0;
}

// The interior on the screen: hatch lines and vector patterns are drawn through a drawing
// visitor in the hatch style's pen (without a style, default hatch lines in the contour's pen);
// the interior colour fills the outline's area solid, a bitmap pattern fills it with its 8 x 8
// pattern in the style's colour; both only for an outline that starts with a polyline (arcs
// first have no area the device can fill). The contour's pen is selected again afterwards for
// its outline. Nothing is hatched for a contour outside any database.
void Contour::TraceRemplissage(TDessin* drawing) {
    const unsigned char* premier = nullptr;
    const bool polyligne = GetSousElem(nullptr, premier) && TypeSousElem(premier) == kPolyligne;
    if (Is(kRempliCouleur)) {
        if (polyligne) gTraceServices->DrawContourRemplissage(drawing, *this, GetCouleurInt(), 0);
        return;
    }
    if (!GetBase()) return;
    StyleHachure style;
    const bool avecStyle = GetStyleHachure(style);
    const uint8_t genre = avecStyle ? style.GetKind() : uint8_t(StyleHachure::kHachures);
    if (genre == StyleHachure::kMotif) {
        if (polyligne)
            gTraceServices->DrawContourRemplissage(drawing, *this, style.GetCouleur(GetBase(), 0),
                                                   style.GetBrush());
        return;
    }
    // Other kinds draw nothing, and leaving here is fine for the pen as it has not been changed
    // yet.
    if (genre != StyleHachure::kHachures && genre != StyleHachure::kMotifVectoriel) return;
    gTraceServices->AvecProcDessin(drawing, ProcAction::kModeTrace, [&](ProcAction& visitor) {
        if (avecStyle)
            visitor.ActionPlume(uint32_t(int32_t(style.GetTexture())),
                                uint32_t(int32_t(style.GetEpaisseur())),
                                style.GetCouleur(GetBase(), 0), 0);
        if (genre == StyleHachure::kHachures)
            DoExplosionHachure(visitor);
        else
            DoExplosionPatVec(visitor);
    });
    PrepareTrace(drawing);
}

void Contour::Trace(TDessin* drawing) {
    if (!Is(kTrace)) return;
    PrepareTrace(drawing);
    if (Is(kRempli) && !Is(kApercu)) TraceRemplissage(drawing);
    // A preview or a selected contour shows its outline even when its own outline is switched off,
    // otherwise one without fill could not be seen.
    if (Is(kTraceContour) || Is(kApercu) || Is(kSelection))
        gTraceServices->AvecProcDessin(drawing, ProcAction::kModeTrace,
                                       [&](ProcAction& visitor) { DoExplosionContour(visitor); });
    TraceSelection(drawing);
}

// ---- Element operations

void Contour::MajListeAnnexe(BaseDD* source) {
    ElemBase::MajListeAnnexe(source);
    if (!source || !GetBase()) return;
    SHachureListe* from = source->GetListeHachure();
    SHachureListe* to = GetBase()->GetListeHachure();
    if (!from || !to) return;
    // The lock state is noted before GetElement, so that the unlock below releases only a lock
    // that this method brought about.
    const bool locked = from->IsLocked();
    const StyleHachure* style = from->GetElement<StyleHachure>(GetBrosse());
    StyleHachure copie;
    if (style) copie = *style; // the source list's block is released below
    if (!locked) from->Unlock();
    // An id of 0 means there was no style to copy or the list did not take it. Only the second
    // case counts as a lost reference; in both the brush falls back to 1.
    const uint32_t id = style ? to->AddElem(&copie) : 0;
    if (style && id == 0) GetBase()->CompterRenvoiPerdu();
    SetBrosse(id ? id : 1);
}

void Contour::GetVElemParam(ElemParam* p) const {
    if (!p) return;
    if (p->GetKind() == ElemParam::kContourParam) {
        auto* settings = static_cast<ContourParam*>(p);
        settings->fTexture.Set(GetTexture());
        settings->fEpaisseur.Set(GetEpaisseur());
        settings->fHachure.Set(GetBrosse());
        settings->fFerme = Is(kFerme) ? 1 : 0;
        settings->fSwitch2 = Is(kRempli) ? 1 : 0;
        settings->fSwitch3 = Is(kOption) ? 1 : 0;
        settings->fContour = Is(kTraceContour) ? 1 : 0;
        settings->fCouleurInt.Set(GetCouleurInt());
        settings->fCouleur.Set(GetCouleur(1));
    }
    GetElemParam(p);
}

// ---- Record

OSErr Contour::LireContour(TKorFile* file, int disposition) {
    if (OSErr err = ElementTEB::Read(file)) return err;
    // These starting values stand for the fields an older layout does not hold: the present
    // colour, no end marks and an upward normal.
    uint32_t couleur = fCouleurInt;
    int16_t ext[3] = {0, 0, 0};
    double val = 100.0;
    double n[3] = {0, 0, 1};
    int32_t reserve = 0;
    uint32_t longueur = 0;
    OSErr err = 0;
    // The current layout with its colour stored as it is: every field like the others.
    if (disposition == kDispCourante && file->GetColorLevel() > 2) {
        err = file->LireChamps(couleur, ext[0], ext[1], ext[2], val, n[0], n[1], n[2], reserve,
                               longueur);
    } else {
        if (disposition == kDispCourante) err = file->ReadColor(&couleur);
        if (!err && disposition != kDisp170200)
            err = OrErr({file->Read(&ext[0]), file->Read(&ext[1]), file->Read(&ext[2]),
                         file->Read(&val), file->Read(&n[0]), file->Read(&n[1]), file->Read(&n[2])});
        if (!err) err = OrErr({file->Read(&reserve), file->Read(&longueur)});
    }
    if (err) return err;

    // The data announced, against the bytes the file still holds and the record's room.
    int32_t reste = 0;
    if (OSErr e = file->GetRemaining(reste)) return e;
    // A negative remainder is taken as 0 before the comparison, as it would pass for a huge number
    // once unsigned.
    if (uint64_t(longueur) > uint64_t(std::max(reste, 0))) return kErrEndOfFile;
    // The writes into the record below rely on this check: each of them stays within the announced
    // length, hence within the room.
    if (uint64_t(DebutDonnees()) + longueur > GetTailleMax()) return kErrDonnees;

    fCouleurInt = couleur;
    fExt0Type = ext[0];
    fExt1Type = ext[1];
    fExt2Type = ext[2];
    fExtVal = val;
    fNormal = XVecteur3(n[0], n[1], n[2]);
    fReserve = reserve;

    // The sub-elements, each header then exactly the points it calls for; the data length
    // counts the whole sub-elements read.
    unsigned char* donnees = GetFirstSousElem();
    // Starts at 0 and grows only by sub-elements read completely, so after an error the contour
    // still holds a consistent run of whole ones.
    fLongueur = 0;
    const uint32_t room = GetTailleMax();
    while (!err && fLongueur < longueur) {
        if (longueur - fLongueur < kTailleEntete) {
            err = kErrDonnees;
            break;
        }
        int16_t type = 0;
        uint16_t count = 0;
        if ((err = file->LireChamps(type, count))) break;
        unsigned char* s = donnees + fLongueur;
        EcrireEntete(s, type, count);
        const uint64_t pts = NbPtSousElem(s);
        // Compared with what is left of the announced length: with 60 bytes left, a polyline of 3
        // points asks for 4 + 72 = 76 and is refused.
        if (kTailleEntete + pts * kTaillePoint > longueur - fLongueur) {
            err = kErrDonnees;
            break;
        }
        if constexpr (std::endian::native == std::endian::little) {
            // The points go into the record as they are stored: one transfer (their size is
            // within the data length, itself within the room).
            const int32_t octets = int32_t(pts * kTaillePoint);
            // Read takes the wanted count and hands back the count obtained; a shorter one is
            // treated as the end of the file.
            int32_t lus = octets;
            err = file->Read(s + kTailleEntete, &lus);
            if (!err && lus != octets) err = kErrEndOfFile;
        } else {
            for (uint64_t k = 0; k < pts && !err; ++k) {
                double v[3] = {0, 0, 0};
                err = OrErr({file->Read(&v[0]), file->Read(&v[1]), file->Read(&v[2])});
                EcrirePoint(s + kTailleEntete + k * kTaillePoint, XPoint3(v[0], v[1], v[2]));
            }
        }
        if (!err) fLongueur += uint32_t(kTailleEntete + pts * kTaillePoint);
    }
    // The history is read after the record: the size covers the object and the data.
    SetTaille(DebutDonnees() + fLongueur);
    SetTailleMax(room);
    return err;
}

OSErr Contour::Read(TKorFile* file) {
    return LireContour(file, kDispCourante);
}

OSErr Contour::Read190606(TKorFile* file) {
    return LireContour(file, kDisp190606);
}

OSErr Contour::Read170200(TKorFile* file) {
    return LireContour(file, kDisp170200);
}

OSErr Contour::EcrireContour(TKorFile* file) {
    const int32_t reserve = 0;
    OSErr err = ElementTEB::Write(file);
    // The order must stay that of the current layout in LireContour, with the data length last. An
    // error does not stop the writing; it is carried to the end.
    err = OSErr(err | file->EcrireChamps(fCouleurInt, fExt0Type, fExt1Type, fExt2Type, fExtVal,
                                         fNormal.x, fNormal.y, fNormal.z, reserve, fLongueur));
    // The data as it lies: headers and points (the points of a header that runs past the data
    // length are those inside it).
    const unsigned char* fin = GetFirstSousElem() + fLongueur;
    const unsigned char* s = nullptr;
    // Counts the bytes really written, as the length announced above must be matched exactly: for
    // 102 bytes holding one 4-point polyline, 100 are written here and 2 zeros follow.
    uint32_t ecrit = 0;
    while (GetSousElem(s, s)) {
        const uint32_t n = PointsDans(s, fin);
        if constexpr (std::endian::native == std::endian::little) {
            // The header and the points lie in memory as they are stored: one transfer.
            int32_t octets = int32_t(kTailleEntete + n * kTaillePoint);
            err = OrErr({err, file->Write(s, &octets)});
        } else {
            const int16_t type = TypeSousElem(s);
            const uint16_t count = NombreSousElem(s);
            err = OrErr({err, file->Write(&type), file->Write(&count)});
            for (uint32_t k = 0; k < n; ++k) {
                const XPoint3 p = LirePoint(s + kTailleEntete + k * kTaillePoint);
                err = OrErr({err, file->Write(&p.x), file->Write(&p.y), file->Write(&p.z)});
            }
        }
        ecrit += kTailleEntete + n * kTaillePoint;
    }
    // Bytes at the end too few for a header: zeros, so that the record holds its length.
    for (; ecrit < fLongueur; ++ecrit) {
        const unsigned char zero = 0;
        err = OrErr({err, file->Write(&zero)});
    }
    return err;
}

OSErr Contour::Write(TKorFile* file) {
    return EcrireContour(file);
}

void Contour::DoNeedDiskSpace(int32_t& total) const {
    ElementTEB::DoNeedDiskSpace(total);
    // The parent has already added its own size, which the fixed size here includes; it is
    // subtracted so as not to count twice.
    total += int32_t(kDiskSize - ElementTEB::kDiskSize + fLongueur);
}

uint32_t Contour::Queue(uint32_t stored) {
    return stored;
}

// ---- ContourPiece

ContourPiece::ContourPiece() {
    SetTaille(sizeof(ContourPiece));
    std::memset(fTexteBase, 0, sizeof(fTexteBase));
    SetNormal(XVecteur3(0, 0, 1));
}

unsigned char* ContourPiece::GetFirstSousElem() {
    return reinterpret_cast<unsigned char*>(this) + sizeof(ContourPiece);
}

void ContourPiece::SetTexteBase(const char* text) {
    std::memset(fTexteBase, 0, sizeof(fTexteBase));
    // Copies at most kTailleTexte - 1 characters, so the cleared last byte remains as the
    // terminator that Write depends on for strlen. A null text gives an empty one.
    if (text) std::strncpy(fTexteBase, text, kTailleTexte - 1);
}

void ContourPiece::GetVElemParam(ElemParam* p) const {
    if (p && p->GetKind() == ElemParam::kContourParam)
        static_cast<ContourParam*>(p)->fHauteur.Set(fHauteurMoyenne);
    Contour::GetVElemParam(p);
}

// The piece's part of the record, the same in both layouts it is read from. The fields are
// assigned only after every read has succeeded.
OSErr ContourPiece::LirePiece(TKorFile* file) {
    int16_t n = 0;
    if (OSErr err = file->Read(&n)) return err;
    int32_t reste = 0;
    if (OSErr e = file->GetRemaining(reste)) return e;
    if (n < 0) return kErrDonnees;
    // The 40 bytes are the five doubles behind the text: the height and four reserved values, 8
    // bytes each.
    if (int32_t(n) + 40 > reste) return kErrEndOfFile;
    // A template longer than the field keeps its first 255 characters.
    char octets[32768];
    int32_t lus = n;
    if (n > 0) {
        if (OSErr err = file->Read(octets, &lus)) return err;
        if (lus != n) return kErrEndOfFile;
    }
    double h = 0;
    double r[4] = {0, 0, 0, 0};
    if (OSErr err = OrErr({file->Read(&h), file->Read(&r[0]), file->Read(&r[1]), file->Read(&r[2]),
                           file->Read(&r[3])}))
        return err;
    std::memset(fTexteBase, 0, sizeof(fTexteBase));
    std::memcpy(fTexteBase, octets, size_t(std::min<int32_t>(n, kTailleTexte - 1)));
    fHauteurMoyenne = h;
    std::copy(r, r + 4, fReservePiece);
    return 0;
}

OSErr ContourPiece::Read(TKorFile* file) {
    if (OSErr err = LireContour(file, kDispCourante)) return err;
    return LirePiece(file);
}

OSErr ContourPiece::Read190606(TKorFile* file) {
    if (OSErr err = LireContour(file, kDisp190606)) return err;
    return LirePiece(file);
}

OSErr ContourPiece::Write(TKorFile* file) {
    // The stored count includes the terminating zero, so an empty text is written with a count of
    // 1.
    const int16_t n = int16_t(std::strlen(fTexteBase) + 1);
    int32_t longueur = n;
    // The elements of a braced list are evaluated left to right, which fixes the order in the
    // file: contour, count, text, height, reserved values. Every write is attempted even after one
    // fails.
    return OrErr({EcrireContour(file), file->Write(&n), file->Write(fTexteBase, &longueur),
                  file->Write(&fHauteurMoyenne), file->Write(&fReservePiece[0]),
                  file->Write(&fReservePiece[1]), file->Write(&fReservePiece[2]),
                  file->Write(&fReservePiece[3])});
}

void ContourPiece::DoNeedDiskSpace(int32_t& total) const {
    Contour::DoNeedDiskSpace(total);
    // Must agree with Write: 2 bytes of count, the text with its zero, and 40 for the doubles. A
    // text of 2 characters takes 2 + 3 + 40 = 45, that is 2 + 43.
    total += int32_t(std::strlen(fTexteBase) + 43);
}

// ---- Contour4

Contour4::Contour4() {
    SetTaille(sizeof(Contour4));
    std::memset(fPlace, 0, sizeof(fPlace));
    // The header announces four points, all zero at first, so the contour has its four points from
    // the start and Set4Pt can overwrite them in place.
    EcrireEntete(fPlace, kPolyligne, 4);
    SetLongueur(sizeof(fPlace));
    SetTaille(sizeof(Contour4));
}

// Drops each point close to the last one kept, then repeats the last if three remain: when p[2]
// lies on p[1], the result is p[0], p[1], p[3], p[3]. With fewer than three distinct points the
// stored ones stay unchanged.
void Contour4::Set4Pt(const XPoint3 p[4]) {
    XPoint3 pris[4];
    int n = 0;
    pris[n++] = p[0];
    for (int i = 1; i < 4; ++i)
        if (!p[i].EstProcheDe(pris[n - 1])) pris[n++] = p[i];
    if (n == 3) pris[n++] = pris[2];
    if (n == 4)
        for (uint32_t i = 0; i < 4; ++i)
            SetPt(&pris[i], i);
    CalculNormal();
}

// ---- The kinds

namespace {

uint32_t TailleContourResultat(int32_t n) {
    return Contour::TailleContour(n);
}

// Builds in storage supplied by the caller, which must be at least the size TailleContour gives
// for the same n. Null comes back for missing or short storage, a refused count or missing points.
ElemBase* ConstruitContour(void* place, uint32_t taille, BaseDD* base, const XPoint3* points,
                           int32_t n) {
    const uint32_t besoin = Contour::TailleContour(n);
    if (!place || besoin == 0 || taille < besoin || (n > 0 && !points)) return nullptr;
    auto* e = ::new (place) Contour;
    // Size and room must be set before IContour, which checks the outline against the room.
    e->SetTaille(uint32_t(sizeof(Contour)));
    e->SetTailleMax(taille);
    if (!e->IContour(base, points, n)) return nullptr;
    // A result contour lies in the plane of its points: a section's cut face may stand upright
    // or slope, and its hatch must lie in that face, not on the level plane. A level contour
    // keeps the upward normal.
    bool level = true;
    // Heights are compared with the first point, within 1 unit: 0, 0.5, 1 is level, while 0, 0,
    // 300 is not.
    for (int32_t i = 1; i < n && level; ++i)
        level = std::abs(points[i].z - points[0].z) <= 1;
    if (!level) {
        // Clearing comes first because GetNormal only computes a null normal and would otherwise
        // return the upward one set by IContour.
        e->SetNormal(XVecteur3(0, 0, 0));
        e->GetNormal(0); // worked out from the points and kept
    }
    return e;
}

OSErr LireContour170200(ElemBase* e, TKorFile* file) {
    return static_cast<Contour*>(e)->Read170200(file);
}

OSErr LireContour190606(ElemBase* e, TKorFile* file) {
    return static_cast<Contour*>(e)->Read190606(file);
}

OSErr LirePiece190606(ElemBase* e, TKorFile* file) {
    return static_cast<ContourPiece*>(e)->Read190606(file);
}

} // namespace

// Each kind lists its older type numbers with the reader for that layout. The second kind is
// registered even if the first fails, and either failure gives -1.
OSErr EnregistrerContour() {
    ElemTypeTable::Genre c = ElemTypeTable::GenreDe<Contour>(Contour::kType);
    c.queue = &Contour::Queue;
    c.anciens.push_back({Contour::kType170200, &LireContour170200});
    c.anciens.push_back({Contour::kType190606, &LireContour190606});
    ElemTypeTable::Genre p = ElemTypeTable::GenreDe<ContourPiece>(ContourPiece::kType);
    p.queue = &Contour::Queue;
    p.anciens.push_back({ContourPiece::kType190606, &LirePiece190606});
    gGenresResultat.tailleContour = &TailleContourResultat;
    gGenresResultat.construitContour = &ConstruitContour;
    MarkHook(Hook::kGenresContour, true);
    OSErr err = 0;
    if (ElemTypeTable::Enregistrer(c)) err = -1;
    if (ElemTypeTable::Enregistrer(p)) err = -1;
    return err;
}

// Withdraws the result builder only; the kinds stay in the type table.
void ResetContour() {
    gGenresResultat.tailleContour = nullptr;
    gGenresResultat.construitContour = nullptr;
    MarkHook(Hook::kGenresContour, false);
}
