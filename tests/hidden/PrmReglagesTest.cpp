// The set-ups of a computation's parameters, each against the values it must give (a table);
// the document set-up with a section definition and a working environment of the database; the
// section-hides switch carried into sub-computations; the slab tests of points and boxes of a
// section (a table), what a section shows and what is opaque; its masks; the per-element
// estimate record.

#include "PiecesTestSupport.h"
#include "VolumeTestSupport.h"

#include "foundation/BilanPers.h"
#include "hidden/SizeBufPers.h"
#include "model/database/BaseDD.h"
#include "model/lists/CoupeListe.h"
#include "model/lists/EnvListe.h"
#include "model/lists/EnvironnementTrv.h"
#include "model/settings/CoupeParam.h"
#include "model/settings/PersParam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

int32_t Mode(bool interieur, bool exterieur) {
    return interieur ? 1 : exterieur ? 2 : 0;
}

// The values every set-up fixes, read back.
struct Valeurs {
    int32_t obs; // 0 none, 1 point, 2 direction
    bool cacheInt;
    int32_t face, bord, sFace, sBord;
    bool cacheCoupe;   // the section hides
    int32_t modeCoupe; // the section's mode
    bool cumul;        // volume estimates cumulated
    uint8_t seg, fac, cer, pnt;
    bool couleurFixe;
    bool pyramide; // a sight-pyramid list with a window
    bool operator==(const Valeurs&) const = default;
};

Valeurs Lire(const PrmPers& p) {
    const PVec3 o = p.GetObs();
    const EqListe* pyramide = p.GetClipConique();
    return {o.IsPoint() ? 1
            : o.IsNul() ? 0
                        : 2,
            p.IsCacheInt(),
            Mode(p.IsFaceInt(), p.IsFaceExt()),
            Mode(p.IsBordInt(), p.IsBordExt()),
            Mode(p.IsSFaceInt(), p.IsSFaceExt()),
            Mode(p.IsSBordInt(), p.IsSBordExt()),
            p.IsCacheCoupe(),
            p.GetCoupe()->GetMode(),
            p.IsCumulVolumes(),
            uint8_t(p.IsSeg()),
            uint8_t(p.IsFac()),
            uint8_t(p.IsCer()),
            uint8_t(p.IsPnt()),
            p.IsCouleurSegFixe(),
            pyramide && pyramide->GetNb() > 1};
}

std::string Texte(const Valeurs& v) {
    return "obs " + std::to_string(v.obs) + " int " + std::to_string(v.cacheInt) + " modes " +
           std::to_string(v.face) + std::to_string(v.bord) + std::to_string(v.sFace) +
           std::to_string(v.sBord) + " coupe " + std::to_string(v.cacheCoupe) + "/" +
           std::to_string(v.modeCoupe) + " cumul " + std::to_string(v.cumul) + " filtre " +
           std::to_string(v.seg) + std::to_string(v.fac) + std::to_string(v.cer) +
           std::to_string(v.pnt) + " fixe " + std::to_string(v.couleurFixe) + " pyramide " +
           std::to_string(v.pyramide);
}

