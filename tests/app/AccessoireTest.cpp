// 3D accessories through the application: the library document chosen as the palette's pop-up
// chooses it, command 1700 places the accessory at a click, the document saves and reopens with its
// library and draws it; a missing library is told and asked about when the document opens;
// command 9994 explodes the selected accessories.

#include "support/app/Harness.h"

#include "files/FichierTestSupport.h"

#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/VuesDocument.h"
#include "drawing/TDessin.h"
#include "elements/building/Accessoire2D.h"
#include "elements/building/Accessoire3D.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "files/BddListeKor.h"
#include "foundation/Commandes.h"
#include "model/database/BaseDD.h"
#include "model/services/Questions.h"
#include "model/settings/Acc2Param.h"
#include "model/settings/Acc3Param.h"
#include "model/settings/HuiParam.h"
#include "model/settings/PreferenceApp.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/graphics/Image.h"
#include "platform/system/Alerts.h"
#include "tools/accessoires/OutilAccessoire.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each entry is a question's template number, a space and its text, written by the hook that the
// fixture installs. The fixture empties the list for each test, so a test counts only its own
// questions.
std::vector<std::string> gQuestions;

class AccessoiresApp : public ::testing::Test {
protected:
    AccessoiresApp() {
        gQuestions.clear();
        // The hook takes the place of the question window: it records the question and returns 0
        // at once, so nothing waits for a user. Tests that expect no question check that the list
        // is still empty.
        gQuestionWindowChoix = [](int16_t templateId, const std::string& text) -> int32_t {
            gQuestions.push_back(std::to_string(templateId) + " " + text);
            return 0;
        };
    }
    // The hook is a global that would outlive the fixture. AccessoiresAlertes needs it unset,
    // because there the questions have to come as alerts.
    ~AccessoiresApp() override { gQuestionWindowChoix = nullptr; }

    fs::path At(const char* name) const { return folder.Path() / name; }
    // The library file chosen in the list as the palettes' library pop-ups choose it (the file
    // question answered); its entry, 0 when refused.
    uint32_t Choisir(TKorDoc& d, BddListe* liste, const fs::path& fichier) {
        // The answer is set before the call, since Choisir asks its file question while it runs.
        h.files.Answer(fichier);
        auto* kor = dynamic_cast<BddListeKor*>(liste);
        // A list that is not a BddListeKor gives 0, the same result as a refused choice.
        return kor ? kor->Choisir(d.GetCheminDocument()) : 0;
    }

    // The library: two blocks (0, 0, 0)-(1000, 500, 800) and (1000, 0, 0)-(1200, 500, 2000).
    void Bibliotheque() {
        // The library document stays open after its save. A test that needs it closed has to post
        // 31 for it as well as for its own document.
        TKorDoc& d = h.newDocument();
        BaseDD& b = *d.GetBase();
        for (const auto& [min, max] : {std::pair{XPoint3(0, 0, 0), XPoint3(1000, 500, 800)},
                                       std::pair{XPoint3(1000, 0, 0), XPoint3(1200, 500, 2000)}}) {
            // The element is built in the storage the database hands out, then initialised, then
            // added; Unlock comes last, after the final use of the pointer.
            void* place = b.GetNouveau(sizeof(Bloc));
            auto* bloc = ::new (place) Bloc(min, max);
            bloc->IBloc(&b, nullptr);
            // A failed ASSERT leaves only this helper: the calling test would go on without a
            // saved library.
            ASSERT_EQ(b.AjouterElement(bloc, 1, 0), 0);
            b.Unlock();
        }
        h.save(32, At("Table"));
    }

    // A press at (x, y, 0) with the tool of the document.
    int16_t Clic(TKorDoc& doc, double x, double y) {
        // With no active tool the result is -1, so it cannot be mistaken for the 0 of an accepted
        // click.
        Fonction* tool = doc.Outils().FonctionActive();
        if (!tool) return -1;
        // The tool gets the snapped point before the click itself. The same x and y serve as
        // screen and model coordinates, and the view point drops their fractions.
        tool->SetLastPntS(XPoint2(x, y), XPoint3(x, y, 0), doc.GetBase(), nullptr);
        return doc.Outils().ClicFonction(XPoint3(x, y, 0),
                                         FonctionViewPoint{int32_t(x), int32_t(y)}, false);
    }

