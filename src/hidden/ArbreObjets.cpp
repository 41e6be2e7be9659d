#include "hidden/ArbreObjets.h"

#include "foundation/GeoFonctions.h"
#include "foundation/KbArret.h"
#include "foundation/Parallele.h"
#include "foundation/Visibilite.h"
#include "hidden/CoupFac.h"
#include "hidden/CoupSeg.h"
#include "hidden/CoupSegM.h"
#include "hidden/EqListe.h"
#include "hidden/Faclip.h"
#include "hidden/PersCer.h"
#include "hidden/PersFac.h"
#include "hidden/PersFace.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersObj.h"
#include "hidden/PersPnt.h"
#include "hidden/PersSeg.h"
#include "hidden/TabFacM.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

bool ArbreObjets::fActif = true;
int32_t ArbreObjets::fSeuil = ArbreObjets::kSeuil;
std::atomic<uint32_t> ArbreObjets::fNbParcours{0};
std::atomic<uint32_t> ArbreObjets::fNbParalleles{0};
std::atomic<uint32_t> ArbreObjets::fNbListesTriees{0};
std::atomic<uint32_t> ArbreObjets::fNbGroupesParalleles{0};
std::atomic<uint32_t> ArbreObjets::fNbParMembres{0};
int32_t ArbreObjets::fSeuilParallele = ArbreObjets::kSeuilParallele;
int32_t ArbreObjets::fSeuilObjets = ArbreObjets::kSeuilObjets;
bool ArbreObjets::fAvecObs = false;
PVec3 ArbreObjets::fObs;
bool ArbreObjets::fParallele = false;

namespace {

// The work a member brings to a walk: the objects it holds (a group's members, and theirs), the
// count stopping once it reaches `reste`.
int32_t Charge(const PersObj& m, int32_t reste) {
    if (m.GetType() != PersObj::kTypeGroupe) return 1;
    const auto& groupe = static_cast<const PersGroupe&>(m);
    int32_t charge = 0;
    const PersObj* membre = groupe.GetFirst();
    for (int32_t i = 0; i < groupe.GetNb() && charge < reste;
         ++i, membre = PersGroupe::Suivant(membre))
        charge += Charge(*membre, reste - charge);
    return std::max(charge, 1);
}

// The shared use of the cuts' overflow pools for a walk on several threads, opened by the
// outermost such walk (a walk inside one, on its threads, finds them open).
bool gPartageOuvert = false;

// Every mask of the list and of the lists inside it walked once, so that their sizes (computed
// at the first walk) are known before the threads walk them together.
void Parcourir(EqListe& liste) {
    liste.PourChaqueMasque([](EqPers& m) {
        if (EqListe* l = m.GetListeCachante()) Parcourir(*l);
        return true;
    });
}

} // namespace

bool ArbreObjets::MembresIndependants(const PersGroupe& groupe) {
    const PersObj* m = groupe.GetFirst();
    for (int32_t i = 0; i < groupe.GetNb(); ++i, m = PersGroupe::Suivant(m))
        if (!MembreIndependant(*m)) return false;
    return true;
}

bool ArbreObjets::MembreIndependant(const PersObj& m) {
    // The kind's code first: comparing the types of two different classes compares their names.
    switch (m.GetType()) {
    case PersObj::kTypeGroupe:
        return typeid(m) == typeid(PersGroupe) &&
               MembresIndependants(static_cast<const PersGroupe&>(m));
    case PersObj::kTypeSeg:
        return typeid(m) == typeid(PersSeg);
    case PersObj::kTypeCer:
        return typeid(m) == typeid(PersCer);
    case PersObj::kTypePnt:
        return typeid(m) == typeid(PersPnt);
    case PersObj::kTypeFac:
        return typeid(m) == typeid(PersFac);
    case PersObj::kTypeFace:
        return typeid(m) == typeid(PersFace);
    default:
        return false;
    }
}

ArbreObjets::PartageSurplus::PartageSurplus() : fOuvert(!gPartageOuvert) {
    if (!fOuvert) return;
    if (CoupSeg::fSurplu) CoupSeg::fSurplu->OuvrirPartage();
    if (CoupFac::fSurplu) CoupFac::fSurplu->OuvrirPartage();
    gPartageOuvert = true;
}

