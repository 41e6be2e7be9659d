// The 2D accessory dialog in the running program, on a page layout holding an accessory of a
// library document. The library: block A (0, 0, 0)-(1000, 500, 800) in its saved drawing 1. The
// accessory at (1000, 2000, 0), angle 0, scale 1:50 (0.02): a library point (x, y, z) lands at
// (1000 + x / 50, 2000 + y / 50, z / 50), so the accessory's box is (1000, 2000, 0)-(1020, 2010,
// 16), centred on (1010, 2005, 8).

#include "UiTestSupport.h"

#include "drafting/DraftingTestSupport.h"

#include "ui/dialogues/DialoguesAccessoires.h"

#include "app/TKorDoc.h"
#include "elements/building/Accessoire2D.h"
#include "elements/building/Bloc.h"
#include "files/BddListeKor.h"
#include "model/database/BaseDD.h"
#include "model/lists/DListe.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using drafting_tests::PointsProches;
using framework::FourChar;

// Both macros print the two points through PointsProches when it rejects them. The ASSERT form
// returns from the enclosing function, so it fits only in functions returning void.
#define EXPECT_PROCHE(a, b) EXPECT_PRED_FORMAT2(PointsProches, a, b)
#define ASSERT_PROCHE(a, b) ASSERT_PRED_FORMAT2(PointsProches, a, b)

XPoint3 P(double x, double y, double z = 0) {
    return XPoint3(x, y, z);
}

// Each test gets a newly built library document on disk and a document whose accessory list refers
// to it. The tests place the accessory themselves, so they can take their reference state before
// any dialog opens.
class Accessory2DDialog : public UiTest {
protected:
    // The order matters: the block and its drawing go into the library before it is saved, and the
    // save comes before AjouterBibliotheque is given the path. The checks are EXPECT because the
    // ASSERT macros cannot return from a constructor. The edit location is a global that would
    // otherwise carry over from one test to the next, so it is reset here.
    Accessory2DDialog() {
        TKorDoc& lib = h.newDocument();
        BaseDD& b = *lib.GetBase();
        EXPECT_EQ(b.GetDrawingListe()->AddDListe("Plan", &lib), 0);
        auto* bloc = ::new (b.GetNouveau(sizeof(Bloc))) Bloc(P(0, 0, 0), P(1000, 500, 800));
        bloc->IBloc(&b, nullptr);
        EXPECT_EQ(b.AjouterElement(bloc, 1, 0), 0);
        b.Unlock();
        h.save(32, folder.Path() / "Plans");
        h.post(31);
        doc = &Document();
        liste = dynamic_cast<BddListeKor*>(doc->GetBase()->GetAcc2Liste());
        EXPECT_NE(liste, nullptr);
        EXPECT_EQ(liste->AjouterBibliotheque(folder.Path() / "Plans", 2, ""), 1u);
        gAccessoire2DEditLocation = {};
    }

    // The accessory is built in storage obtained from the base, then fetched again by the last id
    // once added, so the caller gets the element as the base holds it, or null if the last element
    // is of another type.
    Accessoire2D* Placer() {
        BaseDD& b = *doc->GetBase();
        auto* a = ::new (b.GetNouveau(sizeof(Accessoire2D))) Accessoire2D;
        a->IAccessoire2D(&b, nullptr, 1, 0);
        a->SetOrigine(P(1000, 2000, 0));
        a->SetEchelle(0.02);
        a->SetNumDessin(1);
        EXPECT_EQ(b.AjouterElement(a, 1, 0), 0);
        a = dynamic_cast<Accessoire2D*>(b.GetElem(b.GetNbElem()));
        b.Unlock();
        return a;
    }
    // Reads the last element afresh, so a test sees the accessory as it stands after Edit. It
    // relies on nothing being added to the base after the accessory.
    Accessoire2D* Acc() {
        BaseDD& b = *doc->GetBase();
        auto* a = dynamic_cast<Accessoire2D*>(b.GetElem(b.GetNbElem()));
        b.Unlock();
        return a;
    }
    // The box is recomputed before it is read, so it follows the current origin and scale. The
    // minimum corner comes first.
    static std::pair<XPoint3, XPoint3> Boite(Accessoire2D* a) {
        std::pair<XPoint3, XPoint3> r;
        a->CalculEncombrement();
        a->GetEncombrement(&r.first, &r.second);
        return r;
    }
    // Copies the raw bytes of each element, ids running from 1 to GetNbElem inclusive. Comparing
    // two results therefore catches a change in any field as well as an element added or removed.
    std::vector<std::string> Records() {
        std::vector<std::string> records;
        BaseDD& b = *doc->GetBase();
        for (uint32_t id = 1; id <= b.GetNbElem(); ++id) {
            const ElemBase* e = b.GetElem(id);
            records.emplace_back(reinterpret_cast<const char*>(e), e->GetTaille());
            b.Unlock();
        }
        return records;
    }

    TempFolder folder;
    TKorDoc* doc = nullptr;
    BddListeKor* liste = nullptr;
};

