// The drawing library's launch: the element root's drawing through a drawing visitor (the
// element sends what it explodes into, the visitor is the primitive visitor it derives from and
// takes the pen it is given) and the axonometric projection of the 3D angles, installed only by
// LaunchDrawing.

#include "drawing/Drawing.h"
#include "drawing/ProcDessin.h"
#include "foundation/Hooks.h"
#include "model/elements/Element3D.h"
#include "model/services/VisiteurServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An element that explodes into one segment and answers 7.
class Trait : public Element3D {
public:
    Trait() { SetTaille(sizeof(Trait)); }
    uint32_t GetType() const override { return 0xF7; }
    void* GetHistoriquePos() override { return ApresObjet(this); }
    int32_t DoExplosion(ProcAction& visitor) override {
        visitor.ActionSeg(XPoint3(0, 0, 0), XPoint3(100, 0, 0));
        return 7;
    }
};

class Journal : public ProcDessin {
public:
    Journal() : ProcDessin(nullptr, kModeTrace) {}
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override {
        journal.push_back("seg " + std::to_string(a.x) + " " + std::to_string(b.x));
        return 0;
    }
    void ActionPlume(uint32_t type, uint32_t width, uint32_t colour, uint32_t brush) override {
        journal.push_back("plume " + std::to_string(type) + " " + std::to_string(width) + " " +
                          std::to_string(colour) + " " + std::to_string(brush));
    }
    std::vector<std::string> journal;
};

} // namespace

TEST(LaunchDrawing, AnElementDrawnByAVisitorSendsItsExplosionOnlyOnceLaunched) {
    Trait trait;
    Journal visiteur;
    EXPECT_EQ(trait.DoTrace(visiteur), 0);
    EXPECT_TRUE(visiteur.journal.empty()) << "nothing is sent before the launch";
    EXPECT_EQ(gVisiteurServices->EnAction(visiteur), nullptr);
    EXPECT_FALSE(IsHookInstalled(Hook::kProjetteAxo));

    LaunchDrawing();
    EXPECT_EQ(trait.DoTrace(visiteur), 7);
    EXPECT_EQ(gVisiteurServices->EnAction(visiteur), &visiteur);
    gVisiteurServices->ActionPlume(visiteur, 2, 1, 0xFF0000, 5);
    EXPECT_EQ(visiteur.journal,
              (std::vector<std::string>{"seg 0.000000 100.000000", "plume 2 1 16711680 5"}));
    EXPECT_TRUE(IsHookInstalled(Hook::kProjetteAxo));
    EXPECT_TRUE(IsHookInstalled(Hook::kVisiteurServices));
    for (Hook h : {Hook::kTraceServices, Hook::kDessinServices, Hook::kDessinScale})
        EXPECT_TRUE(IsHookInstalled(h)) << GetHookInfo(h).name;

    ResetDrawing();
    EXPECT_FALSE(IsHookInstalled(Hook::kProjetteAxo));
    for (Hook h : {Hook::kTraceServices, Hook::kDessinServices, Hook::kDessinScale})
        EXPECT_FALSE(IsHookInstalled(h)) << GetHookInfo(h).name;
    EXPECT_EQ(trait.DoTrace(visiteur), 0);
}
