// Dimensions in hidden-line runs: one dimension face unless seen edge-on or in a run without
// segments, and the arc of an angular dimension worked out by hand.

#include "CotationTestSupport.h"

#include "elements/drafting/CotationA.h"
#include "foundation/PVec3.h"
#include "foundation/TAngle.h"
#include "hidden/MaskTestSupport.h"
#include "hidden/PCercle.h"
#include "hidden/PersFace.h"
#include "hidden/PersGroupe.h"
#include "hidden/PrmPers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Feeds dimensions to the hidden-line code and checks what comes out: the number and type of faces
// for a given eye and filter, and the supporting arc of an angular dimension. The dimensions live
// in storage of their own and take the fixture's base only as a parameter.
class CotationPers : public AvecDrafting {};

TEST_F(CotationPers, OneFaceUnlessSeenEdgeOnOrWithoutSegments) {
    CotL c(1);
    c->ICotationL(&base, nullptr, 1);
    c->SetCotation(P(0, 0, 0), P(10000, 0, 0), XVecteur3(0, 0, 1), 1);
    c->Init1(0, 10000, 0, nullptr);
    struct Cas {
        const char* nom;
        uint8_t seg, fac;
        XPoint3 oeil;
        int32_t faces;
        uint32_t taille;
    };
    // The size estimate ignores the eye: edge-on, with the eye in the plane z = 0, it still allows
    // for one face though none is made. Without segments it drops to 0.
    const Cas cas[] = {
        {"seen from above", 1, 0, P(5000, 0, 100000), 1, PersFace::EvalueTaille()},
        {"seen edge-on", 1, 0, P(5000, -100000, 0), 0, PersFace::EvalueTaille()},
        {"facets only", 0, 1, P(5000, 0, 100000), 0, 0},
    };
    for (const Cas& k : cas) {
        // A fresh arena and PrmPers for each case keep the face counts independent.
        Arene arene(40000);
        PrmPers prm;
        prm.SetPlace(arene.Debut(), 30000, 0, 8000);
        prm.SetFiltre(k.seg, k.fac, 0, 0);
        PVec3 oeil;
        oeil.Init(k.oeil);
        prm.SetObs(oeil);
        EXPECT_EQ(c->GetTailleObj(prm), k.taille) << k.nom;
        c->CreeObj(prm);
        EXPECT_EQ(prm.GetObjet()->GetNb(), k.faces) << k.nom;
        if (k.faces) {
            const auto* face = static_cast<const PersFace*>(prm.GetObjet()->GetFirst());
            EXPECT_EQ(face->GetTypeFace(), PersFace::kFaceCotation);
        }
    }
}

TEST_F(CotationPers, TheArcOfAnAngularDimensionRunsThroughItsMiddle) {
    // 90 degrees from (10000, 0, 0) about the origin, normal (0, 0, 1).
    std::vector<uint64_t> place(sizeof(CotationA) / 8 + 1);
    auto* a = ::new (place.data()) CotationA;
    a->ICotationA(&base, nullptr);
    a->SetCotation(P(10000, 0, 0), P(0, 10000, 0), XVecteur3(0, 0, 1), 1);
    a->SetCentre(P(0, 0, 0));
    TAngle angle;
    angle.SetAngleRadian(std::numbers::pi / 2);
    a->SetAngle(angle);
    PCercle arc;
    a->GetSupportArc(arc);
    EXPECT_NEAR(arc.GetRayon(), 10000, 1e-9);
    EXPECT_POINT(arc.GetCentre(), P(0, 0, 0));
    // Halfway is 45 degrees, so x = y = 10000 x cos 45 = 7071.07; the complementary arc would have
    // both negative.
    const XPoint3 m = arc.GetMilieuArc();
    EXPECT_NEAR(m.x, 7071.07, 0.01);
    EXPECT_NEAR(m.y, 7071.07, 0.01);
    EXPECT_NEAR(m.z, 0, 1e-9);
    // The vector frees only raw words, so the destructor has to be called by hand.
    a->~CotationA();
}

} // namespace
