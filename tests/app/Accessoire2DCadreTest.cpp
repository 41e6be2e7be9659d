// The 2D accessory fitted into a dragged frame (command 2105) in a page layout: the press and the
// release are two opposite corners; the accessory's origin is their middle and its clip their
// rectangle parallel to the model's axes, whichever corner the drag starts from. The 2D settings
// name a PNG picture of 40 x 20 pixels.

#include "support/app/ClicOutil.h"
#include "support/app/Harness.h"

#include "files/FichierTestSupport.h"

#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/VuesDocument.h"
#include "drawing/TDessin.h"
#include "elements/building/Accessoire2D.h"
#include "files/BddListeKor.h"
#include "foundation/Commandes.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/settings/Acc2Param.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/graphics/Image.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

XPoint3 P(double x, double y) {
    return XPoint3(x, y, 0);
}

class Accessoire2DCadre : public ::testing::Test {
protected:
    Accessoire2DCadre() {
        platform::graphics::Image image(40, 20);
        image.Fill(0xFFFF0000);
        EXPECT_TRUE(image.SavePng(folder.Path() / "plan.png"));
        // A page layout: a new document saved with the layout's file head.
        h.newDocument();
        h.save(32, folder.Path() / "vide.kor");
        h.post(31);
        std::string octets = ReadFileBytes(folder.Path() / "vide.kor");
        octets.replace(0, 4, files_tests::Code("KFLY"));
        std::ofstream(folder.Path() / "Page", std::ios::binary) << octets;
        doc = h.open(folder.Path() / "Page");
        EXPECT_NE(doc, nullptr);
        if (!doc) return;
        EXPECT_TRUE(doc->IsLayout());
        doc->Vues().SetDessin(&dessin);
        auto* liste = dynamic_cast<BddListeKor*>(doc->GetBase()->GetAcc2Liste());
        EXPECT_NE(liste, nullptr);
        if (liste) EXPECT_EQ(liste->AjouterBibliotheque(folder.Path() / "plan.png", 2, ""), 1u);
        Reglages()->fAccessoire.Set(1);
        doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 1;
    }
    ~Accessoire2DCadre() override {
        if (doc) doc->Vues().SetDessin(nullptr);
    }

    Acc2Param* Reglages() { return doc->GetPreferences()->GetAcc2Param(); }
    Accessoire2D* Dernier() {
        BaseDD& b = *doc->GetBase();
        auto* a = dynamic_cast<Accessoire2D*>(b.GetElem(b.GetNbElem()));
        b.Unlock();
        return a;
    }
    static std::vector<std::pair<double, double>> Clip(Accessoire2D* a) {
        std::vector<std::pair<double, double>> c;
        for (int32_t i = 0; i < Accessoire2D::kNbClip; ++i)
            c.emplace_back(a->GetClipPt(i).x, a->GetClipPt(i).y);
        std::sort(c.begin(), c.end());
        return c;
    }

    Harness h;
    TempFolder folder;
    TDessin dessin;
    TKorDoc* doc = nullptr;
};

// From each corner the same accessory: origin (300, 200), clip (100, 100)-(500, 300). The frame
// follows the mouse while the button is down and adds nothing; one accessory per drag, one undo
// step each; the history holds the two corners.
TEST_F(Accessoire2DCadre, ADragGivesTheMiddleAndTheAxisRectangleFromEveryCorner) {
    ASSERT_NE(doc, nullptr);
    h.post(cmd::kPoserAcc2DCadre);
    ASSERT_NE(doc->Outils().FonctionActive(), nullptr);
    ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(), uint32_t(cmd::kPoserAcc2DCadre));
    EXPECT_NE(doc->GetMessageLigne().find("Press at one corner"), std::string::npos)
        << doc->GetMessageLigne();
    const std::pair<XPoint3, XPoint3> drags[] = {{P(100, 100), P(500, 300)},
                                                 {P(500, 300), P(100, 100)},
                                                 {P(100, 300), P(500, 100)},
                                                 {P(500, 100), P(100, 300)}};
    const std::vector<std::pair<double, double>> rectangle = {
        {100, 100}, {100, 300}, {500, 100}, {500, 300}};
    uint32_t n = doc->GetBase()->GetNbElem();
    for (const auto& [a, b] : drags) {
        SCOPED_TRACE(std::to_string(a.x) + "," + std::to_string(a.y));
        const int32_t undo = doc->GetBase()->GetNbUndo();
        clic_outil::Presser(*doc, a);
        clic_outil::Placer(*doc, b);
        XPoint3 curseur = b;
        doc->Outils().FonctionActive()->Reticule(curseur);
        EXPECT_EQ(doc->GetBase()->GetNbElem(), n);
        clic_outil::Relacher(*doc, b);
        ASSERT_EQ(doc->GetBase()->GetNbElem(), ++n);
        Accessoire2D* acc = Dernier();
        ASSERT_NE(acc, nullptr);
        EXPECT_EQ(acc->GetBibID(), 1u);
        EXPECT_EQ(acc->GetOrigineStockee(), P(300, 200));
        EXPECT_TRUE(acc->HasClip());
        EXPECT_EQ(Clip(acc), rectangle);
        EXPECT_TRUE(acc->HasHistorique());
        EXPECT_EQ(doc->GetBase()->GetNbUndo(), std::min(undo + 1, 4));
        EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 0);
    }
    doc->GetBase()->Undo(doc);
    EXPECT_EQ(doc->GetBase()->GetNbElem(), n - 1);
}

