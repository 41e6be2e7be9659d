// The manipulation commands 11000 to 11023 through the command road: each number's
// transformation and copies on one selected segment, worked out by hand; the clicks each tool
// takes; the temporary selection of the first click; Option-click; the immediate moves.

#include "OutilsTestSupport.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/OutilsDocument.h"
#include "app/VuesDocument.h"
#include "model/settings/DepParam.h"
#include "model/settings/SelectParam.h"
#include "tools/selection/FoncManipulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace outils_tests;

namespace {

std::string Texte(const XPoint3& p) {
    char s[96];
    std::snprintf(s, sizeof s, "(%.3f %.3f %.3f)", std::round(p.x * 1000) / 1000 + 0.0,
                  std::round(p.y * 1000) / 1000 + 0.0, std::round(p.z * 1000) / 1000 + 0.0);
    return s;
}
std::string Seg(const XPoint3& a, const XPoint3& b) {
    return Texte(a) + "-" + Texte(b);
}

class Manipulation : public DocumentOutils {
protected:
    Manipulation() {
        s1 = Segment(XPoint3(1000, 0, 0), XPoint3(2000, 0, 0));
        Selectionne({s1});
    }
    // The live segments, sorted.
    std::vector<std::string> Segments() {
        std::vector<std::string> v;
        for (uint32_t id = 1; id <= base().GetNbElem(); ++id) {
            Segment3* s = S(id);
            if (!s || s->Is(ElemBase::kMort)) continue;
            v.push_back(Seg(s->GetPt1(), s->GetPt2()));
        }
        std::sort(v.begin(), v.end());
        return v;
    }
    SelectParam& Select() { return *doc->GetPreferences()->GetSelectParam(); }

    uint32_t s1 = 0;
};

const XPoint3 O(0, 0, 0);
const double r2 = std::sqrt(0.5) * 1000;

TEST_F(Manipulation, EveryNumberTransformsTheSelectionAsItsTableSays) {
    struct Cas {
        int16_t numero;
        std::vector<XPoint3> clics;
        std::vector<std::string> segments; // besides the original when it stays
        bool garde;                        // the original stays in place (copies)
    };
    const std::string original = Seg(XPoint3(1000, 0, 0), XPoint3(2000, 0, 0));
    const std::vector<Cas> cas = {
        // two clicks: from, to
        {11000, {O, XPoint3(100, 200, 0)}, {Seg({1100, 200, 0}, {2100, 200, 0})}, false},
        {11010, {O, XPoint3(100, 200, 0)}, {Seg({1100, 200, 0}, {2100, 200, 0})}, true},
        // the mirror line x = 0
        {11003, {O, XPoint3(0, 1000, 0)}, {Seg({-1000, 0, 0}, {-2000, 0, 0})}, false},
        {11016, {O, XPoint3(0, 1000, 0)}, {Seg({-1000, 0, 0}, {-2000, 0, 0})}, true},
        // scaled by 2 about (1000, 0), which goes to (0, 500)
        {11005,
         {XPoint3(1000, 0, 0), XPoint3(0, 500, 0)},
         {Seg({0, 500, 0}, {2000, 500, 0})},
         false},
        {11017,
         {XPoint3(1000, 0, 0), XPoint3(0, 500, 0)},
         {Seg({0, 500, 0}, {2000, 500, 0})},
         true},
        // two equal clicks: scaled about that point, by 2 and by 1/2
        {11005, {O, O}, {Seg({2000, 0, 0}, {4000, 0, 0})}, false},
        {11019, {O, O}, {Seg({500, 0, 0}, {1000, 0, 0})}, false},
        {11020, {O, O}, {Seg({500, 0, 0}, {1000, 0, 0})}, true},
        // three clicks: centre, from, to (a quarter turn)
        {11001,
         {O, XPoint3(1000, 0, 0), XPoint3(0, 1000, 0)},
         {Seg({0, 1000, 0}, {0, 2000, 0})},
         false},
        {11012,
         {O, XPoint3(1000, 0, 0), XPoint3(0, 1000, 0)},
         {Seg({0, 1000, 0}, {0, 2000, 0})},
         true},
        // along the arc of centre O from (1000, 0) a quarter turn: carried, not turned
        {11004,
         {O, XPoint3(1000, 0, 0), XPoint3(0, 1000, 0)},
         {Seg({0, 1000, 0}, {1000, 1000, 0})},
         false},
        // one click: the centre of a half turn, of the 30-degree turn
        {11002, {O}, {Seg({-1000, 0, 0}, {-2000, 0, 0})}, false},
        {11015, {O}, {Seg({-1000, 0, 0}, {-2000, 0, 0})}, true},
        {11007, {O}, {Seg({866.0254, 500, 0}, {1732.0508, 1000, 0})}, false},
        {11008, {O}, {Seg({866.0254, 500, 0}, {1732.0508, 1000, 0})}, true},
        // at once: the preset move (100000, 100000, 0), with copies, and back
        {11021, {}, {Seg({101000, 100000, 0}, {102000, 100000, 0})}, false},
        {11022, {}, {Seg({101000, 100000, 0}, {102000, 100000, 0})}, true},
        {11023, {}, {Seg({-99000, -100000, 0}, {-98000, -100000, 0})}, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.numero);
        // A fresh segment, alone and selected.
        for (uint32_t id = 1; id <= base().GetNbElem(); ++id)
            base().GetElem(id)->TuerFamille(base().GetNOFonc());
        base().Unlock();
        base().Compacter();
        s1 = Segment(XPoint3(1000, 0, 0), XPoint3(2000, 0, 0));
        Selectionne({s1});

        h.post(c.numero);
        if (!c.clics.empty()) {
            ASSERT_NE(doc->Outils().FonctionActive(), nullptr);
            ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(), uint32_t(c.numero));
            ASSERT_EQ(doc->Outils().FonctionActive()->GetNbClickMax(), int32_t(c.clics.size()));
        }
        for (const XPoint3& p : c.clics)
            Clic(p);
        std::vector<std::string> attendu = c.segments;
        if (c.garde) attendu.push_back(original);
        std::sort(attendu.begin(), attendu.end());
        EXPECT_EQ(Segments(), attendu);
        if (!c.clics.empty()) {
            // The tool stays, ready for the next operation.
            EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), uint32_t(c.numero));
            EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 0);
        }
    }
}

