// The application's launch of the libraries, in its order (the model's own launch functions, then
// the drawing library, the building and drafting elements and the perspective construction):
// afterwards no hook answers its placeholder, except those whose owner is not built yet. And what
// the launch gives the element root: the lasso test of 3D elements without one of their own.

#include "drawing/Drawing.h"
#include "elements/building/Building.h"
#include "elements/drafting/Drafting.h"
#include "elements/drafting/Segment3.h"
#include "foundation/Hooks.h"
#include "support/HookCheck.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "hidden/EqListe.h"
#include "hidden/GenresResultat.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/elements/ElemTypeTable.h"
#include "model/settings/PreferenceApp.h"
#include "perspective/Perspective.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <new>
#include <set>
#include <vector>

TEST(Launch, NoHookOfABuiltLibraryAnswersItsPlaceholderAfterTheWholeLaunch) {
    ScopedXdgHome home;
    // The model's own launch functions, then the libraries in the application's order.
    ASSERT_EQ(PreferenceApp::InitGlobalsPrefsKor(), 0);
    ASSERT_EQ(ElemBase::AtLaunch(), 0);
    ASSERT_EQ(BaseDD::AtLaunch(), 0);
    LaunchDrawing();
    ASSERT_EQ(LaunchBuilding(), 0);
    ASSERT_EQ(LaunchDrafting(), 0);
    LaunchPerspective();

    ExpectEveryHookOfABuiltLibraryInstalled();

    ResetPerspective();
    ResetDrafting();
    ResetBuildingServices();
    ResetGenresResultat();
    ResetDrawing();
    ElemTypeTable::Reset();
    BaseDD::AtExit();
    ElemBase::AtExit();
    PreferenceApp::ReleaseGlobalsPrefsKor();
    // The resets put every placeholder back.
    for (const HookInfo& h : GetHooks())
        EXPECT_FALSE(IsHookInstalled(h.hook)) << h.name;
}

TEST(Launch, EveryHookIsListedOnceInTheOrderOfTheEnumeration) {
    const auto hooks = GetHooks();
    ASSERT_EQ(hooks.size(), size_t(Hook::kCount));
    std::set<std::string_view> names;
    for (size_t i = 0; i < hooks.size(); ++i) {
        EXPECT_EQ(size_t(hooks[i].hook), i);
        EXPECT_TRUE(names.insert(hooks[i].name).second) << hooks[i].name;
        EXPECT_FALSE(hooks[i].owner.empty()) << hooks[i].name;
        EXPECT_EQ(&GetHookInfo(hooks[i].hook), &hooks[i]);
    }
}

// A lasso takes a 3D element without a test of its own (segments, texts, contours, dimensions)
// when the first member mask of the list hides its whole box.
TEST(Launch, TheLassoTakesA3DElementWhoseBoxTheFirstMaskHides) {
    std::vector<uint64_t> zone(2048);
    auto* liste = ::new (zone.data()) EqListe();
    liste->Init(8192, kCA);
    ASSERT_TRUE(liste->AjouteFixe(kPA));
    // The window -1000 <= x <= 1000, -1000 <= y <= 1000: a box inside it is visible, one wholly
    // beside it hidden, one across its edge partly visible.
    const XPlan fenetre[4] = {XPlan(XPoint3(-1000, 0, 0), XVecteur3(1, 0, 0)),
                              XPlan(XPoint3(1000, 0, 0), XVecteur3(-1, 0, 0)),
                              XPlan(XPoint3(0, -1000, 0), XVecteur3(0, 1, 0)),
                              XPlan(XPoint3(0, 1000, 0), XVecteur3(0, -1, 0))};
    ASSERT_TRUE(liste->AjouteClip(4, fenetre));
    struct Cas {
        const char* nom;
        XPoint3 a, b;
        bool dedans;
    };
    const Cas cas[] = {
        {"inside the window", XPoint3(-500, 0, 0), XPoint3(500, 200, 0), false},
        {"beside the window", XPoint3(1500, 0, 0), XPoint3(3000, 200, 0), true},
        {"across its edge", XPoint3(500, 0, 0), XPoint3(1500, 200, 0), false},
    };
    auto lasso = [&](const Cas& c) {
        Segment3 s;
        s.ISegment3(&c.a, &c.b, nullptr, nullptr);
        s.CalculEncombrement();
        return s.IsIn(liste);
    };
    for (const Cas& c : cas)
        EXPECT_FALSE(lasso(c)) << c.nom << ": nothing is in a lasso before the launch";
    LaunchPerspective();
    for (const Cas& c : cas)
        EXPECT_EQ(lasso(c), c.dedans) << c.nom;
    Segment3 s;
    EXPECT_FALSE(s.IsIn(nullptr));
    auto* vide = ::new (zone.data() + 1024) EqListe();
    vide->Init(4096, kCA);
    EXPECT_FALSE(s.IsIn(vide)) << "a list without a member mask";
    ResetPerspective();
}
