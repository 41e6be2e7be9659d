#include "hidden/PersSeg.h"

#include "foundation/BilanPers.h"
#include "foundation/GeoFonctions.h"
#include "foundation/Visibilite.h"
#include "hidden/ActionSF.h"
#include "hidden/BaseDDResultat.h"
#include "hidden/ColorLight.h"
#include "hidden/CoupeObjet.h"
#include "hidden/EqPers.h"
#include "hidden/Faclip.h"
#include "hidden/GenresResultat.h"
#include "hidden/ModifAttribut.h"
#include "hidden/PersGroupe.h"
#include "model/elements/ProcAction.h"
#include "model/services/TraceServices.h"
#include "model/settings/ElemParam.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr const char* kClasse = "PersSeg";

} // namespace

PersSeg::PersSeg() {
    Init();
}

uint32_t PersSeg::TailleFixe() {
    return uint32_t(sizeof(PersSeg) - sizeof(CoupSeg));
}

uint32_t PersSeg::EvalueTaille() {
    return Aligne(TailleFixe() + CoupSeg::EvalueTaille(CoupSeg::kMinCoupure));
}

void PersSeg::Init() {
    SetAttribut();
    fDebut = XPoint3();
    fFin = XPoint3();
    fCoupe.Vider();
    OublieTaille();
}

void PersSeg::SetContour(const XPoint3& debut, const XPoint3& fin) {
    fDebut = debut;
    fFin = fin;
    fCoupe.Init(kVI);
    OublieTaille();
}

void PersSeg::Init(const XPoint3& debut, const XPoint3& fin) {
    SetAttribut();
    SetContour(debut, fin);
}

void PersSeg::Init(const XPoint3& debut, const XPoint3& fin, const Attribut& attribut) {
    SetAttribut(attribut);
    SetContour(debut, fin);
}

void PersSeg::Init(const XPoint3* points, const CoupSeg& coupe, const Attribut& attribut) {
    SetAttribut(attribut);
    SetContour(points[0], points[1]);
    fCoupe.Init(coupe);
    OublieTaille();
}

void PersSeg::Init(const PersSeg& other) {
    Init(other, other.fCoupe);
}

void PersSeg::Init(const PersSeg& other, const CoupSeg& coupe) {
    SetAttribut(other);
    fDebut = other.fDebut;
    fFin = other.fFin;
    if (&coupe != &fCoupe) fCoupe.Init(coupe);
    OublieTaille();
}

XPoint3 PersSeg::GetPoint(int32_t k) const {
    return Coupe(fDebut, fFin, k);
}

XPoint3 PersSeg::GetDebutSousElement(int32_t i) const {
    return GetPoint(fCoupe.GetDebutSousSegment(i));
}

XPoint3 PersSeg::GetFinSousElement(int32_t i) const {
    return GetPoint(fCoupe.GetFinSousSegment(i));
}

double PersSeg::GetLongueur() const {
    return Distance(fDebut, fFin);
}

double PersSeg::GetPosSousElement(const XPoint3& p) const {
    return Distance(p, fDebut);
}

bool PersSeg::AMemeContour(const PersSeg& other) const {
    return (fDebut == other.fDebut && fFin == other.fFin) ||
           (fDebut == other.fFin && fFin == other.fDebut);
}

int16_t PersSeg::Balayage(ProcAction& visiteur) const {
    int16_t r = 0;
    for (int32_t i = 0; i < GetNbSousElement(); ++i) {
        const XPoint3 a = GetDebutSousElement(i);
        const XPoint3 b = GetFinSousElement(i);
        r = visiteur.ActionSeg(a, b);
    }
    return r;
}

// ---- Sizes

uint32_t PersSeg::GetTailleCopie() const {
    if (EstVide()) return 0;
    return Aligne(TailleFixe() + CoupSeg::EvalueTaille(fCoupe.GetNbCoupure()));
}

uint32_t PersSeg::CalculTaille() const {
    // The cut's room, not what it holds now: once accepted in a group the object keeps its
    // footprint while its cut shrinks, empties or moves to the pool, so that the members after
    // it are still found at this address plus the size.
    return StockeTaille(TailleFixe() + CoupSeg::EvalueTaille(fCoupe.GetMaxCoupure()));
}

void PersSeg::SetTaille(uint32_t n) {
    PersObj::SetTaille(n);
    fCoupe.SetMaxCoupure(n > TailleFixe() ? CoupSeg::GetNbCoupure(n - TailleFixe())
                                          : CoupSeg::kMinCoupure);
}

void PersSeg::SetVraieTaille() {
    fCoupe.SetVraieTaille();
    OublieTaille();
    PersObj::SetTaille(CalculTaille());
}

