// Block faces rebuilt as meshes, made as the joins make them (AjoutMultiface, FaireRaccord0) and
// measured against values worked out by hand: the area of the faces the mesh keeps and the
// length of the lines it draws.
//
// The wall: Bloc((0, 0, 0), (1000, 200, 3000)): face 0 is x = 0, 1 is y = 200, 2 is x = 1000,
// 3 is y = 0. Its door: x from 400 to 600, z from 0 to 2000, through y = 0 to 200.

#include "building/BuildingTestSupport.h"

#include "elements/building/BatimentServices.h"
#include "elements/building/Bloc.h"
#include "elements/building/MultiFace.h"
#include "elements/building/Ouv.h"
#include "elements/building/RaccordsBloc.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/elements/ProcAction.h"
#include "model/elements/Section.h"
#include "model/settings/RaccordParam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// An edge as the texts of its ends, the smaller first.
std::pair<std::string, std::string> Arete(const XPoint3& a, const XPoint3& b) {
    std::string ta = Texte(a);
    std::string tb = Texte(b);
    if (tb < ta) std::swap(ta, tb);
    return {ta, tb};
}

class FaceDeBloc : public BatimentLance {
protected:
    uint32_t AjouteBloc(const XPoint3& a, const XPoint3& b) {
        base.Unlock();
        auto* bloc = ::new (base.GetNouveau(sizeof(Bloc))) Bloc(a, b);
        bloc->IBloc(&base, nullptr);
        EXPECT_EQ(base.AjouterElement(bloc, 1, 0), 0);
        base.Unlock();
        return base.GetNbElem();
    }
    // The door of the wall moved dx along x.
    uint32_t AjoutePorte(uint32_t mur, bool sansTableau, double dx = 0) {
        const XPoint3 bas[4] = {P(dx + 400, 0, 0), P(dx + 600, 0, 0), P(dx + 600, 200, 0),
                                P(dx + 400, 200, 0)};
        const XPoint3 haut[4] = {P(dx + 400, 0, 2000), P(dx + 600, 0, 2000),
                                 P(dx + 600, 200, 2000), P(dx + 400, 200, 2000)};
        base.Unlock();
        auto* ouv = ::new (base.GetNouveau(sizeof(Ouv))) Ouv;
        ouv->IOuv(bas, haut, &base, nullptr, 0, mur);
        ouv->SetOuvSansTab(sansTableau ? 1 : 0);
        EXPECT_EQ(base.AjouterElement(ouv, 1, 0), 0);
        const uint32_t id = base.GetNbElem();
        base.GetElem(mur)->MiseAJourFamille(1);
        base.Unlock();
        return id;
    }
    Bloc& B(uint32_t id) {
        auto* b = static_cast<Bloc*>(base.GetElem(id));
        base.Unlock();
        return *b;
    }
    MultiFace* Maille(uint32_t bloc, int16_t face) {
        auto* m = static_cast<MultiFace*>(B(bloc).GetEnfantMultiFace(face));
        base.Unlock();
        return m;
    }
    // The area of the faces (each planar; a triangle as a quadrilateral with a double corner).
    static double Aire(const MultiFace& m) {
        double aire = 0;
        for (uint32_t i = 0; i < m.GetNbFacette4(); ++i) {
            XPoint3 c[4];
            m.GetFacette4(i, c[0], c[1], c[2], c[3]);
            aire += ((c[2] - c[0]) ^ (c[3] - c[1])).Norme() / 2;
        }
        for (uint32_t i = 0; i < m.GetNbFacette3(); ++i) {
            XPoint3 c[3];
            m.GetFacette3(i, c[0], c[1], c[2]);
            aire += ((c[1] - c[0]) ^ (c[2] - c[0])).Norme() / 2;
        }
        return aire;
    }
    static double Longueur(MultiFace& m) {
        double l = 0;
        for (uint32_t i = 0; i < m.GetNbSegment(); ++i) {
            XPoint3 a, b;
            m.GetSegment(i, a, b);
            l += (b - a).Norme();
        }
        return l;
    }

    RaccordParam reglages;
};

