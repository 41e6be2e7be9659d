// The hiding volume of a block with the holes of its openings, the block's interior mask for
// room detection, and what an opening gives for them: its outlines on both wall surfaces, the
// four edges that cross the wall and its wire box.

#include "elements/building/Bloc.h"
#include "elements/building/MasqueCoupe.h"
#include "elements/building/MultiFace.h"
#include "elements/building/Ouv.h"
#include "foundation/BilanPers.h"
#include "foundation/BipO.h"
#include "foundation/Envelope.h"
#include "foundation/Visibilite.h"
#include "foundation/XDroiteInfinie.h"
#include "foundation/XPlan.h"
#include "hidden/EqFixe.h"
#include "hidden/EqListe.h"
#include "hidden/Faclip.h"
#include "hidden/PFace4.h"
#include "hidden/PersFace.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersSeg.h"
#include "hidden/PrmCoupe.h"
#include "hidden/PrmPers.h"
#include "hidden/VolBloc.h"
#include "hidden/VolFac4.h"
#include "hidden/VolGroupe.h"
#include "hidden/VolTrou.h"
#include "hidden/VolumesFaits.h"
#include "model/database/BaseDD.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>

namespace {

constexpr const char* kClasseBloc = "Bloc (2)";
// Room for the interior mask of one block: a list, two sub-lists with their constant entries and
// one six-plane hiding volume, with margin.
constexpr uint32_t kTailleMasqueInt = 4096;

} // namespace

// ---- Bloc

long double Bloc::GetMesureVolume() const {
    XPoint3 bas[4];
    XPoint3 haut[4];
    GetPtBasHaut(bas, haut);
    // The three faces that hold bottom corner 0 give pyramids of no volume.
    const XPoint3 faces[3][4] = {{bas[2], bas[3], haut[3], haut[2]},
                                 {bas[1], bas[2], haut[2], haut[1]},
                                 {haut[0], haut[1], haut[2], haut[3]}};
    long double volume = 0;
    for (const auto& f : faces) {
        PFace4 face;
        face.Init(f);
        volume += face.GetMesureVolumePyramide(bas[0]);
    }
    return volume;
}

void Bloc::CreeVol(VolBloc& volume) const {
    XPoint3 bas[4];
    XPoint3 haut[4];
    GetPtBasHaut(bas, haut);
    volume.Init(bas, haut);
    // Volume face 0 is mesh kind 4, side face v is kind v - 1, the top is kind 5.
    constexpr std::array<int32_t, 6> kGenre = {4, 0, 1, 2, 3, 5};
    for (int32_t face = 0; face < 6; ++face) {
        auto* mesh = dynamic_cast<MultiFace*>(GetEnfantMultiFace(kGenre[size_t(face)]));
        if (!mesh) continue;
        for (uint32_t i = 0; i < mesh->GetNbPoint(); ++i) {
            const XPoint3 p = mesh->GetPoint(i);
            volume.Epaissir(face, &p, 1);
        }
        volume.UnSetFace(face);
    }
}

namespace {

// Calls f on each opening of the block in order, at most `steps` of them, the base locked.
template <class F> void PourChaqueOuverture(const Bloc& bloc, uint32_t steps, F f) {
    VerrouBase garde(bloc.GetBase());
    for (Ouv* o = bloc.GetFirstOuverture(); o && steps > 0; o = bloc.GetNextOuverture(o), --steps)
        f(*o);
}

// The block's volume with the hole of each opening that the test accepts, marked against the
// block's reveal test planes; at most `steps` openings are visited.
template <class Test>
void VolumeTroue(const Bloc& bloc, VolBloc& volume, uint32_t steps, Test test) {
    XPlan planes[6];
    bloc.CreeVol(volume);
    volume.FaceTestTableaux(planes);
    PourChaqueOuverture(bloc, steps, [&](Ouv& o) {
        if (test(o)) o.CreeVol(planes, volume);
    });
}

} // namespace

void Bloc::CreeVolOuvBis(VolBloc& volume, EqPers* clip, uint8_t all) const {
    VolumeTroue(*this, volume, GetPasMax(), [&](Ouv& o) { return o.IsChildForPers(clip, all); });
}

