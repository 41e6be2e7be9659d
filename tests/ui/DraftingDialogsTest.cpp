// The dialogs of the drafting elements in the running program: a double click with the selection
// tool on a contour, a room, a dimension or a text opens its dialog; Edit Selected Elements (319)
// on several elements opens their common dialog; the style dialogs open from the style pop-ups.
// Each OK is one undo step that Undo takes back byte for byte; Cancel changes nothing.

// Before the harness, whose helpers would hide the element class.
#include "elements/drafting/Texte.h"

#include "UiTestSupport.h"

#include "support/app/SaisieChamp.h"

#include "ui/controles/BColor.h"
#include "ui/controles/BPopMenu.h"
#include "ui/controles/BRadio.h"
#include "ui/controles/TKorDrawingFlagList.h"
#include "ui/dialogues/DialoguesDessin.h"

#include "app/FenetresDocument.h"
#include "app/KorQuestions.h"
#include "app/KorView.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "elements/drafting/CompteursStyles.h"
#include "elements/drafting/Contour.h"
#include "elements/drafting/CotationA.h"
#include "elements/drafting/CotationL.h"
#include "elements/drafting/Fontes.h"
#include "elements/drafting/Segment3.h"
#include "foundation/ClutColors.h"
#include "foundation/Commandes.h"
#include "foundation/Messages.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"
#include "model/lists/DListe.h"
#include "model/lists/SCotListe.h"
#include "model/lists/SHachureListe.h"
#include "model/lists/STxtListe.h"
#include "model/lists/StyleCotation.h"
#include "model/lists/StyleHachure.h"
#include "model/lists/StyleTexte.h"
#include "model/services/Questions.h"
#include "model/settings/BlocParam.h"
#include "model/settings/ContourParam.h"
#include "model/settings/CotaParam.h"
#include "model/settings/OuvParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/TexteParam.h"
#include "platform/events/KeyMap.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TTracker.h"
#include "platform/text/MacRoman.h"
#include "platform/text/TextLayout.h"

#include <QPlainTextEdit>
#include <QTest>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using framework::FourChar;

XPoint3 P(double x, double y, double z = 0) {
    return XPoint3(x, y, z);
}

class DraftingDialogs : public UiTest {
protected:
    DraftingDialogs() {
        doc = &Document();
        Histoires(false);
        // A pixel is 2000 model units about (200000, 0).
        TDessin* vue = doc->Fenetres().GetKorView()->GetDessin();
        const XPoint2 centre(200000, 0);
        EXPECT_EQ(vue->SetScale(&centre, 1, 2000, 0), 0);
        for (EmplacementFenetre* e :
             {&gContourEditLocation, &gContourPieceEditLocation, &gCotationLEditLocation,
              &gCotationAEditLocation, &gTexteEditLocation, &gBaseDDEditLocation})
            *e = {};
    }
    ~DraftingDialogs() override {
        platform::events::SetKeyDown(platform::events::kKeyOption, false);
        platform::events::SetKeyDown(platform::events::kKeyShift, false);
    }

    // New elements keep their construction history, or not.
    void Histoires(bool on) {
        doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = on ? 1 : 0;
        doc->GetPreferences()->GetCotaParam()->fHistorique = on ? 1 : 0;
    }

    BaseDD& Base() { return *doc->GetBase(); }
    template <class K> K* E(uint32_t id) {
        auto* e = dynamic_cast<K*>(Base().GetElem(id));
        Base().Unlock();
        return e;
    }
    std::vector<std::string> Records() {
        std::vector<std::string> records;
        for (uint32_t id = 1; id <= Base().GetNbElem(); ++id) {
            const ElemBase* e = Base().GetElem(id);
            records.emplace_back(reinterpret_cast<const char*>(e), e->GetTaille());
            Base().Unlock();
        }
        return records;
    }
    void Attend() { h.clock.Advance(framework::ClickCounter::Interval() + 1); }
    // The selection tool; a click selects the element under p alone.
    void Selectionne(const XPoint3& p) {
        h.post(9997);
        Attend();
        Base().DeselectAll(doc, 1);
        h.click(p);
        Attend();
        ASSERT_EQ(Base().GetNbSelection(), 1u);
    }
    // A double click on the selected element under p opens its dialog.
    void DoubleClic(const XPoint3& p) {
        h.doubleClick(p);
        Attend();
    }
    // The text a static text of the dialog shows, read while it is up.
    static std::string Texte(TWindow& w, const char (&id)[5]) {
        auto* t = dynamic_cast<TControl*>(w.FindSubView(FourChar(id)));
        return t ? t->GetText() : std::string("<none>");
    }
    static bool Montre(TWindow& w, const char (&id)[5]) {
        TView* v = w.FindSubView(FourChar(id));
        return v && v->IsShown();
    }
    // Cell n of the colour grid picked with the mouse (16 columns of 10 pixels).
    static void ChoisitCouleur(TWindow& w, const char (&id)[5], int n) {
        auto* c = dynamic_cast<BColor*>(w.FindSubView(FourChar(id)));
        ASSERT_NE(c, nullptr);
        QTest::mousePress(c->GetPeer(), Qt::LeftButton, {},
                          QPoint(c->Width() / 2, c->Height() / 2));
        const int32_t v = (n / 16) * 10 + 5;
        const int32_t hh = (n % 16) * 10 + 5 + c->Width();
        TTracker::Move({v, hh});
        TTracker::Release({v, hh});
    }
    // A closed contour through the points, drawn with the mouse (the last point clicked again
    // ends it).
    uint32_t ContourDessine(int16_t outil, const std::vector<XPoint3>& points) {
        h.post(outil);
        for (const XPoint3& p : points) {
            Attend();
            h.moveTo(p);
            h.click(p);
        }
        Attend();
        h.click(points.back());
        Attend();
        return Base().GetNbElem();
    }
    void ExpectUnPasAnnulable(int32_t undoAvant, const std::vector<std::string>& avant) {
        EXPECT_EQ(Base().GetNbUndo(), std::min(undoAvant + 1, 4));
        Base().Undo(doc);
        EXPECT_EQ(Records(), avant) << "one undo step takes the change back";
    }