    // Finds the live accessory with the lowest ID, or null; IDs start at 1 and dead elements are
    // passed over. The database is not unlocked here: the caller does it after its last use of the
    // pointer.
    static Accessoire3D* Accessoire(TKorDoc& doc) {
        BaseDD& b = *doc.GetBase();
        for (uint32_t id = 1; id <= b.GetNbElem(); ++id)
            if (auto* a = dynamic_cast<Accessoire3D*>(b.GetElem(id)); a && !a->Is(ElemBase::kMort))
                return a;
        return nullptr;
    }

    Harness h;
    TempFolder folder;
};

TEST_F(AccessoiresApp, PlacedAtAClickSavedReopenedAndExploded) {
    Bibliotheque();
    TKorDoc& doc = h.newDocument();
    TDessin dessin;
    doc.Vues().SetDessin(&dessin);
    // The library chosen in the 3D accessory palette.
    doc.GetPreferences()->GetAcc3Param()->fAccessoire.Set(
        Choisir(doc, doc.GetBase()->GetAcc3Liste(), At("Table")));
    // The library is set in the preferences before the command is posted: with none chosen, the
    // command makes no tool and the former one stays active.
    h.post(FoncPoseAcc::kCommande);
    ASSERT_NE(doc.Outils().FonctionActive(), nullptr);
    ASSERT_EQ(doc.Outils().FonctionActive()->GetNumero(), uint32_t(FoncPoseAcc::kCommande));
    ASSERT_EQ(doc.GetBase()->GetAcc3Liste()->GetNbElem(), 1u);
    ASSERT_EQ(Clic(doc, 5000, 0), 0);
    Accessoire3D* a = Accessoire(doc);
    ASSERT_NE(a, nullptr);
    // The accessory refers to its library by entry number in the list. "Table" is the sole entry,
    // hence 1.
    EXPECT_EQ(a->GetBibID(), 1u);
    XPoint3 min, max;
    ASSERT_EQ(a->CalculEncombrement(), 1);
    a->GetEncombrement(&min, &max);
    // Insertion point 0 of the settings: box corner 0 (xmin, ymax, zmin) = (0, 500, 0) on the
    // click.
    EXPECT_EQ(min, XPoint3(5000, -500, 0));
    // The library's far corner (1200, 500, 2000) less the insertion corner (0, 500, 0), plus the
    // click (5000, 0, 0), gives (6200, 0, 2000).
    EXPECT_EQ(max, XPoint3(6200, 0, 2000));
    doc.GetBase()->Unlock();
    // The drawing is a local that the document merely points to, so it is detached before the
    // document closes.
    doc.Vues().SetDessin(nullptr);
    h.save(32, At("Maison"));
    // Closing the document makes the next open read the file, so the checks below bear on what was
    // saved.
    h.post(31);

    TKorDoc* lu = h.open(At("Maison"));
    ASSERT_NE(lu, nullptr);
    a = Accessoire(*lu);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->CalculEncombrement(), 1);
    a->GetEncombrement(&min, &max);
    EXPECT_EQ(min, XPoint3(5000, -500, 0));
    EXPECT_EQ(max, XPoint3(6200, 0, 2000));
    EXPECT_NE(lu->GetBase()->GetAcc3Base(1), nullptr);
    // The library file is still at its place, so opening the document asks nothing.
    EXPECT_TRUE(gQuestions.empty());

    // Exploded: the two blocks of the library in its place.
    a->FlagON(ElemBase::kSelection);
    // The flag is set while the element is held; after this the pointer is not used until it is
    // assigned again, as the command removes the accessory.
    lu->GetBase()->Unlock();
    h.post(cmd::kExploserCotationsAccessoires);
    EXPECT_EQ(Accessoire(*lu), nullptr);
    BaseDD& b = *lu->GetBase();
    // Two elements in all: the blocks have replaced the accessory, which leaves no entry behind.
    ASSERT_EQ(b.GetNbElem(), 2u);
    // Element 2 is the library's second block. Its corner (1000, 0, 0) moves by (5000, -500, 0),
    // the same shift as the accessory had, to (6000, -500, 0).
    b.GetElem(2)->CalculEncombrement();
    b.GetElem(2)->GetEncombrement(&min, &max);
    EXPECT_EQ(min, XPoint3(6000, -500, 0));
    EXPECT_EQ(max, XPoint3(6200, 0, 2000));
    b.Unlock();
}