TEST(PrmPersReglages, EachSetUpGivesItsValues) {
    ScopedTolerances tolerances{kApresMiseEnPlace};
    Arene arene(40000);
    EqListe& liste = arene.Liste(kVI);
    PersParam reglages;
    reglages.fFaces = 1;
    reglages.fDessin2 = 0; // no points
    reglages.fMono = 1;
    VueTemoin conique{Oeil(0, -1000, 0), XPoint3(0, 0, 0)};
    VueTemoin parallele{Direction(0, -1, 0), XPoint3(0, 0, 0)};
    // The parent of the special set-ups: a hiding section run with every mode at 1.
    PrmPers parent;
    parent.InitStandardCoupe(conique, reglages);
    parent.SetModes(1, 1, 1, 1);
    parent.SetCumulVolumes(1);
    auto verifie = [](const char* nom, const PrmPers& p, const Valeurs& attendu) {
        SCOPED_TRACE(nom);
        const Valeurs v = Lire(p);
        EXPECT_EQ(v, attendu) << Texte(v) << "\n expected " << Texte(attendu);
    };
    // obs, int, face bord sFace sBord, hides, mode, cumul, seg fac cer pnt, fixed, pyramid
    {
        PrmPers p;
        verifie("Init()", p, {0, true, 0, 0, 0, 0, false, 0, false, 1, 0, 1, 1, false, false});
        p.Init(reglages);
        verifie("Init(settings)", p,
                {0, true, 0, 0, 0, 0, false, 0, false, 1, 1, 1, 0, true, false});
    }
    {
        PrmPers p;
        p.InitStandard(parallele, reglages);
        verifie("InitStandard parallel", p,
                {2, true, 1, 2, 1, 2, false, 2, false, 1, 1, 1, 0, true, false});
        p.InitStandard(conique, reglages);
        verifie("InitStandard conical", p,
                {1, true, 1, 2, 1, 2, false, 2, false, 1, 1, 1, 0, true, true});
        p.InitStandardCoupe(conique, reglages);
        verifie("InitStandardCoupe", p,
                {1, true, 1, 2, 1, 2, true, 2, false, 1, 1, 1, 0, true, true});
    }
    {
        BaseDD base;
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
        PrmPers p;
        p.Init(&base, &parallele, nullptr, &reglages, nullptr);
        verifie("document without section", p,
                {2, true, 1, 2, 1, 2, false, 2, true, 1, 1, 1, 0, true, false});
    }
    // Sub-computations: copies of the parent (its section hides, and they carry that).
    const Valeurs copie{0, false, 2, 1, 1, 1, true, 2, true, 1, 1, 1, 0, true, false};
    {
        PrmPers p;
        p.InitSp1(parent, &liste);
        verifie("InitSp1", p, copie);
        EXPECT_EQ(p.GetMasque(), &liste);
        EXPECT_EQ(liste.GetNb(), 1); // the constant '__PA' entry
        PrmPers q2, q5;
        q2.InitSp2(parent, &liste);
        q5.InitSp5(parent, &liste);
        verifie("InitSp2", q2, copie);
        EXPECT_EQ(Lire(q2), Lire(q5));
        PrmPers q3;
        q3.InitSp3(parent, &liste);
        Valeurs v3 = copie;
        v3.sFace = 2;
        verifie("InitSp3", q3, v3);
        PrmPers q4;
        q4.InitSp4(parent, &liste);
        Valeurs v4 = v3;
        v4.cacheInt = true;
        verifie("InitSp4", q4, v4);
    }
    {
        PrmPers p;
        p.InitSp6(nullptr, &liste);
        verifie("InitSp6", p, {0, false, 2, 0, 1, 0, false, 0, false, 1, 0, 1, 1, false, false});
        p.InitSp7(nullptr, &liste, Direction(1, 1, -1));
        verifie("InitSp7", p, {2, true, 1, 2, 1, 2, false, 0, false, 1, 0, 1, 1, false, false});
    }
    EXPECT_EQ(liste.GetDecisif(), kCA);
}

TEST(PrmPersReglages, TheConicalPyramidHasAHalfSideOfTheDistanceForARightAngle) {
    ScopedTolerances tolerances{kApresMiseEnPlace};
    PersParam reglages; // view angle pi / 2
    VueTemoin vue{Oeil(0, -1000, 0), XPoint3(0, 0, 0)};
    PrmPers p;
    p.InitStandard(vue, reglages);
    const EqListe& pyramide = *p.GetClipConique();
    // At the target, the window reaches 1000 on each side: inside just within, hidden beyond.
    EXPECT_EQ(pyramide.ExactVoirP(XPoint3(990, 0, 990)), kVI);
    EXPECT_EQ(pyramide.ExactVoirP(XPoint3(1010, 0, 0)), kCA);
    EXPECT_EQ(pyramide.ExactVoirP(XPoint3(0, 0, -1010)), kCA);
    // Twice as far, twice as wide.
    EXPECT_EQ(pyramide.ExactVoirP(XPoint3(1990, 1000, 0)), kVI);
}

