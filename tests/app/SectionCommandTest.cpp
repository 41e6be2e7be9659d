// The section command (27003) through the running application: the section plane is the work
// plane moved by the offset of the section settings; a slab cut by it gives its cut face and the
// face's outline, worked out by hand; segments and construction points are cut to the slabs, each
// piece with its slab's override, while one lying in the plane keeps its own attributes.
//
// The document's standard section definition: one plane (the horizontal work plane z = 0 moved
// up by the definition's offset), slab 0 below it shown and opaque, slab 1 above it hidden. The
// eye looks down from above.

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/PerspectiveDocument.h"
#include "support/app/Harness.h"

#include "drawing/Photo.h"
#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "elements/drafting/PntB.h"
#include "elements/drafting/Segment3.h"
#include "elements/drafting/Texte.h"
#include "foundation/BilanPers.h"
#include "foundation/ELBDD.h"
#include "hidden/PersFac.h"
#include "hidden/PersFace.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersPnt.h"
#include "hidden/PersSeg.h"
#include "hidden/PrmPers.h"
#include "model/database/BaseDD.h"
#include "model/lists/CoupeListe.h"
#include "model/settings/CoupeParam.h"
#include "model/lists/ElemCoupe.h"
#include "model/settings/PersParam.h"
#include "model/settings/PreferenceDoc.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <cmath>
#include <vector>

namespace {

struct Piece {
    XPoint3 a, b;
    uint32_t couleur;
    double Longueur() const { return Distance(a, b); }
};

struct Resultat {
    std::vector<Piece> segments; // visible pieces
    std::vector<const PersFac*> faces;
    std::vector<const PersPnt*> points;
    std::vector<const PersFace*> textes;
};

void Collecte(const PersObj& o, Resultat& r) {
    switch (o.GetType()) {
    case PersObj::kTypeSeg: {
        const auto& s = static_cast<const PersSeg&>(o);
        for (int32_t i = 0; i < s.GetNbSousElement(); ++i)
            r.segments.push_back({s.GetDebutSousElement(i), s.GetFinSousElement(i),
                                  s.GetAttribut().GetCouleurSeg()});
        break;
    }
    case PersObj::kTypeFac:
        r.faces.push_back(static_cast<const PersFac*>(&o));
        break;
    case PersObj::kTypeFace:
        r.textes.push_back(static_cast<const PersFace*>(&o));
        break;
    case PersObj::kTypePnt:
        r.points.push_back(static_cast<const PersPnt*>(&o));
        break;
    case PersObj::kTypeGroupe: {
        const auto& g = static_cast<const PersGroupe&>(o);
        const PersObj* m = g.GetFirst();
        for (int32_t i = 0; i < g.GetNb(); ++i, m = PersGroupe::Suivant(m))
            Collecte(*m, r);
        break;
    }
    default:
        break;
    }
}

class SectionCommandTest : public ::testing::Test {
protected:
    template <class K, class F> K* Ajoute(F init) {
        BaseDD& base = *doc->GetBase();
        void* place = base.GetNouveau(sizeof(K));
        auto* e = ::new (place) K;
        e->SetTaille(sizeof(K));
        e->SetTailleMax(sizeof(K));
        init(*e);
        EXPECT_EQ(base.AjouterElement(e, 1, 0), 0);
        base.Unlock();
        return e;
    }
    void Segment(const XPoint3& a, const XPoint3& b) {
        Ajoute<Segment3>([&](Segment3& s) { s.ISegment3(&a, &b, doc->GetBase(), nullptr); });
    }
    void Point(const XPoint3& p) {
        Ajoute<PntB>([&](PntB& k) { k.IPntB(p, doc->GetBase(), nullptr, 0); });
    }
    void Texte(const XPoint3& origine, const XVecteur3& hauteur, const XVecteur3& largeur) {
        Ajoute<::Texte>([&](::Texte& t) {
            t.ITexte(doc->GetBase(), nullptr, origine, hauteur, largeur, 1, true, "abc");
        });
    }
    // The slab: a trapezoid 40000 wide at y = 0, 20000 wide at y = 30000, 20000 thick.
    void Dalle() {
        const XPoint3 bas[4] = {XPoint3(0, 0, 0), XPoint3(40000, 0, 0), XPoint3(30000, 30000, 0),
                                XPoint3(10000, 30000, 0)};
        XPoint3 haut[4];
        for (int i = 0; i < 4; ++i)
            haut[i] = bas[i] + XVecteur3(0, 0, 20000);
        Ajoute<Bloc>([&](Bloc& b) { b.IBloc(bas, haut, doc->GetBase(), nullptr, 0); });
    }

