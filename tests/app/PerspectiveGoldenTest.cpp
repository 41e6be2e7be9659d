// A small building seen in a conical perspective through the running application: a slab, four
// walls, a door, a room, segments, an arc, a text and a dimension. The visible pieces of every
// result line are compared with the golden result in tests/fixtures/app/perspective-maison.txt,
// and that golden result is checked on its own: the middle of each visible piece must be seen
// from the eye and the middle of each hidden stretch must lie behind a solid, by a ray test
// against the model's boxes written here, independent of the hidden-line engine. The same for
// a section by the horizontal plane z = 2500 (tests/fixtures/app/section-maison.txt), where only
// what lies below the plane is drawn and hides.
//
// KOR_GOLDEN_WRITE=1 in the environment writes the golden file from this run instead of comparing
// (the independent check still runs).

#include "support/app/Harness.h"

#include "app/OutilsDocument.h"
#include "app/PerspectiveDocument.h"
#include "drawing/Photo.h"
#include "drawing/Projection.h"
#include "drawing/TDessin.h"
#include "elements/building/Accessoire3D.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/Contour.h"
#include "elements/drafting/CotationL.h"
#include "elements/drafting/Segment3.h"
#include "elements/drafting/Texte.h"
#include "files/BddListeKor.h"
#include "foundation/ELBDD.h"
#include "hidden/CoupSeg.h"
#include "hidden/PersCer.h"
#include "hidden/PersFace.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersSeg.h"
#include "hidden/PersSur.h"
#include "hidden/PrmPers.h"
#include "model/database/BaseDD.h"
#include "model/elements/ProcAction.h"
#include "model/lists/CoupeListe.h"
#include "model/lists/ElemCoupe.h"
#include "model/settings/Acc3Param.h"
#include "model/settings/CoupeParam.h"
#include "model/settings/PersParam.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/files/SafeSave.h"
#include "support/TempFolder.h"
#include "tools/accessoires/OutilAccessoire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---- The independent visibility test: rays against axis-aligned boxes.

struct Boite {
    XPoint3 min, max;
};

// The parameter interval [t0, t1] of o + t d inside the box; false when the line misses it.
bool Traverse(const Boite& b, const XPoint3& o, const XVecteur3& d, double& t0, double& t1) {
    t0 = -1e300;
    t1 = 1e300;
    const double oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
    const double lo[3] = {b.min.x, b.min.y, b.min.z}, hi[3] = {b.max.x, b.max.y, b.max.z};
    for (int k = 0; k < 3; ++k) {
        if (std::abs(dd[k]) < 1e-12) {
            if (oo[k] < lo[k] || oo[k] > hi[k]) return false;
            continue;
        }
        double a = (lo[k] - oo[k]) / dd[k], c = (hi[k] - oo[k]) / dd[k];
        if (a > c) std::swap(a, c);
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
    }
    return t0 < t1;
}

// Whether p is hidden from the eye by one of the solids: the ray from the eye enters a solid
// more than a margin before it reaches p (points on a solid's own faces are not hidden by it).
bool Cache(const std::vector<Boite>& solides, const XPoint3& oeil, const XPoint3& p) {
    const XVecteur3 d = p - oeil;
    const double longueur = d.Norme();
    const double marge = 30 / longueur;
    for (const Boite& b : solides) {
        double t0, t1;
        if (!Traverse(b, oeil, d, t0, t1)) continue;
        // The stretch of the ray inside the box, before p less the margin.
        const double debut = std::max(t0, 0.0), fin = std::min(t1, 1 - marge);
        if (fin - debut > marge) return true;
    }
    return false;
}

// Whether the ray from the eye reaches p without passing through any solid at all (the last unit
// before p left out): p is seen with no silhouette near the ray.
bool Degage(const std::vector<Boite>& solides, const XPoint3& oeil, const XPoint3& p) {
    const XVecteur3 d = p - oeil;
    const double unite = 1 / d.Norme();
    for (const Boite& b : solides) {
        double t0, t1;
        if (!Traverse(b, oeil, d, t0, t1)) continue;
        if (std::min(t1, 1 - unite) - std::max(t0, 0.0) > 0) return false;
    }
    return true;
}

// Whether p lies in one of the solids (their faces included, so that two solids side by side
// fill the plane between them).
bool Dedans(const std::vector<Boite>& solides, const XPoint3& p) {
    for (const Boite& b : solides)
        if (p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y &&
            p.z >= b.min.z && p.z <= b.max.z)
            return true;
    return false;
}