    // A room of 5 m x 4 m and 2.5 m high (20 m2, 50 m3), from (0, 0); with a label, its text
    // placed from the room's construction history as the room tools place it. Answers the room's
    // identifier.
    uint32_t Piece(const char* modele, bool etiquette) {
        BaseDD& base = Base();
        const uint32_t place = uint32_t(sizeof(ContourPiece) + 400);
        auto* piece = ::new (base.GetNouveau(place)) ContourPiece;
        piece->SetTaille(uint32_t(sizeof(ContourPiece)));
        piece->SetTailleMax(place);
        piece->IElemBase(&base, nullptr);
        piece->FlagON(Contour::kFerme);
        EXPECT_EQ(piece->AddNewType(Contour::kPolyligne, 4), 0);
        for (const XPoint3& c : {P(0, 0), P(500000, 0), P(500000, 400000), P(0, 400000)})
            EXPECT_EQ(piece->AddPt(&c), 0);
        piece->SetHauteurMoyenne(250000);
        piece->SetTexteBase(modele);
        piece->CalculEncombrement();
        EXPECT_EQ(base.AjouterElement(piece, 1, 0), 0);
        base.Unlock();
        const uint32_t id = base.GetNbElem();
        if (!etiquette) return id;
        const uint32_t taille = uint32_t(sizeof(::Texte) + Historique::Taille(3, 1));
        auto* t = ::new (base.GetNouveau(taille))::Texte;
        t->SetTaille(taille);
        t->SetTailleMax(taille);
        t->ITexte(&base, nullptr, P(250000, 200000), XVecteur3(0, 20000, 0), XVecteur3(20000, 0, 0),
                  1, true, "Room");
        Historique* histoire = nullptr;
        EXPECT_EQ(t->GetNewHistorique(&histoire, ::Texte::kHistoPiece, 3, 1), 0);
        PntC normale;
        const XVecteur3 n(0, 0, 1);
        normale.Init(&n);
        PntC point;
        const XPoint3 o(250000, 200000, 0);
        point.Init(&o);
        PntC surPiece;
        const XPoint3 bord(0, 0, 0);
        surPiece.Init(eReference, &bord, id, 0, 0, 0, nullptr, 0, 0);
        histoire->SetPntC(normale, 1);
        histoire->SetPntC(point, 2);
        histoire->SetPntC(surPiece, 3);
        histoire->SetParam(2500, 1);
        // The label is the room's first child.
        t->SetIDPere(id);
        EXPECT_EQ(base.AjouterElement(t, 1, 0), 0);
        base.GetElem(id)->MiseAJourFamille(0);
        base.Unlock();
        EXPECT_EQ(base.ExecuteHistorique(base.GetNbElem()), 0);
        return id;
    }

    // A chain of two sub-dimensions of 150 and 200 cm along x, its line through y = 60 cm,
    // drawn with the chain tool (1503 gives the cumulative style).
    uint32_t Chaine(int16_t outil) {
        h.post(outil);
        for (const XPoint3& p :
             {P(0, 0), P(150000, 0), P(350000, 0), P(350000, 0), P(350000, 60000)}) {
            Attend();
            h.moveTo(p);
            h.click(p);
        }
        Attend();
        return Base().GetNbElem();
    }
    // The item of the style pop-up that names the style of that identifier.
    static int16_t ItemDuStyle(BPopMenu& popup, uint32_t id) {
        Liste* liste = popup.GetListe();
        int16_t item = 0;
        for (uint32_t i = 1; liste && i <= liste->GetNbElemTrier() && item == 0; ++i)
            if (liste->GetElementTrier(i)->GetID() == id)
                item = int16_t(popup.GetFirstListPosition() + int32_t(i));
        if (liste) liste->Unlock();
        return item;
    }
    bool StyleCotationCumule(uint32_t id) {
        auto* style = dynamic_cast<StyleCotation*>(Base().GetListeStyleCot()->GetElement(id));
        const bool cumul = style && style->Is(StyleCotation::kCumulee);
        Base().GetListeStyleCot()->Unlock();
        return cumul;
    }

    // A text typed with the text tool at (100, 20) cm.
    uint32_t TexteTape(const char* mots) {
        h.modal.Expect(1080).fields = {{FourChar("text"), mots}};
        h.post(1400);
        Attend();
        h.moveTo(kTexte);
        h.click(kTexte);
        Attend();
        EXPECT_TRUE(h.modal.failures.empty());
        return Base().GetNbElem();
    }
    const XPoint3 kTexte{100000, 20000, 0};
    const XPoint3 kSurTexte{104000, 24000, 0};

    // A segment drawn with the segment tool.
    uint32_t SegmentDessine(const XPoint3& a, const XPoint3& b) {
        h.post(1200);
        Attend();
        h.moveTo(a);
        h.click(a);
        Attend();
        h.moveTo(b);
        h.click(b);
        Attend();
        return Base().GetNbElem();
    }
    // Each point clicked with the selection tool, Shift held after the first.
    void SelectionnePlusieurs(const std::vector<XPoint3>& points) {
        h.post(9997);
        Attend();
        Base().DeselectAll(doc, 1);
        for (size_t i = 0; i < points.size(); ++i) {
            h.click(points[i], Modifiers{i > 0, false, false, false});
            Attend();
        }
        ASSERT_EQ(Base().GetNbSelection(), points.size());
    }
    // The row of a drawing in the sorted drawing list.
    int32_t RangDuDessin(uint32_t id) {
        DListe* dessins = Base().GetDrawingListe();
        int32_t rang = 0;
        for (uint32_t i = 1; i <= dessins->GetNbElemTrier() && rang == 0; ++i)
            if (dessins->GetElementTrier(i)->GetID() == id) rang = int32_t(i);
        dessins->Unlock();
        return rang;
    }

    TKorDoc* doc = nullptr;
};

// ---- Contours and rooms

const std::vector<XPoint3> kRectangle = {P(0, 0), P(300000, 0), P(300000, 200000), P(0, 200000)};

TEST_F(DraftingDialogs, AContourShowsItsMeasuresAndOKWritesItsSettingsInOneUndoStep) {
    const uint32_t id = ContourDessine(1605, kRectangle);
    ASSERT_NE(E<Contour>(id), nullptr);
    Selectionne(P(150000, 0));
    const std::vector<std::string> avant = Records();
    const int32_t undo = Base().GetNbUndo();
    std::string mesures;
    bool rempliOffert = false;
    bool lignesSeules = true;
    auto& etape = h.modal.Expect(kDialogueContour);
    etape.fields = {{FourChar("refe"), "5"},
                    {FourChar("clos"), "0"},
                    {FourChar("extv"), "25"},
                    {FourChar("fill"), "1"}};
    etape.during = [&](TWindow& w) {
        mesures = Texte(w, "surf");
        rempliOffert = Montre(w, "fill");
        lignesSeules = Montre(w, "plan");
        ChoisitCouleur(w, "cint", 37);
    };
    DoubleClic(P(150000, 0));
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    ASSERT_EQ(h.modal.posed, std::vector<int32_t>{kDialogueContour});
    // 2 x (300 + 200) cm around, 3 m x 2 m inside.
    EXPECT_EQ(mesures, "( 1000,0 / 6.00 m2 )");
    EXPECT_TRUE(rempliOffert);
    EXPECT_FALSE(lignesSeules);
    Contour* c = E<Contour>(id);
    EXPECT_EQ(c->GetReference(), 5);
    EXPECT_FALSE(c->Is(Contour::kFerme));
    EXPECT_TRUE(c->Is(Contour::kRempli));
    EXPECT_DOUBLE_EQ(c->GetExtVal(), 25000);
    EXPECT_EQ(c->GetCouleurInt(), ColorFromClut(37));
    ExpectUnPasAnnulable(undo, avant);
}

