// What a block creates in a perspective computation: its visible edges and its faces cut by its
// own masks, so that nothing is drawn across its openings; for each opening the reveal faces
// (jambs, sill and head) with the lines where their planes meet the block's faces; the volumes
// with chosen holes those cuts use; and the estimates of the first pass, which cover what the
// second creates. Also the point and line tests against the stone.

#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "foundation/BilanPers.h"
#include "foundation/BipO.h"
#include "foundation/Visibilite.h"
#include "foundation/XDroite.h"
#include "foundation/XPlan.h"
#include "hidden/AttributPers.h"
#include "hidden/EqFixe.h"
#include "hidden/EqListe.h"
#include "hidden/Faclip.h"
#include "hidden/PFace4.h"
#include "hidden/PersFac.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersSeg.h"
#include "hidden/PrmCoupe.h"
#include "hidden/PrmPers.h"
#include "hidden/VolBloc.h"
#include "hidden/VolGroupe.h"
#include "hidden/VolTrou.h"
#include "model/database/BaseDD.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <vector>

namespace {

constexpr const char* kClasseBloc = "Bloc (2)";
constexpr const char* kClasseBloc1 = "Bloc (1)";
// Faces are cut into pieces of at most 5 m a side.
constexpr double kPasSousFace = 500000;
// Room of the three mask lists of one opening's reveals, and of the reveal outline filter.
constexpr uint32_t kTailleRevers = 20000;
constexpr uint32_t kTailleFiltre = 1024;
// Room of a block volume with its holes and of a mask list of its stone clips.
constexpr uint32_t kTailleTravail = 8024;

// The edges in the order they are created: bottom, top, vertical; each its visibility bit and
// its two corners in point numbering (0-3 bottom, 4-7 top).
struct AreteBloc {
    uint32_t bit;
    uint32_t a;
    uint32_t b;
};
constexpr std::array<AreteBloc, 12> kAretesCreation = {{
    {1, 0, 1},
    {2, 1, 2},
    {4, 2, 3},
    {8, 3, 0},
    {256, 4, 5},
    {512, 5, 6},
    {1024, 6, 7},
    {2048, 7, 4},
    {16, 0, 4},
    {32, 1, 5},
    {64, 2, 6},
    {128, 3, 7},
}};

// A mask list built in place in an 8-aligned buffer of N bytes.
template <uint32_t N> struct ListeLocale {
    alignas(8) std::array<unsigned char, N> octets{};
    EqListe* Cree(int32_t code) {
        auto* liste = new (octets.data()) EqListe();
        liste->Init(N, code);
        return liste;
    }
};

// The three reveal mask lists of CreeObjPourUneOuv: kept between calls (too large for the
// stack of a walk), rebuilt at each use.
alignas(8) unsigned char gBufferBo[kTailleRevers];
alignas(8) unsigned char gBufferBs[kTailleRevers];
alignas(8) unsigned char gBufferBt[kTailleRevers];

EqListe* ListeRevers(unsigned char* buffer) {
    auto* liste = new (buffer) EqListe();
    liste->Init(kTailleRevers, kCA);
    return liste;
}

// Calls f on each opening of the block in order, at most `steps` of them, the base locked.
template <class F> void ParOuverture(const Bloc& bloc, uint32_t steps, F f) {
    VerrouBase garde(bloc.GetBase());
    for (Ouv* o = bloc.GetFirstOuverture(); o && steps > 0; o = bloc.GetNextOuverture(o), --steps)
        f(*o);
}

// Builds a block volume in the group's free space, fills it and accepts it; the anomaly when
// less than a block volume is free.
template <class F>
void VolumeDansGroupe(VolGroupe& groupe, int32_t anomalie, const char* classe, int line,
                      F remplir) {
    if (groupe.IsNotTailleDispo(VolBloc::EvalueTaille())) {
        gBilanPers.SetBug(anomalie, line, KorSourceName(__FILE__), classe);
        return;
    }
    auto* volume = new (groupe.GetSuivant()) VolBloc();
    volume->SetTaille(groupe.GetTailleDispo());
    remplir(*volume);
    groupe.AjouteLeSuivant();
}

// Brings p3 into the plane of p0, p1, p2 along the sight towards the observer (a point), along
// the view direction, or square to the plane when the sight is parallel to it or there is no
// observer.
XPoint3 RamenerDansPlan(const XPlan& plan, const XPoint3& p3, const PVec3& obs) {
    XVecteur3 direction;
    if (obs.IsPoint())
        direction = obs.GetPoint() - p3;
    else if (obs.IsVecteur())
        direction = obs.GetVecteur();
    XDroite ligne;
    XPoint3 x;
    if (!direction.EstVide()) {
        ligne.Init(p3, direction);
        ligne.SetInfini();
        if (ligne.Intersection(plan, x)) return x;
    }
    return plan.Projette(p3);
}

} // namespace