void Bloc::CreeVolOuv(VolBloc& volume) const {
    VolumeTroue(*this, volume, GetPasMax(), [](const Ouv& o) { return o.Is(ElemBase::kTrace); });
}

uint32_t Bloc::GetTailleVolume() const {
    return VolBloc::EvalueTaille() + GetNbOuverture() * VolTrou::EvalueTaille();
}

uint32_t Bloc::GetTailleMasque() const {
    const uint64_t n = GetNbOuverture();
    if (n == 0) return Faclip::EvalueTaille(11);
    const uint64_t parOuverture = Faclip::EvalueTaille(6) + 6 * uint64_t(Faclip::EvalueTaille(8)) +
                                  3 * uint64_t(EqFixe::EvalueTaille()) +
                                  3 * uint64_t(EqListe::EvalueTaille());
    const uint64_t total = 3 * uint64_t(Faclip::EvalueTaille(11)) +
                           2 * uint64_t(EqListe::EvalueTaille()) + n * parOuverture;
    return uint32_t(std::min<uint64_t>(total, UINT32_MAX));
}

uint32_t Bloc::GetTailleMasqueCoupe(PrmPers& prm) const {
    int32_t k = 1;
    if (!prm.IsCacheSansCoupe()) {
        k = prm.GetCoupe()->GetNbDomaine3D(GetVolume());
        if (k <= 0) return 0;
    }
    const uint64_t base = uint64_t(GetTailleMasque()) + 3 * uint64_t(EqFixe::EvalueTaille()) +
                          3 * uint64_t(EqListe::EvalueTaille()) +
                          6 * uint64_t(Faclip::EvalueTaille(8)) + Faclip::EvalueTaille(6);
    if (k <= 1) return uint32_t(std::min<uint64_t>(base, UINT32_MAX));
    const uint64_t tranche = EqListe::EvalueTaille() + EqFixe::EvalueTaille() +
                             Faclip::EvalueTaille(2) + 2 * uint64_t(Faclip::EvalueTaille(9));
    const uint64_t total = uint64_t(k) * base + 2 * uint64_t(k) * tranche;
    return uint32_t(std::min<uint64_t>(total, UINT32_MAX));
}

void Bloc::CreeVolume(PrmPers& prm) const {
    VolGroupe* groupe = prm.GetVolume();
    if (!groupe) return;
    if (groupe->IsNotTailleDispo(VolBloc::EvalueTaille())) {
        KOR_SET_BUG(222, kClasseBloc);
        return;
    }
    auto* volume = new (groupe->GetSuivant()) VolBloc();
    const uint32_t place = groupe->GetTailleDispo();
    volume->SetTaille(place);
    if (prm.IsCacheCoupe()) {
        CreeVolOuvCoupe(*volume, *prm.GetCoupe());
        groupe->AjouteLeSuivant();
        return;
    }
    const bool tous = !prm.IsOnlySelect();
    CreeVolOuvBis(*volume, prm.GetClip(), tous ? 1 : 0);
    // Noted for the block's masks, which derive from it instead of making it again (a volume
    // made in the scratch group is not noted: that group is emptied after each use).
    VolumesFaits* faits = prm.GetVolumesFaits();
    if (groupe->AjouteLeSuivant() && faits && groupe != VolPers::fAuxil)
        faits->Noter(*this, *volume, place, prm.GetClip(), tous);
}

namespace {

// The block's volume built by v in the scratch volume group for a copy of the run's set, the
// masks derived from it by f, the group emptied again and the eye-in-the-wall mark carried back.
template <class V, class F> void MasquesParVolume(PrmPers& prm, V v, F f) {
    VolGroupe* auxil = VolPers::fAuxil;
    if (!auxil) return;
    PrmPers copie;
    copie.Init(prm);
    copie.SetVolume(auxil);
    v(copie);
    f(copie);
    auxil->Init();
    prm.SetObsInStone(copie);
}

} // namespace

void Bloc::CreeMasqueCoupe(PrmPers& prm) const {
    CreeMasqueParTranches(*this, prm);
}

