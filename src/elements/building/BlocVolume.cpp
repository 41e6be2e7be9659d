// The hiding volume of a block with the holes of its openings, the block's interior mask for
// room detection, and what an opening gives for them: its outlines on both wall surfaces, the
// four edges that cross the wall and its wire box.

#include "elements/building/Bloc.h"
#include "elements/building/MultiFace.h"
#include "elements/building/Ouv.h"
#include "foundation/BilanPers.h"
#include "foundation/BipO.h"
#include "foundation/Envelope.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "hidden/EqFixe.h"
#include "hidden/EqListe.h"
#include "hidden/Faclip.h"
#include "hidden/PFace4.h"
#include "hidden/PersFace.h"
#include "hidden/PrmCoupe.h"
#include "hidden/PrmPers.h"
#include "hidden/VolBloc.h"
#include "hidden/VolGroupe.h"
#include "hidden/VolTrou.h"
#include "model/BaseDD.h"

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

void Bloc::CreeVolOuvBis(VolBloc& volume, EqPers* clip, uint8_t all) const {
    XPlan planes[6];
    CreeVol(volume);
    volume.FaceTestTableaux(planes);
    VerrouBase garde(GetBase());
    uint32_t steps = GetPasMax();
    for (Ouv* o = GetFirstOuverture(); o && steps > 0; o = GetNextOuverture(o), --steps)
        if (o->IsChildForPers(clip, all)) o->CreeVol(planes, volume);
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
    volume->SetTaille(groupe->GetTailleDispo());
    CreeVolOuvBis(*volume, prm.GetClip(), prm.IsOnlySelect() ? 0 : 1);
    groupe->AjouteLeSuivant();
}

namespace {

// The block's volume built in the scratch volume group for a copy of the run's set, the masks
// derived from it by f, the group emptied again and the eye-in-the-wall mark carried back.
template <class F> void MasquesParVolume(const Bloc& bloc, PrmPers& prm, F f) {
    VolGroupe* auxil = VolPers::fAuxil;
    if (!auxil) return;
    PrmPers copie;
    copie.Init(prm);
    copie.SetVolume(auxil);
    bloc.CreeVolume(copie);
    f(copie);
    auxil->Init();
    prm.SetObsInStone(copie);
}

} // namespace

void Bloc::CreeMasqueCoupe(PrmPers& prm) const {
    const int32_t code = prm.GetCoupe()->IsOpaque(GetVolume());
    if (code == kVI) return;
    if (code == kCA) {
        CreeMasqueSansCoupe(prm);
        return;
    }
    const PrmCoupe& coupe = *prm.GetCoupe();
    for (int32_t i = 0; i < coupe.GetNbInterPlan(); ++i)
        if (coupe.IsOpaque(i)) CreeMasqueInterCoupe(prm, i);
}

void Bloc::CreeMasqueSansCoupe(PrmPers& prm) const {
    MasquesParVolume(*this, prm, [](PrmPers& copie) {
        copie.UnSetCoupe();
        copie.CalculMasque();
    });
}

void Bloc::CreeMasqueInterCoupe(PrmPers& prm, int32_t slab) const {
    MasquesParVolume(*this, prm, [slab](PrmPers& copie) { copie.CalculMasqueInterCoupe(slab); });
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
