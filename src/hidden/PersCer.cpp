/*
 * Keeps a circle together with the cut that tells which arcs of it are still visible, and turns
 * those arcs into drawing calls or database elements. Masks work on the cut: the circle gives the
 * geometry, and the result either replaces the own cut or goes to a group as a copy of the circle
 * with a new cut. Changing the cut forgets the stored byte size, which is computed again on
 * request. An initialised circle counts as empty until a cut is set, so the cut must be set before
 * masking or output.
 */
#include "hidden/PersCer.h"

#include "foundation/BilanPers.h"
#include "foundation/Envelope.h"
#include "foundation/Visibilite.h"
#include "hidden/ActionSF.h"
#include "hidden/BaseDDResultat.h"
#include "hidden/ColorLight.h"
#include "hidden/CoupeObjet.h"
#include "hidden/EqPers.h"
#include "hidden/GenresResultat.h"
#include "hidden/PersGroupe.h"
#include "model/services/TraceServices.h"
#include "model/settings/ElemParam.h"

#include <algorithm>
#include <new>

namespace {

constexpr const char* kClasse = "PersCer";

} // namespace

PersCer::PersCer() {
    Init();
}

uint32_t PersCer::TailleFixe() {
    // The cut is left out because CoupSeg::EvalueTaille counts it with its positions, which run on
    // past the end of the C++ object.
    return uint32_t(sizeof(PersCer) - sizeof(CoupSeg));
}

uint32_t PersCer::EvalueTaille() {
    return Aligne(TailleFixe() + CoupSeg::EvalueTaille(CoupSeg::kMinCoupure));
}

void PersCer::Init() {
    SetAttribut();
    fCercle.Init();
    fCoupe.Vider();
    OublieTaille();
}

void PersCer::Init(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3) {
    SetAttribut();
    fCercle.Init(p1, p2, p3);
    fCoupe.Vider();
    OublieTaille();
}

void PersCer::Init(const XPoint3& centre, const XVecteur3& normale, double rayon) {
    SetAttribut();
    fCercle.Init(centre, normale, rayon);
    fCoupe.Vider();
    OublieTaille();
}

void PersCer::Init(const PersCer& other) {
    Init(other, other.fCoupe);
}

void PersCer::Init(const PersCer& other, const CoupSeg& coupe) {
    SetAttribut(other);
    fCercle.Init(other.fCercle);
    // The caller may pass this object's own cut, which then stays as it is.
    if (&coupe != &fCoupe) fCoupe.Init(coupe);
    OublieTaille();
}

void PersCer::SetCoupe(int32_t code) {
    fCoupe.Init(code);
    OublieTaille();
}

void PersCer::SetCoupe(const CoupSeg& coupe) {
    if (&coupe != &fCoupe) fCoupe.Init(coupe);
    OublieTaille();
}

void PersCer::SetCoupe(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3) {
    // The circle must be restricted first, since the arc's interval is then read back from it. It
    // passes through a temporary cut before being copied into the object's own.
    fCercle.SetCoupe(p1, p2, p3);
    CoupSegE arc;
    fCercle.GetCoupInterne(arc);
    fCoupe.Init(arc);
    OublieTaille();
}

XPoint3 PersCer::GetDebutSousElement(int32_t i) const {
    return GetPoint(fCoupe.GetDebutSousSegment(i));
}

XPoint3 PersCer::GetFinSousElement(int32_t i) const {
    return GetPoint(fCoupe.GetFinSousSegment(i));
}

XPoint3 PersCer::GetMillieuSousElement(int32_t i) const {
    const int64_t a = fCoupe.GetDebutSousSegment(i);
    const int64_t b = fCoupe.GetFinSousSegment(i);
    // The middle is taken in positions, not between the two end points, so it lies on the arc:
    // bounds 0 and 262144000 give 131072000, an eighth of a turn.
    return GetPoint(int32_t((a + b) / 2));
}

// ---- Sizes

uint32_t PersCer::GetTailleCopie() const {
    // Counts the positions in use, whereas CalculTaille counts the room reserved for them; a copy
    // can therefore be smaller than its source.
    return Aligne(TailleFixe() + CoupSeg::EvalueTaille(fCoupe.GetNbCoupure()));
}

uint32_t PersCer::CalculTaille() const {
    // The cut's room: the footprint stays while the cut changes (see PersSeg::CalculTaille).
    return StockeTaille(TailleFixe() + CoupSeg::EvalueTaille(fCoupe.GetMaxCoupure()));
}