void Bloc::CreeMasqueSansCoupe(PrmPers& prm) const {
    MasquesParVolume(
        prm, [this](PrmPers& copie) { CreeVolume(copie); },
        [](PrmPers& copie) {
            copie.UnSetCoupe();
            copie.CalculMasque();
        });
}

void Bloc::CreeMasqueInterCoupe(PrmPers& prm, int32_t slab) const {
    MasquesParVolume(
        prm, [this](PrmPers& copie) { CreeVolume(copie); },
        [slab](PrmPers& copie) { copie.CalculMasqueInterCoupe(slab); });
}

void Bloc::CreeMasqueBis(PrmPers& prm, EqPers* clip, uint8_t all) const {
    MasquesParVolume(
        prm, [&](PrmPers& copie) { CreeVolumeBis(copie, clip, all); },
        [](PrmPers& copie) { copie.CalculMasque(); });
}

namespace {

// The block's masks added by `masques`, then its objects made by `objets`: straight into the
// run's object group when no mask was added; otherwise in the scratch object group, hidden once
// by the masks just added alone and their visible parts appended to the run's group. Duplicate
// segments are removed before hiding, unless `doublons` is false. Without a mask list or scratch
// group, the objects as they are.
template <class Masques, class Objets>
void ObjetsSousLeursMasques(PrmPers& prm, Masques masques, Objets objets, bool doublons = true) {
    EqListe* liste = prm.GetMasque();
    PersGroupe* auxil = PersObj::fAuxil;
    PersGroupe* groupe = prm.GetObjet();
    if (!liste || !auxil || !groupe) {
        if (liste) masques(prm);
        objets(prm);
        if (groupe && doublons) groupe->KillDoubleSeg();
        return;
    }
    auto* premier = reinterpret_cast<EqPers*>(liste->GetSuivant());
    masques(prm);
    if (reinterpret_cast<EqPers*>(liste->GetSuivant()) == premier) {
        objets(prm);
        if (doublons) groupe->KillDoubleSeg();
        return;
    }
    PrmPers copie;
    copie.Init(prm);
    copie.SetObjet(auxil);
    objets(copie);
    if (doublons) auxil->KillDoubleSeg();
    copie.CalculVisibleOnce(premier, groupe);
    auxil->Vider();
    auxil->Init();
}

} // namespace

void Bloc::CreeObjMasque(PrmPers& prm) {
    ObjetsSousLeursMasques(
        prm, [this](PrmPers& p) { CreeMasque(p); }, [this](PrmPers& p) { CreeObj(p); });
}

void Bloc::CreeObjMasqueBis(PrmPers& prm, EqPers* clip, uint8_t all) {
    ObjetsSousLeursMasques(
        prm,
        [&](PrmPers& p) {
            if (!IsTransparent()) CreeMasqueBis(p, clip, all);
        },
        [&](PrmPers& p) { CreeObjBis(p, clip, all); });
}

void Bloc::FCreeObjMasque(PrmPers& prm, EqPers* clip, uint8_t all) {
    auto famille = [&](PrmPers& p) {
        CreeObjMasqueBis(p, clip, all);
        VerrouBase garde(GetBase());
        uint32_t steps = GetPasMax();
        for (ElemBase* e = GetFirstEnfant(); e && steps > 0; e = GetNextEnfant(e), --steps)
            if (e->IsChildForPers(clip, all)) e->FCreeObjMasque(p, clip, all);
    };
    if (!IsChefDeFamille()) {
        famille(prm);
        return;
    }
    PrmPers sous;
    if (!sous.InitSousObjMasque(prm, prm.GetCacheInt())) {
        KOR_SET_BUG(572, kClasseBloc);
        return;
    }
    CreeMasqueGlobalSimple(sous);
    famille(sous);
    prm.AjouteSousObjMasque();
    prm.SetObsInStone(sous);
}

// ---- Masks and section objects with the block's own masks (the accessories' section walk)