TEST_F(DraftingDialogs, CancellingAContourDialogChangesNothing) {
    const uint32_t id = ContourDessine(1600, kRectangle);
    ASSERT_NE(E<Contour>(id), nullptr);
    Selectionne(P(150000, 0));
    const std::vector<std::string> avant = Records();
    const int32_t undo = Base().GetNbUndo();
    auto& etape = h.modal.Expect(kDialogueContour, FourChar("cncl"));
    etape.fields = {{FourChar("refe"), "5"}, {FourChar("clos"), "0"}, {FourChar("extv"), "25"}};
    etape.during = [&](TWindow& w) { ChoisitCouleur(w, "coul", 37); };
    DoubleClic(P(150000, 0));
    EXPECT_TRUE(h.modal.failures.empty());
    EXPECT_EQ(Records(), avant);
    EXPECT_EQ(Base().GetNbUndo(), undo);
}

// A contour of plain lines has a perimeter and no area: the fill is not offered, and confirming
// keeps its fill switch as it was.
TEST_F(DraftingDialogs, AContourOfLinesOnlyShowsNoAreaAndKeepsItsFill) {
    const uint32_t id = ContourDessine(1600, kRectangle);
    E<Contour>(id)->FlagON(0x8000000);
    ASSERT_TRUE(E<Contour>(id)->Is(Contour::kRempli));
    Selectionne(P(150000, 0));
    std::string mesures;
    bool rempliOffert = true;
    bool lignesSeules = false;
    auto& etape = h.modal.Expect(kDialogueContour);
    etape.fields = {{FourChar("fill"), "0"}};
    etape.during = [&](TWindow& w) {
        mesures = Texte(w, "surf");
        rempliOffert = Montre(w, "fill");
        lignesSeules = Montre(w, "plan");
    };
    DoubleClic(P(150000, 0));
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(mesures, "( 1000,0 / ---- )");
    EXPECT_FALSE(rempliOffert);
    EXPECT_TRUE(lignesSeules);
    EXPECT_TRUE(E<Contour>(id)->Is(Contour::kRempli));
}

// The room's label is made again from its template on OK: ^S alone gives the area.
TEST_F(DraftingDialogs, ARoomsTemplateChangeMakesItsLabelAgain) {
    const uint32_t id = Piece("Living ^S ^V", true);
    const uint32_t etiquette = id + 1;
    ASSERT_NE(E<::Texte>(etiquette), nullptr);
    ASSERT_EQ(E<::Texte>(etiquette)->GetTexte(), u"Living 20.0 m2 50.0 m3");
    Selectionne(P(250000, 0));
    const std::vector<std::string> avant = Records();
    const int32_t undo = Base().GetNbUndo();
    auto& etape = h.modal.Expect(kDialoguePiece);
    etape.fields = {{FourChar("text"), "^S"}, {FourChar("haut"), "300"}};
    DoubleClic(P(250000, 0));
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_STREQ(E<ContourPiece>(id)->GetTexteBase(), "^S");
    EXPECT_DOUBLE_EQ(E<ContourPiece>(id)->GetHauteurMoyenne(), 300000);
    EXPECT_EQ(E<::Texte>(etiquette)->GetTexte(), u"20.0 m2");
    ExpectUnPasAnnulable(undo, avant);
}

// Without a label the template is kept for later and no text changes; a template longer than
// 255 characters is kept cut to 255.
TEST_F(DraftingDialogs, ARoomWithoutLabelKeepsItsTemplateCutTo255) {
    const uint32_t id = Piece("^S", false);
    Selectionne(P(250000, 0));
    const std::string long300(300, 'a');
    h.modal.Expect(kDialoguePiece).fields = {{FourChar("text"), long300}};
    DoubleClic(P(250000, 0));
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(Base().GetNbElem(), id);
    EXPECT_EQ(std::string(E<ContourPiece>(id)->GetTexteBase()), std::string(255, 'a'));
}

// ---- The colour of contours, rooms and texts

// A contour, a room and a text each show their colour chooser beside its label; a colour picked
// there with the mouse is the element's after OK.
TEST_F(DraftingDialogs, TheColourOfAContourARoomAndATextIsChosenInTheirDialogs) {
    struct Cas {
        const char* quoi;
        int32_t dialogue;
        std::function<uint32_t()> faire;
        XPoint3 clic;
    };
    const Cas cas[] = {
        {"contour", kDialogueContour, [&] { return ContourDessine(1605, kRectangle); },
         P(150000, 0)},
        {"room", kDialoguePiece, [&] { return Piece("^S", false); }, P(250000, 0)},
        {"text", kDialogueTexte, [&] { return TexteTape("Hello"); }, kSurTexte},
    };
    int couleur = 33;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        const uint32_t id = c.faire();
        ASSERT_NE(Base().GetElem(id), nullptr);
        Base().Unlock();
        Selectionne(c.clic);
        bool offerte = false;
        h.modal.Expect(c.dialogue).during = [&](TWindow& w) {
            offerte = Montre(w, "coul");
            ChoisitCouleur(w, "coul", couleur);
        };
        DoubleClic(c.clic);
        EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
        EXPECT_TRUE(offerte);
        EXPECT_EQ(Base().GetElem(id)->GetCouleur(1), ColorFromClut(couleur));
        Base().Unlock();
        // The element goes, for the next one.
        h.post(cmd::kToutSelectionner);
        h.post(cmd::kEffacer);
        ++couleur;
    }
}

// ---- Dimensions

// In a cumulative style the second sub-dimension shows the distance from the chain's origin;
// the value typed is stored less the first length.
TEST_F(DraftingDialogs, ACumulativeDimensionShowsTheDistanceFromTheOriginAndStoresTheStep) {
    const uint32_t id = Chaine(1503);
    ASSERT_NE(E<CotationL>(id), nullptr);
    ASSERT_TRUE(StyleCotationCumule(uint32_t(E<CotationL>(id)->GetStyleIndex())));
    Selectionne(P(250000, 60000));
    const std::vector<std::string> avant = Records();
    const int32_t undo = Base().GetNbUndo();
    std::string montre;
    bool sansHistoireOffert = true;
    auto& etape = h.modal.Expect(kDialogueCotationL);
    etape.during = [&](TWindow& w) {
        montre = Texte(w, "valu");
        sansHistoireOffert = Montre(w, "nhst");
        dynamic_cast<TControl*>(w.FindSubView(FourChar("valu")))->StoreScriptValue("400");
        dynamic_cast<TControl*>(w.FindSubView(FourChar("text")))->StoreScriptValue("b ^0");
    };
    DoubleClic(P(250000, 60000));
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(montre, "350,0");
    EXPECT_FALSE(sansHistoireOffert);
    CotationL* c = E<CotationL>(id);
    EXPECT_DOUBLE_EQ(c->GetSousCotL(1)->fLongueur, 150000);
    EXPECT_DOUBLE_EQ(c->GetSousCotL(2)->fLongueur, 250000);
    EXPECT_EQ(TexteCotation(c->GetSousCotL(2)->fTexte), "b ^0");
    ExpectUnPasAnnulable(undo, avant);
}