ArbreObjets::PartageSurplus::~PartageSurplus() {
    if (!fOuvert) return;
    if (CoupSeg::fSurplu) CoupSeg::fSurplu->FermerPartage();
    if (CoupFac::fSurplu) CoupFac::fSurplu->FermerPartage();
    gPartageOuvert = false;
}

ArbreObjets::Observateur::Observateur(const PVec3& obs, const PersGroupe& objets)
    : fPrecedent(fAvecObs), fObsPrecedent(fObs), fParallelePrecedent(fParallele) {
    if (fPrecedent) return;
    fAvecObs = !obs.IsNul();
    fObs = obs;
    fParallele = parallele::NbFils() > 1 && MembresIndependants(objets);
}

ArbreObjets::Observateur::~Observateur() {
    fAvecObs = fPrecedent;
    fObs = fObsPrecedent;
    fParallele = fParallelePrecedent;
}

namespace {

// A branch's box is its members' boxes widened by a hair, so that a mask seeing it wholly sees
// each of theirs wholly too whatever the rounding of the plane tests on the larger box.
void Elargir(Envelope& boite) {
    const XPoint3& a = boite.GetMin();
    const XPoint3& b = boite.GetMax();
    const double ecart = 1e-3 + 1e-9 * (std::fabs(a.x) + std::fabs(a.y) + std::fabs(a.z) +
                                        std::fabs(b.x) + std::fabs(b.y) + std::fabs(b.z));
    boite.InitMinMax(XPoint3(a.x - ecart, a.y - ecart, a.z - ecart),
                     XPoint3(b.x + ecart, b.y + ecart, b.z + ecart));
}

// How much more a vertical spread of the members' centres counts than a horizontal one when the
// tree chooses the axis to split them along (Construire).
constexpr double kPoidsVertical = 4;
// How many large members at most are given leaves of their own on the way from the root to any
// leaf (Construire).
constexpr int32_t kDetachesMax = 8;

double Coordonnee(const XPoint3& p, int axe) {
    return axe == 0 ? p.x : axe == 1 ? p.y : p.z;
}

} // namespace

bool ArbreObjets::Cacher(PersGroupe& groupe, EqListe& liste) {
    EqPers* global = liste.GetGlobal();
    if (!global) return true;
    ++fNbParcours;
    ArbreObjets arbre;
    const int32_t n = groupe.GetNb();
    arbre.fObjets.reserve(size_t(n));
    PersObj* m = groupe.GetFirst();
    int32_t charge = 0;
    // Laying out the tree and ranking the masks take long over a large group: the interrupt key
    // is polled all along.
    for (int32_t i = 0; i < n; ++i, m = PersGroupe::Suivant(m)) {
        if (KbArret()) return false;
        // What the plain walk does first for each member: the global entry passes over the
        // members it sees wholly.
        const Envelope boite = m->GetVolume();
        if (global->Voir(boite) == kVI) continue;
        const bool fini = m->GetType() == PersObj::kTypeGroupe && m->EstVide();
        arbre.fObjets.push_back({m, boite, uint8_t(fini ? 1 : 0)});
        if (boite.EstBoite() && charge < fSeuilObjets) charge += Charge(*m, fSeuilObjets - charge);
    }
    // The tree over the members with a box, placed first.
    std::stable_partition(arbre.fObjets.begin(), arbre.fObjets.end(),
                          [](const Membre& o) { return o.boite.EstBoite(); });
    int32_t dansArbre = 0;
    for (int32_t k = 0; k < int32_t(arbre.fObjets.size()); ++k) {
        if (arbre.fObjets[size_t(k)].boite.EstBoite())
            ++dansArbre;
        else
            arbre.fHors.push_back(k);
    }
    if (dansArbre > 0) {
        arbre.fNoeuds.reserve(size_t(2 * dansArbre));
        arbre.fNoeuds.emplace_back();
        XPoint3 bas, haut;
        arbre.Construire(0, 0, dansArbre, bas, haut, 0);
    }
    // The masks in the order they meet the members: nearest the eye first, the list's order
    // between masks as near (the list's order when there is no eye).
    std::vector<EqPers*> masques;
    masques.reserve(size_t(liste.GetNb()));
    if (!liste.PourChaqueMasque([&](EqPers& masque) {
            masques.push_back(&masque);
            return !KbArret();
        }))
        return false;
    XPoint3 oeil;
    if (arbre.Oeil(oeil)) PlusProchesDabord(masques, oeil);
    if (fParallele && dansArbre > 1 && (dansArbre >= fSeuilParallele || charge >= fSeuilObjets) &&
        parallele::NbFils() > 1)
        return arbre.CacherEnParallele(masques);
    TestPlans plans;
    for (EqPers* masque : masques) {
        if (KbArret()) return false;
        for (const int32_t k : arbre.fHors)
            if (!arbre.Couper(k, *masque)) return false;
        if (arbre.fNoeuds.empty()) continue;
        if (const Faclip* test = masque->GetTestBoite()) {
            plans.Init(*test);
            if (!arbre.VisiterPlans(0, *masque, plans, masque->GetFaclipCachant(),
                                    test->TousLesPlans()))
                return false;
        } else if (!arbre.Visiter(0, *masque)) {
            return false;
        }
    }
    return true;
}