void Bloc::CreeMasqueCoupeBis(PrmPers& prm, EqPers* clip, uint8_t all) {
    const PrmCoupe& coupe = *prm.GetCoupe();
    const int32_t code = coupe.IsOpaque(GetVolume());
    if (code == kVI) return;
    if (code == kCA) {
        CreeMasqueSansCoupeBis(prm, clip, all);
        return;
    }
    for (int32_t i = 0; i < coupe.GetNbInterPlan(); ++i)
        if (coupe.IsOpaque(i)) CreeMasqueInterCoupeBis(prm, i, clip, all);
}

void Bloc::CreeMasqueSansCoupeBis(PrmPers& prm, EqPers* clip, uint8_t all) {
    MasquesParVolume(
        prm, [&](PrmPers& copie) { CreeVolumeBis(copie, clip, all); },
        [](PrmPers& copie) {
            copie.UnSetCoupe();
            copie.CalculMasque();
        });
}

void Bloc::CreeMasqueInterCoupeBis(PrmPers& prm, int32_t slab, EqPers* clip, uint8_t all) {
    MasquesParVolume(
        prm, [&](PrmPers& copie) { CreeVolumeBis(copie, clip, all); },
        [slab](PrmPers& copie) { copie.CalculMasqueInterCoupe(slab); });
}

void Bloc::CreeObjMasqueCoupeBis(PrmPers& prm, EqPers* clip, uint8_t all) {
    ObjetsSousLeursMasques(
        prm,
        [&](PrmPers& p) {
            if (!IsTransparent()) CreeMasqueCoupeBis(p, clip, all);
        },
        [&](PrmPers& p) { CreeObjCoupeBis(p, clip, all); }, false);
}

void Bloc::FCreeObjMasqueCoupe(PrmPers& prm, EqPers* clip, uint8_t all) {
    auto famille = [&](PrmPers& p) {
        CreeObjMasqueCoupeBis(p, clip, all);
        VerrouBase garde(GetBase());
        uint32_t steps = GetPasMax();
        for (ElemBase* e = GetFirstEnfant(); e && steps > 0; e = GetNextEnfant(e), --steps)
            if (e->IsChildForPers(clip, all)) e->FCreeObjMasqueCoupe(p, clip, all);
    };
    if (!IsChefDeFamille()) {
        famille(prm);
        return;
    }
    PrmPers sous;
    if (!sous.InitSousObjMasque(prm, prm.GetCacheInt())) {
        KOR_SET_BUG(573, kClasseBloc);
        return;
    }
    CreeMasqueGlobalSimple(sous);
    famille(sous);
    prm.AjouteSousObjMasque();
    prm.SetObsInStone(sous);
}

namespace {

// Room for a block volume with its holes, or for a mask list of its stone clips, or for a
// segment object: one work area each.
constexpr uint32_t kTailleTravail = 8024;

// An 8-aligned work area of kTailleTravail bytes.
struct Travail {
    alignas(8) std::array<unsigned char, kTailleTravail> octets{};
    void* Debut() { return octets.data(); }
};

// The crossings of a b with the block's stone, the holes of its shown openings counted or not.
int32_t Traversees(const Bloc& bloc, const XPoint3& a, const XPoint3& b, double* out, int32_t max,
                   bool avecOuvertures) {
    if (!out || max <= 0) return 0;
    Travail zoneVolume;
    Travail zoneListe;
    Travail zoneSeg;
    auto* volume = new (zoneVolume.Debut()) VolBloc();
    volume->SetTaille(kTailleTravail);
    auto* liste = new (zoneListe.Debut()) EqListe();
    liste->Init(kTailleTravail, kCA);
    liste->AjouteFixe(kPA);
    if (avecOuvertures) {
        bloc.CreeVolOuv(*volume);
        volume->CalculEqC(*liste);
    } else {
        bloc.CreeVol(*volume);
        volume->CalculEqCS(*liste);
    }
    // The segment's visible pieces are its parts inside the stone.
    auto* seg = new (zoneSeg.Debut()) PersSeg();
    seg->SetTaille(kTailleTravail);
    seg->Init(a, b);
    seg->PartVisible(*liste);
    const int32_t pieces = seg->GetNbSousElement();
    if (pieces == 0) return 0;
    // A piece's end counts unless it lies outside the block grown by the plane tolerance.
    auto* bord = new (zoneVolume.Debut()) VolBloc();
    bord->SetTaille(kTailleTravail);
    bloc.CreeVol(*bord);
    liste->Init(kTailleTravail, kCA);
    liste->AjouteFixe(kPA);
    bord->CalculEqCFiltre(*liste);
    int32_t n = 0;
    for (int32_t i = 0; i < pieces && n < max; ++i) {
        const XPoint3 bouts[2] = {seg->GetDebutSousElement(i), seg->GetFinSousElement(i)};
        for (const XPoint3& p : bouts)
            if (n < max && liste->ExactVoirP(p) != kCA) out[n++] = seg->GetPosSousElement(p);
    }
    return n;
}

} // namespace