TEST_F(Manipulation, ArcCopiesGiveKItemsAlongTheArcNoneTurned) {
    Select().fRepetition.Set(uint32_t(4));
    h.post(11013);
    // centre O, start (1000, 0), direction (1000, 1000): alpha = 45 degrees.
    Clic(O);
    Clic(XPoint3(1000, 0, 0));
    Clic(XPoint3(1000, 1000, 0));
    std::vector<std::string> attendu = {
        Seg({1000, 0, 0}, {2000, 0, 0}),
        Seg({r2, r2, 0}, {r2 + 1000, r2, 0}),
        Seg({0, 1000, 0}, {1000, 1000, 0}),
        Seg({-r2, r2, 0}, {-r2 + 1000, r2, 0}),
    };
    std::sort(attendu.begin(), attendu.end());
    EXPECT_EQ(Segments(), attendu);
    // The tool's number is its own again after the translations built as 11000.
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), 11013u);
}

TEST_F(Manipulation, TheArcPreviewLeavesTheToolsNumberAndTheModelAsTheyWere) {
    h.post(11004);
    Clic(O);
    Clic(XPoint3(1000, 0, 0));
    Bouge(XPoint3(0, 1000, 0));
    auto* outil = dynamic_cast<FoncSelect*>(doc->Outils().FonctionActive());
    ASSERT_NE(outil, nullptr);
    EXPECT_EQ(outil->GetNumero(), 11004u);
    // The preview built the translation from the start to the arc point: (-1000, 1000).
    XPoint3 p(1000, 0, 0);
    p = outil->GetTransformation().Transforme(p);
    EXPECT_POINT(p, XPoint3(0, 1000, 0));
    EXPECT_EQ(Segments(), std::vector<std::string>{Seg({1000, 0, 0}, {2000, 0, 0})});
}