bool ArbreObjets::CacherEnParallele(const std::vector<EqPers*>& masques) {
    // The subtrees: the one with most members split until there are a few per processor (the
    // processors take them as they come free), or only leaves are left.
    const size_t voulues = size_t(4 * parallele::NbFils());
    std::vector<int32_t> racines{0};
    while (racines.size() < voulues) {
        size_t plus = racines.size();
        int32_t membres = 0;
        for (size_t k = 0; k < racines.size(); ++k) {
            const Noeud& n = fNoeuds[size_t(racines[k])];
            if (!n.feuille && n.fin - n.debut > membres) {
                plus = k;
                membres = n.fin - n.debut;
            }
        }
        if (plus == racines.size()) break;
        const int32_t enfants = fNoeuds[size_t(racines[plus])].premier;
        racines[plus] = enfants;
        racines.insert(racines.begin() + std::ptrdiff_t(plus) + 1, enfants + 1);
    }
    // A member far larger than most (a storey's slab, part of which every wall standing on it may
    // hide) meets most masks and brings its subtree most of the work: the subtrees holding one are
    // split until it is alone (up to a bound on the subtrees), and they come first, so that the
    // threads start on them. Each member meets the same masks whatever the subtrees.
    const double grand = fNoeuds[0].boite.GetRayon() / 4;
    auto tientGrand = [&](int32_t racine) {
        const Noeud& n = fNoeuds[size_t(racine)];
        for (int32_t k = n.debut; k < n.fin; ++k)
            if (fObjets[size_t(k)].boite.GetRayon() >= grand) return true;
        return false;
    };
    const size_t plafond = size_t(16 * parallele::NbFils());
    for (size_t k = 0; k < racines.size() && racines.size() < plafond;) {
        const Noeud& n = fNoeuds[size_t(racines[k])];
        if (n.feuille || !tientGrand(racines[k])) {
            ++k;
            continue;
        }
        const int32_t enfants = n.premier;
        racines[k] = enfants;
        racines.insert(racines.begin() + std::ptrdiff_t(k) + 1, enfants + 1);
    }
    std::stable_partition(racines.begin(), racines.end(), tientGrand);
    std::vector<Piece> pieces(racines.size());
    std::vector<int32_t> piece(fNoeuds.size(), -1);
    for (size_t k = 0; k < racines.size(); ++k) {
        pieces[k].noeud = racines[k];
        piece[size_t(racines[k])] = int32_t(k);
    }
    // Each mask through the branches above the subtrees once, as the walk from the root meets
    // them (a branch whose members are all hidden groups is passed over as the walk does).
    TestPlans plans;
    for (size_t m = 0; m < masques.size(); ++m) {
        if (KbArret()) return false;
        EqPers& masque = *masques[m];
        const Faclip* test = masque.GetTestBoite();
        if (test) plans.Init(*test);
        Distribuer(0, int32_t(m), masque, test ? &plans : nullptr, test ? test->TousLesPlans() : 0,
                   piece, pieces);
    }
    if (!fHors.empty()) {
        Piece hors;
        hors.arrivees.reserve(masques.size());
        for (size_t m = 0; m < masques.size(); ++m)
            hors.arrivees.push_back({int32_t(m), 0});
        pieces.push_back(std::move(hors));
    }
    // The masks that are lists are walked by several threads at once: their sizes known first.
    for (EqPers* masque : masques)
        if (EqListe* l = masque->GetListeCachante()) Parcourir(*l);
    ++fNbParalleles;
    // The cuts' overflow pools are the one thing the members share.
    PartageSurplus partage;
    return parallele::Executer(int32_t(pieces.size()),
                               [&](int32_t k) { CouperPiece(pieces[size_t(k)], masques); });
}