int32_t Bloc::InterBip(XPoint3& a, XPoint3& b, double* out, int32_t max) {
    return Traversees(*this, a, b, out, max, true);
}

int32_t Bloc::InterBipSO(XPoint3& a, XPoint3& b, double* out, int32_t max) {
    return Traversees(*this, a, b, out, max, false);
}

namespace {

// The block's volume from its corners alone (no mesh, no hole); false when degenerate, with the
// anomaly.
bool VolumeSeul(const Bloc& bloc, VolBloc& volume, int32_t anomalie) {
    XPoint3 bas[4];
    XPoint3 haut[4];
    bloc.GetPtBasHaut(bas, haut);
    volume.Init(bas, haut);
    if (!volume.EstVide()) return true;
    KOR_SET_BUG(anomalie, kClasseBloc);
    return false;
}

// Calls f on the hole of each opening (built on the stack, its reveal marks set against the
// planes; each edge counted a reveal without them) and on the opening.
template <class F> void PourChaqueTrou(const Bloc& bloc, uint32_t steps, const XPlan* planes, F f) {
    PourChaqueOuverture(bloc, steps, [&](const Ouv& o) {
        VolTrou trou;
        if (planes)
            o.CreeVol(planes, trou);
        else
            o.CreeVol(trou);
        f(trou, o);
    });
}

} // namespace

void Bloc::CreeMasqueExt(EqListe& liste) const {
    VolBloc volume;
    if (!VolumeSeul(*this, volume, 636)) return;
    EqListe* sous = liste.GetSGroupe(kCA, kPA);
    if (!sous) {
        KOR_SET_BUG(637, kClasseBloc);
        return;
    }
    volume.CalculCacheExt(*sous);
    if (GetNbOuverture() > 0) {
        XPlan planes[6];
        volume.CalculFaceS(planes);
        volume.MakeCachCentre(planes);
        PourChaqueTrou(*this, GetPasMax(), planes,
                       [&](const VolTrou& trou, const Ouv&) { trou.CalculCacheExt(*sous); });
    }
    liste.AjouteLeSuivant();
}

void Bloc::CreeMasqueFace(EqListe& liste) const {
    VolBloc volume;
    if (VolumeSeul(*this, volume, 635)) volume.CalculCacheFaces(liste);
}

void Bloc::CreeMasqueArete(EqListe& liste) const {
    VolBloc volume;
    if (VolumeSeul(*this, volume, 634)) volume.CalculCacheAretes(liste);
}

void Bloc::CalculFiltre(EqListe& liste, int16_t mode) const {
    VolBloc volume;
    if (!VolumeSeul(*this, volume, 214)) return;
    EqListe* sous = liste.GetSGroupe(kVI);
    if (!sous) {
        KOR_SET_BUG(215, kClasseBloc);
        return;
    }
    sous->AjouteFixe(kPA);
    volume.CalculEqT(*sous, mode);
    PourChaqueTrou(*this, GetPasMax(), nullptr,
                   [&](const VolTrou& trou, const Ouv&) { trou.GetEqTrou(*sous); });
    liste.AjouteLeSuivant();
}

void Bloc::CalculFiltreContour(EqListe& liste) const {
    EqListe* sous = liste.GetSGroupe(kCA);
    if (!sous) {
        KOR_SET_BUG(878, kClasseBloc);
        return;
    }
    sous->AjouteFixe(kPA);
    VolBloc volume;
    CreeVol(volume);
    volume.MasqueFiltreRaccord(sous);
    PourChaqueTrou(*this, GetPasMax(), nullptr, [&](const VolTrou& trou, const Ouv& o) {
        if (o.IsOuvSansTab()) trou.GetAntiEqTrouEtroite(*sous);
    });
    liste.AjouteLeSuivant();
}