    void SetUp() override {
        doc = &h.newDocument();
        TDessin* dessin = doc->GetDessin();
        Photo camera;
        dessin->GetPhoto(2, &camera);
        camera.SetCible(XPoint3(20000, 15000, 0));
        camera.SetObs(XPoint3(20000, -60000, 300000));
        dessin->SetPhoto(2, camera);
        dessin->SelectPhoto(2);
    }
    // The document's section definition ("Standard", the one the run takes).
    CoupeParam& Coupe() {
        CoupeListe* liste = doc->GetBase()->GetCoupeListe();
        auto* definition = static_cast<ElemCoupe*>(liste->GetElement(1));
        liste->Unlock();
        return definition->GetParam();
    }
    PersParam& Pers() { return *doc->GetPreferences()->GetPersParam(); }

    Resultat Section() {
        h.post(27003);
        EXPECT_EQ(doc->Perspective().GetCodePers(), 0);
        // Every element stayed within its estimate; nothing went wrong in the hooks.
        for (int32_t i = 0; i < gBilanPers.GetNbKinds(); ++i) {
            const BilanPers::Kind& k = gBilanPers.GetKind(i);
            ADD_FAILURE() << "anomaly " << k.code << " " << k.className.data() << " x" << k.count;
        }
        Resultat r;
        PrmPers* prm = doc->GetDessin()->GetPrmPers();
        if (prm && prm->GetObjet()) Collecte(*prm->GetObjet(), r);
        return r;
    }