PersObj* PersSeg::Copie(void* place, uint32_t capacite) const {
    if (capacite < EvalueTaille()) return nullptr;
    auto* copie = new (place) PersSeg();
    copie->SetTaille(capacite);
    copie->Init(*this);
    return copie;
}

Envelope PersSeg::GetVolume() const {
    Envelope e;
    e.Init(fDebut, fFin);
    return e;
}

void PersSeg::MAJVolume(Envelope& boite) const {
    const XPoint3 points[2] = {fDebut, fFin};
    boite.Ajoute(2, points);
}

// ---- State

bool PersSeg::EstVide() const {
    return fCoupe.EstVide() || fCoupe.VisibleGlobal() == kCA || fAttribut.EstVide();
}

bool PersSeg::EstPlein() const {
    return fCoupe.VisibleGlobal() == kVI;
}

void PersSeg::Vider() {
    fCoupe.Vider();
    OublieTaille();
}

int32_t PersSeg::VisibleGlobal() const {
    return EstVide() ? kCA : fCoupe.VisibleGlobal();
}

void PersSeg::CacherTout() {
    fCoupe.Init(kCA);
    OublieTaille();
}

void PersSeg::ModifierSeg(const ModifAttribut& modif) {
    modif.Modifier(fAttribut);
}

void PersSeg::ModifierSegFixe(const ModifAttribut& modif) {
    ModifAttribut sansCouleur;
    sansCouleur.Init(modif);
    sansCouleur.CouleurVariable();
    sansCouleur.Modifier(fAttribut);
}

void PersSeg::Colorer(const ColorLight& lumiere) {
    fCouleurDebut = lumiere.GetCouleur(fDebut, fCouleurDebut, fAttribut.GetCouleurSeg());
    fCouleurFin = lumiere.GetCouleur(fFin, fCouleurFin, fAttribut.GetCouleurSeg());
}

void PersSeg::LumiereSimple() {
    fCouleurDebut = fCouleurFin = fAttribut.GetCouleurSeg();
}

void PersSeg::KillPetitSeg() {
    const double l = GetLongueur();
    if (l == 0) {
        Vider();
        return;
    }
    const double n = std::trunc(double(CoupSeg::kFin) / l);
    const int32_t span = n >= double(CoupSeg::kFin) ? CoupSeg::kFin : int32_t(n);
    fCoupe.KillPetitSeg(std::max(span, 10));
    OublieTaille();
}

// ---- Masks

// What the mask leaves visible of the edge, and a copy carrying a cut appended to a group.
auto PersSeg::Couper(const EqPers& masque) const {
    return [this, &masque](CoupSeg& coupe) {
        const XPoint3 points[2] = {fDebut, fFin};
        masque.Couper(points, coupe);
    };
}

auto PersSeg::Ajouter(PersGroupe& groupe) const {
    return [this, &groupe](const CoupSeg& coupe) { groupe.AjouteSeg(*this, coupe); };
}

void PersSeg::PartVisible(EqPers& masque) {
    if (const Faclip* volume = masque.GetFaclipCachant()) {
        PartVisibleCachant(*volume, volume->TousLesPlans());
        return;
    }
    if (coupe_objet::PartVisible(fCoupe, Couper(masque))) OublieTaille();
}

void PersSeg::PartVisibleCachant(const Faclip& volume, uint64_t actifs) {
    // A hiding volume's cut holds at most four positions: a plain cut has room for it.
    const auto couper = [&](CoupSeg& coupe) {
        const XPoint3 points[2] = {fDebut, fFin};
        volume.CouperSegmentCachant(points, coupe, actifs);
    };
    if (coupe_objet::PartVisible<CoupSeg>(fCoupe, couper)) OublieTaille();
}

void PersSeg::PartieVisible(PersGroupe& groupe, EqPers& masque) const {
    if (fCoupe.VisibleGlobal() == kCA) return;
    if (groupe.IsNotTailleDispo(EvalueTaille())) {
        KOR_SET_BUG(259, kClasse);
        return;
    }
    coupe_objet::PartieVisible(fCoupe, Couper(masque), Ajouter(groupe));
}

void PersSeg::PartieCache(PersGroupe& groupe, EqPers& masque) const {
    if (groupe.IsNotTailleDispo(EvalueTaille())) {
        KOR_SET_BUG(260, kClasse);
        return;
    }
    coupe_objet::PartieCache(fCoupe, Couper(masque), Ajouter(groupe));
}

void PersSeg::PartieVisibleCache(PersGroupe& visible, PersGroupe& cache, EqPers& masque) const {
    if (visible.IsNotTailleDispo(EvalueTaille()) && cache.IsNotTailleDispo(EvalueTaille())) {
        KOR_SET_BUG(261, kClasse);
        return;
    }
    coupe_objet::PartieVisibleCache(fCoupe, Couper(masque), Ajouter(visible), Ajouter(cache));
}