namespace {

// The crossings with the stone of the stretch of the line from a along the unit vector u between
// positions depuis and jusqua, 10 more at each end, as distances from a. The stone lies between
// depuis and jusqua, so a crossing within 5 of the stretch's ends is where the stretch was cut,
// not where the line meets the stone: a block without height holds the whole of a line lying in
// its plane, and would give the stretch's ends, which move with the stretch, as crossings.
int32_t TraverseesLigne(Bloc& bloc, const XPoint3& a, const XVecteur3& u, double depuis,
                        double jusqua, double* out, int32_t max) {
    constexpr double kMarge = 10;
    depuis -= kMarge;
    jusqua += kMarge;
    XPoint3 debut = a + u * depuis;
    XPoint3 fin = a + u * jusqua;
    const int32_t trouvees = bloc.InterBip(debut, fin, out, max);
    const double longueur = jusqua - depuis;
    int32_t n = 0;
    for (int32_t i = 0; i < trouvees; ++i)
        if (out[i] > kMarge / 2 && out[i] < longueur - kMarge / 2) out[n++] = out[i] + depuis;
    return n;
}

} // namespace

int32_t Bloc::InterDroite(XPoint3& a, XPoint3& b, double* out, int32_t max) {
    const XVecteur3 v = b - a;
    const double longueur = v.Norme();
    XPoint3 min, max3;
    if (!out || max <= 0 || longueur == 0 || !GetEncombrement(&min, &max3)) return 0;
    const XVecteur3 u = v * (1 / longueur);
    XPoint3 bas[4];
    XPoint3 haut[4];
    GetPtBasHaut(bas, haut);
    XDroiteInfinie ligne;
    ligne.Init(a, b);
    const double d = ligne.Distance(bas[0]);
    const double diagonale = (max3 - min).Norme();
    if (d > diagonale) return 0;
    // The stretch of the line within reach of the block.
    const double p = (bas[0] - a) * u;
    return TraverseesLigne(*this, a, u, p - (d + diagonale), p + (d + diagonale), out, max);
}

int32_t Bloc::InterDroiteCoupe(XPoint3& a, XPoint3& b, double* out, int32_t max,
                               PrmCoupe& section) {
    const XVecteur3 v = b - a;
    const double longueur = v.Norme();
    XPoint3 min, max3;
    if (!out || max <= 0 || longueur == 0 || !GetEncombrement(&min, &max3)) return 0;
    const XVecteur3 u = v * (1 / longueur);
    Envelope boite;
    boite.InitMinMax(min, max3);
    XDroiteInfinie ligne;
    ligne.Init(a, b);
    if (ligne.Distance(boite.GetCentre()) - boite.GetRayon() > 0) return 0;
    XPoint3 bas[4];
    XPoint3 haut[4];
    GetPtBasHaut(bas, haut);
    VolBloc volume;
    volume.Init(bas, haut);
    // The crossings with the faces' planes that lie within the face and that the section shows.
    double premiere = 0;
    double derniere = 0;
    bool trouve = false;
    for (int32_t face = 0; face < 6; ++face) {
        XPoint3 coins[4];
        volume.GetFace(coins, face);
        const XPlan plan(coins[0], coins[1], coins[2]);
        double t = 0;
        if (plan.EstVide() || !ligne.Intersecte(plan, t)) continue;
        const XPoint3 x = ligne.GetPoint(t);
        if (section.IsAffichable(x) == kCA) continue;
        VolFac4 facette;
        facette.Init(coins);
        if (facette.EstVide()) continue;
        FaclipTaille<6> prisme;
        facette.CalculEqC(prisme);
        if (prisme.VoirP(x) == kCA) continue;
        const double position = (x - a) * u;
        premiere = trouve ? std::min(premiere, position) : position;
        derniere = trouve ? std::max(derniere, position) : position;
        trouve = true;
    }
    return trouve ? TraverseesLigne(*this, a, u, premiere, derniere, out, max) : 0;
}