// ---- Faces

int16_t Bloc::TypeFaceVolume(int32_t v) {
    constexpr std::array<int16_t, 6> kType = {4, 0, 1, 2, 3, 5};
    return kType[size_t(std::clamp(v, 0, 5))];
}

void Bloc::Contour1Face(PFace4& face, int32_t v) const {
    XPoint3 bas[4];
    XPoint3 haut[4];
    GetPtBasHaut(bas, haut);
    if (v <= 0) {
        face.Init(bas[0], bas[1], bas[2], bas[3]);
    } else if (v >= 5) {
        face.Init(haut[3], haut[2], haut[1], haut[0]);
    } else {
        const int32_t i = v - 1;
        const int32_t j = v % 4;
        face.Init(bas[i], haut[i], haut[j], bas[j]);
    }
}

// ---- Points and lines against the stone

int32_t Bloc::IsInStone(const XPoint3& p) const {
    KOR_SET_BUG(217, kClasseBloc);
    VolBloc volume;
    CreeVol(volume);
    int32_t code = volume.IsIn(p);
    if (code == kVI) return code;
    bool fini = false;
    ParOuverture(*this, GetPasMax(), [&](Ouv& o) {
        if (fini) return;
        VolTrou trou;
        o.CreeVol(trou);
        const int32_t dansTrou = trou.IsIn(p);
        if (dansTrou == kCA) {
            code = kVI;
            fini = true;
        } else if (dansTrou == kPA) {
            code = kPA;
        }
    });
    return code;
}

int32_t Bloc::InterBip2(XDroite& line, double* out, int32_t max) {
    const int32_t paires = max / 2;
    if (!out || paires <= 0) return 0;
    ListeLocale<kTailleTravail> zoneVolume;
    ListeLocale<kTailleTravail> zoneListe;
    auto* volume = new (zoneVolume.octets.data()) VolBloc();
    volume->SetTaille(kTailleTravail);
    CreeVolOuv(*volume);
    EqListe* liste = zoneListe.Cree(kCA);
    liste->AjouteFixe(kPA);
    volume->CalculEqC(*liste);
    // The segment's visible pieces are its parts inside the stone; it takes the volume's room,
    // no longer needed, for its cut.
    auto* seg = new (zoneVolume.octets.data()) PersSeg();
    seg->SetTaille(kTailleTravail);
    seg->Init(line.GetExtremD(), line.GetExtremG());
    seg->PartVisible(*liste);
    const int32_t pieces = std::min(seg->GetNbSousElement(), paires);
    int32_t n = 0;
    for (int32_t i = 0; i < pieces; ++i) {
        out[n++] = line.GetPosition(seg->GetDebutSousElement(i));
        out[n++] = line.GetPosition(seg->GetFinSousElement(i));
    }
    return n;
}

// ---- Volumes with chosen holes

