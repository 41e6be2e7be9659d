// A randomised campaign over the whole hidden-line path, through the running program: for each
// seed a small building is made with the program's own tools (a chain of walls closed into a
// room, so joined in L at its corners, walls ending on others in T, slabs, openings of every
// opening tool with their door frames, several per wall, meshes, 3D accessories of the starter
// libraries, groups), then seen in a conical view, an axonometric view and a section. Every run
// must finish without an anomaly of the engine (but those an eye in the material gives, below),
// and the lengths of what it shows and hides must be those of the plain
// walk (the tree of boxes switched off), which meets every member with every mask.
//
// The seeds run in CI are 1 to kGrainesCI; KOR_CAMPAGNE_GRAINES=N runs N seeds instead, and
// KOR_CAMPAGNE_DEPART=S starts them at S. Seeds that found a fault are kept in kGrainesGardees
// and run every time.

#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/PerspectiveDocument.h"
#include "app/TKorDoc.h"
#include "drawing/Photo.h"
#include "drawing/TDessin.h"
#include "files/BibliothequesFournies.h"
#include "foundation/BilanPers.h"
#include "foundation/Commandes.h"
#include "hidden/ArbreObjets.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersSeg.h"
#include "hidden/PrmPers.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/settings/BlocParam.h"
#include "model/settings/OuvParam.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/framework/TTracker.h"
#include "ui/LaunchUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Seeds run in CI, and seeds that found faults: 1 and 5 crashed the hidden-line pass (walls
// whose edges were cut by two doors), 7 and 17 drew section faces narrowed to triangles with a
// side of no length, 7, 12, 37, 101, 164 and 220 made walls use more room than their estimate
// (an opening across another in 7 and 37, one reaching past its wall's end in 12; in 101, 164
// and 220 an opening drawn on a wall's top face, whose prism's end faces stand across the wall,
// crossed another one); 70211 cut a section through a wall's corner edge, which touched the wall
// along that edge only and was taken for a fault (no face to enclose); 80137 and 80256 put the eye
// inside the room close before the wall across it or the mesh, whose blank face filled the frame:
// nothing showed, rightly, where the campaign expected something.
constexpr uint32_t kGrainesCI = 250;
const uint32_t kGrainesGardees[] = {1, 5, 7, 12, 17, 37, 101, 164, 220, 70211, 80137, 80256};

uint32_t Entier(const char* nom, uint32_t defaut) {
    const char* v = std::getenv(nom);
    if (!v || !*v) return defaut;
    return uint32_t(std::strtoul(v, nullptr, 10));
}

XPoint3 P(double x, double y, double z = 0) {
    return XPoint3(x, y, z);
}

Harness::Options Programme() {
    Harness::Options options;
    options.libraries = {LaunchUI};
    return options;
}

struct Longueurs {
    double visible = 0;
    double cachee = 0;
};

void Mesurer(const PersObj& o, Longueurs& l) {
    if (o.GetType() == PersObj::kTypeSeg) {
        const auto& s = static_cast<const PersSeg&>(o);
        double v = 0;
        for (int32_t i = 0; i < s.GetNbSousElement(); ++i)
            v += Distance(s.GetDebutSousElement(i), s.GetFinSousElement(i));
        l.visible += v;
        l.cachee += s.GetLongueur() - v;
    }
    if (o.GetType() != PersObj::kTypeGroupe) return;
    const auto& g = static_cast<const PersGroupe&>(o);
    const PersObj* m = g.GetFirst();
    for (int32_t i = 0; i < g.GetNb(); ++i, m = PersGroupe::Suivant(m))
        Mesurer(*m, l);
}

// Draws from the seed's sequence (the same on every platform).
class Alea {
public:
    explicit Alea(uint32_t graine) : fGen(graine) {}
    // 0 to n - 1.
    uint32_t Sous(uint32_t n) { return uint32_t(fGen() % n); }
    bool Pile(uint32_t pourcent) { return Sous(100) < pourcent; }
    // A multiple of pas from a to b.
    double Entre(double a, double b, double pas) {
        return a + pas * Sous(uint32_t((b - a) / pas) + 1);
    }

private:
    std::mt19937 fGen;
};

class CampagneLignesCachees : public ::testing::Test {
protected:
    CampagneLignesCachees() { bibliotheques_fournies::ChoisirDossier(KOR_BIBLIOTHEQUES); }
    ~CampagneLignesCachees() override {
        ArbreObjets::fActif = true;
        ArbreObjets::fSeuil = ArbreObjets::kSeuil;
        bibliotheques_fournies::ChoisirDossier({});
    }

