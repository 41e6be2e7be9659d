#include "model/elements/ProcAction.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Recorder : public ProcAction {
public:
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override {
        segs.push_back({a, b});
        return 0;
    }
    int16_t ActionFac4(const XPoint3& a, const XPoint3&, const XPoint3&,
                       const XPoint3& d) override {
        faces.push_back({a, d});
        return 7;
    }
    std::vector<std::pair<XPoint3, XPoint3>> segs;
    std::vector<std::pair<XPoint3, XPoint3>> faces;
};

} // namespace

TEST(ProcAction, BaseBehaviour) {
    Recorder r;
    EXPECT_EQ(r.mode, ProcAction::kModeNormal);
    EXPECT_EQ(r.ActionOnElem(nullptr), 1);
    // A line before any move starts at the origin, then the current point follows.
    r.ActionPathLineTo(XPoint3(1, 2, 3));
    r.ActionPathMoveTo(XPoint3(10, 0, 0));
    r.ActionPathLineTo(XPoint3(10, 5, 0));
    ASSERT_EQ(r.segs.size(), 2u);
    EXPECT_EQ(r.segs[0].first, XPoint3(0, 0, 0));
    EXPECT_EQ(r.segs[0].second, XPoint3(1, 2, 3));
    EXPECT_EQ(r.segs[1].first, XPoint3(10, 0, 0));
    EXPECT_EQ(r.pointCourant, XPoint3(10, 5, 0));
    // The OpenGL face reaches an override of the plain face with the same points and status.
    EXPECT_EQ(r.ActionFac4T(XPoint3(1, 0, 0), XPoint3(), XPoint3(), XPoint3(4, 0, 0)), 7);
    ASSERT_EQ(r.faces.size(), 1u);
    EXPECT_EQ(r.faces[0].second, XPoint3(4, 0, 0));
    r.ActionNormal(XVecteur3(0, 0, 1000));
    EXPECT_EQ(r.normale, XVecteur3(0, 0, 1000));
    EXPECT_EQ(r.GetProcDessin(), nullptr);
}