bool ArbreObjets::CacherMembres(PersGroupe& groupe, EqPers& masque, bool& suite) {
    suite = true;
    EqListe* liste = masque.GetListeCachante();
    if (!fParallele || !liste || groupe.GetNb() < 2 || parallele::NbFils() < 2) return false;
    if (Charge(groupe, fSeuilObjets) < fSeuilObjets) return false;
    std::vector<PersObj*> membres;
    membres.reserve(size_t(groupe.GetNb()));
    PersObj* m = groupe.GetFirst();
    for (int32_t i = 0; i < groupe.GetNb(); ++i, m = PersGroupe::Suivant(m))
        membres.push_back(m);
    Parcourir(*liste);
    ++fNbGroupesParalleles;
    // The cuts' overflow pools are the one thing the members share.
    PartageSurplus partage;
    suite = parallele::Executer(int32_t(membres.size()),
                                [&](int32_t k) { masque.PartVisible(*membres[size_t(k)]); });
    return true;
}

void ArbreObjets::Distribuer(int32_t noeud, int32_t m, EqPers& masque, const TestPlans* test,
                             uint64_t actifs, const std::vector<int32_t>& piece,
                             std::vector<Piece>& pieces) const {
    if (const int32_t k = piece[size_t(noeud)]; k >= 0) {
        pieces[size_t(k)].arrivees.push_back({m, actifs});
        return;
    }
    const Noeud& n = fNoeuds[size_t(noeud)];
    if (n.vide) return;
    if (test ? test->Voir(n.boite, actifs) == kVI : masque.Voir(n.boite) == kVI) return;
    Distribuer(n.premier, m, masque, test, actifs, piece, pieces);
    Distribuer(n.premier + 1, m, masque, test, actifs, piece, pieces);
}

bool ArbreObjets::CouperPiece(const Piece& piece, const std::vector<EqPers*>& masques) {
    TestPlans plans;
    for (const Arrivee& a : piece.arrivees) {
        if (KbArret()) return false;
        EqPers& masque = *masques[size_t(a.masque)];
        if (piece.noeud < 0) {
            for (const int32_t k : fHors)
                if (!Couper(k, masque)) return false;
            continue;
        }
        if (fNoeuds[size_t(piece.noeud)].vide) return true;
        if (const Faclip* test = masque.GetTestBoite()) {
            plans.Init(*test);
            if (!VisiterPlans(piece.noeud, masque, plans, masque.GetFaclipCachant(), a.actifs))
                return false;
        } else if (!Visiter(piece.noeud, masque)) {
            return false;
        }
    }
    return true;
}

bool ArbreObjets::Oeil(XPoint3& oeil) const {
    static const Envelope kSansBoite;
    return OeilPour(fNoeuds.empty() ? kSansBoite : fNoeuds[0].boite, oeil);
}

void ArbreObjets::PlusProchesDabord(std::vector<EqPers*>& masques, const XPoint3& oeil) {
    struct Rang {
        double loin;
        EqPers* masque;
    };
    std::vector<Rang> rangs;
    rangs.reserve(masques.size());
    for (EqPers* masque : masques)
        rangs.push_back({masque->Eloignement(oeil), masque});
    std::stable_sort(rangs.begin(), rangs.end(),
                     [](const Rang& a, const Rang& b) { return a.loin < b.loin; });
    for (size_t k = 0; k < rangs.size(); ++k)
        masques[k] = rangs[k].masque;
}

bool ArbreObjets::OeilPour(const Envelope& boite, XPoint3& oeil) {
    if (!fAvecObs) return false;
    if (fObs.IsPoint()) {
        oeil = fObs.GetPoint();
        return true;
    }
    if (!fObs.IsVecteur() || !boite.EstBoite()) return false;
    XVecteur3 d = fObs.GetXVecteur();
    const double n = d.Norme();
    if (!(n > 0)) return false;
    const double recul = 10 * boite.GetRayon() + 1e6;
    oeil = boite.GetCentre() + d * (recul / n);
    return true;
}