// With the history switch off the accessory keeps no history, and its record is as long as one
// without history.
TEST_F(Accessoire2DCadre, WithTheHistorySwitchOffTheAccessoryKeepsNoHistory) {
    ASSERT_NE(doc, nullptr);
    doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 0;
    h.post(cmd::kPoserAcc2DCadre);
    clic_outil::Glisser(*doc, P(100, 100), P(500, 300));
    Accessoire2D* acc = Dernier();
    ASSERT_NE(acc, nullptr);
    EXPECT_FALSE(acc->HasHistorique());
    EXPECT_EQ(acc->GetTaille(), uint32_t(sizeof(Accessoire2D)));
    EXPECT_EQ(acc->GetOrigineStockee(), P(300, 200));
}

// The accessory placed by one click (command 2100) takes the settings' layer setting and extra
// code, as the frame tool does: into its history (parameters 4 and 5) and so into the element.
// With the history switch off it keeps no history, and its record is as long as one without.
TEST_F(Accessoire2DCadre,
       APlacedAccessoryTakesTheLayerSettingAndExtraCodeAndObeysTheHistorySwitch) {
    ASSERT_NE(doc, nullptr);
    Reglages()->fCalqueSet.Set(2);
    Reglages()->fValeur1.Set(7);
    for (const bool histoire : {true, false}) {
        SCOPED_TRACE(histoire ? "history kept" : "no history");
        doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = histoire ? 1 : 0;
        h.post(cmd::kPoserAcc2D);
        ASSERT_NE(doc->Outils().FonctionActive(), nullptr);
        ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(), uint32_t(cmd::kPoserAcc2D));
        const uint32_t n = doc->GetBase()->GetNbElem();
        clic_outil::Cliquer(*doc, P(100, 100));
        ASSERT_EQ(doc->GetBase()->GetNbElem(), n + 1);
        Accessoire2D* acc = Dernier();
        ASSERT_NE(acc, nullptr);
        EXPECT_EQ(acc->GetCalqueDessin(), 2);
        EXPECT_EQ(acc->GetOptionDessin(), 7);
        EXPECT_EQ(acc->GetOrigineStockee(), P(100, 100));
        ASSERT_EQ(acc->HasHistorique(), histoire);
        if (histoire) {
            Historique* hist = nullptr;
            ASSERT_EQ(acc->GetHistorique(&hist), 0);
            double calque = 0, code = 0;
            EXPECT_EQ(hist->GetParam(&calque, 4), 0);
            EXPECT_EQ(hist->GetParam(&code, 5), 0);
            EXPECT_EQ(calque, 2);
            EXPECT_EQ(code, 7);
        } else {
            EXPECT_EQ(acc->GetTaille(), uint32_t(sizeof(Accessoire2D)));
        }
        h.post(cmd::kOutilSelectionRepos);
    }
}

// No 2D accessory chosen: message 172, no tool.
TEST_F(Accessoire2DCadre, WithoutALibraryTheCommandSaysSo) {
    ASSERT_NE(doc, nullptr);
    Reglages()->fAccessoire.Set(0);
    h.post(cmd::kPoserAcc2DCadre);
    EXPECT_NE(doc->GetMessageLigne().find("No 2D accessory is chosen"), std::string::npos)
        << doc->GetMessageLigne();
    Fonction* outil = doc->Outils().FonctionActive();
    EXPECT_TRUE(!outil || outil->GetNumero() != uint32_t(cmd::kPoserAcc2DCadre));
}

} // namespace
