#include "hidden/BaseDDResultat.h"

#include "foundation/BilanPers.h"
#include "hidden/Attribut.h"
#include "hidden/GenresResultat.h"
#include "hidden/PFace4.h"
#include "hidden/PersFace.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"

#include <algorithm>

namespace {

constexpr const char* kClasse = "BaseDD";

// Element flags of the contours made from results.
constexpr uint32_t kFerme = 0x80000000; // closed contour; full circle for an arc
constexpr uint32_t kContourResultat = 0x60000000;
constexpr uint32_t kContourOff = 0x10000000;
// Element flag of the meshes made from result lines.
constexpr uint32_t kMultiFaceResultat = 0x80000000;

// Whether a block bounds the rooms of the plane through centre with that normal: it stands on
// the plane or crosses it, some of it above the plane (on the side of the normal turned up) and
// none of it only below. The slab the walls stand on (its top in the plane) and the walls of
// another storey do not bound the rooms of this floor. Judged on the block's box; a block
// without one takes part.
bool BordePieces(ElemBase& e, const XPoint3& centre, const XVecteur3& normal) {
    XPoint3 mn, mx;
    if (!e.GetEncombrement(&mn, &mx)) return true;
    XVecteur3 haut = normal.z < 0 ? -normal : normal;
    const double n = haut.Norme();
    if (n == 0) return true;
    haut = haut * (1 / n);
    constexpr double kContact = 1.0;
    double bas = 0, dessus = 0;
    for (int k = 0; k < 8; ++k) {
        const XPoint3 coin(k & 1 ? mx.x : mn.x, k & 2 ? mx.y : mn.y, k & 4 ? mx.z : mn.z);
        const double d = (coin - centre) * haut;
        bas = k == 0 ? d : std::min(bas, d);
        dessus = k == 0 ? d : std::max(dessus, d);
    }
    return dessus > kContact && bas <= kContact;
}

// A record of taille bytes from the base with the kind built in it by construire; null, with
// the anomaly, when the kind is not installed, the base gives no record or the kind cannot be
// built there.
template <class Construire>
ElemBase* Nouveau(BaseDD& base, uint32_t taille, int32_t anomalie, int32_t ligne,
                  Construire construire) {
    void* place = taille ? base.GetNouveau(taille) : nullptr;
    ElemBase* e = place ? construire(place, taille) : nullptr;
    if (!e) {
        // Room given but no element built in it: the lock taken for the room is released and
        // nothing is registered.
        if (place) base.Unlock();
        gBilanPers.SetBug(anomalie, ligne, KorSourceName(__FILE__), kClasse);
    }
    return e;
}

// The last steps of an element made from a result: the attribute, then the registration
// without undo snapshot or new function number, the element list unlocked.
void Termine(BaseDD& base, ElemBase* e, const Attribut& attribut) {
    SetAttribut(*e, attribut);
    base.AjouterElement(e, 0, 0);
    base.Unlock();
}

} // namespace

int16_t AjouteSeg(BaseDD& base, const XPoint3* p, const XPoint3* q, const Attribut& attribut,
                  ElemParam* param) {
    if (p->EstProcheDe(*q)) return 1;
    const GenresResultat& g = gGenresResultat;
    const uint32_t taille = g.tailleSegment3 && g.construitSegment3 ? g.tailleSegment3() : 0;
    ElemBase* e = Nouveau(base, taille, 129, __LINE__, [&](void* place, uint32_t t) {
        return g.construitSegment3(place, t, &base, param, *p, *q);
    });
    if (!e) return 0;
    Termine(base, e, attribut);
    return 1;
}

int16_t AjoutePntB(BaseDD& base, const XPoint3& p, double force, const Attribut& attribut,
                   ElemParam& param) {
    const GenresResultat& g = gGenresResultat;
    const uint32_t taille = g.taillePntB && g.construitPntB ? g.taillePntB() : 0;
    const XPoint3 copie = p;
    ElemBase* e = Nouveau(base, taille, 128, __LINE__, [&](void* place, uint32_t t) {
        return g.construitPntB(place, t, copie, &base, &param, force);
    });
    if (!e) return 0;
    Termine(base, e, attribut);
    return 1;
}

int16_t AjouteCercle(BaseDD& base, const XPoint3* points, uint8_t full, const Attribut& attribut,
                     ElemParam& param) {
    const GenresResultat& g = gGenresResultat;
    const uint32_t taille = g.tailleCercle && g.construitCercle ? g.tailleCercle() : 0;
    ElemBase* e = Nouveau(base, taille, 127, __LINE__, [&](void* place, uint32_t t) {
        return g.construitCercle(place, t, points[0], points[2], points[1], &base, &param);
    });
    if (!e) return 0;
    e->SetFlag(kFerme, full == 1 ? 1 : 0);
    Termine(base, e, attribut);
    return 1;
}