TEST_F(AccessoiresApp, ALibraryRelativeToADocumentWithoutFileIsRefused) {
    Bibliotheque();
    TKorDoc& d = h.newDocument();
    ASSERT_NE(gPref, nullptr);
    // The preferences belong to the whole application, so the mode is kept and put back right
    // after the call.
    const int32_t mode = gPref->fModeBiblio;
    gPref->fModeBiblio = PreferenceApp::kRelatifDocument;
    auto* liste = dynamic_cast<BddListeKor*>(d.GetBase()->GetAcc3Liste());
    ASSERT_NE(liste, nullptr);
    // The document has never been saved, so there is no folder to which a relative path could
    // refer. No file answer is prepared, because the refusal comes before the file question.
    EXPECT_EQ(liste->Choisir(d.GetCheminDocument()), 0u);
    gPref->fModeBiblio = mode;
    EXPECT_TRUE(h.alertShows(442));
    ASSERT_NE(h.front(), nullptr);
    EXPECT_EQ(h.front()->GetBase()->GetAcc3Liste()->GetNbElem(), 0u);
    EXPECT_TRUE(h.files.requests.size() == 1u) << "the library's own save only";
}

TEST_F(AccessoiresApp, ADoorFrameIsFittedIntoTheOpeningClicked) {
    Bibliotheque();
    TKorDoc& doc = h.newDocument();
    BaseDD& b = *doc.GetBase();
    // A wall and an opening 900 wide (x), 200 thick (y) and 2100 high in it.
    void* place = b.GetNouveau(sizeof(Bloc));
    // The wall is added first and gets ID 1; the opening then gets ID 2, which the parent check
    // below relies on.
    auto* mur = ::new (place) Bloc(XPoint3(0, 0, 0), XPoint3(1000, 200, 3000));
    mur->IBloc(&b, nullptr);
    ASSERT_EQ(b.AjouterElement(mur, 1, 0), 0);
    b.Unlock();
    // Both outlines run in the same order, so bas[i] lies directly below haut[i].
    const XPoint3 bas[4] = {XPoint3(100, 0, 0), XPoint3(1000, 0, 0), XPoint3(1000, 200, 0),
                            XPoint3(100, 200, 0)};
    const XPoint3 haut[4] = {XPoint3(100, 0, 2100), XPoint3(1000, 0, 2100),
                             XPoint3(1000, 200, 2100), XPoint3(100, 200, 2100)};
    place = b.GetNouveau(sizeof(Ouv));
    auto* ouv = ::new (place) Ouv;
    ouv->IOuv(bas, haut, &b, nullptr, 0, 1);
    ASSERT_EQ(b.AjouterElement(ouv, 1, 0), 0);
    b.Unlock();
    TDessin dessin;
    doc.Vues().SetDessin(&dessin);
    // Door frames have their own library list and their own setting, apart from those of the 3D
    // accessories.
    doc.GetPreferences()->GetHuiParam()->fHuisserie.Set(
        Choisir(doc, doc.GetBase()->GetHuiListe(), At("Table")));
    h.post(FoncPoseHui::kCommande);
    ASSERT_NE(doc.Outils().FonctionActive(), nullptr);
    ASSERT_EQ(doc.Outils().FonctionActive()->GetNumero(), uint32_t(FoncPoseHui::kCommande));
    // A click outside every opening makes nothing.
    EXPECT_NE(Clic(doc, 5000, 5000), 0);
    // Clic works at z = 0 only, so this click is given by hand: (500, 100, 1000) lies inside the
    // opening, which spans 100 to 1000, 0 to 200 and 0 to 2100.
    Fonction* outil = doc.Outils().FonctionActive();
    outil->SetLastPntS(XPoint2(500, 100), XPoint3(500, 100, 1000), &b, nullptr);
    ASSERT_EQ(
        doc.Outils().ClicFonction(XPoint3(500, 100, 1000), FonctionViewPoint{500, 100}, false), 0);
    doc.Vues().SetDessin(nullptr);
    Accessoire3D* f = Accessoire(doc);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->IsHuisserie());
    // The frame is a child of the opening, not of the wall.
    EXPECT_EQ(f->GetIDPere(), 2u);
    // Fitted on all three axes (the settings' default): 900 / 1200, 200 / 500 and 2100 / 2000
    // of the library (0, 0, 0)-(1200, 500, 2000), its point 8 (600, 500, 0) on the click.
    ASSERT_EQ(f->CalculEncombrement(), 1);
    XPoint3 min, max;
    f->GetEncombrement(&min, &max);
    // Factors such as 200 / 500 = 0.4 have no exact binary form, hence a tolerance where the other
    // tests compare exactly.
    auto proche = [](const XPoint3& a, const XPoint3& c) {
        return std::fabs(a.x - c.x) < 1e-9 && std::fabs(a.y - c.y) < 1e-9 &&
               std::fabs(a.z - c.z) < 1e-9;
    };
    // The scales are 0.75, 0.4 and 1.05. From the click, x = 500 - 600 * 0.75 = 50, y = 100 - 500
    // * 0.4 = -100 and z = 1000.
    EXPECT_TRUE(proche(min, XPoint3(50, -100, 1000))) << min.x << " " << min.y << " " << min.z;
    // Likewise x = 500 + 600 * 0.75 = 950, y = 100 and z = 1000 + 2000 * 1.05 = 3100.
    EXPECT_TRUE(proche(max, XPoint3(950, 100, 3100))) << max.x << " " << max.y << " " << max.z;
    b.Unlock();
}