TEST_F(FaceDeBloc, AFaceNothingCoversIsOneQuadrilateralWithItsOutline) {
    const uint32_t mur = AjouteBloc(P(0, 0, 0), P(1000, 200, 3000));
    ASSERT_EQ(AjoutMultiface(&base, mur, 0), 0);
    MultiFace* m = Maille(mur, 0);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->Is(ElemBase::kFaceDependante));
    EXPECT_FALSE(m->Is(ElemBase::kPickable));
    ASSERT_EQ(m->GetNbFacette4(), 1u);
    EXPECT_EQ(m->GetNbFacette3(), 0u);
    ASSERT_EQ(m->GetNbPoint(), 4u);
    EXPECT_DOUBLE_EQ(Aire(*m), 200.0 * 3000);
    // The outline: the four edges of face 0 (x = 0), each once.
    std::set<std::pair<std::string, std::string>> attendus = {
        Arete(P(0, 0, 0), P(0, 200, 0)), Arete(P(0, 0, 3000), P(0, 200, 3000)),
        Arete(P(0, 0, 0), P(0, 0, 3000)), Arete(P(0, 200, 0), P(0, 200, 3000))};
    std::set<std::pair<std::string, std::string>> obtenus;
    for (uint32_t i = 0; i < m->GetNbSegment(); ++i) {
        XPoint3 a, b;
        m->GetSegment(i, a, b);
        obtenus.insert(Arete(a, b));
    }
    EXPECT_EQ(obtenus, attendus);
    EXPECT_EQ(m->GetNbSegment(), 4u);
    // The history is kept after the arrays, and a second rebuild gives the same record.
    EXPECT_TRUE(m->HasHistorique());
    const std::string avant(reinterpret_cast<const char*>(m), m->GetTaille());
    EXPECT_EQ(base.ExecuteAllEnfantMultiFaceHistorique(mur), 0);
    m = Maille(mur, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m), m->GetTaille()), avant);
}

TEST_F(FaceDeBloc, ADoorHolesTheFaceAndOnlyADoorWithoutRevealHidesItsOutline) {
    // Face 3 (y = 0) keeps 1000 x 3000 less the door's 200 x 2000. Its outline: both ends
    // (2 x 3000), the top (1000), the bottom on both sides of the door (2 x 400); with a reveal
    // also both jambs (2 x 2000) and the lintel (200).
    // The second wall and its door stand 5000 further along x.
    struct Cas {
        bool sansTableau;
        double dx;
        double longueur;
    };
    for (const Cas c : {Cas{false, 0, 12000}, Cas{true, 5000, 7800}}) {
        SCOPED_TRACE(c.sansTableau);
        const uint32_t mur = AjouteBloc(P(c.dx, 0, 0), P(c.dx + 1000, 200, 3000));
        AjoutePorte(mur, c.sansTableau, c.dx);
        ASSERT_EQ(AjoutMultiface(&base, mur, 3), 0);
        MultiFace* m = Maille(mur, 3);
        ASSERT_NE(m, nullptr);
        EXPECT_NEAR(Aire(*m), 1000.0 * 3000 - 200.0 * 2000, 1500);
        // The narrow hole of a door without reveal is the door grown by the plane tolerance:
        // the bottom pieces lose that much at the jambs.
        EXPECT_NEAR(Longueur(*m), c.longueur, 1.0);
    }
}

TEST_F(FaceDeBloc, AJoinCutsTheCoveredPartAndATJoinHidesTheOtherBlocksFace) {
    // Wall 2 stands against face 1 (y = 200) of wall 1, from x = 400 to 600: its face 3 is
    // y = 200. The second pair stands 5000 further along x.
    struct Cas {
        bool t; // a T join; else a plain join, which leaves the joined faces visible
        double dx;
    };
    for (const Cas c : {Cas{true, 0}, Cas{false, 5000}}) {
        SCOPED_TRACE(c.t);
        const uint32_t mur1 = AjouteBloc(P(c.dx, 0, 0), P(c.dx + 1000, 200, 3000));
        const uint32_t mur2 = AjouteBloc(P(c.dx + 400, 200, 0), P(c.dx + 600, 1200, 3000));
        const int16_t code =
            c.t ? FaireRaccordT(&base, &reglages, mur2, 3, mur1, 1, 1, nullptr)
                : FaireRaccord0(&base, &reglages, mur2, 3, mur1, 1, 1, nullptr);
        ASSERT_EQ(code, 0);
        MultiFace* face1 = Maille(mur1, 1);
        MultiFace* face3 = Maille(mur2, 3);
        ASSERT_NE(face1, nullptr);
        ASSERT_NE(face3, nullptr);
        // Wall 1's face keeps x from 0 to 400 and from 600 to 1000 over the whole height (wall
        // 2's filter is grown by the plane tolerance); wall 2's face lies wholly inside wall 1's.
        EXPECT_NEAR(Aire(*face1), 800.0 * 3000, 1500);
        EXPECT_EQ(face3->GetNbFacette3() + face3->GetNbFacette4(), 0u);
        // Rebuilding wall 1's face hides the touching face of wall 2 again, for a T join.
        B(mur2).VisibiliteFaceON(3);
        EXPECT_EQ(base.ExecuteAllEnfantMultiFaceHistorique(mur1), 0);
        EXPECT_EQ(B(mur2).GetVisibilite() & Bloc::AretesFace(3), c.t ? 0u : Bloc::AretesFace(3));
    }
}