void ArbreObjets::Construire(int32_t slot, int32_t debut, int32_t fin, XPoint3& bas, XPoint3& haut,
                             int32_t detaches) {
    KbArret(); // a stop is answered by the first mask
    fNoeuds[size_t(slot)].debut = debut;
    fNoeuds[size_t(slot)].fin = fin;
    if (fin - debut == 1) {
        const Membre& membre = fObjets[size_t(debut)];
        Noeud& feuille = fNoeuds[size_t(slot)];
        feuille.boite = membre.boite;
        feuille.premier = debut;
        feuille.feuille = true;
        feuille.vide = membre.fini != 0;
        bas = membre.boite.GetMin();
        haut = membre.boite.GetMax();
        return;
    }
    // The centres' spread, and the largest member. (The cuts do not depend on the tree's shape,
    // only the box tests made to reach them.)
    XPoint3 basCentres = fObjets[size_t(debut)].boite.GetCentre();
    XPoint3 hautCentres = basCentres;
    int32_t plusGrand = debut;
    double rayonMax = fObjets[size_t(debut)].boite.GetRayon();
    for (int32_t k = debut + 1; k < fin; ++k) {
        const Envelope& boite = fObjets[size_t(k)].boite;
        const XPoint3& c = boite.GetCentre();
        basCentres = XPoint3(std::min(basCentres.x, c.x), std::min(basCentres.y, c.y),
                             std::min(basCentres.z, c.z));
        hautCentres = XPoint3(std::max(hautCentres.x, c.x), std::max(hautCentres.y, c.y),
                              std::max(hautCentres.z, c.z));
        if (const double r = boite.GetRayon(); r > rayonMax) {
            rayonMax = r;
            plusGrand = k;
        }
    }
    const double dx = hautCentres.x - basCentres.x, dy = hautCentres.y - basCentres.y,
                 dz = hautCentres.z - basCentres.z;
    // A member whose box's radius exceeds the spread of the centres (a floor slab among the walls
    // standing on it) would stretch the box of whichever half took it to the whole node's, and
    // every mask meeting the node would go down that half: the largest member, when it is such a
    // one, gets a leaf of its own beside a branch of the others (a few times at most on the way
    // to any leaf, so that the tree stays shallow whatever the members).
    const bool detacher = detaches < kDetachesMax && rayonMax > std::max(dx, std::max(dy, dz));
    int32_t milieu = debut + 1;
    if (detacher) {
        std::swap(fObjets[size_t(debut)], fObjets[size_t(plusGrand)]);
        ++detaches;
    } else {
        // Split at the median of the centres along the axis where they spread most, a vertical
        // spread counting four times a horizontal one: a building much wider than it is tall is
        // cut into bands of storeys before each band is cut across, instead of into columns of
        // every storey. The members of a storey are hidden together (by the floor above them in a
        // view from above, by the walls in front on their own level from lower down), and a
        // branch whose members are all hidden is passed over by every later mask; a column keeps
        // its top storey in view.
        const double dzPese = kPoidsVertical * dz;
        const int axe = dx >= dy && dx >= dzPese ? 0 : dy >= dzPese ? 1 : 2;
        milieu = debut + (fin - debut) / 2;
        std::nth_element(fObjets.begin() + debut, fObjets.begin() + milieu, fObjets.begin() + fin,
                         [axe](const Membre& a, const Membre& b) {
                             return Coordonnee(a.boite.GetCentre(), axe) <
                                    Coordonnee(b.boite.GetCentre(), axe);
                         });
    }
    const auto enfants = int32_t(fNoeuds.size());
    fNoeuds.emplace_back();
    fNoeuds.emplace_back();
    fNoeuds[size_t(slot)].premier = enfants;
    XPoint3 bas1, haut1, bas2, haut2;
    Construire(enfants, debut, milieu, bas1, haut1, detaches);
    Construire(enfants + 1, milieu, fin, bas2, haut2, detaches);
    // The members' boxes are boxes (not empty, full or new): their union is the box of the least
    // and greatest corners, which the children's corners give; widened by a hair.
    bas = MinLasso(bas1, bas2);
    haut = MaxLasso(haut1, haut2);
    Noeud& branche = fNoeuds[size_t(slot)];
    branche.boite.InitMinMax(bas, haut);
    Elargir(branche.boite);
    branche.vide = fNoeuds[size_t(enfants)].vide && fNoeuds[size_t(enfants + 1)].vide;
}

