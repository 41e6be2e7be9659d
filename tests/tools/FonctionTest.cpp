// The tool base without a document: the constrained-point slots and the work-plane normal
// oriented by a drag.

#include "tools/commun/Fonction.h"
#include "drawing/TDessin.h"
#include "model/database/BaseDD.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

PntC Libre(double x) {
    PntC p;
    const XPoint3 q(x, 0, 0);
    p.Init(&q);
    return p;
}

TEST(FonctionT, SlotsOutsideTheRangeGiveSlot1AndTheShiftKeepsSlot5) {
    FonctionT tool;
    for (int16_t n = 1; n <= 5; ++n)
        tool.SetPntC(Libre(n), n);
    tool.SetPntC(Libre(99), 0); // ignored
    tool.SetPntC(Libre(99), 6); // ignored
    for (int16_t n : {0, 1, 6, -1}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(tool.GetPntC(n), Libre(1));
    }
    EXPECT_EQ(tool.GetPntC(5), Libre(5));
    tool.DecalePntC();
    const double attendu[] = {2, 3, 4, 5, 5};
    for (int16_t n = 1; n <= 5; ++n)
        EXPECT_EQ(tool.GetPntC(n), Libre(attendu[n - 1])) << n;
}

TEST(FonctionT, TheDragOrientsTheWorkPlaneNormal) {
    TDessin dessin;
    XPoint3 origine;
    XVecteur3 m;
    dessin.GetPlanProj(origine, m);
    // The plan view looks down z.
    ASSERT_EQ(m.x, 0);
    ASSERT_EQ(m.y, 0);
    ASSERT_NE(m.z, 0);
    const XVecteur3 haut(0, 0, m.z > 0 ? 1 : -1); // along the projection normal
    const XVecteur3 bas = -haut;
    const XVecteur3 couche(1, 0, 0); // in the projection plane
    struct Cas {
        XVecteur3 normale;
        XPoint2 b; // the drag from (0, 0)
        XVecteur3 attendue;
    };
    const Cas cas[] = {
        {haut, XPoint2(3, -3), haut}, // sum 0: toward the projection normal
        {bas, XPoint2(0, 0), haut},   // a = b likewise
        {bas, XPoint2(5, 1), haut},       {haut, XPoint2(-5, 1), bas}, // negative sum: away from it
        {bas, XPoint2(-1, -1), bas},      {couche, XPoint2(1, 1), couche}, // in the plane: kept ...
        {couche, XPoint2(-1, 0), -couche}                                  // ... or reversed
    };
    for (const Cas& c : cas) {
        dessin.SetPlanTravail(XPoint3(0, 0, 0), c.normale);
        const XVecteur3 n = FonctionT::CalculNewVecNormal(&dessin, XPoint2(0, 0), c.b);
        SCOPED_TRACE(testing::Message() << c.b.x << "," << c.b.y);
        EXPECT_EQ(n.x, c.attendue.x);
        EXPECT_EQ(n.y, c.attendue.y);
        EXPECT_EQ(n.z, c.attendue.z);
    }
}

// A document that gives a drawing and records the messages.
class Hote : public FonctionHote {
public:
    BaseDD* GetBase() override { return &base; }
    TDessin* GetDessin() override { return &dessin; }
    void AfficheMessageSon(int16_t message, uint32_t sound) override {
        messages.emplace_back(message, sound);
    }
    TDessin dessin;
    BaseDD base; // empty: the tools' points are free points
    std::vector<std::pair<int16_t, uint32_t>> messages;
};

// Two clicks; Do leaves the count where it is and counts its runs. Drags take the release.
class Outil : public Fonction {
public:
    explicit Outil(bool drag) { fWantsMouseUp = drag ? 1 : 0; }
    int16_t Do() override {
        ++fDo;
        return 0;
    }
    void Pointe(double x, double y) {
        SetLastPntS(XPoint2(x, y), XPoint3(x, y, 0), nullptr, nullptr);
    }
    int fDo = 0;
};

TEST(Fonction, AToolLeftAtItsClicksNeededReplacesItsLastClickAndRunsAgain) {
    Hote hote;
    Outil tool(false);
    ASSERT_EQ(tool.IFonction(&hote, 1234), 0);
    EXPECT_EQ(tool.GetNumero(), 1234u);
    for (double x : {0.0, 1.0, 2.0, 3.0}) {
        tool.Pointe(x, 0);
        EXPECT_EQ(tool.DoMouseDown(), 0);
    }
    EXPECT_EQ(tool.GetNbClick(), 2);
    EXPECT_EQ(tool.fDo, 3);
    EXPECT_EQ(tool.GetNbClickRecords(), 2u);
    XPoint2 p(-1, -1);
    EXPECT_EQ(tool.GetPntP(&p, 2)->x, 3);
    EXPECT_EQ(tool.GetPntP(&p, 1)->x, 0);
    // Click 3 does not exist: the output stays.
    p = XPoint2(-1, -1);
    EXPECT_EQ(tool.GetPntP(&p, 3)->x, -1);
    EXPECT_TRUE(hote.messages.empty());
}

TEST(Fonction, AReleaseIsAClickStepOnlyForADragUnderWay) {
    Hote hote;
    Outil clic(false);
    Outil drag(true);
    clic.IFonction(&hote, 0);
    drag.IFonction(&hote, 0);
    for (Outil* tool : {&clic, &drag}) {
        tool->Pointe(0, 0);
        EXPECT_EQ(tool->DoMouseUp(), -1); // count 0: never
        EXPECT_EQ(tool->DoMouseDown(), 0);
        tool->Pointe(5, 0);
    }
    EXPECT_EQ(clic.DoMouseUp(), -1);
    EXPECT_EQ(clic.GetNbClick(), 1);
    EXPECT_EQ(drag.DoMouseUp(), 0);
    EXPECT_EQ(drag.fDo, 1);
}

TEST(Fonction, AFailingDoIsReportedWithMessage5) {
    struct Echec : Outil {
        Echec() : Outil(false) {}
        int16_t Do() override { return -3; }
    } tool;
    Hote hote;
    tool.IFonction(&hote, 0);
    tool.Pointe(0, 0);
    tool.DoMouseDown();
    tool.Pointe(1, 0);
    EXPECT_EQ(tool.DoMouseDown(), -3);
    const std::vector<std::pair<int16_t, uint32_t>> attendus = {{5, 0x40000}};
    EXPECT_EQ(hote.messages, attendus);
}

} // namespace