    Harness h;
    TKorDoc* doc = nullptr;
};

// The cut face of the slab is the trapezoid itself at the plane's height, whatever the box's
// quadrilateral it starts from: area (40000 + 20000) / 2 x 30000, outline 40000 + 20000 + 2 x
// sqrt(10000^2 + 30000^2). A plane above the slab cuts nothing.
TEST_F(SectionCommandTest, TheSlabsCutFaceIsItsOutlineAtThePlanesHeight) {
    Dalle();
    Pers().fFaces = 1;
    struct Cas {
        double decalage;
        bool coupe;
    };
    const double cote = std::sqrt(10000.0 * 10000 + 30000.0 * 30000);
    for (const Cas c : {Cas{10000, true}, Cas{5000, true}, Cas{50000, false}}) {
        SCOPED_TRACE(c.decalage);
        Coupe().fDecalPl[0] = ELBDD(c.decalage);
        const Resultat r = Section();
        EXPECT_EQ(Pers().fModeVuePers, 1);
        // The outline: the visible pieces lying in the plane.
        double longueur = 0;
        for (const Piece& p : r.segments) {
            if (std::abs(p.a.z - c.decalage) > 1 || std::abs(p.b.z - c.decalage) > 1) continue;
            longueur += p.Longueur();
            for (const XPoint3& q : {p.a, p.b}) {
                // On the trapezoid's sides: 0 <= y <= 30000, |x - 20000| <= 20000 - y / 3.
                EXPECT_GE(q.y, -1);
                EXPECT_LE(q.y, 30001);
                EXPECT_LE(std::abs(q.x - 20000), 20000 - q.y / 3 + 1);
            }
        }
        double aire = 0;
        // The cut face is a face of its own (plain, or hatched in a hatched plane).
        std::vector<const PersSur*> surfaces(r.faces.begin(), r.faces.end());
        for (const PersFace* f : r.textes)
            if (f->GetTypeFace() == PersFace::kFaceSimple ||
                f->GetTypeFace() == PersFace::kFaceCoupe)
                surfaces.push_back(f);
        for (const PersSur* f : surfaces) {
            bool dansLePlan = true;
            for (int32_t i = 0; i < 4; ++i)
                dansLePlan = dansLePlan && std::abs(f->GetCoin(i).z - c.decalage) < 1;
            if (dansLePlan) aire += f->GetAire();
        }
        if (c.coupe) {
            EXPECT_NEAR(longueur, 40000 + 20000 + 2 * cote, 5);
            EXPECT_NEAR(aire, 30000.0 * 30000, 30000.0 * 30000 * 1e-4);
        } else {
            EXPECT_EQ(longueur, 0);
            EXPECT_EQ(aire, 0);
        }
    }
}

// A vertical segment across the plane keeps its part in the shown slab below it, in that slab's
// colour; a segment lying in the plane keeps its own colour; a point below the plane is drawn,
// one above it (in the hidden slab) is not.
TEST_F(SectionCommandTest, SegmentsAndPointsAreCutToTheShownSlabs) {
    Coupe().fDecalPl[0] = ELBDD(10000);
    Coupe().fSCouleurTr[0] = 1;
    Coupe().fCouleurTr[0] = EULong(0x00FF0000);
    Segment(XPoint3(50000, 0, -5000), XPoint3(50000, 0, 15000));
    Segment(XPoint3(60000, 0, 10000), XPoint3(70000, 0, 10000));
    Point(XPoint3(80000, 0, 0));
    Point(XPoint3(90000, 0, 15000));
    const Resultat r = Section();
    std::vector<Piece> verticaux, dansLePlan;
    for (const Piece& p : r.segments)
        (std::abs(p.a.x - 50000) < 1 ? verticaux : dansLePlan).push_back(p);
    ASSERT_EQ(verticaux.size(), 1u);
    EXPECT_NEAR(std::min(verticaux[0].a.z, verticaux[0].b.z), -5000, 1);
    EXPECT_NEAR(std::max(verticaux[0].a.z, verticaux[0].b.z), 10000, 1);
    EXPECT_EQ(verticaux[0].couleur, 0x00FF0000u);
    // The segment in the plane: whole, once as lying in the plane (its own colour), and its
    // part in slab 0, which it bounds, in the slab's colour.
    ASSERT_GE(dansLePlan.size(), 1u);
    bool propre = false;
    for (const Piece& p : dansLePlan) {
        EXPECT_NEAR(p.a.z, 10000, 1);
        if (p.couleur != 0x00FF0000u) {
            propre = true;
            EXPECT_NEAR(p.Longueur(), 10000, 1);
        }
    }
    EXPECT_TRUE(propre);
    ASSERT_EQ(r.points.size(), 1u);
    EXPECT_NEAR(r.points[0]->GetPoint().x, 80000, 1e-6);
}

// With the slab above the plane shown as well, a segment across the plane is split between the
// two slabs, each piece in its slab's colour.
TEST_F(SectionCommandTest, ASegmentAcrossThePlaneIsSplitBetweenTheSlabs) {
    Coupe().fDecalPl[0] = ELBDD(10000);
    Coupe().fSCouleurTr[0] = 1;
    Coupe().fCouleurTr[0] = EULong(0x00FF0000);
    Coupe().fModeTr[1] = 2;
    Coupe().fSCouleurTr[1] = 1;
    Coupe().fCouleurTr[1] = EULong(0x0000FF00);
    Segment(XPoint3(50000, 0, -5000), XPoint3(50000, 0, 15000));
    const Resultat r = Section();
    ASSERT_EQ(r.segments.size(), 2u);
    for (const Piece& p : r.segments) {
        const double bas = std::min(p.a.z, p.b.z), haut = std::max(p.a.z, p.b.z);
        const bool dessous = p.couleur == 0x00FF0000u;
        EXPECT_TRUE(dessous || p.couleur == 0x0000FF00u) << p.couleur;
        EXPECT_NEAR(bas, dessous ? -5000 : 10000, 1);
        EXPECT_NEAR(haut, dessous ? 10000 : 15000, 1);
    }
}

// Texts ignore the section: a text lying in the hidden slab above the plane is drawn whole, as
// one text face on its frame; a text whose plane holds the eye is seen edge-on and makes nothing.
TEST_F(SectionCommandTest, TextsAreDrawnWholeUnlessSeenEdgeOn) {
    Coupe().fDecalPl[0] = ELBDD(10000);
    Texte(XPoint3(60000, 0, 15000), XVecteur3(0, 1000, 0), XVecteur3(1000, 0, 0));
    Texte(XPoint3(20000, 50000, 0), XVecteur3(0, 0, 1000), XVecteur3(0, 1000, 0));
    const Resultat r = Section();
    ASSERT_EQ(r.textes.size(), 1u);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_NEAR(r.textes[0]->GetCoin(i).z, 15000, 1e-6) << i;
    EXPECT_TRUE(h.alertTexts().empty());
}

// A cut face is hatched in its own plane, whether the section plane lies level or stands upright:
// the default hatch (lines 10000 apart) crosses the inside of the cut, in the view's pixels.
TEST_F(SectionCommandTest, TheCutFaceIsHatchedInItsOwnPlane) {
    Dalle();
    struct Cas {
        const char* nom;
        XPoint3 origine;
        XVecteur3 normale;
        XPoint3 coins[4]; // the cut face
    };
    const Cas cas[] = {
        {"level",
         XPoint3(0, 0, 10000),
         XVecteur3(0, 0, 1),
         {XPoint3(0, 0, 10000), XPoint3(40000, 0, 10000), XPoint3(30000, 30000, 10000),
          XPoint3(10000, 30000, 10000)}},
        {"upright",
         XPoint3(20000, 15000, 0),
         XVecteur3(0, -1, 0),
         {XPoint3(5000, 15000, 0), XPoint3(35000, 15000, 0), XPoint3(35000, 15000, 20000),
          XPoint3(5000, 15000, 20000)}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Coupe().fDecalPl[0] = ELBDD(0);
        doc->GetDessin()->SetPlanTravail(c.origine, c.normale);
        h.post(31022); // the slab fills the view
        Section();
        const QImage vue = doc->Fenetres().GetKorView()->GetPeer()->grab().toImage();
        // The face shrunk to 80 % about its centre, in pixels: the outline stays out of it.
        XPoint3 centre(0, 0, 0);
        for (const XPoint3& p : c.coins)
            centre = centre + (p - XPoint3(0, 0, 0)) * 0.25;
        QPointF q[4];
        for (int i = 0; i < 4; ++i) {
            const auto [x, y] = Harness::pixelOf(*doc, centre + (c.coins[i] - centre) * 0.8);
            q[i] = QPointF(x, y);
        }
        const auto dedans = [&](const QPointF& p) {
            int signe = 0;
            for (int i = 0; i < 4; ++i) {
                const QPointF a = q[i], b = q[(i + 1) % 4];
                const double z =
                    (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
                const int s = z > 0 ? 1 : -1;
                if (signe == 0) signe = s;
                if (s != signe) return false;
            }
            return true;
        };
        int encre = 0, pixels = 0;
        for (int y = 0; y < vue.height(); ++y)
            for (int x = 0; x < vue.width(); ++x)
                if (dedans(QPointF(x + 0.5, y + 0.5))) {
                    ++pixels;
                    if (qGray(vue.pixel(x, y)) < 128) ++encre;
                }
        EXPECT_GT(pixels, 10000) << "the cut is too small in the view to tell";
        EXPECT_GT(encre, 100) << "no hatch line inside the cut face";
    }
}

} // namespace