void Bloc::CreeVolOuvCoupe(VolBloc& volume, PrmCoupe& coupe) const {
    XPlan planes[6];
    CreeVol(volume);
    volume.FaceTestTableaux(planes);
    ParOuverture(*this, GetPasMax(), [&](Ouv& o) {
        if (o.Is(ElemBase::kTrace)) o.CreeVol(planes, volume, coupe);
    });
}

void Bloc::CreeVolOuvCoupeBis(VolBloc& volume, PrmCoupe& coupe, EqPers* clip, uint8_t all) const {
    XPlan planes[6];
    CreeVol(volume);
    volume.FaceTestTableaux(planes);
    ParOuverture(*this, GetPasMax(), [&](Ouv& o) {
        if (o.IsChildForPers(clip, all)) o.CreeVol(planes, volume, coupe);
    });
}

void Bloc::CreeVolumeBis(PrmPers& prm, EqPers* clip, uint8_t all) const {
    VolGroupe* groupe = prm.GetVolume();
    if (!groupe) return;
    VolumeDansGroupe(*groupe, 571, kClasseBloc, __LINE__, [&](VolBloc& volume) {
        if (prm.IsCacheCoupe())
            CreeVolOuvCoupeBis(volume, *prm.GetCoupe(), clip, all);
        else
            CreeVolOuvBis(volume, clip, all);
    });
}

void Bloc::CreeVolumeS(const XPlan* planes, VolGroupe& groupe, const Ouv* except) const {
    VolumeDansGroupe(groupe, 210, kClasseBloc1, __LINE__, [&](VolBloc& volume) {
        CreeVol(volume);
        ParOuverture(*this, GetPasMax(), [&](Ouv& o) {
            if (&o != except) o.CreeVol(planes, volume);
        });
    });
}

void Bloc::CreeVolumeOuvSauf(const XPlan* planes, VolGroupe& groupe, const Ouv* except) const {
    VolumeDansGroupe(groupe, 212, kClasseBloc1, __LINE__, [&](VolBloc& volume) {
        CreeVol(volume);
        ParOuverture(*this, GetPasMax(), [&](Ouv& o) {
            if (&o != except) o.CreeVol(planes, volume);
        });
    });
}

void Bloc::CreeVolumeOuvS(const XPlan* planes, VolGroupe& groupe, const Ouv* only,
                          int32_t edge) const {
    VolumeDansGroupe(groupe, 213, kClasseBloc1, __LINE__, [&](VolBloc& volume) {
        CreeVol(volume);
        if (only) only->CreeVol(planes, volume, edge);
    });
}

// ---- Estimates

uint32_t Bloc::GetNbFacPers() const {
    uint64_t n = 4 * uint64_t(GetNbOuverture());
    for (int32_t v = 0; v < 6; ++v) {
        if (GetEnfantMultiFace(TypeFaceVolume(v))) continue;
        PFace4 face;
        Contour1Face(face, v);
        n += uint64_t(face.GetNbSousFaceH(kPasSousFace)) *
             uint64_t(face.GetNbSousFaceV(kPasSousFace));
    }
    return uint32_t(std::min<uint64_t>(n, UINT32_MAX));
}