    // The tool, then a click at each point in turn, far enough apart in time that no two make a
    // double click; the selection tool again after.
    void Trace(CommandNumber outil, const std::vector<XPoint3>& points) {
        h.post(outil);
        for (const XPoint3& p : points) {
            h.clock.Advance(framework::ClickCounter::Interval() + 1);
            h.moveTo(p);
            h.click(p);
        }
        h.post(cmd::kOutilSelectionRepos);
    }

    // A point on the wall from a to b at fraction t.
    static XPoint3 Sur(const XPoint3& a, const XPoint3& b, double t) { return a + (b - a) * t; }

    // The building of one seed; its description for the failure messages.
    std::string Batiment(Alea& alea) {
        std::ostringstream texte;
        BlocParam* bloc = doc->GetPreferences()->GetBlocParam();
        OuvParam* ouv = doc->GetPreferences()->GetOuvParam();
        const double largeur = alea.Entre(300000, 600000, 10000);
        const double profondeur = alea.Entre(300000, 500000, 10000);
        bloc->fLargeur.Set(alea.Entre(10000, 30000, 5000));
        texte << "room " << largeur << " x " << profondeur;
        // The walls' centre lines, as the openings are clicked on them.
        std::vector<std::pair<XPoint3, XPoint3>> murs;
        fEcrans.clear();
        const XPoint3 coins[4] = {P(0, 0), P(largeur, 0), P(largeur, profondeur), P(0, profondeur)};
        Trace(cmd::kChaineMurs, {coins[0], coins[1], coins[2], coins[3], coins[0]});
        for (int i = 0; i < 4; ++i)
            murs.emplace_back(coins[i], coins[(i + 1) % 4]);
        // A wall across the room, ending on two of its walls.
        if (alea.Pile(60)) {
            const double x = alea.Entre(largeur / 3, 2 * largeur / 3, 10000);
            Trace(cmd::kMur, {P(x, 0), P(x, profondeur)});
            murs.emplace_back(P(x, 0), P(x, profondeur));
            texte << ", wall across at " << x;
        }
        // A second room against the right wall, its ends on that wall.
        if (alea.Pile(40)) {
            const double e = alea.Entre(200000, 400000, 10000);
            const double d = alea.Entre(200000, profondeur, 10000);
            Trace(cmd::kChaineMurs,
                  {P(largeur, 0), P(largeur + e, 0), P(largeur + e, d), P(largeur, d)});
            murs.emplace_back(P(largeur, 0), P(largeur + e, 0));
            murs.emplace_back(P(largeur + e, 0), P(largeur + e, d));
            murs.emplace_back(P(largeur + e, d), P(largeur, d));
            texte << ", room beside " << e << " x " << d;
        }
        // The slab under the room, with the wall settings or 20 cm thick under the walls.
        if (alea.Pile(60)) {
            const bool mince = alea.Pile(50);
            if (mince) {
                bloc->fBase.Set(-20000);
                bloc->fHauteur.Set(20000);
            }
            Trace(cmd::kDalle4Points, {coins[0], coins[1], coins[2], coins[3]});
            texte << (mince ? ", thin slab" : ", slab as high as the walls");
        }
        fEcrans = murs;
        // Openings: up to three per wall, of every opening tool, doors or windows.
        const CommandNumber outils[] = {cmd::kCrOuverture, cmd::kCrOuvertureHuisserie,
                                        cmd::kCrOuverture2Points, cmd::kCrOuverture4Points};
        for (const auto& [a, b] : murs) {
            const uint32_t n = alea.Sous(4);
            for (uint32_t k = 0; k < n; ++k) {
                const CommandNumber outil = outils[alea.Sous(4)];
                ouv->fAllege.Set(alea.Pile(50) ? 0 : 90000);
                const double t = (k + 0.2 + 0.6 * alea.Sous(100) / 100.0) / double(n);
                const XPoint3 p = Sur(a, b, t);
                texte << ", opening " << outil << " at " << p.x << " " << p.y;
                if (outil == cmd::kCrOuverture || outil == cmd::kCrOuvertureHuisserie) {
                    Trace(outil, {p});
                    continue;
                }
                // A rectangle in plan over the wall's line, 60 to 120 cm along it.
                const XVecteur3 le = (b - a) * (1 / Distance(a, b));
                const XVecteur3 travers(-le.y, le.x, 0);
                const double l = alea.Entre(60000, 120000, 10000);
                const XPoint3 r[4] = {p + travers * 4000, p + le * l + travers * 4000,
                                      p + le * l - travers * 4000, p - travers * 4000};
                if (outil == cmd::kCrOuverture2Points)
                    Trace(outil, {r[0], r[2]});
                else
                    Trace(outil, {r[0], r[1], r[2], r[3]});
            }
        }
        // A mesh: the prism of the mesh tool on two points, inside the room or across a wall.
        if (alea.Pile(40)) {
            const XPoint3 m0 =
                P(alea.Entre(-50000, largeur, 10000), alea.Entre(50000, profondeur, 10000));
            const XPoint3 m1 = m0 + XVecteur3(alea.Entre(50000, 150000, 10000), 0, 0);
            Trace(cmd::kMaillage, {m0, m1});
            fEcrans.emplace_back(m0, m1);
            texte << ", mesh at " << m0.x << " " << m0.y;
        }
        // A 3D accessory of the starter library, in the room.
        if (alea.Pile(50)) {
            const XPoint3 q = P(alea.Entre(50000, largeur - 50000, 10000),
                                alea.Entre(50000, profondeur - 50000, 10000));
            Trace(cmd::kPoserAcc, {q});
            texte << ", accessory at " << q.x << " " << q.y;
        }
        // Some of the elements grouped.
        if (alea.Pile(40)) {
            BaseDD& base = *doc->GetBase();
            uint32_t n = 0;
            for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
                ElemBase* e = base.GetElem(id);
                if (e->Is(ElemBase::kSelectionnable) && !e->Is(ElemBase::kMort) && alea.Pile(50)) {
                    e->FlagON(ElemBase::kSelection);
                    ++n;
                }
            }
            base.Unlock();
            h.post(cmd::kGrouper);
            texte << ", " << n << " grouped";
        }
        return texte.str();
    }

    // The run of that command, with the tree of boxes taken from groups of two members on (so
    // that small buildings go through it), then with the plain walk: both finish without an
    // anomaly but those tolerated below, and show and hide the same lengths.
    // Whether a wall or the mesh crosses, in plan, the first kProche of the sight from the eye
    // towards the target: its blank face may then fill the frame, everything else being out of
    // the frame or behind it.
    bool FaceProche(const XPoint3& oeil, const XPoint3& cible) const {
        constexpr double kProche = 100000;
        const double dx = cible.x - oeil.x, dy = cible.y - oeil.y;
        const double l = std::hypot(dx, dy);
        if (l == 0) return false;
        const XPoint3 fin = P(oeil.x + dx * kProche / l, oeil.y + dy * kProche / l);
        const auto cote = [](const XPoint3& a, const XPoint3& b, const XPoint3& c) {
            return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        };
        for (const auto& [a, b] : fEcrans) {
            const bool separes = cote(oeil, fin, a) * cote(oeil, fin, b) <= 0 &&
                                 cote(a, b, oeil) * cote(a, b, fin) <= 0;
            if (separes) return true;
        }
        return false;
    }

    void Comparer(CommandNumber run, const std::string& vue, bool quelqueChose = true) {
        SCOPED_TRACE(vue);
        Longueurs l[2];
        for (int k = 0; k < 2; ++k) {
            ArbreObjets::fActif = k == 0;
            ArbreObjets::fSeuil = 2;
            const uint32_t parcours = ArbreObjets::fNbParcours;
            gBilanPers.RAZGenerale();
            h.post(run);
            ArbreObjets::fActif = true;
            ArbreObjets::fSeuil = ArbreObjets::kSeuil;
            if (k == 0 && ArbreObjets::fNbParcours != parcours) ++fArbre;
            ASSERT_EQ(doc->Perspective().GetCodePers(), 0);
            bool oeilDedans = false;
            for (int32_t i = 0; i < gBilanPers.GetNbKinds(); ++i) {
                const BilanPers::Kind& a = gBilanPers.GetKind(i);
                oeilDedans = oeilDedans || OeilDansLaMatiere(a.code);
                if (!OeilDansLaMatiere(a.code))
                    ADD_FAILURE() << "anomaly " << a.code << " " << a.className.data() << " x"
                                  << a.count;
            }
            PrmPers* prm = doc->GetDessin()->GetPrmPers();
            ASSERT_TRUE(prm && prm->GetObjet());
            Mesurer(*prm->GetObjet(), l[k]);
            // Something shows, unless the eye stands in a wall or a slab, or close before a
            // face that may fill the frame.
            if (!oeilDedans && quelqueChose) EXPECT_GT(l[k].visible, 0);
        }
        ++fRuns;
        EXPECT_NEAR(l[0].visible, l[1].visible, 1e-6 * std::max(1.0, l[1].visible));
        EXPECT_NEAR(l[0].cachee, l[1].cachee, 1e-6 * std::max(1.0, l[1].cachee));
    }

    // The anomalies a run may record: those of an eye standing in a block's material, on the
    // side of one of its holes or in a group's box (the block finds no silhouette and hides
    // nothing: 418, 419, 420, 398; the group's box gives no mask: 252).
    static bool OeilDansLaMatiere(int32_t code) {
        return code == 252 || code == 398 || (code >= 418 && code <= 420);
    }

    void Graine(uint32_t graine) {
        // Each seed named as it starts, so that a run that crashes names the seed it died on.
        std::printf("seed %u\n", graine);
        std::fflush(stdout);
        Alea alea(graine);
        doc = &h.newDocument();
        const XPoint2 centre(400000, 250000);
        ASSERT_EQ(doc->Fenetres().GetKorView()->GetDessin()->SetScale(&centre, 1, 4000, 0), 0);
        const std::string batiment = Batiment(alea);
        SCOPED_TRACE(testing::Message() << "seed " << graine << ": " << batiment);
        TDessin* dessin = doc->GetDessin();
        // A conical view from outside or from inside the room.
        {
            Photo camera;
            dessin->GetPhoto(2, &camera);
            const bool dedans = alea.Pile(30);
            const XPoint3 obs =
                dedans
                    ? P(alea.Entre(50000, 250000, 10000), alea.Entre(50000, 250000, 10000), 160000)
                    : P(alea.Entre(-1500000, 1500000, 100000), -alea.Entre(800000, 1500000, 100000),
                        alea.Entre(100000, 1000000, 100000));
            const XPoint3 cible = P(200000, 200000, 100000);
            camera.SetCible(cible);
            camera.SetObs(obs);
            dessin->SetPhoto(2, camera);
            dessin->SelectPhoto(2);
            std::ostringstream vue;
            vue << "conical view from " << obs.x << " " << obs.y << " " << obs.z;
            const bool bouche = dedans && FaceProche(obs, cible);
            if (bouche) ++fBouches;
            Comparer(cmd::kPerspectiveCachee, vue.str(), !bouche);
        }
        // An axonometric view from one of the four corners.
        {
            const CommandNumber axes[] = {cmd::kAxoMoinsXMoinsY, cmd::kAxoPlusXMoinsY,
                                          cmd::kAxoPlusXPlusY, cmd::kAxoMoinsXPlusY};
            const CommandNumber axe = axes[alea.Sous(4)];
            h.post(axe);
            Comparer(cmd::kPerspectiveCachee, "axonometric view " + std::to_string(axe));
        }
        // A section by a horizontal plane through the walls, or a vertical one across the room,
        // seen from outside.
        {
            Photo camera;
            dessin->GetPhoto(2, &camera);
            camera.SetCible(P(200000, 200000, 0));
            camera.SetObs(P(-600000, -900000, 700000));
            dessin->SetPhoto(2, camera);
            dessin->SelectPhoto(2);
            std::ostringstream vue;
            if (alea.Pile(50)) {
                const double z = alea.Entre(10000, 240000, 10000);
                dessin->SetPlanTravail(P(0, 0, z), XVecteur3(0, 0, 1));
                vue << "section at z = " << z;
            } else {
                const double y = alea.Entre(20000, 280000, 10000);
                dessin->SetPlanTravail(P(0, y, 0), XVecteur3(0, 1000, 0));
                vue << "section at y = " << y;
            }
            Comparer(cmd::kCoupeCachee, vue.str());
        }
        h.alerts.answers = {2}; // the document closed without saving
        h.post(31);
        doc = nullptr;
    }

    Harness h{Programme()};
    TKorDoc* doc = nullptr;
    uint32_t fRuns = 0;    // runs made, each with and without the tree
    uint32_t fArbre = 0;   // runs that met masks through the tree
    uint32_t fBouches = 0; // conical views close before a face that may fill the frame
    // The walls' centre lines and the mesh's line of the current seed, in plan.
    std::vector<std::pair<XPoint3, XPoint3>> fEcrans;
};

} // namespace

TEST_F(CampagneLignesCachees, EveryRunOfARandomBuildingFinishesAsThePlainWalkDoes) {
    const uint32_t depart = Entier("KOR_CAMPAGNE_DEPART", 1);
    const uint32_t n = Entier("KOR_CAMPAGNE_GRAINES", kGrainesCI);
    for (uint32_t graine = depart; graine < depart + n && !HasFatalFailure(); ++graine)
        Graine(graine);
    std::printf("%u seeds from %u: %u runs, %u through the tree of boxes, %u views close before "
                "a face\n",
                n, depart, fRuns, fArbre, fBouches);
}

TEST_F(CampagneLignesCachees, TheSeedsThatFoundFaults) {
    for (uint32_t graine : kGrainesGardees)
        if (!HasFatalFailure()) Graine(graine);
}