void PersCer::SetTaille(uint32_t n) {
    PersObj::SetTaille(n);
    // What the capacity leaves after the fixed part becomes the cut's room. A capacity no larger
    // than the fixed part still declares the minimum room, so callers must provide at least
    // EvalueTaille() bytes, as Copie checks.
    fCoupe.SetMaxCoupure(n > TailleFixe() ? CoupSeg::GetNbCoupure(n - TailleFixe())
                                          : CoupSeg::kMinCoupure);
}

void PersCer::SetVraieTaille() {
    // The cut gives up its spare room first, because CalculTaille measures that room. The base
    // SetTaille is then called directly, as the override above would work the cut's room out again
    // from the byte count.
    fCoupe.SetVraieTaille();
    OublieTaille();
    PersObj::SetTaille(CalculTaille());
}

PersObj* PersCer::Copie(void* place, uint32_t capacite) const {
    if (capacite < EvalueTaille()) return nullptr;
    auto* copie = new (place) PersCer();
    // The capacity comes before the contents, so that the cut knows its room when it receives the
    // positions.
    copie->SetTaille(capacite);
    copie->Init(*this);
    return copie;
}

Envelope PersCer::GetVolume() const {
    // The cut is not consulted, so hidden arcs still count in the volume.
    return fCercle.GetVolume();
}

void PersCer::MAJVolume(Envelope& boite) const {
    boite.Ajoute(fCercle.GetVolume());
}

// ---- State

void PersCer::TestVide() {
    if (fCercle.EstVide()) SetCoupe(kCA);
}

bool PersCer::EstVide() const {
    return fCoupe.EstVide() || fCoupe.VisibleGlobal() == kCA;
}

bool PersCer::EstPlein() const {
    return fCoupe.VisibleGlobal() == kVI;
}

void PersCer::Vider() {
    fCoupe.Vider();
    OublieTaille();
}

int32_t PersCer::VisibleGlobal() const {
    // A cut not yet set is reported as hidden, in agreement with EstVide.
    return EstVide() ? kCA : fCoupe.VisibleGlobal();
}

void PersCer::CacherTout() {
    SetCoupe(kCA);
}

void PersCer::Colorer(const ColorLight& lumiere) {
    fCouleur = lumiere.GetCouleur(fCercle.GetCentre(), fCouleur, fAttribut.GetCouleurSeg());
}

void PersCer::LumiereSimple() {
    fCouleur = fAttribut.GetCouleurSeg();
}

void PersCer::KillPetitSeg() {
    fCoupe.KillPetitSeg();
    OublieTaille();
}

// ---- Masks

// What the mask leaves visible of the turn, and a copy carrying a cut appended to a group.
auto PersCer::Couper(const EqPers& masque) const {
    // The closure holds the mask by reference and this object by address, so it must not outlive
    // the call it is built for. The return type is deduced, which is why both helpers are defined
    // ahead of the methods using them.
    return [this, &masque](CoupSeg& coupe) { masque.Couper(fCercle, coupe); };
}

auto PersCer::Ajouter(PersGroupe& groupe) const {
    return [this, &groupe](const CoupSeg& coupe) { groupe.AjouteCer(*this, coupe); };
}

void PersCer::PartVisible(EqPers& masque) {
    if (coupe_objet::PartVisible(fCoupe, Couper(masque))) OublieTaille();
}

void PersCer::PartieVisible(PersGroupe& groupe, EqPers& masque) const {
    // A wholly hidden circle leaves before the room test, so a full group records no anomaly for
    // it.
    if (fCoupe.VisibleGlobal() == kCA) return;
    if (groupe.IsNotTailleDispo(EvalueTaille())) {
        KOR_SET_BUG(268, kClasse);
        return;
    }
    coupe_objet::PartieVisible(fCoupe, Couper(masque), Ajouter(groupe));
}

void PersCer::PartieCache(PersGroupe& groupe, EqPers& masque) const {
    // The test asks for the room of the smallest object only. A wholly hidden circle is not turned
    // away here, unlike in PartieVisible.
    if (groupe.IsNotTailleDispo(EvalueTaille())) {
        KOR_SET_BUG(269, kClasse);
        return;
    }
    coupe_objet::PartieCache(fCoupe, Couper(masque), Ajouter(groupe));
}

void PersCer::PartieVisibleCache(PersGroupe& visible, PersGroupe& cache, EqPers& masque) const {
    if (visible.IsNotTailleDispo(EvalueTaille())) {
        KOR_SET_BUG(270, kClasse);
        return;
    }
    coupe_objet::PartieVisibleCache(fCoupe, Couper(masque), Ajouter(visible), Ajouter(cache));
}

// ---- Drawing and elements