TEST(PrmPersReglages, DocumentSectionTakesTheDefinitionTheEnvironmentAndTheSettings) {
    ScopedTolerances tolerances{kApresMiseEnPlace};
    BaseDD base;
    ASSERT_EQ(base.IBaseDD(nullptr, 0, 1), 0);
    // Definition 2: two planes 300 apart, the lower slab opaque and shown, the middle hidden,
    // the top shown; the second plane not drawn.
    CoupeParam def;
    def.fNbPlans = EShort(2);
    def.fDecalPl[1] = ELBDD(300.0);
    def.fModeTr[0] = 3;
    def.fModeTr[1] = 1;
    def.fModeTr[2] = 2;
    def.fActifPl[1] = 0;
    ASSERT_EQ(base.GetCoupeListe()->AddCoupeListe("deux", &def), 0);
    // Environment 1: the plane through (0, 0, 1000) with normal (0, 0, 1).
    EnvironnementTrv env;
    env.SetPlan(XPoint3(0, 0, 1000), XVecteur3(0, 0, 1));
    ASSERT_EQ(base.GetListeEnvTrv()->Placer(env), 1u);

    PersParam reglages;
    reglages.fModeVuePers = 1;
    reglages.fCoupe = EUShort(2);
    reglages.fEnvironnement = EUShort(1);
    reglages.fSens = 1; // the normal reversed
    CoupeParam donnee;  // one plane: replaced by the definition
    VueTemoin vue{Direction(0, -1, 0), XPoint3(0, 0, 0)};
    PrmPers p;
    p.Init(&base, &vue, nullptr, &reglages, &donnee);
    const PrmCoupe& c = *p.GetCoupe();
    EXPECT_TRUE(p.IsCacheCoupe());
    EXPECT_TRUE(p.IsCumulVolumes());
    EXPECT_EQ(c.GetMode(), 2);
    ASSERT_EQ(c.GetNbPlan(), 2);
    EXPECT_EQ(c.GetIndexPrincipal(), 1);
    // Normal (0, 0, -1) through z = 1000; plane 1 moved 300 along it: z = 700.
    XPlan p0, p1;
    c.GetPlan(p0, 0);
    c.GetPlan(p1, 1);
    EXPECT_EQ(p0.Voir(XPoint3(0, 0, 999)), kVI);
    EXPECT_EQ(p0.Voir(XPoint3(0, 0, 1000)), kPA);
    EXPECT_EQ(p1.Voir(XPoint3(0, 0, 700)), kPA);
    EXPECT_TRUE(c.IsUtilePlan(0));
    EXPECT_FALSE(c.IsUtilePlan(1)); // its draw switch is off
    EXPECT_TRUE(c.IsOpaque(0));
    EXPECT_FALSE(c.IsUtileInterPlan(1));
    EXPECT_TRUE(c.IsUtileInterPlan(2));
    EXPECT_FALSE(c.IsOpaque(2));

    // A definition that does not exist keeps the given settings; no environment: the view's
    // working plane.
    reglages.fCoupe = EUShort(9);
    reglages.fEnvironnement = EUShort(0);
    PrmPers q;
    q.Init(&base, &vue, nullptr, &reglages, &donnee);
    EXPECT_EQ(q.GetCoupe()->GetNbPlan(), 1);
    XPlan plan;
    q.GetCoupe()->GetPlan(plan, 0);
    EXPECT_EQ(plan.Voir(XPoint3(0, 0, 0)), kPA);
    base.Unlock();
}