// Choosing a style whose cumulative switch differs converts the value shown at once; OK then
// stores the single length and the new style.
TEST_F(DraftingDialogs, ChoosingAStyleOfTheOtherKindConvertsTheValueShown) {
    const uint32_t id = Chaine(1503);
    ASSERT_FALSE(StyleCotationCumule(2));
    Selectionne(P(250000, 60000));
    std::string avantChoix;
    std::string apresChoix;
    auto& etape = h.modal.Expect(kDialogueCotationL);
    etape.during = [&](TWindow& w) {
        avantChoix = Texte(w, "valu");
        auto* styles = dynamic_cast<BPopMenu*>(w.FindSubView(FourChar("styl")));
        ASSERT_NE(styles, nullptr);
        const int16_t item = ItemDuStyle(*styles, 2);
        ASSERT_GT(item, 0);
        styles->StoreScriptValue(std::to_string(item));
        apresChoix = Texte(w, "valu");
    };
    DoubleClic(P(250000, 60000));
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(avantChoix, "350,0");
    EXPECT_EQ(apresChoix, "200,0");
    CotationL* c = E<CotationL>(id);
    EXPECT_EQ(c->GetStyleIndex(), 2);
    EXPECT_DOUBLE_EQ(c->GetSousCotL(2)->fLongueur, 200000);
}

// A dimension built from a history hides its value and text position; ticking 'nhst' shows them
// and OK drops the history. Keeping the history is told with message 221.
TEST_F(DraftingDialogs, ADimensionWithAHistoryOffersToDropIt) {
    Histoires(true);
    const uint32_t id = Chaine(1502);
    ASSERT_TRUE(E<CotationL>(id)->HasHistorique());
    Selectionne(P(250000, 60000));
    bool valeurAvant = true;
    bool valeurApres = false;
    auto& etape = h.modal.Expect(kDialogueCotationL);
    etape.during = [&](TWindow& w) {
        valeurAvant = Montre(w, "valu") || Montre(w, "ptxx") || Montre(w, "ptxy");
        dynamic_cast<TControl*>(w.FindSubView(FourChar("nhst")))->StoreScriptValue("1");
        valeurApres = Montre(w, "valu") && Montre(w, "ptxx") && Montre(w, "ptxy");
        dynamic_cast<TControl*>(w.FindSubView(FourChar("valu")))->StoreScriptValue("240");
    };
    DoubleClic(P(250000, 60000));
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_FALSE(valeurAvant);
    EXPECT_TRUE(valeurApres);
    EXPECT_FALSE(E<CotationL>(id)->HasHistorique());
    EXPECT_DOUBLE_EQ(E<CotationL>(id)->GetSousCotL(2)->fLongueur, 240000);
    EXPECT_TRUE(h.modal.questions.empty() || h.modal.questions.back().empty());

    const uint32_t second = Chaine(1502);
    ASSERT_TRUE(E<CotationL>(second)->HasHistorique());
    Base().DeselectAll(doc, 1);
    h.post(9997);
    Attend();
    h.click(P(250000, 60000));
    Attend();
    ASSERT_EQ(Base().GetNbSelection(), 1u);
    h.modal.Expect(kDialogueCotationL).fields = {{FourChar("refe"), "4"}};
    h.modal.Expect(kQuestionUnBouton);
    DoubleClic(P(250000, 60000));
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_TRUE(E<CotationL>(second)->HasHistorique());
    EXPECT_EQ(E<CotationL>(second)->GetReference(), 4);
    ASSERT_FALSE(h.modal.questions.empty());
    EXPECT_EQ(h.modal.questions.back(), GetKorMessage(221));
}

// The widget a click at the middle of the control falls on, in the dialog that is up.
QWidget* SousLaSouris(TWindow& w, uint32_t id) {
    QWidget* peer = w.FindSubView(id)->GetPeer();
    QWidget* top = w.TopLevel();
    return top->childAt(peer->mapTo(top, peer->rect().center()));
}

// Once "Drop the construction history" is ticked with the mouse, the value and the text
// position are offered where a click reaches them, not under the box; the value typed is stored.
TEST_F(DraftingDialogs, TheValueOfADimensionDroppingItsHistoryCanBeReachedAndTyped) {
    Histoires(true);
    const uint32_t id = Chaine(1502);
    ASSERT_TRUE(E<CotationL>(id)->HasHistorique());
    Selectionne(P(250000, 60000));
    std::vector<std::string> atteints;
    h.modal.Expect(kDialogueCotationL).during = [&](TWindow& w) {
        QWidget* boite = w.FindSubView(FourChar("nhst"))->GetPeer();
        QTest::mouseClick(boite, Qt::LeftButton, {}, QPoint(8, boite->height() / 2));
        for (const char* champ : {"valu", "ptxx", "ptxy"})
            if (SousLaSouris(w, Id(champ)) == w.FindSubView(Id(champ))->GetPeer())
                atteints.push_back(champ);
        Taper(w, "valu", QStringLiteral("240"));
    };
    DoubleClic(P(250000, 60000));
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(atteints, (std::vector<std::string>{"valu", "ptxx", "ptxy"}));
    EXPECT_FALSE(E<CotationL>(id)->HasHistorique());
    EXPECT_DOUBLE_EQ(E<CotationL>(id)->GetSousCotL(2)->fLongueur, 240000);
}

// An angular dimension: the angle in degrees, the text angle and the text written back.
TEST_F(DraftingDialogs, AnAngularDimensionTakesItsAngleInDegrees) {
    h.post(1508);
    for (const XPoint3& p : {P(0, 0), P(200000, 0), P(0, 200000), P(0, 100000), P(60000, 60000)}) {
        Attend();
        h.moveTo(p);
        h.click(p);
    }
    Attend();
    const uint32_t id = Base().GetNbElem();
    ASSERT_NE(E<CotationA>(id), nullptr);
    const XPoint3 surArc = P(100000 * std::sqrt(0.5), 100000 * std::sqrt(0.5));
    Selectionne(surArc);
    std::string montre;
    auto& etape = h.modal.Expect(kDialogueCotationA);
    etape.during = [&](TWindow& w) {
        montre = Texte(w, "valu");
        for (const auto& [id, texte] : {std::pair{"valu", "45"}, {"tang", "30"}, {"text", "a"}})
            dynamic_cast<TControl*>(w.FindSubView(Id(id)))->StoreScriptValue(texte);
    };
    DoubleClic(surArc);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(montre, "90");
    CotationA* a = E<CotationA>(id);
    EXPECT_NEAR(a->GetAngle().GetAngleRadian(), std::atan(1.0), 1e-9);
    EXPECT_DOUBLE_EQ(a->GetAngleTexte(), 30);
    EXPECT_EQ(a->GetTexte(), "a");
}