namespace {

// The extent of a prism's eight corners along the axis from o in the direction u (plan only),
// and their height range.
struct Etendue {
    double debut = 0;
    double fin = 0;
    double bas = 0;
    double haut = 0;
};

Etendue EtendueSur(const BlocGeo& prisme, const XPoint3& o, double ux, double uy) {
    // Both end faces: an opening's prism need not stand on its sill. One drawn by its outline
    // on the wall's top face has its end faces at its two ends along the wall, so that the
    // corners of one of them give it no length along the wall.
    XPoint3 coins[8];
    prisme.GetPtBasHaut(coins, coins + 4);
    Etendue e;
    for (int32_t i = 0; i < 8; ++i) {
        const double t = (coins[i].x - o.x) * ux + (coins[i].y - o.y) * uy;
        e.debut = i == 0 ? t : std::min(e.debut, t);
        e.fin = i == 0 ? t : std::max(e.fin, t);
        e.bas = i == 0 ? coins[i].z : std::min(e.bas, coins[i].z);
        e.haut = i == 0 ? coins[i].z : std::max(e.haut, coins[i].z);
    }
    return e;
}

// The segments beyond twelve per opening that the block's openings make when they cross one
// another or reach past its ends.
uint64_t NbSegOuverturesCroisees(const Bloc& bloc, uint32_t pas) {
    // The reveals of an opening that another one crosses, or that reaches past the block's
    // ends, are cut by the other's hole or by the block's end into more pieces than the twelve
    // segments counted per opening: such an opening counts the 48 segments its outlines and
    // traces can make (two outlines of four sides, four reveals of four sides, six traces per
    // reveal), and 24 more for each other opening whose hole meets it.
    std::vector<Etendue> ouvertures;
    XPoint3 bas[4];
    XPoint3 haut[4];
    bloc.GetPtBasHaut(bas, haut);
    const double lx = bas[1].x - bas[0].x;
    const double ly = bas[1].y - bas[0].y;
    const double l = std::hypot(lx, ly);
    if (!(l > 0)) return 0;
    const double ux = lx / l;
    const double uy = ly / l;
    // Where the block has its whole thickness: along both its long sides.
    const double tArriere0 = (bas[3].x - bas[0].x) * ux + (bas[3].y - bas[0].y) * uy;
    const double tArriere1 = (bas[2].x - bas[0].x) * ux + (bas[2].y - bas[0].y) * uy;
    const double debut = std::max(0.0, std::min(tArriere0, tArriere1));
    const double fin = std::min(l, std::max(tArriere0, tArriere1));
    ParOuverture(bloc, pas, [&](Ouv& o) { ouvertures.push_back(EtendueSur(o, bas[0], ux, uy)); });
    uint64_t n = 0;
    for (size_t i = 0; i < ouvertures.size(); ++i) {
        const Etendue& a = ouvertures[i];
        uint64_t croisees = 0;
        for (size_t j = 0; j < ouvertures.size(); ++j) {
            const Etendue& b = ouvertures[j];
            if (j != i && a.debut < b.fin && b.debut < a.fin && a.bas < b.haut && b.bas < a.haut)
                ++croisees;
        }
        if (croisees == 0 && a.debut >= debut && a.fin <= fin) continue;
        n += 48 - 12 + 24 * croisees;
    }
    return n;
}

} // namespace

uint32_t Bloc::GetTailleSeg() const {
    const uint64_t n = PersGroupe::EvalueTaille() + (12 * (uint64_t(GetNbOuverture()) + 1) +
                                                     NbSegOuverturesCroisees(*this, GetPasMax())) *
                                                        PersSeg::EvalueTaille();
    return uint32_t(std::min<uint64_t>(n, UINT32_MAX));
}

uint32_t Bloc::GetTailleFac() const {
    const uint64_t n =
        PersGroupe::EvalueTaille() + uint64_t(GetNbFacPers()) * PersFac::EvalueTaille();
    return uint32_t(std::min<uint64_t>(n, UINT32_MAX));
}

uint32_t Bloc::GetTailleObj(PrmPers& prm) {
    const uint64_t n = GetNbOuverture();
    uint64_t total = (n + 1) * PersGroupe::EvalueTaille();
    if (prm.IsSeg())
        total +=
            (16 * n + 12 + NbSegOuverturesCroisees(*this, GetPasMax())) * PersSeg::EvalueTaille();
    if (prm.IsFac()) total += uint64_t(GetNbFacPers()) * PersFac::EvalueTaille();
    return uint32_t(std::min<uint64_t>(total, UINT32_MAX));
}

int32_t Bloc::GetMultiCoupeMasque(PrmPers& prm) const {
    if (!prm.IsCacheCoupe()) return 1;
    const int32_t code = prm.GetCoupe()->IsOpaque(GetVolume());
    if (code == kVI) return 0;
    if (code == kCA) return 1;
    return prm.GetCoupe()->GetNbInterPlan() + 1;
}