TEST(PrmPersReglages, SubComputationsOfAHidingSectionHideToo) {
    ScopedTolerances tolerances{kApresMiseEnPlace};
    Arene arene(60000);
    PrmPers parent;
    PersParam reglages;
    parent.InitStandardCoupe(VueTemoin{Direction(0, -1, 0), XPoint3()}, reglages);
    parent.SetPlace(arene.Debut(), 20000, 10000, 20000);
    ASSERT_TRUE(parent.IsCacheCoupe());
    PrmPers sous;
    ASSERT_TRUE(sous.InitSousObjet(parent));
    EXPECT_TRUE(sous.IsCacheCoupe());
    PrmPers masque;
    ASSERT_TRUE(masque.InitSousMasque(parent, kCA));
    EXPECT_TRUE(masque.IsCacheCoupe());
}

// Two planes z = 0 and z = 100 (normal +z): slab 0 below, 1 between, 2 above.
PrmCoupe DeuxPlans() {
    PrmCoupe c;
    const XPlan plans[2] = {XPlan(XPoint3(0, 0, 0), XVecteur3(0, 0, 1)),
                            XPlan(XPoint3(0, 0, 100), XVecteur3(0, 0, 1))};
    c.SetPlan(plans, 2, 1);
    c.SetAttributPlan();
    c.SetAttributInter();
    c.SetMode(2);
    return c;
}

TEST(PrmCoupeTranches, PointsAndBoxesAgainstEachSlab) {
    const PrmCoupe c = DeuxPlans();
    struct Cas {
        double z0, z1; // a point at z0 (a box from z0 to z1)
        int32_t tranche[3];
        int32_t points[3]; // the two-point form, for points on one height
    };
    const Cas cas[] = {
        {-50, -50, {kCA, kVI, kVI}, {kCA, kVI, kVI}},
        {0, 0, {kPA, kPA, kVI}, {kCA, kVI, kVI}},
        {50, 50, {kVI, kCA, kVI}, {kVI, kCA, kVI}},
        {100, 100, {kVI, kPA, kPA}, {kVI, kCA, kVI}},
        {150, 150, {kVI, kVI, kCA}, {kVI, kVI, kCA}},
        {-50, 50, {kPA, kPA, kVI}, {}},
        {50, 150, {kVI, kPA, kPA}, {}},
        {-50, 150, {kPA, kPA, kPA}, {}},
        {20, 80, {kVI, kCA, kVI}, {}},
    };
    for (const Cas& k : cas) {
        for (int32_t i = 0; i < 3; ++i) {
            SCOPED_TRACE("z " + std::to_string(k.z0) + ".." + std::to_string(k.z1) + " slab " +
                         std::to_string(i));
            Envelope boite;
            boite.InitMinMax(XPoint3(0, 0, k.z0), XPoint3(10, 10, k.z1));
            const XPoint3 points[2] = {XPoint3(0, 0, k.z0), XPoint3(10, 10, k.z1)};
            EXPECT_EQ(c.IsInInterPlan(boite, i), k.tranche[i]);
            if (k.z0 == k.z1) {
                EXPECT_EQ(c.IsInInterPlan(points[0], i), k.tranche[i]);
                // Points on a plane are not on its visible side: with the others they count as
                // on its hidden side.
                EXPECT_EQ(c.IsInInterPlan(2, points, i), k.points[i]);
            } else {
                EXPECT_EQ(c.IsInInterPlan(2, points, i), k.tranche[i]);
            }
        }
    }
}