// ---- Texts

// The wording, colour and own height written back in one undo step; the text settings, whose
// controls the dialog borrows, are as they were for the next new text.
TEST_F(DraftingDialogs, ATextsDialogWritesItsWordingAndLeavesTheTextDefaults) {
    const uint32_t id = TexteTape("Hello");
    ASSERT_NE(E<::Texte>(id), nullptr);
    TexteParam* reglages = doc->GetPreferences()->GetTexteParam();
    const uint32_t couleurReglages = uint32_t(reglages->fCouleur);
    const uint32_t styleReglages = uint32_t(reglages->fStyle);
    const XVecteur3 hauteur = E<::Texte>(id)->GetVecHauteur();
    Selectionne(kSurTexte);
    const std::vector<std::string> avant = Records();
    const int32_t undo = Base().GetNbUndo();
    std::string offert;
    bool hauteurMontree = true;
    auto& etape = h.modal.Expect(kDialogueTexte);
    etape.during = [&](TWindow& w) {
        auto* editeur = dynamic_cast<TMLTEView*>(w.FindSubView(FourChar("MLTE")));
        ASSERT_NE(editeur, nullptr);
        EXPECT_EQ(w.FindSubView(FourChar("BOR4")), nullptr);
        offert = editeur->GetTextUtf8();
        editeur->SetTextUtf8("Bonjour \u00e9t\u00e9", true);
        ChoisitCouleur(w, "coul", 37);
        hauteurMontree = Montre(w, "haut");
        dynamic_cast<TControl*>(w.FindSubView(FourChar("hauf")))->StoreScriptValue("1");
        dynamic_cast<TControl*>(w.FindSubView(FourChar("haut")))->StoreScriptValue("0");
    };
    DoubleClic(kSurTexte);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(offert, "Hello");
    EXPECT_FALSE(hauteurMontree);
    ::Texte* t = E<::Texte>(id);
    EXPECT_EQ(t->GetTexte(), u"Bonjour \u00e9t\u00e9");
    EXPECT_EQ(t->GetCouleur(1), ColorFromClut(37));
    // A height of 0 turns the own height on and leaves the height vector.
    EXPECT_TRUE(t->Is(::Texte::kHauteurPropre));
    EXPECT_DOUBLE_EQ(t->GetVecHauteur().Norme(), hauteur.Norme());
    EXPECT_EQ(uint32_t(reglages->fCouleur), couleurReglages);
    EXPECT_EQ(uint32_t(reglages->fStyle), styleReglages);
    ExpectUnPasAnnulable(undo, avant);
}

// A wording pasted beyond what a text holds (2047 units) is cut between two characters, never
// inside one, and the dialog says so at once; OK stores the wording as cut.
TEST_F(DraftingDialogs, AWordingTooLongIsCutBetweenCharactersAndTheDialogSaysSo) {
    const uint32_t id = TexteTape("Hello");
    Selectionne(kSurTexte);
    std::string avant;
    std::string dit;
    h.modal.Expect(kDialogueTexte).during = [&](TWindow& w) {
        auto* editeur = dynamic_cast<TMLTEView*>(w.FindSubView(FourChar("MLTE")));
        ASSERT_NE(editeur, nullptr);
        auto* edition = qobject_cast<QPlainTextEdit*>(editeur->GetPeer());
        ASSERT_NE(edition, nullptr);
        avant = Texte(w, "mess");
        edition->selectAll();
        // A character of two units across the cut.
        edition->insertPlainText(QString(2046, QChar('a')) + QString::fromUtf8("\U0001F600bc"));
        dit = Texte(w, "mess");
    };
    DoubleClic(kSurTexte);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(avant, "");
    EXPECT_EQ(dit, FormatQuestion(1670, "2047"));
    EXPECT_EQ(E<::Texte>(id)->GetTexte(), std::u16string(2046, u'a'));
}

// Unticking the own height hides the height at once and clears the switch; a height typed
// rescales the height vector.
TEST_F(DraftingDialogs, TheOwnHeightOfATextIsSetAndCleared) {
    const uint32_t id = TexteTape("Hello");
    Selectionne(kSurTexte);
    h.modal.Expect(kDialogueTexte).fields = {{FourChar("hauf"), "1"}, {FourChar("haut"), "50"}};
    DoubleClic(kSurTexte);
    EXPECT_TRUE(E<::Texte>(id)->Is(::Texte::kHauteurPropre));
    EXPECT_DOUBLE_EQ(E<::Texte>(id)->GetVecHauteur().Norme(), 50000);
    bool avant = false;
    bool apres = true;
    auto& etape = h.modal.Expect(kDialogueTexte);
    etape.during = [&](TWindow& w) {
        avant = Montre(w, "haut");
        dynamic_cast<TControl*>(w.FindSubView(FourChar("hauf")))->StoreScriptValue("0");
        apres = Montre(w, "haut");
    };
    DoubleClic(kSurTexte);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_TRUE(avant);
    EXPECT_FALSE(apres);
    EXPECT_FALSE(E<::Texte>(id)->Is(::Texte::kHauteurPropre));
}

// A text made from a history shows neither orientation, width nor height and keeps them.
TEST_F(DraftingDialogs, ATextWithAHistoryKeepsItsOrientationAndWidth) {
    Histoires(true);
    const uint32_t id = TexteTape("Hello");
    ASSERT_TRUE(E<::Texte>(id)->HasHistorique());
    const XVecteur3 largeur = E<::Texte>(id)->GetVecLargeur();
    const double paragraphe = E<::Texte>(id)->GetLargeurParagraphe();
    Selectionne(kSurTexte);
    bool montres = true;
    auto& etape = h.modal.Expect(kDialogueTexte);
    etape.fields = {{FourChar("refe"), "3"}};
    etape.during = [&](TWindow& w) {
        montres = Montre(w, "orie") || Montre(w, "lart") || Montre(w, "hauf") ||
                  Montre(w, "haut") || Montre(w, "sta3") || Montre(w, "sta4");
    };
    DoubleClic(kSurTexte);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_FALSE(montres);
    EXPECT_EQ(E<::Texte>(id)->GetReference(), 3);
    EXPECT_EQ(E<::Texte>(id)->GetVecLargeur().x, largeur.x);
    EXPECT_EQ(E<::Texte>(id)->GetVecLargeur().y, largeur.y);
    EXPECT_EQ(E<::Texte>(id)->GetLargeurParagraphe(), paragraphe);
}

