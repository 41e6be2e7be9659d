// 2D accessories of a library document's saved drawing: the plain drawing is shown from the
// library, placed by T(origine) R(angle) S(echelle); only the elements of that drawing are drawn
// and exploded; a perspective drawing is not computed and keeps the box around the origin.
//
// The library: block A (0, 0, 0)-(1000, 500, 800) in drawing 1, block B (5000, 0, 0)-(6000, 500,
// 800) in drawing 2 only. The accessory at (1000, 2000, 0), scale 2, a quarter turn: a library
// point (x, y, z) lands at (1000 - 2 y, 2000 + 2 x, 2 z). Coordinates are compared to 1e-6.

#include "support/app/Harness.h"

#include "app/TKorDoc.h"
#include "elements/building/Accessoire2D.h"
#include "elements/building/Bloc.h"
#include "files/BddListeKor.h"
#include "model/BaseDD.h"
#include "model/DListe.h"
#include "model/ElemD.h"
#include "model/ProcAction.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

XPoint3 P(double x, double y, double z = 0) {
    return XPoint3(x, y, z);
}

::testing::AssertionResult Proches(const char* ea, const char* eb, const XPoint3& a,
                                   const XPoint3& b) {
    if (std::fabs(a.x - b.x) <= 1e-6 && std::fabs(a.y - b.y) <= 1e-6 &&
        std::fabs(a.z - b.z) <= 1e-6)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ea << " = (" << a.x << ", " << a.y << ", " << a.z << "), " << eb << " = (" << b.x
           << ", " << b.y << ", " << b.z << ")";
}
#define EXPECT_PROCHE(a, b) EXPECT_PRED_FORMAT2(Proches, a, b)

// The extent of every segment end a visitor receives.
class Etendue : public ProcAction {
public:
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override {
        for (const XPoint3& p : {a, b}) {
            if (n++ == 0) {
                min = max = p;
                continue;
            }
            min = XPoint3(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
            max = XPoint3(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
        }
        return 0;
    }
    int n = 0;
    XPoint3 min, max;
};

class Acc2DDessin : public ::testing::Test {
protected:
    Acc2DDessin() {
        TKorDoc& lib = h.newDocument();
        BaseDD& b = *lib.GetBase();
        EXPECT_EQ(b.GetDrawingListe()->AddDListe("Plan", &lib), 0);
        EXPECT_EQ(b.GetDrawingListe()->AddDListe("Vue", &lib), 0);
        for (const auto& [min, max] : {std::pair{P(0, 0, 0), P(1000, 500, 800)},
                                       std::pair{P(5000, 0, 0), P(6000, 500, 800)}}) {
            auto* bloc = ::new (b.GetNouveau(sizeof(Bloc))) Bloc(min, max);
            bloc->IBloc(&b, nullptr);
            EXPECT_EQ(b.AjouterElement(bloc, 1, 0), 0);
            b.Unlock();
        }
        ElemBase* blocB = b.GetElem(2);
        blocB->GetDrawingFlagPtr()->SetOFF(1);
        blocB->GetDrawingFlagPtr()->SetON(2);
        b.Unlock();
        // Drawing 2 is a conical perspective.
        b.GetDrawingListe()->GetElement<ElemD>(2)->fTypeVue = 2;
        b.GetDrawingListe()->Unlock();
        h.save(32, folder.Path() / "Plans");
        h.post(31);

        doc = &h.newDocument();
        auto* liste = dynamic_cast<BddListeKor*>(doc->GetBase()->GetAcc2Liste());
        EXPECT_NE(liste, nullptr);
        if (liste) {
            EXPECT_EQ(liste->AjouterBibliotheque(folder.Path() / "Plans", 2, ""), 1u);
        }
    }

    Accessoire2D* Placer(int16_t dessin) {
        BaseDD& b = *doc->GetBase();
        auto* a = ::new (b.GetNouveau(sizeof(Accessoire2D))) Accessoire2D;
        a->IAccessoire2D(&b, nullptr, 1, 0);
        a->SetOrigine(P(1000, 2000, 0));
        a->SetEchelle(2);
        a->SetAngle(std::numbers::pi / 2);
        a->SetNumDessin(dessin);
        EXPECT_EQ(b.AjouterElement(a, 1, 0), 0);
        a = dynamic_cast<Accessoire2D*>(b.GetElem(b.GetNbElem()));
        return a;
    }

    Harness h;
    TempFolder folder;
    TKorDoc* doc = nullptr;
};

TEST_F(Acc2DDessin, APlainDrawingIsPlacedAndShowsOnlyItsElements) {
    Accessoire2D* a = Placer(1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->GetDessinBibliotheque(), nullptr);
    // Exploded: block A alone, x in 1000 - 2 [0, 500], y in 2000 + 2 [0, 1000], z in 2 [0, 800].
    Etendue e;
    a->DoExplosion(e);
    ASSERT_GT(e.n, 0);
    EXPECT_PROCHE(e.min, P(0, 2000, 0));
    EXPECT_PROCHE(e.max, P(1000, 4000, 1600));
    // The box is that of what the drawing shows (block B, at y = 2000 + 2 [5000, 6000], is
    // not).
    ASSERT_EQ(a->CalculEncombrement(), 1);
    XPoint3 min, max;
    a->GetEncombrement(&min, &max);
    EXPECT_PROCHE(min, P(0, 2000, 0));
    EXPECT_PROCHE(max, P(1000, 4000, 1600));
    // The library is given back unplaced.
    BaseDD* lib = doc->GetBase()->GetAcc2Base(1);
    ASSERT_NE(lib, nullptr);
    EXPECT_FALSE(lib->UseMatrice());
    doc->GetBase()->Unlock();
}

TEST_F(Acc2DDessin, APerspectiveDrawingOrAMissingOneKeepsTheBoxAroundTheOrigin) {
    for (int16_t dessin : {2, 3}) {
        SCOPED_TRACE(dessin);
        Accessoire2D* a = Placer(dessin);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->GetDessinBibliotheque(), nullptr);
        Etendue e;
        a->DoExplosion(e);
        EXPECT_EQ(e.n, 0);
        EXPECT_EQ(a->CalculEncombrement(), 0);
        XPoint3 min, max;
        a->GetEncombrement(&min, &max);
        EXPECT_PROCHE(min, P(0, 1000, -1000));
        EXPECT_PROCHE(max, P(2000, 3000, 1000));
        doc->GetBase()->Unlock();
    }
}

} // namespace