TEST(PrmCoupeTranches, ShownOpaqueAndDomains) {
    gBilanPers.RAZGenerale();
    PrmCoupe c = DeuxPlans();
    // Planes: 0 drawn, 1 not; slabs: 0 hidden, 1 shown and opaque, 2 shown.
    ModifAttribut cache;
    cache.Init();
    cache.SetTextureFixe(-1);
    ModifAttribut montre;
    montre.Init();
    c.SetAttributPlan(1, cache);
    c.SetAttributInter(0, cache);
    c.SetOpaque(1, true);
    const XPoint3 dessous(0, 0, -50), sur0(0, 0, 0), milieu(0, 0, 50), sur1(0, 0, 100),
        dessus(0, 0, 150);
    EXPECT_EQ(c.IsAffichable(dessous), kCA);
    EXPECT_EQ(c.IsAffichable(sur0), kPA); // on a drawn plane, tested first
    EXPECT_EQ(c.IsAffichable(milieu), kVI);
    EXPECT_EQ(c.IsAffichable(sur1), kVI); // the plane is not drawn; on a shown slab's boundary
    EXPECT_EQ(c.IsAffichable(dessus), kVI);
    EXPECT_EQ(c.IsOpaque(dessous), kVI);
    EXPECT_EQ(c.IsOpaque(milieu), kCA);
    EXPECT_EQ(c.IsOpaque(sur1), kPA);
    const XPoint3 deux[2] = {milieu, dessus};
    EXPECT_EQ(c.IsOpaque(deux, 2), kPA);
    EXPECT_EQ(c.IsOpaque(deux, 0), kCA);
    Envelope traverse;
    traverse.InitMinMax(XPoint3(0, 0, -50), XPoint3(10, 10, 50));
    EXPECT_EQ(c.IsAffichable(traverse), kPA);
    EXPECT_EQ(c.IsOpaque(traverse), kPA);
    // Domains: the drawn plane 0 crosses it, slabs 0 and 1 touch it.
    EXPECT_EQ(c.GetNbDomaine(traverse), 3);
    EXPECT_EQ(c.GetNbDomaine3D(traverse), 2);
    c.SetMode(0);
    EXPECT_EQ(c.IsAffichable(dessous), kVI);
    EXPECT_EQ(c.IsOpaque(dessous), kCA);
    EXPECT_EQ(c.GetNbDomaine(traverse), 1);
    c.SetMode(1); // the principal plane, z = 100
    EXPECT_EQ(c.GetNbDomaine(traverse), 0);
    Envelope haute;
    haute.InitMinMax(XPoint3(0, 0, 50), XPoint3(10, 10, 150));
    EXPECT_EQ(c.GetNbDomaine(haute), 3);
    // Slab 3 of two planes does not exist.
    EXPECT_FALSE(c.IsUtileInterPlan(3));
    EXPECT_EQ(TallyCount(93, "PrmCoupe", "hidden/PrmCoupe"), 1);
    gBilanPers.RAZGenerale();
}

TEST(PrmCoupeTranches, SectionAndCutInitialisers) {
    const XPlan plan(XPoint3(0, 0, 0), XVecteur3(0, 0, 1));
    PrmCoupe section;
    section.InitSection(plan);
    EXPECT_EQ(section.GetNbPlan(), 1);
    EXPECT_TRUE(section.IsUtilePlan(0));
    EXPECT_FALSE(section.IsUtileInterPlan(0));
    EXPECT_FALSE(section.IsUtileInterPlan(1));
    EXPECT_EQ(section.IsAffichable(XPoint3(0, 0, 5)), kCA);
    EXPECT_EQ(section.IsAffichable(XPoint3(0, 0, 0)), kPA);
    PrmCoupe coupe;
    coupe.InitCoupe(plan);
    EXPECT_EQ(coupe.IsAffichable(XPoint3(0, 0, 5)), kVI);
    EXPECT_EQ(coupe.IsAffichable(XPoint3(0, 0, -5)), kCA);
    EXPECT_EQ(coupe.IsOpaque(XPoint3(0, 0, 5)), kCA);
}