// ---- Several elements

// Changing the colour ticks its box by itself: only the colour changes, the layers, references
// and drawings stay each element's own. A drawing row whose elements differ starts mixed and
// cycles off, on; the row set puts every element in that drawing.
TEST_F(DraftingDialogs, EditingSeveralElementsWritesOnlyWhatIsTicked) {
    DListe* dessins = Base().GetDrawingListe();
    ASSERT_EQ(dessins->AddDListe("A", doc), 0);
    const uint32_t dessinA = dessins->GetNbElem();
    ASSERT_EQ(dessins->AddDListe("B", doc), 0);
    const uint32_t dessinB = dessins->GetNbElem();
    const uint32_t s1 = SegmentDessine(P(0, 0), P(200000, 0));
    const uint32_t s2 = SegmentDessine(P(0, 100000), P(200000, 100000));
    Base().GetElem(s1)->SetDrawingFlag(uint16_t(dessinA), 1);
    Base().GetElem(s1)->SetDrawingFlag(uint16_t(dessinB), 1);
    Base().GetElem(s2)->SetReference(7);
    Base().Unlock();
    SelectionnePlusieurs({P(100000, 0), P(100000, 100000)});
    const std::vector<std::string> avant = Records();
    const int32_t undo = Base().GetNbUndo();

    auto& etape = h.modal.Expect(kDialogueSelection);
    int16_t boiteCouleur = 0;
    int16_t etatInitial = 0;
    std::vector<int16_t> cycle;
    etape.during = [&](TWindow& w) {
        ChoisitCouleur(w, "coul", 37);
        boiteCouleur = dynamic_cast<TControl*>(w.FindSubView(FourChar("bcou")))->GetValue();
        auto* liste = dynamic_cast<TKorDrawingFlagList2*>(w.FindSubView(FourChar("DRAF")));
        ASSERT_NE(liste, nullptr);
        const int32_t rang = RangDuDessin(dessinA);
        etatInitial = liste->GetState(rang);
        for (int i = 0; i < 2; ++i) {
            liste->PressRow(rang, 5);
            cycle.push_back(liste->GetState(rang));
        }
    };
    h.post(cmd::kEditerSelection);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    ASSERT_EQ(h.modal.posed, std::vector<int32_t>{kDialogueSelection});
    EXPECT_EQ(boiteCouleur, 1);
    EXPECT_EQ(etatInitial, TKorDrawingFlagList2::kMixed);
    EXPECT_EQ(cycle, (std::vector<int16_t>{TKorDrawingFlagList2::kOff, TKorDrawingFlagList2::kOn}));
    for (uint32_t id : {s1, s2}) {
        SCOPED_TRACE(id);
        ElemBase* e = Base().GetElem(id);
        EXPECT_EQ(e->GetCouleur(1), ColorFromClut(37));
        EXPECT_TRUE(e->GetDrawingFlag().IsOn(dessinA));
        EXPECT_EQ(e->GetDrawingFlag().IsOn(dessinB), id == s1) << "drawing B left as it was";
        EXPECT_EQ(e->GetReference(), id == s2 ? 7 : 0);
        EXPECT_EQ(e->GetCalque(), 1u);
        Base().Unlock();
    }
    ExpectUnPasAnnulable(undo, avant);

    // The colour changed but its box unticked: nothing is written; Cancel writes nothing either.
    for (const framework::ViewId bouton : {FourChar("okok"), FourChar("cncl")}) {
        auto& sans = h.modal.Expect(kDialogueSelection, bouton);
        sans.during = [&](TWindow& w) {
            ChoisitCouleur(w, "coul", 37);
            dynamic_cast<TControl*>(w.FindSubView(FourChar("bcou")))->StoreScriptValue("0");
        };
        h.post(cmd::kEditerSelection);
        EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
        EXPECT_EQ(Records(), avant);
    }
}

// The text style reaches the texts, the dimension style the dimensions, and nothing else.
TEST_F(DraftingDialogs, StylesAppliedToSeveralElementsReachTheirKindsOnly) {
    const uint32_t segment = SegmentDessine(P(0, -60000), P(200000, -60000));
    const uint32_t texte = TexteTape("Hello");
    const uint32_t cotation = Chaine(1502);
    const int16_t styleCotation = E<CotationL>(cotation)->GetStyleIndex();
    const uint32_t styleTexte = E<::Texte>(texte)->GetStyleIndex();
    ASSERT_NE(styleCotation, 3);
    ASSERT_NE(styleTexte, 2u);
    SelectionnePlusieurs({P(100000, -60000), kSurTexte, P(250000, 60000)});
    const std::string segmentAvant = Records()[segment - 1];
    auto& etape = h.modal.Expect(kDialogueSelection);
    etape.during = [&](TWindow& w) {
        for (const char* id : {"tsty", "csty"}) {
            auto* popup = dynamic_cast<BPopMenu*>(w.FindSubView(Id(id)));
            ASSERT_NE(popup, nullptr);
            popup->StoreScriptValue(std::to_string(ItemDuStyle(*popup, id[0] == 't' ? 2 : 3)));
        }
        for (const char* id : {"btxt", "bcot"})
            EXPECT_EQ(dynamic_cast<TControl*>(w.FindSubView(Id(id)))->GetValue(), 1) << id;
    };
    h.post(cmd::kEditerSelection);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(E<::Texte>(texte)->GetStyleIndex(), 2u);
    EXPECT_EQ(E<CotationL>(cotation)->GetStyleIndex(), 3);
    EXPECT_EQ(Records()[segment - 1].substr(8), segmentAvant.substr(8));
}