// ---- Drawing and elements

void PersSeg::Trace(TDessin* dessin) const {
    if (fAttribut.EstVide()) {
        KOR_SET_BUG(589, kClasse);
        return;
    }
    fAttribut.SelectPen(dessin);
    for (int32_t i = 0; i < GetNbSousElement(); ++i) {
        const XPoint3 a = GetDebutSousElement(i);
        const XPoint3 b = GetFinSousElement(i);
        gTraceServices->DrawSegSansClip(dessin, a, b);
    }
}

uint32_t PersSeg::GetTailleBDD() const {
    const GenresResultat& g = gGenresResultat;
    const uint32_t n = uint32_t(GetNbSousElement());
    if (n == 1) return g.tailleSegment3 ? g.tailleSegment3() : 0;
    return g.tailleMultiFace ? g.tailleMultiFace(2 * n, n, 0, 0) : 0;
}

uint32_t PersSeg::GetTailleBDDSeg() const {
    const GenresResultat& g = gGenresResultat;
    const uint32_t segment = g.tailleSegment3 ? g.tailleSegment3() : 0;
    return uint32_t(GetNbSousElement()) * segment;
}

void PersSeg::GetBDD(BaseDD* base) const {
    ConvertitMultiFace(base, nullptr);
}

void PersSeg::GetBDD(BaseDD* base, Projection* projection) const {
    ConvertitMultiFace(base, projection);
}

void PersSeg::ConvertitMultiFace(BaseDD* base, Projection* projection) const {
    if (!base || EstVide()) return;
    const int32_t n = GetNbSousElement();
    if (n == 1) {
        // One visible piece: one segment element.
        ElemParam param = fAttribut.GetElemParam();
        const XPoint3 a = ProjeteZ0(projection, GetDebutSousElement(0));
        const XPoint3 b = ProjeteZ0(projection, GetFinSousElement(0));
        AjouteSeg(*base, &a, &b, fAttribut, &param);
        return;
    }
    // Several pieces: one mesh of their lines.
    const GenresResultat& g = gGenresResultat;
    const uint32_t nb = uint32_t(n);
    const uint32_t taille = g.tailleMultiFace ? g.tailleMultiFace(2 * nb, nb, 0, 0) : 0;
    MultiFaceLignes mesh;
    // Each code on its own line: the tally tells its entries apart by line.
    const int ouvert = mesh.Ouvre(*base, taille, fAttribut);
    if (ouvert == MultiFaceLignes::kSansMultiFace) {
        if (projection)
            KOR_SET_BUG(263, kClasse);
        else
            KOR_SET_BUG(262, kClasse);
        return;
    }
    if (ouvert == MultiFaceLignes::kTropPetit) {
        if (projection)
            KOR_SET_BUG(832, kClasse);
        else
            KOR_SET_BUG(648, kClasse);
        return;
    }
    // A piece flattened to a point (seen end-on) makes no line; a mesh left without a line is
    // not added.
    bool ligne = false;
    for (int32_t i = 0; i < n; ++i) {
        const XPoint3 a = ProjeteZ0(projection, GetDebutSousElement(i));
        const XPoint3 b = ProjeteZ0(projection, GetFinSousElement(i));
        if (projection && a.EstProcheDe(b)) continue;
        if (mesh.Ajoute(a, b)) ligne = true;
    }
    if (ligne) mesh.Termine();
}

void PersSeg::GetBDDSeg(BaseDD* base) const {
    if (!base || EstVide()) return;
    ElemParam param = fAttribut.GetElemParam();
    for (int32_t i = 0; i < GetNbSousElement(); ++i) {
        const XPoint3 a = GetDebutSousElement(i);
        const XPoint3 b = GetFinSousElement(i);
        if (!AjouteSeg(*base, &a, &b, fAttribut, &param)) {
            KOR_SET_BUG(264, kClasse);
            return;
        }
    }
}

void PersSeg::GetBDDSeg(BaseDD* base, Projection* projection) const {
    if (!base || EstVide()) return;
    ElemParam param = fAttribut.GetElemParam();
    for (int32_t i = 0; i < GetNbSousElement(); ++i) {
        const XPoint3 a = ProjeteZ0(projection, GetDebutSousElement(i));
        const XPoint3 b = ProjeteZ0(projection, GetFinSousElement(i));
        // A piece seen end-on leaves nothing to draw.
        if (a.EstProcheDe(b)) continue;
        if (!AjouteSeg(*base, &a, &b, fAttribut, &param)) {
            KOR_SET_BUG(265, kClasse);
            return;
        }
    }
}
