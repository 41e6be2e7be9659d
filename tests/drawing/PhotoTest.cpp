// The view camera: its 72-byte record, the projection it builds for each stored view and the
// OpenGL model-view and projection matrices of its view.

#include "foundation/GeometryTestSupport.h"

#include "drawing/PConique.h"
#include "drawing/Photo.h"
#include "drawing/ProjAxo.h"
#include "foundation/TKorFile.h"
#include "foundation/XPlan.h"

#include "support/HexFixture.h"
#include "support/StreamBytes.h"

#include <array>
#include <vector>

namespace {

class PhotoTest : public testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override {
        gBilanPers.RAZGenerale();
        ResetChargeMatriceGL();
    }
};

using Lignes = std::array<std::array<double, 4>, 4>;

// Every entry of the matrix, read row by row, against the hand-worked rows.
void ExpectMatrice(const MatriceGL& m, const Lignes& attendu, double tol = 1e-12) {
    for (int l = 0; l < 4; ++l)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(m(l, c), attendu[size_t(l)][size_t(c)], tol) << "row " << l << " col " << c;
}

std::string Ecrit(const Photo& p) {
    int32_t taille = 3;
    p.DoNeedDiskSpace(taille);
    EXPECT_EQ(taille, 75);
    return BytesWrittenBy([&](TKorFile* f) { return p.Write(f); });
}

Photo Relu(const std::string& octets, OSErr* err = nullptr) {
    Photo p(XPoint3(9, 9, 9), XPoint3(8, 8, 8), 7, 7, XPoint2(6, 6));
    OSErr e = ReadFromBytes(octets, [&](TKorFile* f) { return p.Read(f); });
    if (err) *err = e;
    return p;
}

} // namespace

// ---- The record ----

TEST_F(PhotoTest, DefaultCameraRecord) {
    const Photo p;
    EXPECT_EQ(p.GetNumerateur(), 1);
    EXPECT_EQ(p.GetDenominateur(), 5000);
    const std::string attendu = LoadHexFixture("drawing/Photo-default.hex");
    ASSERT_EQ(attendu.size(), 72u);
    const std::string octets = Ecrit(p);
    EXPECT_EQ(octets, attendu) << HexDump(octets);
    OSErr err = -1;
    EXPECT_EQ(Relu(attendu, &err), p);
    EXPECT_EQ(err, 0);
}

TEST_F(PhotoTest, CameraRecordFieldByField) {
    const Photo p(XPoint3(1.5, -2, 0), XPoint3(0, -100000, 0), 1, 100, XPoint2(250, -37.5));
    const std::string attendu = LoadHexFixture("drawing/Photo-south.hex");
    const std::string octets = Ecrit(p);
    EXPECT_EQ(octets, attendu) << HexDump(octets);
    const Photo q = Relu(attendu);
    EXPECT_EQ(q, p);
    EXPECT_EQ(q.GetCentre(), XPoint2(250, -37.5));
    EXPECT_EQ(q.GetObs(), XPoint3(0, -100000, 0));

    // A short record reports the stream's error.
    OSErr err = 0;
    Relu(attendu.substr(0, 60), &err);
    EXPECT_NE(err, 0);
}

// ---- Projections of the views ----

TEST_F(PhotoTest, ProjectionOfEachStoredView) {
    const Photo p(XPoint3(100, 0, 0), XPoint3(100, -1000, 0), 1, 50, XPoint2(5, 5));
    XPlan travail(XPoint3(0, 0, 300), XVecteur3(0, 0, 1));

    // The plan ignores the camera's target and observer.
    auto plan = p.InitProjection(0, travail);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->GetType(), Projection::kZ);
    EXPECT_EQ(plan->GetCible(), XPoint3());
    EXPECT_EQ(plan->Saisie(XPoint2(1, 2)), XPoint3(1, 2, 300));

    auto cone = p.InitProjection(2, travail);
    ASSERT_TRUE(cone);
    EXPECT_EQ(cone->GetType(), Projection::kConique);
    EXPECT_EQ(cone->GetObsClic(), XPoint3(100, -1000, 0));
    EXPECT_EQ(cone->GetCible(), XPoint3(100, 0, 0));

    for (uint32_t i : {1u, 3u, 4u, 5u, 6u}) {
        auto axo = p.InitProjection(i, travail);
        ASSERT_TRUE(axo) << i;
        EXPECT_EQ(axo->GetType(), Projection::kAxo) << i;
        EXPECT_EQ(axo->GetObs().GetXVecteur(), XVecteur3(0, -1000, 0));
        EXPECT_EQ(axo->GetCible(), XPoint3(100, 0, 0));
        // The working plane is the one given.
        XPoint3 o;
        XVecteur3 n;
        axo->GetPlanTravail(o, n);
        EXPECT_EQ(o, XPoint3(0, 0, 300));
        EXPECT_EQ(n, XVecteur3(0, 0, 1000));
    }
    EXPECT_EQ(p.InitProjection(7, travail), nullptr);
}