void Bloc::CreeMasqueInt(EqListe& liste) const {
    // The block's own corners: no hole, and every face present.
    VolBloc volume;
    XPoint3 bas[4];
    XPoint3 haut[4];
    GetPtBasHaut(bas, haut);
    volume.Init(bas, haut);
    if (volume.EstVide()) {
        KOR_SET_BUG(0, kClasseBloc);
        return;
    }
    EqListe* sous = liste.GetSGroupe(kVI, kPA);
    if (!sous) {
        KOR_SET_BUG(637, kClasseBloc);
        return;
    }
    volume.CalculAutoCache(*sous);
    liste.AjouteLeSuivant();
}

void Bloc::FiltrerRoomDetector(PersFace& surface) const {
    alignas(8) std::array<unsigned char, kTailleMasqueInt> zone;
    auto* liste = new (zone.data()) EqListe();
    liste->Init(kTailleMasqueInt, kCA);
    EqListe* exterieure = liste->GetSGroupe(kVI, kPA);
    if (!exterieure) return;
    EqListe* interieure = exterieure->GetSGroupe(kVI, kPA);
    if (!interieure) return;
    CreeMasqueInt(*interieure);
    exterieure->AjouteLeSuivant();
    liste->AjouteLeSuivant();
    surface.PartVisible(*interieure);
}

// ---- Ouv

void Ouv::PointsAvAr(XPoint3* front, XPoint3* back) const {
    XPoint3 bas[4];
    XPoint3 haut[4];
    GetPtBasHaut(bas, haut);
    front[0] = bas[0];
    front[1] = bas[1];
    front[2] = haut[1];
    front[3] = haut[0];
    back[0] = bas[3];
    back[1] = bas[2];
    back[2] = haut[2];
    back[3] = haut[3];
}

int32_t Ouv::GetTableau(BipO* edges) const {
    XPoint3 front[4];
    XPoint3 back[4];
    PointsAvAr(front, back);
    // Edges 0 to 3 run from the front outline's points 0, 1, 2, 3 to the back outline's.
    for (int32_t i = 0; i < 4; ++i)
        edges[i].Init(front[i], back[i]);
    return 4;
}

void Ouv::CreeVol(const XPlan* planes, VolBloc& volume) const {
    BipO edges[4];
    GetTableau(edges);
    volume.Ajoute(planes, edges, 4);
}

void Ouv::CreeVol(const XPlan* planes, VolBloc& volume, int32_t edge) const {
    BipO edges[4];
    GetTableau(edges);
    volume.Ajoute(planes, edge, edges, 4);
}

void Ouv::CreeVol(const XPlan* planes, VolBloc& volume, const PrmCoupe& coupe) const {
    BipO edges[4];
    GetTableau(edges);
    volume.Ajoute(planes, edges, 4, coupe);
}

void Ouv::CreeVol(VolTrou& trou) const {
    BipO edges[4];
    const int32_t n = GetTableau(edges);
    trou.Init(edges, n);
}

void Ouv::CreeVol(const XPlan* planes, VolTrou& trou) const {
    CreeVol(trou);
    trou.SetTableaux(planes);
}

bool Ouv::IsChildForPers(EqPers* clip, uint8_t) {
    // The box first: emptiness is read from it, and a stale one is computed again.
    XPoint3 min, max;
    if (!GetEncombrement(&min, &max) || EstVide()) return false;
    if (!clip) return true;
    Envelope box;
    box.InitMinMax(min, max);
    return clip->ExactVoir(box) != kCA;
}

int32_t Ouv::GetReticule(XPoint3 (*segments)[2]) const {
    XPoint3 front[4];
    XPoint3 back[4];
    PointsAvAr(front, back);
    int32_t n = 0;
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t j = (i + 1) % 4;
        segments[n][0] = front[i];
        segments[n++][1] = back[i];
        segments[n][0] = front[i];
        segments[n++][1] = front[j];
        segments[n][0] = back[i];
        segments[n++][1] = back[j];
    }
    return n;
}