bool ArbreObjets::Visiter(int32_t noeud, EqPers& masque) {
    Noeud& n = fNoeuds[size_t(noeud)];
    if (n.vide) return true;
    if (n.feuille) {
        const bool suite = Couper(n.premier, masque);
        n.vide = fObjets[size_t(n.premier)].fini != 0;
        return suite;
    }
    if (masque.Voir(n.boite) == kVI) return true;
    const int32_t enfants = n.premier;
    if (!Visiter(enfants, masque) || !Visiter(enfants + 1, masque)) return false;
    fNoeuds[size_t(noeud)].vide =
        fNoeuds[size_t(enfants)].vide && fNoeuds[size_t(enfants + 1)].vide;
    return true;
}

void ArbreObjets::TestPlans::Init(const Faclip& test) {
    source = &test;
    plans.Init(&test.GetPlan(0), std::min(test.GetNb(), Faclip::kMaxPlansActifs));
}

bool ArbreObjets::VisiterPlans(int32_t noeud, EqPers& masque, const TestPlans& test,
                               const Faclip* volume, uint64_t actifs) {
    Noeud& n = fNoeuds[size_t(noeud)];
    if (n.vide) return true;
    if (n.feuille) return CouperFeuille(n, masque, test, volume, actifs);
    if (test.Voir(n.boite, actifs) == kVI) return true;
    return VisiterEnfants(noeud, masque, test, volume, actifs);
}

bool ArbreObjets::VisiterEnfants(int32_t noeud, EqPers& masque, const TestPlans& test,
                                 const Faclip* volume, uint64_t actifs) {
    // Each child as VisiterPlans takes it, without a call for a leaf or a child passed over.
    const int32_t enfants = fNoeuds[size_t(noeud)].premier;
    for (int32_t e = enfants; e < enfants + 2; ++e) {
        Noeud& enfant = fNoeuds[size_t(e)];
        if (enfant.vide) continue;
        if (enfant.feuille) {
            if (!CouperFeuille(enfant, masque, test, volume, actifs)) return false;
            continue;
        }
        uint64_t restants = actifs;
        if (test.Voir(enfant.boite, restants) == kVI) continue;
        if (!VisiterEnfants(e, masque, test, volume, restants)) return false;
    }
    fNoeuds[size_t(noeud)].vide =
        fNoeuds[size_t(enfants)].vide && fNoeuds[size_t(enfants + 1)].vide;
    return true;
}

bool ArbreObjets::CouperFeuille(Noeud& feuille, EqPers& masque, const TestPlans& test,
                                const Faclip* volume, uint64_t actifs) {
    const bool suite = volume ? Couper(feuille.premier, masque, *volume, actifs, test)
                              : Couper(feuille.premier, masque);
    feuille.vide = fObjets[size_t(feuille.premier)].fini != 0;
    return suite;
}

bool ArbreObjets::Couper(int32_t objet, EqPers& masque, const Faclip& volume, uint64_t actifs,
                         const TestPlans& test) {
    Membre& m = fObjets[size_t(objet)];
    if (m.fini) return true;
    if (KbArret()) return false;
    // As the mask hands itself to the member, on the planes the boxes holding it did not lie
    // wholly behind.
    switch (m.objet->GetType()) {
    case PersObj::kTypeGroupe:
        // The box test's prepared planes serve when they are the volume's own.
        static_cast<PersGroupe*>(m.objet)->PartVisibleCachant(
            masque, volume, actifs, test.source == &volume ? &test.plans : nullptr);
        break;
    case PersObj::kTypeSeg:
        // Only the segment kind itself: another kind may report the segment type.
        if (typeid(*m.objet) == typeid(PersSeg))
            static_cast<PersSeg*>(m.objet)->PartVisibleCachant(volume, actifs);
        else
            masque.PartVisible(*m.objet);
        break;
    default:
        masque.PartVisible(*m.objet);
        break;
    }
    if (m.objet->GetType() == PersObj::kTypeGroupe && m.objet->EstVide()) m.fini = 1;
    return true;
}

bool ArbreObjets::Couper(int32_t objet, EqPers& masque) {
    Membre& m = fObjets[size_t(objet)];
    if (m.fini) return true;
    if (KbArret()) return false;
    // As the group's own walk hands each member to the mask.
    masque.PartVisible(*m.objet);
    // A group wholly hidden has nothing left for the masks after this one.
    if (m.objet->GetType() == PersObj::kTypeGroupe && m.objet->EstVide()) m.fini = 1;
    return true;
}