int32_t Bloc::GetMultiCoupeObj(PrmPers& prm) const {
    if (!prm.IsCacheCoupe()) return 1;
    const int32_t code = prm.GetCoupe()->IsAffichable(GetVolume());
    if (code == kCA) return 0;
    if (code == kVI) return 1;
    return prm.GetCoupe()->GetNbDomaine(GetVolume());
}

void Bloc::MAJTailles(PrmPers& prm) {
    uint64_t masques = GetTailleMasque();
    const int32_t k = GetMultiCoupeMasque(prm);
    if (k > 1)
        masques += uint64_t(k) * 3 *
                   (EqListe::EvalueTaille() + EqFixe::EvalueTaille() + Faclip::EvalueTaille(2));
    const uint64_t objets =
        uint64_t(GetMultiCoupeObj(prm)) * GetTailleObj(prm) + PersGroupe::EvalueTaille();
    prm.MAJTailles(GetTailleVolume(), masques, objets);
}

void Bloc::MAJTaillesC(PrmPers& prm) {
    uint64_t objets = GetTailleObj(prm);
    const int32_t m = GetMultiCoupeObj(prm);
    if (m > 1) objets = PersGroupe::EvalueTaille() + uint64_t(m) * objets;
    prm.MAJTailles(GetTailleVolume(), GetTailleMasqueCoupe(prm), objets);
}

// ---- Edges and faces

void Bloc::Cree1Seg(PrmPers& prm, const XPoint3& a, const XPoint3& b, Attribut& attribut,
                    PersSeg& seg) const {
    seg.Init(a, b, attribut);
    if (EqListe* masque = prm.GetMasque()) seg.PartVisible(*masque);
    if (!seg.EstVide() && prm.GetObjet()) prm.GetObjet()->AjouteSeg(seg);
}

bool Bloc::fAretesSansMasquesPropres = true;
uint32_t Bloc::fNbAretesSansMasques = 0;

void Bloc::CreeSegSeul(PrmPers& prm, Attribut& attribut) const {
    EqListe* auxil = EqPers::fAuxil;
    if (!auxil) return;
    PrmPers copie;
    copie.InitSp1(prm, auxil);
    // The masks of the block's own volume and holes, without an observer: they cut the edges
    // where openings pass. A block without openings that they would leave whole, outside a
    // section, has its edges added as they are.
    const auto entieres = [this] {
        XPoint3 bas[4];
        XPoint3 haut[4];
        GetPtBasHaut(bas, haut);
        return VolBloc::AretesEntieres(bas, haut);
    };
    if (fAretesSansMasquesPropres && GetNbOuverture() == 0 && copie.IsCacheSansCoupe() &&
        entieres()) {
        copie.SetMasque(nullptr);
        ++fNbAretesSansMasques;
    } else {
        CreeMasque(copie);
    }
    PersSeg seg;
    for (const AreteBloc& arete : kAretesCreation) {
        if (!VisibiliteIs(arete.bit)) continue;
        XPoint3 a, b;
        GetPt8(&a, arete.a);
        GetPt8(&b, arete.b);
        Cree1Seg(copie, a, b, attribut, seg);
    }
    auxil->Init();
}