int16_t AjouterContourN(BaseDD& base, const XPoint3* points, int32_t n, const Attribut& attribut,
                        uint32_t brosse) {
    const GenresResultat& g = gGenresResultat;
    const uint32_t taille = n > 0 && g.tailleContour && g.construitContour ? g.tailleContour(n) : 0;
    ElemBase* e = Nouveau(base, taille, 694, __LINE__, [&](void* place, uint32_t t) {
        return g.construitContour(place, t, &base, points, n);
    });
    if (!e) return 0;
    e->FlagON(kFerme | kContourResultat);
    e->FlagOFF(kContourOff);
    // The given brush (a section face's hatch style) is the contour's own: it is set after the
    // attribute, whose brush would otherwise replace it.
    SetAttribut(*e, attribut);
    e->SetBrosse(brosse);
    base.AjouterElement(e, 0, 0);
    base.Unlock();
    return 1;
}

int32_t PointsDistincts4(const XPoint3* points, XPoint3* gardes) {
    int32_t n = 0;
    gardes[n++] = points[0];
    for (int i = 1; i < 4; ++i)
        if (!points[i].EstProcheDe(gardes[n - 1])) gardes[n++] = points[i];
    if (n > 1 && gardes[n - 1].EstProcheDe(points[0])) --n;
    return n;
}

int16_t AjouterContour34(BaseDD& base, const XPoint3* points, const Attribut& attribut,
                         uint32_t brosse) {
    XPoint3 gardes[4];
    const int32_t n = PointsDistincts4(points, gardes);
    if (n < 3) {
        KOR_SET_BUG(675, kClasse);
        return 0;
    }
    return AjouterContourN(base, gardes, n, attribut, brosse);
}

ElemBase* GetMultiFace(BaseDD& base, uint32_t taille, const Attribut& attribut) {
    const GenresResultat& g = gGenresResultat;
    ElemBase* e =
        Nouveau(base, g.construitMultiFace ? taille : 0, 126, __LINE__,
                [&](void* place, uint32_t t) { return g.construitMultiFace(place, t, &base); });
    if (!e) return nullptr;
    SetAttributFac(*e, attribut);
    return e;
}

MultiFaceLignes::~MultiFaceLignes() {
    Abandonne();
}

void MultiFaceLignes::Abandonne() {
    // Never registered: the room is simply reused; the list taken for it is released.
    if (fMesh && fBase) fBase->Unlock();
    fMesh = nullptr;
}

int MultiFaceLignes::Ouvre(BaseDD& base, uint32_t taille, const Attribut& attribut) {
    Abandonne();
    fBase = &base;
    fAttribut = &attribut;
    fMesh = GetMultiFace(base, taille, attribut);
    if (!fMesh) return kSansMultiFace;
    fMesh->FlagON(kMultiFaceResultat);
    const GenresResultat& g = gGenresResultat;
    if (!g.viderMultiFace || !g.viderMultiFace(*fMesh)) {
        Abandonne();
        return kTropPetit;
    }
    return kOuvert;
}

bool MultiFaceLignes::Ajoute(const XPoint3& p, const XPoint3& q) {
    const GenresResultat& g = gGenresResultat;
    return fMesh && g.ajouterSegment && g.ajouterSegment(*fMesh, p, q);
}

void MultiFaceLignes::Termine() {
    if (!fMesh || !fBase) return;
    fMesh->SetTailleMax(fMesh->GetTaille());
    ::Termine(*fBase, fMesh, *fAttribut);
    fMesh = nullptr;
}

int16_t GenererSurface(BaseDD& base, const XPoint3& centre, const XVecteur3& normal,
                       const XVecteur3& demi, int32_t max, XPoint3* out, int32_t& count,
                       double& area) {
    PFace4 rectangle;
    rectangle.InitCentre(centre, normal, demi);
    if (rectangle.IsAplati()) rectangle.InitCentre(centre, normal, demi.Norme());
    PersFace surface;
    surface.Init();
    surface.InitRectangle(rectangle);

    const GenresResultat& g = gGenresResultat;
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
        ElemBase* e = base.GetElem(id);
        // A deleted block bounds no room.
        if (!e || e->GetType() != BaseDD::kTypeBloc || e->Is(ElemBase::kMort)) continue;
        if (g.isGoodForRoomDetector && !g.isGoodForRoomDetector(*e)) continue;
        if (!BordePieces(*e, centre, normal)) continue;
        if (g.filtrerRoomDetector) g.filtrerRoomDetector(*e, surface);
    }
    base.Unlock();

    surface.EnleveAutourDe(centre);
    surface.Simplifier();
    count = out && max > 0 ? surface.GetContourVI(out, max) : 0;
    area = surface.GetAire();
    return 0;
}