void PersCer::Trace(TDessin* dessin) const {
    if (fAttribut.EstVide()) {
        KOR_SET_BUG(590, kClasse);
        return;
    }
    fAttribut.SelectPen(dessin);
    // The start and end of a whole turn are the same point, so a full circle is given by its
    // points at 0, a half and a quarter turn. DrawArc takes the middle last, while the element
    // points further down put it second.
    if (fCoupe.VisibleGlobal() == kVI) {
        gTraceServices->DrawArc(dessin, GetDebut(), GetFin(), GetMillieu(), true);
        return;
    }
    for (int32_t i = 0; i < GetNbSousElement(); ++i) {
        const XPoint3 a = GetDebutSousElement(i);
        const XPoint3 b = GetFinSousElement(i);
        const XPoint3 m = GetMillieuSousElement(i);
        gTraceServices->DrawArc(dessin, a, b, m, false);
    }
}

uint32_t PersCer::GetTailleBDD() const {
    const GenresResultat& g = gGenresResultat;
    const uint32_t n = uint32_t(GetNbSousElement());
    if (n == 0) return 0;
    // A sizing function that is not installed counts for 0 bytes. The sum is done in 64 bits and
    // capped at the end, so a huge count cannot wrap to a small size.
    const uint64_t cercles = uint64_t(n) * (g.tailleCercle ? g.tailleCercle() : 0);
    // Each arc adds at most one incomplete chord to the 48 of a full turn, hence n + 48 lines and
    // two points for each: 2 arcs reserve 100 points and 50 lines.
    const uint64_t mesh = g.tailleMultiFace ? g.tailleMultiFace(2 * n + 96, n + 48, 0, 0) : 0;
    return uint32_t(std::min<uint64_t>(std::max(cercles, mesh), UINT32_MAX));
}

void PersCer::GetBDD(BaseDD* base, Projection* projection) const {
    const int32_t n = GetNbSousElement();
    // Nothing to show is not an anomaly: the call leaves before a mesh is requested.
    if (!base || EstVide() || n == 0) return;
    const GenresResultat& g = gGenresResultat;
    const uint32_t nb = uint32_t(n);
    const uint32_t taille = g.tailleMultiFace ? g.tailleMultiFace(2 * nb + 96, nb + 48, 0, 0) : 0;
    MultiFaceLignes mesh;
    const int ouvert = mesh.Ouvre(*base, taille, fAttribut);
    if (ouvert == MultiFaceLignes::kSansMultiFace) {
        KOR_SET_BUG(638, kClasse);
        return;
    }
    if (ouvert == MultiFaceLignes::kTropPetit) {
        KOR_SET_BUG(639, kClasse);
        return;
    }
    // Each visible arc as chords of 7.5 degrees at most (48 to the turn), flattened; a chord
    // whose ends fall together is left out and the next one starts where it began. A circle
    // flattened to a point makes no line and no mesh.
    bool ligne = false;
    for (int32_t i = 0; i < n; ++i) {
        const int64_t a = fCoupe.GetDebutSousSegment(i);
        const int64_t b = fCoupe.GetFinSousSegment(i);
        XPoint3 avant = ProjeteZ0(projection, GetPoint(int32_t(a)));
        const auto vers = [&](int64_t k) {
            const XPoint3 p = ProjeteZ0(projection, GetPoint(int32_t(k)));
            if (p.EstProcheDe(avant)) return;
            if (mesh.Ajoute(avant, p)) ligne = true;
            avant = p;
        };
        // Chords are stepped from the arc's own start and the last one is shortened to finish
        // exactly on its end. With a step of 21845333, an arc from 0 to 50000000 is cut at
        // 21845333 and 43690666, then closed at 50000000, making three chords.
        for (int64_t k = a + kPasCorde; k < b; k += kPasCorde)
            vers(k);
        vers(b);
    }
    if (ligne) mesh.Termine();
}

void PersCer::GetBDD(BaseDD* base) const {
    if (!base || EstVide()) return;
    ElemParam param = fAttribut.GetElemParam();
    if (fCoupe.VisibleGlobal() == kVI) {
        const XPoint3 points[3] = {GetDebut(), GetMillieu(), GetFin()};
        AjouteCercle(*base, points, 1, fAttribut, param);
        return;
    }
    for (int32_t i = 0; i < GetNbSousElement(); ++i) {
        const XPoint3 points[3] = {GetDebutSousElement(i), GetMillieuSousElement(i),
                                   GetFinSousElement(i)};
        // Arcs added before a refusal stay in the base.
        if (!AjouteCercle(*base, points, 0, fAttribut, param)) return;
    }
}