TEST_F(Manipulation, TheImmediateMoveBackUndoesTheMove) {
    const std::vector<std::string> avant = Segments();
    h.post(11021);
    EXPECT_NE(Segments(), avant);
    h.post(11023);
    EXPECT_EQ(Segments(), avant);
    // With nothing selected the immediate moves change no element.
    Selectionne({});
    h.post(11021);
    EXPECT_EQ(Segments(), avant);
}

// The move keys of the drawing view: 'M' moves the selection by the preset, 'm' moves it back.
TEST_F(Manipulation, TheMoveKeysOfTheViewMoveTheSelection) {
    const std::vector<std::string> avant = Segments();
    h.key(Qt::Key_M, "M");
    EXPECT_NE(Segments(), avant);
    h.key(Qt::Key_M, "m");
    EXPECT_EQ(Segments(), avant);
}

// The Transform menu's half turn, its click given through the drawing view.
TEST_F(Manipulation, ThroughTheDrawingViewAClickTurnsTheSelection) {
    TDessin* vue = doc->Fenetres().GetKorView()->GetDessin();
    const XPoint2 centre(0, 0);
    ASSERT_EQ(vue->SetScale(&centre, 1, 10, 0), 0);
    doc->Vues().SetDessin(vue);
    ASSERT_TRUE(h.app().MenuEvent(9, 11));
    h.drain();
    ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(), 11002u);
    h.click(XPoint3(0, 0, 0));
    // About the clicked point, within a pixel (10 model units) of the origin.
    ASSERT_EQ(Segments().size(), 1u);
    EXPECT_NEAR(S(s1)->GetPt1().x, -1000, 20);
    EXPECT_NEAR(S(s1)->GetPt1().y, 0, 20);
    EXPECT_NEAR(S(s1)->GetPt2().x, -2000, 20);
}

TEST_F(Manipulation, NumbersWithoutAToolAreNotTheDispatchers) {
    for (int16_t n : {10999, 11006, 11009, 11011, 11024})
        EXPECT_EQ(doc->DoCmdManip(n), 2) << n;
}

TEST_F(Manipulation, TheFirstClickSelectsTheElementUnderItForOneOperation) {
    Selectionne({});
    h.post(11000);
    Clic(XPoint3(1500, 0, 0), s1);
    auto* outil = dynamic_cast<FoncManipulation*>(doc->Outils().FonctionActive());
    ASSERT_NE(outil, nullptr);
    EXPECT_TRUE(outil->GetSelectionTemporaire());
    EXPECT_EQ(Selection(), (std::set<uint32_t>{s1}));
    Clic(XPoint3(1500, 300, 0));
    EXPECT_EQ(Segments(), std::vector<std::string>{Seg({1000, 300, 0}, {2000, 300, 0})});
    // Deselected again after the operation.
    EXPECT_TRUE(Selection().empty());
    EXPECT_FALSE(outil->GetSelectionTemporaire());
}

TEST_F(Manipulation, OptionClickEmptiesTheSelectionAndRestartsTheTool) {
    h.post(11000);
    Clic(O);
    {
        Touche option(platform::events::kKeyOption);
        Clic(XPoint3(100, 0, 0));
    }
    EXPECT_TRUE(Selection().empty());
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 0);
    EXPECT_EQ(Segments(), std::vector<std::string>{Seg({1000, 0, 0}, {2000, 0, 0})});
    // Not for the preset rotations: Option-click turns as usual.
    Selectionne({s1});
    h.post(11007);
    {
        Touche option(platform::events::kKeyOption);
        Clic(O);
    }
    EXPECT_EQ(Segments(), std::vector<std::string>{Seg({866.0254, 500, 0}, {1732.0508, 1000, 0})});
}

TEST_F(Manipulation, ChoosingAManipulationToolKeepsTheSelectionACreationToolDropsIt) {
    h.post(9997);
    h.post(11000);
    EXPECT_EQ(Selection(), (std::set<uint32_t>{s1}));
    h.post(9998);
    EXPECT_TRUE(Selection().empty());
}

} // namespace