TEST(PrmCoupeTranches, TheGlobalMaskHidesTheHiddenSlabs) {
    ScopedTolerances tolerances{kApresMiseEnPlace};
    Calcul calcul;
    PrmCoupe c = DeuxPlans();
    ModifAttribut cache;
    cache.Init();
    cache.SetTextureFixe(-1);
    c.SetAttributInter(1, cache); // the middle slab hidden
    c.CreeMasqueGlobal(calcul.pers);
    ASSERT_EQ(calcul.NbMasques(), 1);
    EqPers& m = *calcul.Masque(0);
    EXPECT_EQ(m.ExactVoirP(XPoint3(0, 0, 50)), kCA);
    EXPECT_EQ(m.ExactVoirP(XPoint3(0, 0, -50)), kVI);
    EXPECT_EQ(m.ExactVoirP(XPoint3(0, 0, 150)), kVI);
}

TEST(SizeBufPersCompteurs, CountersAddMultiplyAndReset) {
    SizeBufPers a;
    a.SetTailleVol(10);
    a.SetTailleMasque(20);
    a.SetTailleCoupe(30);
    a.SetTailleSeg(1);
    a.SetTailleFac(2);
    a.SetTailleCer(3);
    a.SetTaillePnt(4);
    a.IncTailleGroupe();
    const uint64_t g = PersGroupe::EvalueTaille();
    EXPECT_EQ(a.GetSize(), 70 + g);
    SizeBufPers b;
    b.Inc(a);
    b.Inc(a);
    EXPECT_EQ(b.GetSize(), 2 * (70 + g));
    b.Multiplie(3);
    EXPECT_EQ(b.GetSize(), 6 * (70 + g));
    b.RAZTailleObj();
    EXPECT_EQ(b.GetSize(), 6 * 60u);
    b.Multiplie(0);
    EXPECT_EQ(b.GetSize(), 0u);
    SizeBufPers grand;
    grand.SetTailleSeg(UINT64_MAX - 1);
    grand.Multiplie(2);
    EXPECT_EQ(grand.GetSize(), UINT64_MAX); // saturates, never wraps
}

} // namespace

// A fresh parameter set starts from the default section (mode 0, planes at z = 50000, 0 and
// -18000, the middle one principal, slab 3 alone drawn and opaque), whatever sets were made and
// changed before it; a copy of a set whose section has one plane takes that plane and keeps the
// default's beyond it, and Init() gives the default back.
TEST(PrmCoupeTranches, AFreshSetStartsFromTheDefaultSectionAndACopyKeepsItBeyondItsPlanes) {
    const auto cote = [](const PrmCoupe& c, int32_t i, double z) {
        XPlan plan;
        c.GetPlan(plan, i);
        return plan.Voir(XPoint3(123, -45, z)) == kPA;
    };
    const auto parDefaut = [&](const PrmCoupe& c) {
        EXPECT_EQ(c.GetMode(), 0);
        ASSERT_EQ(c.GetNbPlan(), 3);
        EXPECT_EQ(c.GetIndexPrincipal(), 1);
        EXPECT_TRUE(cote(c, 0, 50000));
        EXPECT_TRUE(cote(c, 1, 0));
        EXPECT_TRUE(cote(c, 2, -18000));
        EXPECT_FALSE(c.IsUtileInterPlan(0));
        EXPECT_TRUE(c.IsOpaque(3));
    };
    PrmPers une;
    une.GetCoupe()->SetPlan(XPlan(XPoint3(0, 0, 1000), XVecteur3(0, 0, 1)));
    une.GetCoupe()->SetMode(1);
    PrmPers fraiche;
    parDefaut(*fraiche.GetCoupe());
    PrmPers copie;
    copie.Init(une);
    const PrmCoupe& c = *copie.GetCoupe();
    EXPECT_EQ(c.GetMode(), 1);
    EXPECT_EQ(c.GetNbPlan(), 1);
    EXPECT_TRUE(cote(c, 0, 1000));
    EXPECT_TRUE(cote(c, 1, 0));
    EXPECT_TRUE(cote(c, 2, -18000));
    une.Init();
    parDefaut(*une.GetCoupe());
    gBilanPers.RAZGenerale();
}