// The cut of walls by the work plane z = 1000 is open where one wall stops on another's face,
// joined or not. Wall 2 stands against face 1 (y = 200) of wall 1 from x = 400 to 600 (its face 3
// on y = 200): wall 1's line y = 200 keeps x from 0 to 400 and from 600 to 1000, wall 2 has no
// line along y = 200, every other side is whole. Two walls of one section end to end keep the
// joint between them, and overlapping walls keep their lines. Each pair 5000 further along x.
TEST_F(FaceDeBloc, TheWorkPlaneCutOfWallsIsOpenWhereOneStopsOnTheOther) {
    const XPoint3 origine = P(0, 0, 1000);
    const XVecteur3 normale(0, 0, 1);
    using Aretes = std::set<std::pair<std::string, std::string>>;
    auto coupe = [&](uint32_t mur) {
        ElemSec segs[12];
        int32_t n = B(mur).CoupePlan(origine, normale, segs);
        n = B(mur).OuvrirBouches(segs, n, 12);
        Aretes aretes;
        for (int32_t k = 0; k < n; ++k)
            aretes.insert(Arete(segs[k].debut, segs[k].fin));
        return aretes;
    };
    auto a = [](double x0, double y0, double x1, double y1) {
        return Arete(P(x0, y0, 1000), P(x1, y1, 1000));
    };
    auto rectangle = [&](double x0, double y0, double x1, double y1) {
        return Aretes{a(x0, y0, x1, y0), a(x1, y0, x1, y1), a(x1, y1, x0, y1), a(x0, y1, x0, y0)};
    };
    enum Genre { kJointT, kSansJoint, kBoutABout, kChevauchement };
    for (const Genre g : {kJointT, kSansJoint, kBoutABout, kChevauchement}) {
        SCOPED_TRACE(g);
        const double dx = 5000 * g;
        const uint32_t mur1 = AjouteBloc(P(dx, 0, 0), P(dx + 1000, 200, 3000));
        Aretes un = rectangle(dx, 0, dx + 1000, 200);
        Aretes deux;
        uint32_t mur2 = 0;
        switch (g) {
        case kJointT:
        case kSansJoint:
            mur2 = AjouteBloc(P(dx + 400, 200, 0), P(dx + 600, 1200, 3000));
            if (g == kJointT)
                ASSERT_EQ(FaireRaccordT(&base, &reglages, mur2, 3, mur1, 1, 1, nullptr), 0);
            un.erase(a(dx, 200, dx + 1000, 200));
            un.insert(a(dx, 200, dx + 400, 200));
            un.insert(a(dx + 600, 200, dx + 1000, 200));
            deux = rectangle(dx + 400, 200, dx + 600, 1200);
            deux.erase(a(dx + 400, 200, dx + 600, 200));
            break;
        case kBoutABout:
            mur2 = AjouteBloc(P(dx + 1000, 0, 0), P(dx + 2000, 200, 3000));
            deux = rectangle(dx + 1000, 0, dx + 2000, 200);
            break;
        case kChevauchement:
            mur2 = AjouteBloc(P(dx, 0, 0), P(dx + 200, 1200, 3000));
            deux = rectangle(dx, 0, dx + 200, 1200);
            break;
        }
        EXPECT_EQ(coupe(mur1), un);
        EXPECT_EQ(coupe(mur2), deux);
    }
    // With no room for the second piece, the segment stays whole.
    ElemSec segs[6];
    const int32_t n = B(1).CoupePlan(origine, normale, segs);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(B(1).OuvrirBouches(segs, n, 4), 4);
}

// What the visitors are sent of the cut of the T-joined walls above: through the building's
// service (segments of the cut) and through the block's own explosion (the cut as a face, its
// outline). On y = 200, wall 1 keeps 800 of its 1000 and nothing crosses x = 500; wall 2 keeps
// nothing there.
class Traits : public ProcAction {
public:
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override {
        traits.emplace_back(a, b);
        return 0;
    }
    // The length along y = 200, and whether a piece there crosses x = 500.
    double SurLaBouche(bool& traverse) const {
        double l = 0;
        traverse = false;
        for (const auto& [a, b] : traits) {
            if (std::fabs(a.y - 200) > 1e-6 || std::fabs(b.y - 200) > 1e-6) continue;
            l += (b - a).Norme();
            if (std::min(a.x, b.x) < 500 && std::max(a.x, b.x) > 500) traverse = true;
        }
        return l;
    }
    double Total() const {
        double l = 0;
        for (const auto& [a, b] : traits)
            l += (b - a).Norme();
        return l;
    }
    std::vector<std::pair<XPoint3, XPoint3>> traits;
};