// Whether p lies on an edge of the union of the solids of one element: around p they fill
// neither nothing, nor everything, nor one side of a plane through p along an axis (a flat
// face). Each element draws its own edges, also where it touches another.
bool SurArete(const std::vector<Boite>& solides, const XPoint3& p) {
    constexpr double r = 5;
    bool occ[3][3][3];
    int pleins = 0, vus = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) {
                if (i == 1 && j == 1 && k == 1) continue;
                occ[i][j][k] =
                    Dedans(solides, p + XVecteur3((i - 1) * r, (j - 1) * r, (k - 1) * r));
                pleins += occ[i][j][k];
                ++vus;
            }
    if (pleins == 0 || pleins == vus) return false;
    // A flat face across axis a: every neighbour on one side full, every one on the other empty.
    for (int a = 0; a < 3; ++a) {
        // The occupancy seen on each side (bit 1: some full, bit 2: some empty).
        int cote[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k) {
                    const int c[3] = {i, j, k};
                    if (c[a] == 1) continue;
                    cote[c[a]] |= occ[i][j][k] ? 1 : 2;
                }
        const bool plat = (cote[0] == 1 && cote[2] == 2) || (cote[0] == 2 && cote[2] == 1);
        if (plat) return false;
    }
    return true;
}

// ---- The result's lines

// One result line: its ends, and its visible pieces as fractions of the line (segments) or of
// the turn (arcs, ends then being the circle's positions 0 and a quarter turn).
struct Ligne {
    char genre = 'S';
    XPoint3 a, b;
    std::vector<std::pair<double, double>> visibles;
};

void Lignes(const PersObj& o, std::vector<Ligne>& out) {
    if (o.GetType() == PersObj::kTypeSeg) {
        const auto& s = static_cast<const PersSeg&>(o);
        Ligne l;
        l.a = s.GetDebut();
        l.b = s.GetFin();
        const CoupSeg& c = s.GetCoupe();
        for (int32_t i = 0; i < c.GetNbSousSegment(); ++i)
            l.visibles.emplace_back(double(c.GetDebutSousSegment(i)) / CoupSeg::kFin,
                                    double(c.GetFinSousSegment(i)) / CoupSeg::kFin);
        out.push_back(l);
    } else if (o.GetType() == PersObj::kTypeCer) {
        const auto& k = static_cast<const PersCer&>(o);
        Ligne l;
        l.genre = 'C';
        l.a = k.GetPoint(0);
        l.b = k.GetPoint(CoupSeg::kFin / 4);
        const CoupSeg& c = k.GetCoupe();
        for (int32_t i = 0; i < c.GetNbSousSegment(); ++i)
            l.visibles.emplace_back(double(c.GetDebutSousSegment(i)) / CoupSeg::kFin,
                                    double(c.GetFinSousSegment(i)) / CoupSeg::kFin);
        out.push_back(l);
    }
    if (o.GetType() != PersObj::kTypeGroupe) return;
    const auto& g = static_cast<const PersGroupe&>(o);
    const PersObj* m = g.GetFirst();
    for (int32_t i = 0; i < g.GetNb(); ++i, m = PersGroupe::Suivant(m))
        Lignes(*m, out);
}

