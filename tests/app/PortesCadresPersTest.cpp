// Hidden-line runs of walls holding doors made with their door frames, through the running
// program: the walls drawn with the chain tool, the doors clicked with the door-frame tool, the
// camera chosen in the Camera menu and the run asked for there.

#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/PerspectiveDocument.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "elements/building/Accessoire3D.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "files/BibliothequesFournies.h"
#include "foundation/BilanPers.h"
#include "foundation/Commandes.h"
#include "hidden/PersGroupe.h"
#include "hidden/PrmPers.h"
#include "model/database/BaseDD.h"
#include "platform/framework/TTracker.h"
#include "ui/LaunchUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

XPoint3 P(double x, double y) {
    return XPoint3(x, y, 0);
}

Harness::Options Programme() {
    Harness::Options options;
    options.libraries = {LaunchUI};
    return options;
}

class PortesCadresPers : public ::testing::Test {
protected:
    PortesCadresPers() {
        bibliotheques_fournies::ChoisirDossier(KOR_BIBLIOTHEQUES);
        doc = &h.newDocument();
        // The whole room in the view: a pixel is 2000 model units about its middle.
        const XPoint2 centre(200000, 150000);
        EXPECT_EQ(doc->Fenetres().GetKorView()->GetDessin()->SetScale(&centre, 1, 2000, 0), 0);
    }
    ~PortesCadresPers() override { bibliotheques_fournies::ChoisirDossier({}); }

    // The tool, then a click at each point in turn, far enough apart in time that no two make a
    // double click.
    void Trace(CommandNumber outil, const std::vector<XPoint3>& points) {
        h.post(outil);
        for (const XPoint3& p : points) {
            h.clock.Advance(framework::ClickCounter::Interval() + 1);
            h.moveTo(p);
            h.click(p);
        }
        h.post(cmd::kOutilSelectionRepos);
    }

    // A closed 4 m x 3 m room drawn with the chain of walls and the settings of a new document.
    void Piece() {
        Trace(cmd::kChaineMurs, {P(0, 0), P(400000, 0), P(400000, 300000), P(0, 300000), P(0, 0)});
        ASSERT_EQ(Nombre<Bloc>(), 4u);
    }

    template <class K> size_t Nombre() {
        size_t n = 0;
        BaseDD& b = *doc->GetBase();
        for (uint32_t id = 1; id <= b.GetNbElem(); ++id)
            if (auto* e = dynamic_cast<K*>(b.GetElem(id)); e && !e->Is(ElemBase::kMort)) ++n;
        b.Unlock();
        return n;
    }

    Harness h{Programme()};
    TKorDoc* doc = nullptr;
};

} // namespace

// Two doors with their frames clicked about 2 m apart on the same wall of a closed room, seen
// axonometrically from -x -y: the wall's bottom edges, cut by both doors, start with three
// visible pieces; once the masks hid them wholly they took less room than they had been given,
// the next member of their group was read eight bytes early and the hidden-line pass crashed on
// it. Every run kind finishes now and draws the room.
TEST_F(PortesCadresPers, TwoDoorsWithTheirFramesInOneWallRunInEveryKind) {
    Piece();
    Trace(cmd::kCrOuvertureHuisserie, {P(100000, 0), P(300000, 0)});
    ASSERT_EQ(Nombre<Ouv>(), 2u);
    ASSERT_EQ(Nombre<Accessoire3D>(), 2u);
    h.post(cmd::kAxoMoinsXMoinsY);
    for (CommandNumber run :
         {cmd::kPerspectiveCachee, cmd::kCoupeCachee, cmd::kPerspectiveTelleQuelle}) {
        SCOPED_TRACE(run);
        gBilanPers.RAZGenerale();
        h.post(run);
        EXPECT_EQ(doc->Perspective().GetCodePers(), 0);
        for (int32_t i = 0; i < gBilanPers.GetNbKinds(); ++i) {
            const BilanPers::Kind& a = gBilanPers.GetKind(i);
            ADD_FAILURE() << "anomaly " << a.code << " " << a.className.data() << " x" << a.count;
        }
        PrmPers* prm = doc->GetDessin()->GetPrmPers();
        ASSERT_TRUE(prm && prm->GetObjet());
        EXPECT_GT(prm->GetObjet()->GetNb(), 0);
        h.post(cmd::kAxoMoinsXMoinsY);
    }
}