// The classes of elements reached: with 'celm' off and 'couv' on only the openings of the
// selected walls change; transparency reaches walls only.
TEST_F(DraftingDialogs, TheOpeningsOfSelectedWallsAndTransparencyReachTheirElementsOnly) {
    BlocParam* bloc = doc->GetPreferences()->GetBlocParam();
    bloc->fLargeur.Set(20000);
    bloc->fHauteur.Set(250000);
    bloc->fAlignement = BlocParam::kCentre;
    bloc->fRaccordDebut = BlocParam::kSansRaccord;
    bloc->fRaccordFin = BlocParam::kSansRaccord;
    h.post(1000);
    h.click(P(0, 0));
    h.click(P(400000, 0));
    h.post(1100);
    h.moveTo(P(100000, 5000));
    h.click(P(100000, 5000));
    ASSERT_EQ(Base().GetNbElem(), 2u);
    const uint32_t mur = 1;
    const uint32_t ouverture = 2;
    ASSERT_NE(E<Ouv>(ouverture), nullptr);
    const uint32_t segment = SegmentDessine(P(0, 100000), P(200000, 100000));
    ASSERT_EQ(Base().GetDrawingListe()->AddDListe("A", doc), 0);
    const uint32_t dessin = Base().GetDrawingListe()->GetNbElem();
    Base().GetElem(ouverture)->SetDrawingFlag(uint16_t(dessin), 1);
    Base().Unlock();
    SelectionnePlusieurs({P(300000, 10000), P(100000, 100000)});
    // The drawing's row counts the selected elements, then, 'celm' off, the openings alone.
    int16_t elements = 0;
    int16_t ouvertures = 0;
    auto& etape = h.modal.Expect(kDialogueSelection);
    etape.during = [&](TWindow& w) {
        auto* liste = dynamic_cast<TKorDrawingFlagList2*>(w.FindSubView(FourChar("DRAF")));
        ASSERT_NE(liste, nullptr);
        elements = liste->GetState(RangDuDessin(dessin));
        dynamic_cast<TControl*>(w.FindSubView(FourChar("celm")))->StoreScriptValue("0");
        ouvertures = liste->GetState(RangDuDessin(dessin));
        dynamic_cast<TControl*>(w.FindSubView(FourChar("refe")))->StoreScriptValue("9");
    };
    h.post(cmd::kEditerSelection);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(elements, TKorDrawingFlagList2::kOff);
    EXPECT_EQ(ouvertures, TKorDrawingFlagList2::kOn);
    EXPECT_EQ(E<Ouv>(ouverture)->GetReference(), 9);
    EXPECT_EQ(E<Bloc>(mur)->GetReference(), 0);
    EXPECT_EQ(E<ElemBase>(segment)->GetReference(), 0);

    h.modal.Expect(kDialogueSelection).fields = {{FourChar("tran"), "1"}};
    h.post(cmd::kEditerSelection);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_TRUE(E<Bloc>(mur)->Is(ElemBase::kTransparent));
    EXPECT_FALSE(E<ElemBase>(segment)->Is(ElemBase::kTransparent));
    EXPECT_FALSE(E<ElemBase>(ouverture)->Is(ElemBase::kTransparent));
}

// Without a selected element the dialog of several elements opens nothing.
TEST_F(DraftingDialogs, WithNothingSelectedTheCommonDialogShowsNothing) {
    SegmentDessine(P(0, 0), P(200000, 0));
    Base().DeselectAll(doc, 1);
    EXPECT_EQ(EditSelection(Base(), doc), 0);
    EXPECT_TRUE(h.modal.posed.empty());
}

// ---- Styles

// A text style chosen with Option and Shift in a style pop-up is deleted when nothing uses it,
// after the question of message 233; a style in use is told with message 234 and stays.
TEST_F(DraftingDialogs, OptionShiftDeletesAnUnusedTextStyleOnly) {
    const uint32_t id = TexteTape("Hello");
    const uint32_t utilise = E<::Texte>(id)->GetStyleIndex();
    STxtListe* styles = Base().GetListeStyleTxt();
    uint32_t libre = 0;
    for (uint32_t i = 1; i <= styles->GetNbElemTrier() && libre == 0; ++i) {
        const uint32_t s = styles->GetElementTrier(i)->GetID();
        styles->Unlock();
        if (CompterStyleTexte(Base(), s) == 0) libre = s;
    }
    styles->Unlock();
    ASSERT_NE(libre, 0u);
    ASSERT_GT(CompterStyleTexte(Base(), utilise), 0);
    std::string nomLibre;
    styles->GetElement(libre)->GetName(nomLibre);
    styles->Unlock();
    Selectionne(kSurTexte);
    auto& etape = h.modal.Expect(kDialogueTexte, FourChar("cncl"));
    h.modal.Expect(kQuestionUnBouton);
    h.modal.Expect(kQuestionDeuxBoutons);
    etape.during = [&](TWindow& w) {
        auto* popup = dynamic_cast<BPopMenu*>(w.FindSubView(FourChar("styl")));
        ASSERT_NE(popup, nullptr);
        platform::events::SetKeyDown(platform::events::kKeyOption, true);
        platform::events::SetKeyDown(platform::events::kKeyShift, true);
        for (uint32_t s : {utilise, libre})
            popup->StoreScriptValue(std::to_string(ItemDuStyle(*popup, s)));
        platform::events::SetKeyDown(platform::events::kKeyOption, false);
        platform::events::SetKeyDown(platform::events::kKeyShift, false);
    };
    DoubleClic(kSurTexte);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    // After the window of the text typed: the dialog and its two questions.
    ASSERT_EQ(h.modal.posed, (std::vector<int32_t>{1080, kDialogueTexte, kQuestionUnBouton,
                                                   kQuestionDeuxBoutons}));
    std::string nomUtilise;
    styles->GetElement(utilise)->GetName(nomUtilise);
    styles->Unlock();
    std::string utiliseTexte = GetKorMessage(234);
    utiliseTexte.replace(utiliseTexte.find("%s"), 2, nomUtilise);
    std::string effacerTexte = GetKorMessage(233);
    effacerTexte.replace(effacerTexte.find("%s"), 2, nomLibre);
    EXPECT_EQ(h.modal.questions[2], utiliseTexte);
    EXPECT_EQ(h.modal.questions[3], effacerTexte);
    EXPECT_TRUE(styles->GetElement(libre)->EstEffacable());
    styles->Unlock();
    EXPECT_FALSE(styles->GetElement(utilise)->EstEffacable());
    styles->Unlock();
}