void Bloc::CreeFacSeul(PrmPers& prm, Attribut& attribut) const {
    EqListe* auxil = EqPers::fAuxil;
    PersGroupe* groupe = prm.GetObjet();
    if (!auxil || !groupe) return;
    PrmPers copie;
    copie.InitSp5(prm, auxil);
    auxil->AjouteFixe(kPA);
    CreeMasque(copie);
    PersFac facette;
    auto ajoute = [&](const PFace4& piece) {
        facette.Init(piece, attribut);
        facette.PartVisible(*auxil);
        groupe->Ajoute(facette);
    };
    for (int32_t v = 0; v < 6; ++v) {
        const int16_t type = TypeFaceVolume(v);
        if (GetEnfantMultiFace(type)) continue; // the mesh draws that face
        attribut.SetSousId(type);
        PFace4 face;
        Contour1Face(face, v);
        if (face.EstCoplanaire()) {
            const int32_t nH = face.GetNbSousFaceH(kPasSousFace);
            for (int32_t j = 0; j < nH; ++j) {
                PFace4 bande;
                face.GetSousFaceH(bande, j, nH);
                const int32_t nV = bande.GetNbSousFaceV(kPasSousFace);
                for (int32_t k = 0; k < nV; ++k) {
                    PFace4 piece;
                    bande.GetSousFaceV(piece, k, nV);
                    ajoute(piece);
                }
            }
            continue;
        }
        // A twisted face: four planar quadrilaterals, one per corner, the fourth corner brought
        // into the plane of the other three along the sight.
        KOR_SET_BUG(1031, kClasseBloc);
        for (int32_t i = 0; i < 4; ++i) {
            const XPoint3& p0 = face.GetPoint(i);
            const XPoint3& p1 = face.GetPoint(i + 1);
            const XPoint3& p2 = face.GetPoint(i + 2);
            const XPlan plan(p0, p1, p2);
            const XPoint3 p3 = RamenerDansPlan(plan, face.GetPoint(i + 3), prm.GetObs());
            PFace4 quad;
            quad.Init(p0, p1, p2, p3);
            ajoute(quad);
        }
    }
    auxil->Init();
}

// ---- Reveals

void Bloc::Trouer(const XPlan* planes, PersSur& facette, PrmPers& prm, const Ouv* ouv) const {
    EqListe* auxil = EqPers::fAuxil;
    VolGroupe* volumes = VolPers::fAuxil;
    if (!auxil || !volumes) return;
    PrmPers copie;
    copie.InitSp1(prm, auxil);
    CreeVolumeS(planes, *volumes, ouv);
    volumes->CalculMasque(copie);
    volumes->Init();
    facette.PartVisible(*auxil);
    auxil->Init();
}

bool Bloc::TableauObj(const XPlan* planes, PrmPers& prm, const XPoint3* quad, Attribut& facette,
                      Attribut& segment, const Ouv* ouv, EqListe* filtre, EqListe* masque) const {
    if (!VolBloc::IsTableau(planes, quad)) return false;
    PersGroupe* groupe = prm.GetObjet();
    PersFac fac;
    fac.Init(quad, segment);
    Trouer(planes, fac, prm, ouv);
    if (masque) fac.PartVisible(*masque);
    if (groupe && prm.IsSeg()) {
        if (filtre)
            fac.GetSegContour(*groupe, *filtre);
        else
            fac.GetSegContour(*groupe);
    }
    if (groupe && prm.IsFac()) {
        fac.SetAttribut(facette);
        groupe->Ajoute(fac);
    }
    return true;
}

