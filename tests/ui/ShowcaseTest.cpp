// The test window with one control of each kind bound to values, photographed as the user sees
// it (kept with the test results: ui-controls.png), and the grids of the colour and
// insertion-point choosers while a press holds them open (ui-colour-grid.png,
// ui-insertion-point.png).

#include "UiTestSupport.h"

#include "ui/controles/BButton.h"
#include "ui/controles/BColor.h"
#include "ui/controles/BInsertPt.h"
#include "ui/controles/BListElemListe.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/controles/TKorCalqueList.h"
#include "ui/raccourcis/TPdfView.h"

#include "foundation/ClutColors.h"
#include "foundation/DFlag.h"
#include "foundation/ELBDD.h"
#include "foundation/EValue.h"
#include "model/database/BaseDD.h"
#include "model/lists/DListe.h"
#include "model/lists/LCalque.h"
#include "model/lists/STxtListe.h"

#include "platform/framework/TTracker.h"
#include "platform/resources/Resources.h"

#include <QImage>
#include <QPixmap>
#include <QTest>

#include <filesystem>

namespace {

// Turns widgets into picture files in the artefact folder. The pictures are kept to be looked at;
// the test checks that each one could be made and saved, not what it shows.
class ShowcaseTest : public UiTest {
protected:
    // The folder is created on demand, and one that already exists is no error, so any picture may
    // be the first to be saved.
    static std::filesystem::path Artefact(const char* nom) {
        std::filesystem::create_directories(KOR_ARTEFACTS);
        return std::filesystem::path(KOR_ARTEFACTS) / nom;
    }
    // A failed ASSERT leaves this helper and not the test that called it, so the pictures after a
    // failed one are still attempted.
    static void Enregistre(QWidget* w, const char* nom) {
        const QImage image = w->grab().toImage();
        ASSERT_FALSE(image.isNull());
        ASSERT_TRUE(image.save(QString::fromStdString(Artefact(nom).string())));
    }
};

TEST_F(ShowcaseTest, OneControlOfEachKind) {
    // The override is global to the program's resources. It has to be in place before the palette
    // is built and is taken away once the main picture is saved, so that later tests read the real
    // strings.
    platform::resources::OverrideStringList(9901,
                                            std::vector<std::string>{"Click a control to try it"});
    BChangeStaticText::ResetLastChange();
    h.clock.ticks = 1000;
    TKorDoc& d = Document();
    TWindow& p = Palette();
    BaseDD& base = *d.GetBase();

    // The controls are bound to the addresses of these locals, so the values are declared ahead of
    // the binding calls and stay in scope until the last picture is taken.
    ELBDD largeur(20000);
    EVStr texte("");
    texte.SetUniStr("Living room");
    unsigned char vertical = 1;
    uint16_t gras = 0x0004;
    int32_t alignement = 2;
    EReel lumiere(2.0);
    lumiere.SetLimits(0.01, 100);
    ELong pas(25);
    LCalque* calques = base.GetListeCalque();
    for (const char* nom : {"Walls", "Furniture", "Dimensions"})
        calques->AddECalque(nom);
    EUShort calque(uint16_t(2));
    EUShort attache(uint16_t(0));
    EShort trait(int16_t(3));
    EShort epaisseur(int16_t(2));
    EULong brosse(uint32_t(5));
    EShort extremite(int16_t(2));
    EULong couleur(ColorFromClut(12));
    EShort insertion(int16_t(20));
    unsigned char stable = 1;
    ELBDD dilatation(100);
    STxtListe styles;
    // The list stands alone, outside the document's database, so it is initialised here before the
    // default styles are added to it.
    styles.IListe(STxtListe::kType, nullptr, 0);
    styles.AjouterStylesDefaut();
    EUShort style(uint16_t(3));
    DListe* dessins = base.GetDrawingListe();
    for (const char* nom : {"Ground floor", "First floor", "Roof"})
        dessins->AddDListe(nom, &d);
    DFlag appartient, courants, edite, garde;
    edite.SetON(2);
    garde.SetOFF(DFlag::kAllFlags);

    using framework::FourChar;
    IEdit(&p, FourChar("larg"), &largeur, nullptr);
    IEdit(&p, FourChar("text"), &texte, nullptr);
    IBCheckBox(&p, FourChar("vert"), &vertical, nullptr);
    IBCheckBoxField(&p, FourChar("bold"), &gras, 2, 2, nullptr);
    // The radio buttons share one variable and stand for 1, 2 and 3 in this order. As alignement
    // is 2, "cent" is the one shown chosen.
    int32_t valeur = 0;
    for (const char* id : {"gauc", "cent", "droi"})
        IBRadio(&p, Id(id), &alignement, ++valeur, nullptr);
    ISlider(&p, FourChar("ambi"), &lumiere, nullptr);
    IEdit(&p, FourChar("pas-"), &pas, nullptr);
    IPopMenu(&p, FourChar("lmnu"), &calque, calques, 1, "New layer...", nullptr, nullptr);
    IPopMenuAttach(&p, FourChar("atch"), &attache, dessins, 1, nullptr, nullptr, nullptr);
    ISelTx(&p, FourChar("txtr"), &trait, nullptr, nullptr);
    ISelEp(&p, FourChar("epai"), &epaisseur, nullptr, nullptr);
    ISelBr(&p, FourChar("bros"), &brosse, nullptr, nullptr);
    IBExtCot(&p, FourChar("ext0"), &extremite, -1, nullptr, nullptr);
    IColor(&p, FourChar("coul"), &couleur, nullptr, nullptr);
    IInsertPt(&p, FourChar("inpt"), &insertion, nullptr, nullptr);
    IBCheckBox(&p, FourChar("stab"), &stable, nullptr);
    IEdit(&p, FourChar("dilx"), &dilatation, nullptr);
    IListElemListe(&p, FourChar("LIST"), &style, &styles, nullptr);
    ICalqueList(&p, FourChar("LAYR"), &base, &calque, nullptr);
    IDrawingFlagList0(&p, FourChar("DRWG"), &courants, dessins, nullptr);
    IDrawingFlagList(&p, FourChar("DRFL"), &appartient, dessins, nullptr);
    IDrawingFlagList2(&p, FourChar("DRF2"), &edite, &garde, dessins, nullptr);
    DFlag edite3, garde3;
    // Everything is switched off first and flag 3 on afterwards; in the other order the clearing
    // would take flag 3 away again.
    garde3.SetOFF(DFlag::kAllFlags);
    garde3.SetON(3);
    IDrawingFlagList3(&p, FourChar("DRF3"), &edite3, &garde3, dessins, nullptr);
    Vue<TPdfView>(p, "pdff")->GetScale().Set(5);
    // Row 3 gets another state so that the picture shows more than one kind of layer line. The
    // list is unlocked below, after the last use of the entry.
    if (auto* layers = Vue<TKorCalqueList>(p, "LAYR"))
        if (auto* e = dynamic_cast<ECalque*>(layers->EntryOfRow(3))) e->SetState(2);
    calques->Unlock();
    // Pending commands and events are run before the grab, so that the picture shows the controls
    // with their bound values.
    h.drain();
    Traite();

    Enregistre(p.TopLevel(), "ui-controls.png");
    platform::resources::ResetOverrides();

    // The colour grid and the insertion point while a press holds them open.
    for (const auto& [id, nom] :
         {std::pair{"coul", "ui-colour-grid.png"}, std::pair{"inpt", "ui-insertion-point.png"}}) {
        // Both choosers are reached through their common type BPopItem, so one loop serves the
        // colour grid and the insertion point.
        auto* choix = dynamic_cast<BPopItem*>(p.FindSubView(TView::ViewId(Id(id))));
        ASSERT_NE(choix, nullptr);
        // A press with no release keeps the grid open. Its window exists while the press is held,
        // so it is checked and photographed before the release.
        QTest::mousePress(choix->GetPeer(), Qt::LeftButton, {}, QPoint(4, 4));
        ASSERT_NE(choix->GetPopupWindow(), nullptr);
        Traite();
        Enregistre(choix->GetPopupWindow()->TopLevel(), nom);
        // The release at a point off the grid ends the press before the next chooser is pressed.
        TTracker::Release({-100, -100});
    }
}

} // namespace