TEST_F(AccessoiresApp, AMissingLibraryIsToldAndAskedAboutWhenTheDocumentOpens) {
    Bibliotheque();
    TKorDoc& doc = h.newDocument();
    TDessin dessin;
    doc.Vues().SetDessin(&dessin);
    doc.GetPreferences()->GetAcc3Param()->fAccessoire.Set(
        Choisir(doc, doc.GetBase()->GetAcc3Liste(), At("Table")));
    h.post(FoncPoseAcc::kCommande);
    ASSERT_EQ(Clic(doc, 0, 0), 0);
    doc.Vues().SetDessin(nullptr);
    h.save(32, At("Maison"));
    h.post(31);
    // The first 31 closes the house, this one the library document that Bibliotheque left open,
    // before its file is removed.
    h.post(31);
    fs::remove(At("Table"));

    // Counted after both documents are closed, so the open below may add just one.
    const size_t documents = h.documentCount();
    TKorDoc* lu = h.open(At("Maison"));
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(h.documentCount(), documents + 1) << "nothing else is opened";
    EXPECT_TRUE(h.alertShows(216));
    ASSERT_EQ(gQuestions.size(), 1u);
    // Five characters cover the template number and the space the hook puts after it; the
    // question's wording is left free.
    EXPECT_EQ(gQuestions[0].substr(0, 5), "1060 ");
    // The accessory stays, drawn as the mark of a missing library; its box is its origin.
    Accessoire3D* a = Accessoire(*lu);
    ASSERT_NE(a, nullptr);
    // The result is 0 without the library, against 1 when the box could be worked out from it.
    EXPECT_EQ(a->CalculEncombrement(), 0);
    lu->GetBase()->Unlock();
}

TEST_F(AccessoiresApp, A2DImageIsPlacedInALayoutAndReopensWithItsFile) {
    platform::graphics::Image image(40, 20);
    image.Fill(0xFFFF0000);
    ASSERT_TRUE(image.SavePng(At("plan.png")));
    // A page layout: a new document saved with the layout's file head.
    h.newDocument();
    h.save(32, At("vide.kor"));
    h.post(31);
    std::string octets = ReadFileBytes(At("vide.kor"));
    // Only the first four bytes change, the rest of the saved document being kept; IsLayout
    // confirms below that this is enough.
    octets.replace(0, 4, files_tests::Code("KFLY"));
    // The stream is a temporary, destroyed at the end of the statement, so the file is written out
    // and closed before it is opened. Binary mode keeps the bytes unchanged.
    std::ofstream(At("Page"), std::ios::binary) << octets;
    TKorDoc* doc = h.open(At("Page"));
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->IsLayout());
    TDessin dessin;
    doc->Vues().SetDessin(&dessin);
    doc->GetPreferences()->GetAcc2Param()->fAccessoire.Set(
        Choisir(*doc, doc->GetBase()->GetAcc2Liste(), At("plan.png")));
    h.post(OutilPoseAccessoire2D::kCommande);
    ASSERT_NE(doc->Outils().FonctionActive(), nullptr);
    ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(),
              uint32_t(OutilPoseAccessoire2D::kCommande));
    ASSERT_EQ(Clic(*doc, 300, 400), 0);
    doc->Vues().SetDessin(nullptr);
    // The layout was empty, so the placed image is element 1.
    auto* a = dynamic_cast<Accessoire2D*>(doc->GetBase()->GetElem(1));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetURLFromImageExt(), At("plan.png"));
    EXPECT_EQ(a->GetOrigineStockee(), XPoint3(300, 400, 0));
    doc->GetBase()->Unlock();
    h.save(32, At("Page"));
    h.post(31);

    TKorDoc* lu = h.open(At("Page"));
    ASSERT_NE(lu, nullptr);
    EXPECT_FALSE(h.alertShows(218)) << "an image is not a missing library";
    a = dynamic_cast<Accessoire2D*>(lu->GetBase()->GetElem(1));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetURLFromImageExt(), At("plan.png"));
    lu->GetBase()->Unlock();
}