// ---- OpenGL matrices ----

TEST_F(PhotoTest, PlanViewMatricesWithAnOddWidth) {
    // Scale 1/100, centre (250, 100); the plan is seen from (0, 0, 100000) whatever the camera
    // holds.
    const Photo p(XPoint3(7, 7, 7), XPoint3(7, 7, 70), 1, 100, XPoint2(250, 100));
    // k = 2/100: x and y kept, the origin 100000 in front of the eye.
    ExpectMatrice(p.GetMatriceVue(0),
                  {{{0.02, 0, 0, 0}, {0, 0.02, 0, 0}, {0, 0, 0.02, -2000}, {0, 0, 0, 1}}});
    // Box depths 100000 (z = 0) and 99500 (z = 500): near 2 s 99500 - 1 = 1989, far 2001. An
    // odd width of 801 pixels gives w2 = 400: left 2 (2.5 - 400), right 2 (2.5 + 400); h2 = 300:
    // bottom 2 (1 - 300), top 2 (1 + 300).
    const XPoint3 bmin(-1000, -2000, 0), bmax(3000, 4000, 500);
    VolumeVueGL v = p.GetVolumeVue(0, 801, 600, bmin, bmax);
    EXPECT_FALSE(v.conique);
    EXPECT_DOUBLE_EQ(v.gauche, -795);
    EXPECT_DOUBLE_EQ(v.droite, 805);
    EXPECT_DOUBLE_EQ(v.bas, -598);
    EXPECT_DOUBLE_EQ(v.haut, 602);
    EXPECT_NEAR(v.proche, 1989, 1e-9);
    EXPECT_NEAR(v.loin, 2001, 1e-9);
    // glOrtho: 2/1600, -10/1600; 2/1200, -4/1200; -2/12, -3990/12.
    ExpectMatrice(p.GetMatriceProjection(0, 801, 600, bmin, bmax),
                  {{{0.00125, 0, 0, -0.00625},
                    {0, 2.0 / 1200, 0, -4.0 / 1200},
                    {0, 0, -2.0 / 12, -332.5},
                    {0, 0, 0, 1}}},
                  1e-9);
}

TEST_F(PhotoTest, ParallelViewWithTheBoxBehindTheTarget) {
    // From 10000 south of the origin, scale 1/100.
    const Photo p(XPoint3(), XPoint3(0, -10000, 0), 1, 100, XPoint2());
    // The look along +y, up +z: model x to eye x, model z to eye y, model -y to eye z; the
    // target 2 s 10000 = 200 in front of the eye.
    ExpectMatrice(p.GetMatriceVue(1),
                  {{{0.02, 0, 0, 0}, {0, 0, 0.02, 0}, {0, -0.02, 0, -200}, {0, 0, 0, 1}}});
    // Every corner lies behind the target (depths 10100 to 10300): the near plane passes
    // through the target, 2 s 10000 - 1 = 199; far 2 s 10300 + 1 = 207.
    VolumeVueGL v = p.GetVolumeVue(1, 800, 600, XPoint3(-100, 100, 0), XPoint3(100, 300, 50));
    EXPECT_NEAR(v.proche, 199, 1e-9);
    EXPECT_NEAR(v.loin, 207, 1e-9);
    EXPECT_DOUBLE_EQ(v.gauche, -800);
    EXPECT_DOUBLE_EQ(v.haut, 600);
}