void Bloc::CreeObjPourUneOuv(Ouv* ouv, EqListe* filtre, Attribut& facette, Attribut& segment,
                             PrmPers& prm, const XPlan* planes) const {
    VolGroupe* volumes = VolPers::fAuxil;
    if (!ouv || !volumes) return;
    PrmPers s;
    if (!s.InitSousObjet(prm)) {
        KOR_SET_BUG(220, kClasseBloc);
        return;
    }
    EqListe* bo = ListeRevers(gBufferBo);
    EqListe* bs = ListeRevers(gBufferBs);
    EqListe* bt = ListeRevers(gBufferBt);
    PrmPers m1;
    PrmPers m2;
    PrmPers m3;
    m1.InitSp2(s, bo);
    m2.InitSp3(s, bs);
    m3.InitSp4(s, bt);
    // The block holed by every other opening, as the reveal's own mask.
    auto remplir = [&](EqListe* liste, PrmPers& m, auto creer) {
        liste->Init(kTailleRevers, kCA);
        liste->AjouteFixe(kPA);
        creer();
        volumes->CalculMasque(m);
        volumes->Init();
    };
    remplir(bo, m1, [&] { CreeVolumeS(planes, *volumes, ouv); });
    XPoint3 front[4];
    XPoint3 back[4];
    ouv->PointsAvAr(front, back);
    TableauObj(planes, s, front, facette, segment, ouv, filtre, bo);
    TableauObj(planes, s, back, facette, segment, ouv, filtre, bo);
    remplir(bs, m2, [&] { CreeVolumeOuvSauf(planes, *volumes, ouv); });
    PersGroupe* groupe = s.GetObjet();
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t j = (i + 1) % 4;
        const XPoint3 quad[4] = {front[i], front[j], back[j], back[i]};
        const XPlan planRevers(quad[0], quad[1], quad[2]);
        if (!TableauObj(planes, s, quad, facette, segment, ouv, filtre, bo)) continue;
        remplir(bt, m3, [&] { CreeVolumeOuvS(planes, *volumes, ouv, i); });
        if (!groupe || !s.IsSeg()) continue;
        // Where the reveal's plane meets each face of the block: the outline of the hole on the
        // block's surfaces.
        for (int32_t v = 0; v < 6; ++v) {
            PFace4 face;
            Contour1Face(face, v);
            PersFac fac;
            fac.Init(face, facette);
            BipO trace;
            if (!fac.IntersectionS(trace, planRevers)) continue;
            PersSeg seg;
            seg.Init(trace.GetDeb(), trace.GetFin(), segment);
            seg.PartVisible(*bs);
            seg.PartVisible(*bt);
            if (!seg.EstVide()) groupe->AjouteSeg(seg);
        }
    }
    prm.AjouteSousObjet();
}

namespace {

// Offers each reveal face of the opening, then its front and back outlines, to f when it lies
// inside the block (against the reveal test planes of the block without openings), as a facet
// with the attribute, holed where the block's other openings pass.
template <class F>
void ParRevers(const Bloc& bloc, PrmPers& prm, Attribut& attribut, const Ouv* ouv, F f) {
    if (!ouv || !prm.GetObjet()) return;
    VolBloc volume;
    XPoint3 bas[4];
    XPoint3 haut[4];
    bloc.GetPtBasHaut(bas, haut);
    volume.Init(bas, haut);
    XPlan planes[6];
    volume.FaceTestTableaux(planes);
    XPoint3 front[4];
    XPoint3 back[4];
    ouv->PointsAvAr(front, back);
    auto offre = [&](const XPoint3* quad) {
        if (!VolBloc::IsTableau(planes, quad)) return;
        PersFac fac;
        fac.Init(quad, attribut);
        bloc.Trouer(planes, fac, prm, ouv);
        f(fac);
    };
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t j = (i + 1) % 4;
        const XPoint3 quad[4] = {front[i], front[j], back[j], back[i]};
        offre(quad);
    }
    offre(front);
    offre(back);
}

} // namespace

void Bloc::TableauFac(PrmPers& prm, Attribut& attribut, const Ouv* ouv) const {
    ParRevers(*this, prm, attribut, ouv, [&](PersFac& fac) { prm.GetObjet()->Ajoute(fac); });
}

void Bloc::TableauSeg(PrmPers& prm, Attribut& attribut, const Ouv* ouv) const {
    ParRevers(*this, prm, attribut, ouv, [&](PersFac& fac) { fac.GetSegContour(*prm.GetObjet()); });
}

// ---- The block's objects

void Bloc::CreeSeg(PrmPers& prm) const {
    PrmPers sous;
    if (!sous.InitSousObjet(prm)) {
        KOR_SET_BUG(218, kClasseBloc);
        return;
    }
    Attribut attribut = GetAttributPers(*this, prm);
    CreeSegSeul(sous, attribut);
    ParOuverture(*this, GetPasMax(), [&](Ouv& o) { TableauSeg(sous, attribut, &o); });
    prm.AjouteSousObjet();
}