// 'echl' 100 halves the accessory about the middle of its box; Cancel changes nothing; OK is one
// undo step.
TEST_F(Accessory2DDialog, AScaleOf100HalvesA1To50DrawingAboutItsCentre) {
    Accessoire2D* a = Placer();
    ASSERT_NE(a, nullptr);
    const auto [min0, max0] = Boite(a);
    ASSERT_PROCHE(min0, P(1000, 2000, 0));
    ASSERT_PROCHE(max0, P(1020, 2010, 16));
    const std::vector<std::string> avant = Records();
    const int32_t undo = doc->GetBase()->GetNbUndo();
    h.modal.Expect(kDialogueAccessoire2D, FourChar("cncl")).fields = {{FourChar("echl"), "100"}};
    EXPECT_EQ(a->Edit(doc), 0);
    EXPECT_EQ(Records(), avant);
    std::string echelle;
    auto& etape = h.modal.Expect(kDialogueAccessoire2D);
    // The text is read before 100 is stored, so echelle keeps the value the dialog opened with: 1
    // / 0.02 = 50. The stored 100 then gives 1 / 100 = 0.01.
    etape.during = [&](TWindow& w) {
        auto* champ = dynamic_cast<TControl*>(w.FindSubView(FourChar("echl")));
        echelle = champ->GetText();
        champ->StoreScriptValue("100");
    };
    ASSERT_EQ(a->Edit(doc), 1);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_DOUBLE_EQ(std::strtod(echelle.c_str(), nullptr), 50);
    a = Acc();
    EXPECT_DOUBLE_EQ(a->GetEchelle(), 0.01);
    // Half the size about (1010, 2005): x 1005-1015, y 2002.5-2007.5.
    const auto [min1, max1] = Boite(a);
    // The height does not follow the centring: z still starts at 0 and its top drops from 16 to 8.
    EXPECT_PROCHE(min1, P(1005, 2002.5, 0));
    EXPECT_PROCHE(max1, P(1015, 2007.5, 8));
    // The expected count stops at 4: from 1 it goes to 2, but from 4 it stays at 4.
    EXPECT_EQ(doc->GetBase()->GetNbUndo(), std::min(undo + 1, 4));
    doc->GetBase()->Undo(doc);
    EXPECT_EQ(Records(), avant);
}

// A print scale item "a/b" puts b / a into the scale field: 1/20 gives 20, a scale of 1:20.
TEST_F(Accessory2DDialog, APrintScaleItemSetsTheScaleField) {
    Accessoire2D* a = Placer();
    std::string texte;
    h.modal.Expect(kDialogueAccessoire2D).during = [&](TWindow& w) {
        auto* scal = dynamic_cast<TControl*>(w.FindSubView(FourChar("scal")));
        ASSERT_NE(scal, nullptr);
        // The scale field is read straight after this store, so the item must take effect at once
        // and not only on OK. Closing the dialog then gives 1 / 20 = 0.05.
        scal->StoreScriptValue("3"); // "1/20"
        texte = dynamic_cast<TControl*>(w.FindSubView(FourChar("echl")))->GetText();
    };
    ASSERT_EQ(a->Edit(doc), 1);
    EXPECT_DOUBLE_EQ(std::strtod(texte.c_str(), nullptr), 20);
    EXPECT_DOUBLE_EQ(Acc()->GetEchelle(), 0.05);
}

// The library pop-up switches the controls with the entry chosen: a PDF shows its page field and
// rendering boxes, a JPEG picture neither those nor the drawing's, a library document its
// drawing's.
TEST_F(Accessory2DDialog, PdfAndJpegLibrariesSwitchTheControls) {
    for (const char* nom : {"plan.pdf", "photo.jpg"}) {
        // The stream is a temporary, closed at the end of the statement, so the file is written
        // before it is added. Its content is a single letter, and the entry number exceeds 1
        // because Plans already holds entry 1.
        std::ofstream(folder.Path() / nom) << "x";
        EXPECT_GT(liste->AjouterBibliotheque(folder.Path() / nom, 2, ""), 1u);
    }
    Accessoire2D* a = Placer();
    // One row per library entry looked at. True means that all the controls tested for the group
    // are shown, false that at least one is hidden or absent.
    struct Vu {
        std::string entree;
        bool page, rendu, dessin;
    };
    std::vector<Vu> vus;
    h.modal.Expect(kDialogueAccessoire2D, FourChar("cncl")).during = [&](TWindow& w) {
        auto* popd = dynamic_cast<TPopup*>(w.FindSubView(FourChar("popd")));
        ASSERT_NE(popd, nullptr);
        const auto montre = [&w](const char (&id)[5]) {
            TView* v = w.FindSubView(FourChar(id));
            return v && v->IsShown();
        };
        const auto note = [&](const std::string& entree) {
            vus.push_back({entree, montre("nump") && montre("sta1"),
                           montre("mdia") && montre("bmml"),
                           montre("popr") && montre("lset") && montre("notx") && montre("calc")});
        };
        note("opened");
        for (const char* fin : {".pdf", ".jpg", "Plans"}) {
            const auto& items = popd->GetItems();
            // The entry is found by a piece of its text, and the pop-up counts from 1, hence i +
            // 1. Without a match the selection would stay put and the next note would repeat the
            // previous state.
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i].find(fin) != std::string::npos)
                    popd->StoreScriptValue(std::to_string(i + 1));
            note(fin);
        }
    };
    EXPECT_EQ(a->Edit(doc), 0);
    // The opening state plus three choices make four rows; the loop below indexes them, so a wrong
    // count must stop the test here.
    ASSERT_EQ(vus.size(), 4u);
    // Rows follow the order of the notes: opened, PDF, JPEG, Plans. The last equals the first,
    // which shows that returning to the library document brings its controls back.
    const bool attendu[4][3] = {
        {false, false, true}, {true, true, false}, {false, false, false}, {false, false, true}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(vus[i].entree);
        EXPECT_EQ(vus[i].page, attendu[i][0]);
        EXPECT_EQ(vus[i].rendu, attendu[i][1]);
        EXPECT_EQ(vus[i].dessin, attendu[i][2]);
    }
}

} // namespace