TEST_F(FaceDeBloc, TheVisitorsAreSentTheCutOfTJoinedWallsOpenAtTheMouth) {
    const uint32_t mur1 = AjouteBloc(P(0, 0, 0), P(1000, 200, 3000));
    const uint32_t mur2 = AjouteBloc(P(400, 200, 0), P(600, 1200, 3000));
    ASSERT_EQ(FaireRaccordT(&base, &reglages, mur2, 3, mur1, 1, 1, nullptr), 0);
    const XPlan plan(P(0, 0, 1000), XVecteur3(0, 0, 1000));
    struct Cas {
        uint32_t mur;
        double bouche; // the length kept on y = 200
        double total;  // the length of the whole cut
        double tolerance;
    };
    for (const bool face : {false, true}) {
        SCOPED_TRACE(face);
        const double tol = 1e-6;
        for (const Cas c : {Cas{mur1, 800, 2200, tol}, Cas{mur2, 0, 2200, tol}}) {
            SCOPED_TRACE(c.mur);
            Traits v;
            if (face)
                B(c.mur).DoGreenSegFac34(v, plan);
            else
                gBatimentServices->DoGreenSegFac34(B(c.mur), v, plan);
            bool traverse = true;
            EXPECT_NEAR(v.SurLaBouche(traverse), c.bouche, c.tolerance);
            EXPECT_FALSE(traverse);
            EXPECT_NEAR(v.Total(), c.total, 2 * c.tolerance);
        }
    }
}

// What the explosion of a face mesh with its block sends: the normals, the segments, the faces.
class Compteur : public ProcAction {
public:
    using ProcAction::ProcAction;
    int16_t ActionSeg(const XPoint3&, const XPoint3&) override {
        ++segments;
        return 0;
    }
    int16_t ActionFac4(const XPoint3&, const XPoint3&, const XPoint3&, const XPoint3&) override {
        ++faces;
        return 0;
    }
    int16_t ActionNormal(const XVecteur3& n) override {
        normales.push_back(n);
        return 0;
    }
    int segments = 0;
    int faces = 0;
    std::vector<XVecteur3> normales;
};

TEST_F(FaceDeBloc, WithItsBlockTheMeshSendsTheBlocksNormalOnceAndNoSegmentToAFacesVisitor) {
    const uint32_t mur = AjouteBloc(P(0, 0, 0), P(1000, 200, 3000));
    ASSERT_EQ(AjoutMultiface(&base, mur, 0), 0);
    MultiFace* m = Maille(mur, 0);
    ASSERT_NE(m, nullptr);
    struct Cas {
        int32_t mode;
        uint32_t pere;
        int segments;
        size_t normales;
    };
    // Face 0 is x = 0: its outward normal (-1, 0, 0). Without its block, a normal per face.
    for (const Cas c : {Cas{ProcAction::kModeNormal, mur, 4, 1}, Cas{ProcAction::kModeFaces, mur, 0, 1},
                        Cas{ProcAction::kModeNormal, 0, 4, 1}}) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.pere);
        m->SetIDPere(c.pere);
        Compteur v(c.mode);
        EXPECT_EQ(m->DoSegFac34(v), 0);
        EXPECT_EQ(v.segments, c.segments);
        EXPECT_EQ(v.faces, 1);
        ASSERT_EQ(v.normales.size(), c.normales);
        EXPECT_NEAR(std::fabs(v.normales[0].x), 1.0, 1e-9);
        if (c.pere) {
            EXPECT_NEAR(v.normales[0].x, -1.0, 1e-9);
        }
    }
    m->SetIDPere(mur);
}

TEST_F(FaceDeBloc, AMeshWithoutBlockOrWithAFaceNumberOutOfRangeIsNotRebuilt) {
    const uint32_t mur = AjouteBloc(P(0, 0, 0), P(1000, 200, 3000));
    ASSERT_EQ(AjoutMultiface(&base, mur, 0), 0);
    for (const auto& [pere, type] : {std::pair<uint32_t, int16_t>{0, 0}, {mur, 6}, {mur, -1}}) {
        SCOPED_TRACE(type);
        MultiFace* m = Maille(mur, 0);
        ASSERT_NE(m, nullptr);
        const uint32_t points = m->GetNbPoint();
        m->SetIDPere(pere);
        m->SetTypeMF(type);
        EXPECT_EQ(m->ExecuteHisto(nullptr), -1);
        Historique* h = nullptr;
        ASSERT_EQ(m->GetHistorique(&h), 0);
        EXPECT_EQ(m->ExecuteHisto(h), -1);
        EXPECT_EQ(m->GetNbPoint(), points) << "left as it was";
        m->SetIDPere(mur);
        m->SetTypeMF(0);
    }
}

} // namespace