void Bloc::CreeFac(PrmPers& prm) const {
    PrmPers sous;
    if (!sous.InitSousObjet(prm)) {
        KOR_SET_BUG(219, kClasseBloc);
        return;
    }
    Attribut attribut = GetAttributPers(*this);
    CreeFacSeul(sous, attribut);
    ParOuverture(*this, GetPasMax(), [&](Ouv& o) { TableauFac(sous, attribut, &o); });
    prm.AjouteSousObjet();
}

namespace {

// The objects of CreeObj and CreeObjBis; the test chooses the openings whose reveals are made.
template <class Test>
void ObjetsDuBloc(const Bloc& bloc, uint32_t steps, PrmPers& prm, int32_t anomalie, int line,
                  Test test) {
    if (!prm.IsSeg() && !prm.IsFac()) return;
    PrmPers sous;
    if (!sous.InitSousObjet(prm)) {
        gBilanPers.SetBug(anomalie, line, KorSourceName(__FILE__), kClasseBloc);
        return;
    }
    Attribut facette = GetAttributPers(bloc);
    Attribut segment = GetAttributPers(bloc, prm);
    if (sous.IsSeg()) bloc.CreeSegSeul(sous, segment);
    if (sous.IsFac()) bloc.CreeFacSeul(sous, facette);
    if (bloc.GetNbOuverture() > 0) {
        // What lies inside the block stays visible: the reveal outlines are clipped to it.
        ListeLocale<kTailleFiltre> zone;
        EqListe* filtre = zone.Cree(kCA);
        filtre->AjouteFixe(kPA);
        VolBloc volume;
        XPoint3 bas[4];
        XPoint3 haut[4];
        bloc.GetPtBasHaut(bas, haut);
        volume.Init(bas, haut);
        volume.CalculMasqueFiltre(filtre);
        bloc.CreeVol(volume);
        XPlan planes[6];
        volume.FaceTestTableaux(planes);
        ParOuverture(bloc, steps, [&](Ouv& o) {
            if (!o.IsOuvSansTab() && test(o))
                bloc.CreeObjPourUneOuv(&o, filtre, facette, segment, sous, planes);
        });
    }
    prm.AjouteSousObjet();
}

} // namespace

void Bloc::CreeObj(PrmPers& prm) const {
    // The run hands every element CreeObj, in a section run too: there a block gives its
    // section objects (the cut faces and its objects in each shown slab).
    if (prm.IsCacheCoupe()) {
        CreeObjCoupeBis(prm, prm.GetClip(), prm.IsOnlySelect() ? 0 : 1);
        return;
    }
    ObjetsDuBloc(*this, GetPasMax(), prm, 221, __LINE__, [](Ouv&) { return true; });
}

void Bloc::CreeObjBis(PrmPers& prm, EqPers* clip, uint8_t all) const {
    ObjetsDuBloc(*this, GetPasMax(), prm, 570, __LINE__,
                 [&](Ouv& o) { return o.IsChildForPers(clip, all); });
}

void Bloc::FCreeObj(PrmPers& prm, uint8_t all) const {
    EqPers* clip = prm.GetClip();
    auto famille = [&](PrmPers& p) {
        CreeObjBis(p, clip, all);
        VerrouBase garde(GetBase());
        uint32_t steps = GetPasMax();
        for (ElemBase* e = GetFirstEnfant(); e && steps > 0; e = GetNextEnfant(e), --steps)
            if (e->IsChildForPers(clip, all)) e->FCreeObj(p, all);
    };
    if (!IsChefDeFamille()) {
        famille(prm);
        return;
    }
    PrmPers sous;
    if (!sous.InitSousObjet(prm)) {
        KOR_SET_BUG(578, kClasseBloc);
        return;
    }
    famille(sous);
    prm.AjouteSousObjet();
}