// A hatch style of the vector-pattern kind opens with every control of the kinds hidden; a
// change of a hatch style has the contours that use it drawn again, and no room.
TEST_F(DraftingDialogs, AHatchStyleDialogShowsItsKindsControlsAndRedrawsItsContours) {
    SHachureListe* hachures = Base().GetListeHachure();
    ASSERT_GE(hachures->GetNbElem(), 2u);
    doc->GetPreferences()->GetContourParam()->fHachure.Set(2u);
    const uint32_t contour = ContourDessine(1600, kRectangle);
    const uint32_t autre =
        ContourDessine(1600, {P(0, -100000), P(100000, -100000), P(100000, -50000)});
    const uint32_t piece = Piece("^S", false);
    E<Contour>(autre)->SetBrosse(1);
    E<ContourPiece>(piece)->SetBrosse(2);
    for (uint32_t id : {contour, autre, piece})
        E<ElemBase>(id)->FlagOFF(ElemBase::kListeGLPerimee | ElemBase::kListeSectionPerimee);

    struct Cas {
        uint8_t genre;
        std::vector<const char*> montres;
        std::vector<const char*> caches;
    };
    const Cas cas[] = {
        {StyleHachure::kHachures, {"angl", "pas_", "deca", "staa"}, {"bros"}},
        {StyleHachure::kMotif, {"bros"}, {"angl", "pas_", "deca", "stad"}},
        {StyleHachure::kMotifVectoriel, {}, {"angl", "pas_", "deca", "bros", "patv"}},
    };
    auto* style = dynamic_cast<StyleHachure*>(hachures->GetElement(2));
    hachures->Unlock();
    ASSERT_NE(style, nullptr);
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.genre));
        style->SetKind(c.genre);
        std::vector<std::string> faux;
        auto& etape = h.modal.Expect(kDialogueStyleHachure, FourChar("cncl"));
        etape.during = [&](TWindow& w) {
            for (const char* id : c.montres)
                if (!Montre(w, *reinterpret_cast<const char(*)[5]>(id))) faux.push_back(id);
            for (const char* id : c.caches)
                if (Montre(w, *reinterpret_cast<const char(*)[5]>(id))) faux.push_back(id);
        };
        EXPECT_EQ(style->Edit(doc), 0);
        EXPECT_TRUE(faux.empty()) << faux.front();
    }
    style->SetKind(StyleHachure::kHachures);
    h.modal.Expect(kDialogueStyleHachure).fields = {{FourChar("name"), "Diagonal"},
                                                    {FourChar("pas_"), "12"}};
    EXPECT_EQ(style->Edit(doc), 1);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    std::string nom;
    style->GetName(nom);
    EXPECT_EQ(nom, "Diagonal");
    EXPECT_DOUBLE_EQ(style->GetEspacement(), 12000);
    EXPECT_TRUE(E<ElemBase>(contour)->Is(ElemBase::kListeGLPerimee));
    EXPECT_FALSE(E<ElemBase>(autre)->Is(ElemBase::kListeGLPerimee));
    EXPECT_FALSE(E<ElemBase>(piece)->Is(ElemBase::kListeGLPerimee));
}

// The text-style dialog writes its height and face into the style, has the texts laid out
// again, and keeps the sample typed for its next opening.
TEST_F(DraftingDialogs, ATextStyleTakesItsHeightAndFaceAndKeepsItsSample) {
    const uint32_t id = TexteTape("Hello");
    E<ElemBase>(id)->FlagOFF(ElemBase::kModifie);
    STxtListe* styles = Base().GetListeStyleTxt();
    auto* style = dynamic_cast<StyleTexte*>(styles->GetElement(2));
    styles->Unlock();
    ASSERT_NE(style, nullptr);
    const int16_t face = style->GetFace();
    ASSERT_EQ(face & StyleTexte::kItalique, 0);
    h.modal.Expect(kDialogueStyleTexte).fields = {
        {FourChar("haut"), "30"}, {FourChar("ital"), "1"}, {FourChar("text"), "Sample"}};
    EXPECT_EQ(style->Edit(doc), 1);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_DOUBLE_EQ(style->GetHauteurTexte(), 30000);
    EXPECT_EQ(style->GetFace(), face | StyleTexte::kItalique);
    EXPECT_TRUE(E<ElemBase>(id)->Is(ElemBase::kModifie));
    std::string montre;
    h.modal.Expect(kDialogueStyleTexte, FourChar("cncl")).during = [&](TWindow& w) {
        montre = Texte(w, "text");
    };
    EXPECT_EQ(style->Edit(doc), 0);
    EXPECT_EQ(montre, "Sample");
    EXPECT_DOUBLE_EQ(style->GetHauteurTexte(), 30000);
}

// The font pop-up of the text-style dialog lists the font table. A style whose font the machine
// lacks shows the font it is drawn with, and keeps its font name until another font is chosen.
TEST_F(DraftingDialogs, TheTextStyleFontPopUpShowsTheDrawnFontAndStoresTheChosenOne) {
    TexteTape("Hello");
    STxtListe* styles = Base().GetListeStyleTxt();
    auto* style = dynamic_cast<StyleTexte*>(styles->GetElement(2));
    styles->Unlock();
    ASSERT_NE(style, nullptr);
    style->SetPoliceName("No Such Family");
    ASSERT_NE(gFontes, nullptr);
    std::string montre;
    size_t items = 0;
    h.modal.Expect(kDialogueStyleTexte).during = [&](TWindow& w) {
        auto* p = dynamic_cast<TPopup*>(w.FindSubView(FourChar("pol1")));
        ASSERT_NE(p, nullptr);
        montre = p->ButtonText(p->GetValue());
        items = p->GetItems().size();
    };
    EXPECT_EQ(style->Edit(doc), 1);
    EXPECT_EQ(montre, platform::text::Utf8ToMacRoman(platform::text::DefaultFontFamily()));
    EXPECT_EQ(items, size_t(gFontes->GetNameCount()));
    EXPECT_EQ(style->GetPoliceName(), "No Such Family");

    EShort mono;
    ASSERT_EQ(gFontes->NameToInd("DejaVu Sans Mono", &mono), 0);
    h.modal.Expect(kDialogueStyleTexte).fields = {
        {FourChar("pol1"), std::to_string(int16_t(mono))}};
    EXPECT_EQ(style->Edit(doc), 1);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(style->GetPoliceName(), "DejaVu Sans Mono");
}

// The dimension-style dialog: the first item of the unit pop-up is the current unit (0), the
// switches and ends written back.
TEST_F(DraftingDialogs, ADimensionStyleTakesItsUnitSwitchesAndEnds) {
    SCotListe* styles = Base().GetListeStyleCot();
    auto* style = dynamic_cast<StyleCotation*>(styles->GetElement(2));
    styles->Unlock();
    ASSERT_NE(style, nullptr);
    style->SetUnite(3);
    ASSERT_FALSE(style->Is(StyleCotation::kCumulee));
    h.modal.Expect(kDialogueStyleCotation).fields = {{FourChar("unit"), "1"},
                                                     {FourChar("cumu"), "1"},
                                                     {FourChar("extv"), "30"},
                                                     {FourChar("name"), "Chain"}};
    EXPECT_EQ(style->Edit(doc), 1);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(style->GetUnite(), 0);
    EXPECT_TRUE(style->Is(StyleCotation::kCumulee));
    EXPECT_DOUBLE_EQ(style->GetExtVal(), 30000);
    std::string nom;
    style->GetName(nom);
    EXPECT_EQ(nom, "Chain");
    // Cancel writes nothing.
    h.modal.Expect(kDialogueStyleCotation, FourChar("cncl")).fields = {{FourChar("cumu"), "0"}};
    EXPECT_EQ(style->Edit(doc), 0);
    EXPECT_TRUE(style->Is(StyleCotation::kCumulee));
}

} // namespace