// One line of text per result line: kind, ends rounded to whole units, then the visible pieces
// to 1e-4; the lines sorted so that the file does not depend on the result's order.
std::vector<std::string> EnTexte(const std::vector<Ligne>& lignes) {
    std::vector<std::string> out;
    for (const Ligne& l : lignes) {
        std::ostringstream s;
        char buf[160];
        std::snprintf(buf, sizeof buf, "%c %.0f %.0f %.0f %.0f %.0f %.0f", l.genre, l.a.x, l.a.y,
                      l.a.z, l.b.x, l.b.y, l.b.z);
        s << buf;
        for (const auto& [u, v] : l.visibles) {
            std::snprintf(buf, sizeof buf, " %.4f %.4f", u, v);
            s << buf;
        }
        out.push_back(s.str());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<double> Nombres(const std::string& ligne, char& genre) {
    std::istringstream s(ligne);
    s >> genre;
    std::vector<double> v;
    double x;
    while (s >> x)
        v.push_back(x);
    return v;
}

// ---- The result's faces

// The visible sub-facets of a surface, as quadrilaterals.
class Quads : public ProcAction {
public:
    Quads() : ProcAction(kModeNormal) {}
    int16_t ActionFac4(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                       const XPoint3& d) override {
        quads.push_back({a, b, c, d});
        return 0;
    }
    std::vector<std::array<XPoint3, 4>> quads;
};

// The surfaces of the result lying in the plane z = z0 (all four corners within 1).
void FacesDansZ(const PersObj& o, double z0, std::vector<const PersSur*>& out) {
    if (o.GetType() == PersObj::kTypeFace || o.GetType() == PersObj::kTypeFac) {
        const auto& f = static_cast<const PersSur&>(o);
        bool dans = true;
        for (int32_t k = 0; k < 4; ++k)
            dans = dans && std::abs(f.GetCoin(k).z - z0) < 1;
        if (dans) out.push_back(&f);
    }
    if (o.GetType() != PersObj::kTypeGroupe) return;
    const auto& g = static_cast<const PersGroupe&>(o);
    const PersObj* m = g.GetFirst();
    for (int32_t i = 0; i < g.GetNb(); ++i, m = PersGroupe::Suivant(m))
        FacesDansZ(*m, z0, out);
}

// Whether p lies in the quadrilateral (convex, in a horizontal plane) seen from above.
bool DansQuad(const std::array<XPoint3, 4>& q, const XPoint3& p) {
    int signe = 0;
    for (int i = 0; i < 4; ++i) {
        const XPoint3& a = q[size_t(i)];
        const XPoint3& b = q[size_t((i + 1) % 4)];
        const double c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (std::abs(c) < 1e-6 * ((b - a).Norme() + 1)) continue;
        const int s = c > 0 ? 1 : -1;
        if (signe == 0) signe = s;
        if (s != signe) return false;
    }
    return true;
}

class PerspectiveGoldenTest : public ::testing::Test {
protected:
    template <class K, class F> uint32_t Ajoute(F init, uint32_t taille = sizeof(K)) {
        BaseDD& base = *d->GetBase();
        void* place = base.GetNouveau(taille);
        EXPECT_NE(place, nullptr);
        auto* e = ::new (place) K;
        e->SetTaille(taille);
        e->SetTailleMax(taille);
        init(*e);
        EXPECT_EQ(base.AjouterElement(e, 1, 0), 0);
        base.Unlock();
        return base.GetNbElem();
    }
    uint32_t Bloc(const XPoint3& min, const XPoint3& max) {
        solides.push_back({min, max});
        elements.push_back({{min, max}});
        return Ajoute<::Bloc>([&](::Bloc& b) {
            b.IBloc(d->GetBase(), nullptr);
            const XPoint3 bas[4] = {XPoint3(min.x, min.y, min.z), XPoint3(min.x, max.y, min.z),
                                    XPoint3(max.x, max.y, min.z), XPoint3(max.x, min.y, min.z)};
            const XPoint3 haut[4] = {XPoint3(min.x, min.y, max.z), XPoint3(min.x, max.y, max.z),
                                     XPoint3(max.x, max.y, max.z), XPoint3(max.x, min.y, max.z)};
            b.SetPtBasHaut(bas, haut);
            b.FlagON(ElemBase::kTrace | ElemBase::kSelectionnable);
        });
    }
    void Segment(const XPoint3& a, const XPoint3& b) {
        libres.push_back(
            Ajoute<Segment3>([&](Segment3& s) { s.ISegment3(&a, &b, d->GetBase(), nullptr); }));
    }

    // The slab from (-1000, -1000, -300) to (11000, 9000, 0); walls 200 thick and 3000 high
    // round a 10000 x 8000 plan, the front one with a door 1000 wide and 2000 high at x = 4000;
    // a room on the floor inside; a segment inside the house at height 1000, one in front of
    // it, one behind it; the upper half of a circle of radius 2500 standing in the plane
    // y = 5000; a text on the floor; a dimension on the ground in front. The eye at
    // (-6000, -20000, 9000) looking at (5000, 4000, 1000).
    void Maison() {
        d = &h.newDocument();
        BaseDD& base = *d->GetBase();
        Bloc(XPoint3(-1000, -1000, -300), XPoint3(11000, 9000, 0));
        const uint32_t avant = Ajoute<::Bloc>([&](::Bloc& b) {
            b.IBloc(&base, nullptr);
            const XPoint3 bas[4] = {XPoint3(0, 0, 0), XPoint3(0, 200, 0), XPoint3(10000, 200, 0),
                                    XPoint3(10000, 0, 0)};
            const XPoint3 haut[4] = {XPoint3(0, 0, 3000), XPoint3(0, 200, 3000),
                                     XPoint3(10000, 200, 3000), XPoint3(10000, 0, 3000)};
            b.SetPtBasHaut(bas, haut);
            b.FlagON(ElemBase::kTrace | ElemBase::kSelectionnable);
        });
        // The front wall with its door, as three solids for the ray test.
        solides.push_back({XPoint3(0, 0, 0), XPoint3(4000, 200, 3000)});
        solides.push_back({XPoint3(5000, 0, 0), XPoint3(10000, 200, 3000)});
        solides.push_back({XPoint3(4000, 0, 2000), XPoint3(5000, 200, 3000)});
        elements.emplace_back(solides.end() - 3, solides.end());
        Ajoute<Ouv>([&](Ouv& o) {
            const XPoint3 bas[4] = {XPoint3(4000, 0, 0), XPoint3(5000, 0, 0), XPoint3(5000, 200, 0),
                                    XPoint3(4000, 200, 0)};
            const XPoint3 haut[4] = {XPoint3(4000, 0, 2000), XPoint3(5000, 0, 2000),
                                     XPoint3(5000, 200, 2000), XPoint3(4000, 200, 2000)};
            o.IOuv(bas, haut, &base, nullptr, 0, avant);
            o.FlagON(ElemBase::kTrace);
        });
        base.GetElem(avant)->MiseAJourFamille(1);
        base.Unlock();
        Bloc(XPoint3(0, 200, 0), XPoint3(200, 7800, 3000));
        Bloc(XPoint3(0, 7800, 0), XPoint3(10000, 8000, 3000));
        Bloc(XPoint3(9800, 200, 0), XPoint3(10000, 7800, 3000));
        // The room: a closed hatched outline on the floor, inside the walls.
        const uint32_t room = uint32_t(sizeof(Contour) + 1000);
        libres.push_back(Ajoute<Contour>(
            [&](Contour& c) {
                c.SetTaille(uint32_t(sizeof(Contour)));
                c.SetTailleMax(room);
                c.IElemBase(&base, nullptr);
                c.FlagON(Contour::kFerme | Contour::kRempli | Contour::kTraceContour);
                c.SetBrosse(1);
                ASSERT_EQ(c.AddNewType(Contour::kPolyligne, 4), 0);
                for (const XPoint3& p : {XPoint3(700, 700, 0), XPoint3(9300, 700, 0),
                                         XPoint3(9300, 7300, 0), XPoint3(700, 7300, 0)})
                    ASSERT_EQ(c.AddPt(&p), 0);
                c.CalculNormal();
            },
            room));
        Segment(XPoint3(1000, 4000, 1000), XPoint3(9000, 4000, 1000));
        Segment(XPoint3(-2000, -3000, 500), XPoint3(12000, -3000, 500));
        Segment(XPoint3(-2000, 10000, 1500), XPoint3(12000, 10000, 1500));
        libres.push_back(Ajoute<Cercle>([&](Cercle& k) {
            k.ICercle(XPoint3(2500, 5000, 1000), XPoint3(7500, 5000, 1000),
                      XPoint3(5000, 5000, 3500), &base, nullptr);
        }));
        Ajoute<::Texte>([&](::Texte& t) {
            t.ITexte(&base, nullptr, XPoint3(2000, 2000, 0), XVecteur3(0, 500, 0),
                     XVecteur3(500, 0, 0), 2, true, "Salle");
        });
        Ajoute<CotationL>(
            [&](CotationL& c) {
                c.ICotationL(&base, nullptr, 1);
                c.SetCotation(XPoint3(0, -2000, 0), XPoint3(10000, -2000, 0), XVecteur3(0, 0, 1000),
                              1);
                c.Init1(0, 10000, 0, nullptr);
            },
            CotationL::Taille(1));
        TDessin* dessin = d->GetDessin();
        Photo camera;
        dessin->GetPhoto(2, &camera);
        camera.SetCible(cible);
        camera.SetObs(oeil);
        dessin->SetPhoto(2, camera);
        dessin->SelectPhoto(2);
        ASSERT_TRUE(dessin->GetProj()->EstDeTypeConique());
    }

    // A library document of two blocks, a table (0, 0, 0)-(1000, 500, 800) and a cabinet
    // (1000, 0, 0)-(1200, 500, 2000), placed in the house by the accessory tool with its box
    // corner (xmin, ymax, zmin) on (6000, 5000, 0): the table over x 6000 to 7000, y 4500 to
    // 5000, the cabinet over x 7000 to 7200.
    void Accessoire() {
        TKorDoc& bib = h.newDocument();
        BaseDD& b = *bib.GetBase();
        for (const auto& [min, max] : {std::pair{XPoint3(0, 0, 0), XPoint3(1000, 500, 800)},
                                       std::pair{XPoint3(1000, 0, 0), XPoint3(1200, 500, 2000)}}) {
            auto* bloc = ::new (b.GetNouveau(sizeof(::Bloc)))::Bloc(min, max);
            bloc->IBloc(&b, nullptr);
            ASSERT_EQ(b.AjouterElement(bloc, 1, 0), 0);
            b.Unlock();
        }
        h.save(32, dossier.Path() / "Armoire");
        h.post(31);
        ASSERT_EQ(h.front(), d);
        auto* liste = dynamic_cast<BddListeKor*>(d->GetBase()->GetAcc3Liste());
        ASSERT_NE(liste, nullptr);
        ASSERT_EQ(liste->AjouterBibliotheque(dossier.Path() / "Armoire", 2, ""), 1u);
        d->GetPreferences()->GetAcc3Param()->fAccessoire.Set(1);
        h.post(FoncPoseAcc::kCommande);
        Fonction* outil = d->Outils().FonctionActive();
        ASSERT_NE(outil, nullptr);
        const XPoint3 clic(6000, 5000, 0);
        outil->SetLastPntS(XPoint2(clic.x, clic.y), clic, d->GetBase(), nullptr);
        ASSERT_EQ(d->Outils().ClicFonction(clic, FonctionViewPoint{0, 0}, false), 0);
        const std::vector<Boite> meubles = {{XPoint3(6000, 4500, 0), XPoint3(7000, 5000, 800)},
                                            {XPoint3(7000, 4500, 0), XPoint3(7200, 5000, 2000)}};
        // Each block of the library draws its own edges.
        solides.insert(solides.end(), meubles.begin(), meubles.end());
        for (const Boite& m : meubles)
            elements.push_back({m});
    }

    // The solids are there only in the slabs the section shows (once).
    void Sectionne() {
        if (!entiers.empty()) return;
        entiers = solides;
        solides = Coupees(solides);
        for (auto& e : elements)
            e = Coupees(e);
    }

    // The cut faces on the plane z = z0, hatched: every visible piece lies in a solid's cut and is
    // seen by the ray test; every point of the solids' cut (10 units clear of the cut's edges) that
    // the eye sees past every solid is covered by a visible piece. Answers the visible area.
    double VerifieCoupe(double z0) {
        Sectionne();
        PrmPers* prm = d->GetDessin()->GetPrmPers();
        std::vector<const PersSur*> faces;
        FacesDansZ(*prm->GetObjet(), z0, faces);
        Quads vus;
        for (const PersSur* f : faces) {
            const size_t avant = vus.quads.size();
            f->BalayageSousFac(vus);
            // What shows of a cut is a cut face, hatched as its plane says.
            if (vus.quads.size() > avant)
                EXPECT_TRUE(f->GetType() == PersObj::kTypeFace &&
                            static_cast<const PersFace*>(f)->GetTypeFace() == PersFace::kFaceCoupe)
                    << "a cut on " << z0 << " is not a hatched cut face";
        }
        double aire = 0;
        for (const auto& q : vus.quads) {
            const XPoint3 c = q[0] + ((q[1] - q[0]) + (q[2] - q[0]) + (q[3] - q[0])) * 0.25;
            aire += ((q[2] - q[0]) ^ (q[3] - q[1])).Norme() / 2;
            EXPECT_TRUE(Dedans(entiers, c)) << "cut piece outside the stone " << c.x << " " << c.y;
            EXPECT_FALSE(Cache(solides, oeil, c)) << "cut piece hidden " << c.x << " " << c.y;
        }
        int vusAttendus = 0;
        for (double x = -1000; x <= 11000; x += 50)
            for (double y = -1000; y <= 9000; y += 50) {
                const XPoint3 p(x, y, z0);
                bool pierre = true;
                for (double dx : {-10.0, 10.0})
                    for (double dy : {-10.0, 10.0})
                        pierre = pierre && Dedans(entiers, XPoint3(x + dx, y + dy, z0));
                if (!pierre || !Degage(solides, oeil, p)) continue;
                ++vusAttendus;
                bool couvert = false;
                for (const auto& q : vus.quads)
                    couvert = couvert || DansQuad(q, p);
                EXPECT_TRUE(couvert) << "cut not shown at " << x << " " << y << " " << z0;
            }
        EXPECT_EQ(vusAttendus > 0, aire > 0);
        return aire;
    }

    bool Arete(const XPoint3& p) const {
        for (const auto& e : elements)
            if (SurArete(e, p)) return true;
        return false;
    }

    // The point of a line at fraction u (of the segment, or of the circle's turn).
    static XPoint3 Point(const PersObj& o, double u) {
        if (o.GetType() == PersObj::kTypeCer)
            return static_cast<const PersCer&>(o).GetPoint(int32_t(u * CoupSeg::kFin));
        const auto& s = static_cast<const PersSeg&>(o);
        return s.GetDebut() + (s.GetFin() - s.GetDebut()) * u;
    }

    // One line of the result with its visible pieces, those of every copy of it put together
    // (a section makes a wall's lines once for each slab it shows, each copy seen in its slab).
    struct Trace {
        const PersObj* o = nullptr;
        std::vector<std::pair<double, double>> vis;
    };
    static void Rassemble(const PersObj& o, std::map<std::string, Trace>& out) {
        if (o.GetType() == PersObj::kTypeGroupe) {
            const auto& g = static_cast<const PersGroupe&>(o);
            const PersObj* m = g.GetFirst();
            for (int32_t i = 0; i < g.GetNb(); ++i, m = PersGroupe::Suivant(m))
                Rassemble(*m, out);
            return;
        }
        if (o.GetType() != PersObj::kTypeSeg && o.GetType() != PersObj::kTypeCer) return;
        const CoupSeg& c = o.GetType() == PersObj::kTypeSeg
                               ? static_cast<const PersSeg&>(o).GetCoupe()
                               : static_cast<const PersCer&>(o).GetCoupe();
        char cle[200];
        const XPoint3 a = Point(o, 0), b = Point(o, 0.25);
        std::snprintf(cle, sizeof cle, "%d %u %.2f %.2f %.2f %.2f %.2f %.2f", o.GetType(),
                      o.GetAttribut().GetId(), a.x, a.y, a.z, b.x, b.y, b.z);
        Trace& t = out[cle];
        t.o = &o;
        for (int32_t i = 0; i < c.GetNbSousSegment(); ++i)
            t.vis.emplace_back(double(c.GetDebutSousSegment(i)) / CoupSeg::kFin,
                               double(c.GetFinSousSegment(i)) / CoupSeg::kFin);
    }

    // Every visible piece's middle seen, every hidden stretch's middle behind a solid. Arcs are
    // checked on the part of the turn the model's arc covers (above its centre's height). The
    // lines of the solids run along the whole side of a face: where they are not an edge of
    // the solids (across a door, along a face) they are not drawn, hidden or not; where they
    // are drawn they are edges.
    void Verifie(const PersObj& racine, int& vus, int& caches) {
        std::map<std::string, Trace> traces;
        Rassemble(racine, traces);
        for (auto& [cle, t] : traces)
            Verifie(*t.o, Union(t.vis), vus, caches);
    }
    static std::vector<std::pair<double, double>> Union(std::vector<std::pair<double, double>> v) {
        std::sort(v.begin(), v.end());
        std::vector<std::pair<double, double>> out;
        for (const auto& p : v) {
            if (!out.empty() && p.first <= out.back().second + 1e-9)
                out.back().second = std::max(out.back().second, p.second);
            else
                out.push_back(p);
        }
        return out;
    }
    void Verifie(const PersObj& o, const std::vector<std::pair<double, double>>& pieces, int& vus,
                 int& caches) {
        const double longueur = o.GetType() == PersObj::kTypeSeg
                                    ? static_cast<const PersSeg&>(o).GetLongueur()
                                    : 2 * 3.141592653589793 * 2500;
        // Stretches shorter than this are too close to a silhouette for the ray test.
        const double court = 100 / longueur;
        // The hatching of the room carries no element.
        const bool libre =
            o.GetAttribut().GetId() == 0 ||
            std::find(libres.begin(), libres.end(), o.GetAttribut().GetId()) != libres.end();
        double fin = 0;
        // A hidden stretch may be partly behind a solid and partly no edge (across a door):
        // it is sampled at 3/10 and 7/10 of its length, a visible piece at 3/10, 1/2 and 7/10.
        auto cache = [&](double u, double v) {
            if (v - u < court) return;
            for (double f : {0.3, 0.7}) {
                const XPoint3 p = Point(o, u + (v - u) * f);
                if (o.GetType() == PersObj::kTypeCer && p.z < 1000 + 1) continue;
                // In a slab the section does not show nothing is drawn; on a section plane the
                // cut's own lines cross.
                if (!Montre(p.z, -10)) continue;
                EXPECT_TRUE(Cache(solides, oeil, p) || (!libre && !Arete(p)))
                    << "hidden " << p.x << " " << p.y << " " << p.z;
                ++caches;
            }
        };
        for (const auto& [u, v] : pieces) {
            cache(fin, u);
            fin = v;
            if (v - u < court) continue;
            for (double f : {0.3, 0.5, 0.7}) {
                const XPoint3 p = Point(o, u + (v - u) * f);
                EXPECT_TRUE(Montre(p.z)) << "in a hidden slab " << p.z;
                EXPECT_FALSE(Cache(solides, oeil, p))
                    << "visible " << p.x << " " << p.y << " " << p.z;
                EXPECT_TRUE(libre || Arete(p)) << "not an edge " << p.x << " " << p.y << " " << p.z;
                ++vus;
            }
        }
        cache(fin, 1);
    }

    // The run's result checked by the rays, then compared with the golden file (or written
    // into it), together with the kinds of the elements it gives in a new document.
    void Compare(const char* fichier) {
        PrmPers* prm = d->GetDessin()->GetPrmPers();
        ASSERT_TRUE(prm && prm->GetObjet());
        Sectionne();
        // The golden result verified on its own: the run's lines against the ray test.
        int vus = 0, caches = 0;
        Verifie(*prm->GetObjet(), vus, caches);
        EXPECT_GE(vus, 30);
        EXPECT_GE(caches, 10);

        std::vector<Ligne> lignes;
        Lignes(*prm->GetObjet(), lignes);
        const std::vector<std::string> texte = EnTexte(lignes);

        // Into a new document: the elements it holds by kind.
        h.post(27011);
        TKorDoc* n = h.front();
        ASSERT_NE(n, d);
        std::map<std::string, int> genres;
        BaseDD& resultat = *n->GetBase();
        for (uint32_t id = 1; id <= resultat.GetNbElem(); ++id) {
            std::string nom;
            resultat.GetElem(id)->GetName(nom);
            ++genres[nom];
        }
        resultat.Unlock();
        std::string attendu;
        for (const std::string& l : texte)
            attendu += l + "\n";
        for (const auto& [nom, nb] : genres)
            attendu += "N " + nom + " " + std::to_string(nb) + "\n";

        const auto chemin = std::filesystem::path(KOR_FIXTURES) / "app" / fichier;
        if (const char* e = std::getenv("KOR_GOLDEN_WRITE"); e && std::string(e) == "1") {
            ASSERT_EQ(platform::files::WriteFileSafely(chemin, attendu), 0);
            GTEST_SKIP() << "golden result written to " << chemin;
        }
        std::ifstream f(chemin);
        ASSERT_TRUE(f) << chemin;
        std::vector<std::string> golden;
        for (std::string l; std::getline(f, l);)
            golden.push_back(l);
        std::istringstream s(attendu);
        std::vector<std::string> obtenu;
        for (std::string l; std::getline(s, l);)
            obtenu.push_back(l);
        ASSERT_EQ(obtenu.size(), golden.size());
        for (size_t i = 0; i < golden.size(); ++i) {
            SCOPED_TRACE(golden[i]);
            char g1 = 0, g2 = 0;
            if (golden[i][0] == 'N') {
                EXPECT_EQ(obtenu[i], golden[i]);
                continue;
            }
            const std::vector<double> a = Nombres(obtenu[i], g1), b = Nombres(golden[i], g2);
            EXPECT_EQ(g1, g2);
            ASSERT_EQ(a.size(), b.size()) << obtenu[i];
            for (size_t k = 0; k < a.size(); ++k)
                EXPECT_NEAR(a[k], b[k], k < 6 ? 2 : 2e-4) << obtenu[i];
        }
    }

    Harness h;
    TempFolder dossier;
    TKorDoc* d = nullptr;
    std::vector<Boite> solides;
    std::vector<std::vector<Boite>> elements; // the solids of each element
    std::vector<uint32_t> libres; // the elements that are lines of their own, not solids
    // The heights the section shows (lowest, highest); the solids end at their bounds.
    std::vector<std::pair<double, double>> montrees = {{-1e300, 1e300}};
    std::vector<Boite> entiers; // the solids whole, before the section

    // Whether the height is shown, the shown heights widened by the margin.
    bool Montre(double z, double marge = 1) const {
        for (const auto& [bas, haut] : montrees)
            if (z >= bas - marge && z <= haut + marge) return true;
        return false;
    }
    // The parts of the boxes that lie in the shown heights.
    std::vector<Boite> Coupees(const std::vector<Boite>& boites) const {
        std::vector<Boite> out;
        for (const Boite& b : boites)
            for (const auto& [bas, haut] : montrees) {
                Boite c = b;
                c.min.z = std::max(c.min.z, bas);
                c.max.z = std::min(c.max.z, haut);
                if (c.min.z < c.max.z) out.push_back(c);
            }
        return out;
    }
    const XPoint3 oeil{-6000, -20000, 9000};
    const XPoint3 cible{5000, 4000, 1000};
};

TEST_F(PerspectiveGoldenTest, TheHousesVisibleAndHiddenLinesMatchTheGoldenResult) {
    Maison();
    h.post(27002);
    ASSERT_EQ(d->Perspective().GetCodePers(), 0);
    Compare("perspective-maison.txt");
}

TEST_F(PerspectiveGoldenTest, TheHousesSectionMatchesTheGoldenResult) {
    Maison();
    // The document's section definition: its first plane at z = 2500, what lies below shown.
    CoupeListe* liste = d->GetBase()->GetCoupeListe();
    auto* definition = static_cast<ElemCoupe*>(liste->GetElement(1));
    liste->Unlock();
    definition->GetParam().fDecalPl[0] = ELBDD(2500);
    montrees = {{-1e300, 2500}};
    h.post(27003);
    ASSERT_EQ(d->Perspective().GetCodePers(), 0);
    Compare("section-maison.txt");
}

// The house with a cabinet and a table of a library document, cut by the planes z = 1000 and
// z = 2700 of its section definition, the slabs below 1000 and above 2700 shown and opaque, the
// slab between them hidden; faces made. The walls, the door and the cabinet are cut at 1000: the
// cut faces show where the eye sees them, holed by the door; the walls' upper parts float above
// 2700 and hide what lies behind them; the lines are those the ray test confirms. (The upper
// plane stands clear of 2525, the height at which the sight from the back of the floor passes
// the front wall, so that no line is seen grazing a cut edge.)
TEST_F(PerspectiveGoldenTest, TheHousesSectionWithOpaqueSlabsCutsWallsDoorAndCabinet) {
    Maison();
    Accessoire();
    d->GetPreferences()->GetPersParam()->fFaces = 1;
    CoupeListe* liste = d->GetBase()->GetCoupeListe();
    auto* definition = static_cast<ElemCoupe*>(liste->GetElement(1));
    liste->Unlock();
    CoupeParam& coupe = definition->GetParam();
    coupe.fNbPlans = EShort(int16_t(2));
    coupe.fDecalPl[0] = ELBDD(1000);
    coupe.fDecalPl[1] = ELBDD(2700);
    coupe.fModeTr[0] = 3;
    coupe.fModeTr[1] = 1;
    coupe.fModeTr[2] = 3;
    montrees = {{-1e300, 1000}, {2700, 1e300}};
    h.post(27003);
    ASSERT_EQ(d->Perspective().GetCodePers(), 0);
    // The cut at 1000 through the walls and the cabinet, less the door; the one at 2700 under
    // the walls' upper parts, which the eye does not see.
    EXPECT_GT(VerifieCoupe(1000), 1e6);
    EXPECT_EQ(VerifieCoupe(2700), 0);
    Compare("section-armoire.txt");
}

} // namespace