// Without the dialogs, the missing library is asked about in an alert whose buttons are the
// answers: Remove, then Remove again to confirm, removes the accessory and erases the entry.
TEST(AccessoiresAlertes, AMissingLibraryIsRemovedThroughTheAlerts) {
    // This test has its own harness instead of the fixture, so no question hook is set and the
    // alerts are used.
    Harness h;
    TempFolder folder;
    {
        TKorDoc& lib = h.newDocument();
        void* place = lib.GetBase()->GetNouveau(sizeof(Bloc));
        auto* bloc = ::new (place) Bloc(XPoint3(0, 0, 0), XPoint3(100, 100, 100));
        bloc->IBloc(lib.GetBase(), nullptr);
        ASSERT_EQ(lib.GetBase()->AjouterElement(bloc, 1, 0), 0);
        lib.GetBase()->Unlock();
        h.save(32, folder.Path() / "Lampe");
        h.post(31);
    }
    TKorDoc& doc = h.newDocument();
    auto* liste = dynamic_cast<BddListeKor*>(doc.GetBase()->GetAcc3Liste());
    ASSERT_NE(liste, nullptr);
    // The entry is added directly, without the file question, and its number is returned.
    ASSERT_EQ(liste->AjouterBibliotheque(folder.Path() / "Lampe", 2, ""), 1u);
    void* place = doc.GetBase()->GetNouveau(sizeof(Accessoire3D));
    // The accessory is built straight into the database, which spares the tool, the drawing and
    // the click.
    auto* a = ::new (place) Accessoire3D;
    a->IAccessoire(doc.GetBase(), nullptr, 1);
    ASSERT_EQ(doc.GetBase()->AjouterElement(a, 1, 0), 0);
    doc.GetBase()->Unlock();
    h.save(32, folder.Path() / "Salon");
    h.post(31);
    std::filesystem::remove(folder.Path() / "Lampe");

    // Earlier alerts may already be recorded, so only those from this index on are compared.
    const size_t avant = h.alerts.shown.size();
    // The message 216 comes in the one-button question window; then Remove and Remove.
    h.alerts.answers = {2, 2};
    // The alerts come up during the open, which is why their answers are queued beforehand: the
    // first 2 goes to alert 1060, the second to the confirmation 1054.
    TKorDoc* lu = h.open(folder.Path() / "Salon");
    ASSERT_NE(lu, nullptr);
    std::vector<int16_t> ids;
    for (size_t i = avant; i < h.alerts.shown.size(); ++i)
        ids.push_back(h.alerts.shown[i].id);
    EXPECT_EQ(ids, (std::vector<int16_t>{1060, 1054}));
    EXPECT_EQ(lu->GetBase()->GetNbUseAcc(1), 0u);
    std::string nom;
    // The entry is not taken out of the list: it keeps its number and is renamed, and accessories
    // refer to libraries by that number.
    lu->GetBase()->GetAcc3Liste()->GetElement(1)->GetName(nom);
    lu->GetBase()->GetAcc3Liste()->Unlock();
    EXPECT_EQ(nom, "Unused");
    // The alerts' templates: the answers in the order of their buttons.
    const auto manquante = platform::system::LoadAlertTemplate(1060);
    ASSERT_TRUE(manquante.has_value());
    // Four buttons here and two in the confirmation, so the answer 2 used above exists in both.
    EXPECT_EQ(manquante->buttons.size(), 4u);
    const auto confirme = platform::system::LoadAlertTemplate(1054);
    ASSERT_TRUE(confirme.has_value());
    EXPECT_EQ(confirme->buttons.size(), 2u);
}

} // namespace