TEST_F(PhotoTest, ConicalViewClampsItsNearPlane) {
    const Photo p(XPoint3(), XPoint3(0, -10000, 0), 1, 100, XPoint2(50, -20));
    // The nearest corner 10 from the eye, closer than 5.5 / s = 550: near 2 s 10 - 1 = -0.8
    // becomes 10. The farthest corner at depth 1000: far 21.
    const XPoint3 bmin(-100, -9990, -100), bmax(100, -9000, 100);
    VolumeVueGL v = p.GetVolumeVue(2, 800, 600, bmin, bmax);
    EXPECT_TRUE(v.conique);
    EXPECT_EQ(v.proche, 10);
    EXPECT_NEAR(v.loin, 21, 1e-12);
    // W = 80000, H = 60000 at the target, 10000 from the eye, scaled to the near plane.
    EXPECT_NEAR(v.gauche, -39.95, 1e-12);
    EXPECT_NEAR(v.droite, 40.05, 1e-12);
    EXPECT_NEAR(v.bas, -30.02, 1e-12);
    EXPECT_NEAR(v.haut, 29.98, 1e-12);
    // glFrustum: 2n/(r-l) = 20/80, (r+l)/(r-l) = 0.1/80; 20/60, -0.04/60; -(f+n)/(f-n) = -31/11,
    // -2fn/(f-n) = -420/11; -1 in the last row.
    ExpectMatrice(p.GetMatriceProjection(2, 800, 600, bmin, bmax),
                  {{{0.25, 0, 0.00125, 0},
                    {0, 1.0 / 3, -0.04 / 60, 0},
                    {0, 0, -31.0 / 11, -420.0 / 11},
                    {0, 0, -1, 0}}},
                  1e-12);
    // A parallel view of the same box keeps the unclamped near value.
    EXPECT_NEAR(p.GetVolumeVue(3, 800, 600, bmin, bmax).proche, -0.8, 1e-12);
}

TEST_F(PhotoTest, ModelViewAgreesWithTheProjectionOfTheView) {
    // For every view, the model-view matrix divided by its scale turns model x into the
    // projection's first axis and model y into its second, including the views from straight
    // above and straight below.
    const XPoint3 observateurs[] = {XPoint3(0, -1000, 0), XPoint3(3000, 4000, 2000),
                                    XPoint3(0, 0, 5000), XPoint3(0, 0, -5000), XPoint3(-100, 0, 0)};
    for (const XPoint3& obs : observateurs) {
        SCOPED_TRACE(testing::Message() << obs);
        const Photo p(XPoint3(), obs, 1, 2, XPoint2());
        const MatriceGL m = p.GetMatriceVue(1);
        ProjectionAxo axo;
        axo.Init(obs, XPoint3());
        const PlanProj& plan = axo.GetPlanProj();
        XVecteur3 x = plan.GetX(), y = plan.GetY(), n = plan.GetNormal();
        x.Normer(1);
        y.Normer(1);
        n.Normer(1);
        const XVecteur3 axes[3] = {x, y, n};
        for (int l = 0; l < 3; ++l) {
            EXPECT_NEAR(m(l, 0), axes[l].x, 1e-12) << l;
            EXPECT_NEAR(m(l, 1), axes[l].y, 1e-12) << l;
            EXPECT_NEAR(m(l, 2), axes[l].z, 1e-12) << l;
        }
    }
}

TEST_F(PhotoTest, MatricesGoThroughTheInstalledLoader) {
    static std::vector<MatriceGL> charges;
    charges.clear();
    const Photo p(XPoint3(), XPoint3(0, -10000, 0), 1, 100, XPoint2());
    // Without a loader nothing happens.
    p.GL_MatrixView(1);
    EXPECT_TRUE(charges.empty());
    SetChargeMatriceGL([](const MatriceGL& m) { charges.push_back(m); });
    p.GL_MatrixView(1);
    p.GL_MatrixProjection(2, 800, 600, XPoint3(-1, -1, -1), XPoint3(1, 1, 1));
    ASSERT_EQ(charges.size(), 2u);
    const MatriceGL vue = p.GetMatriceVue(1);
    const MatriceGL proj =
        p.GetMatriceProjection(2, 800, 600, XPoint3(-1, -1, -1), XPoint3(1, 1, 1));
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(charges[0].m[i], vue.m[i]);
        EXPECT_EQ(charges[1].m[i], proj.m[i]);
    }
    // Column after column, as OpenGL takes them: the translation is in entries 12 to 14.
    EXPECT_EQ(vue.m[14], -200);
}
