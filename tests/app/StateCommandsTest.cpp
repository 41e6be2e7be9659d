// The document's state commands (the switches, the grid, the display box, the drawing filter,
// the perspective display cycle, the preference pages and palettes, the database dump) and its
// single-key shortcuts, typed into the drawing view through its widget.

#include "support/HexFixture.h"
#include "support/app/ClicOutil.h"
#include "support/app/Harness.h"

#include "app/ClavierDocument.h"
#include "app/EtatsDocument.h"
#include "app/FenetresDocument.h"
#include "app/KorFormat.h"
#include "app/OutilsDocument.h"
#include "app/PalettesDocument.h"
#include "app/PerspectiveDocument.h"
#include "app/VuesDocument.h"
#include "drawing/Photo.h"
#include "drawing/TDessin.h"
#include "elements/drafting/Segment3.h"
#include "foundation/Messages.h"
#include "model/database/BaseDD.h"
#include "model/services/Questions.h"
#include "model/settings/BaseParam.h"
#include "model/settings/PersParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/Trame.h"
#include "tools/commun/FabriqueFonction.h"
#include "tools/commun/Fonction.h"

#include "platform/events/KeyMap.h"
#include "platform/files/Folders.h"

#include <gtest/gtest.h>

#include "platform/framework/TMenuBar.h"

#include <QKeyEvent>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

std::string Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Records what the document asks of its palettes.
class PalettesEnregistrees : public PalettesDocument {
public:
    void OuvrirPalette(TKorDoc*, int16_t command) override { ouvertes.push_back(command); }
    void MontrerPalettes(TKorDoc*, bool show) override { montrees.push_back(show); }
    void FermerPalettes(TKorDoc*) override { ++fermees; }
    void SelectPage(TKorDoc*, int fenetre, int16_t page) override {
        pages.push_back({fenetre, page});
        ouverte[fenetre] = true;
    }
    bool FenetrePrefOuverte(TKorDoc*, int fenetre) override { return ouverte[fenetre]; }
    void FermerFenetrePref(TKorDoc*, int fenetre) override {
        ouverte[fenetre] = false;
        fermetures.push_back(fenetre);
    }
    void UpdatePictButtonState(TKorDoc*, uint32_t id, bool pressed) override {
        boutons[id] = pressed;
    }
    void SetBoutonPers(TKorDoc*, int16_t command) override { boutonPers = command; }
    void SelectPageApp(int16_t command) override { pagesApp.push_back(command); }
    void OuvrirRaccourcis() override { ++raccourcis; }

    std::vector<int16_t> ouvertes;
    std::vector<bool> montrees;
    int fermees = 0;
    std::vector<std::pair<int, int16_t>> pages;
    std::map<int, bool> ouverte;
    std::vector<int> fermetures;
    std::map<uint32_t, bool> boutons;
    int16_t boutonPers = 0;
    std::vector<int16_t> pagesApp;
    int raccourcis = 0;
};

// A tool of any number that notes the document's key-repeat flag when it starts.
std::vector<std::pair<int16_t, uint8_t>> gOutilsLances;
class OutilNote : public FonctionEtat {
public:
    explicit OutilNote(int16_t n) : fN(n) { fNumero = uint32_t(n); }
    int16_t IFonction(FonctionHote* doc, uint32_t number) override {
        auto* d = static_cast<TKorDoc*>(doc);
        gOutilsLances.push_back({fN, d->Clavier().GetRepetitionTouche()});
        return Fonction::IFonction(doc, number);
    }

private:
    int16_t fN;
};

class Etat : public ::testing::Test {
protected:
    void SetUp() override {
        EtatsDocument::ResetEtatsCommandes();
        ClavierDocument::ResetClavier();
        gPalettesDocument.Install(&palettes);
        doc = &h.newDocument();
        prefs = doc->GetPreferences();
        gOutilsLances.clear();
    }
    void TearDown() override {
        gPalettesDocument.Reset();
        ResetQuestionWindows();
        for (int16_t n : notes)
            EnregistreFonction(n, {});
    }
    // The numbers whose tool notes its start.
    void Noter(std::initializer_list<int16_t> numbers) {
        for (int16_t n : numbers) {
            notes.push_back(n);
            EnregistreFonction(n, [](int16_t c) { return std::make_unique<OutilNote>(c); });
        }
    }
    std::vector<int16_t> Lances() const {
        std::vector<int16_t> n;
        for (const auto& [c, r] : gOutilsLances)
            n.push_back(c);
        return n;
    }

    PalettesEnregistrees palettes;
    Harness h;
    TKorDoc* doc = nullptr;
    PreferenceDoc* prefs = nullptr;
    std::vector<int16_t> notes;
};

// The application's preference pages and the shortcut sheet: the commands pass the document by
// and reach the application, which opens the page (and remembers it for 32198) or the sheet.
TEST_F(Etat, TheApplicationPagesAndTheShortcutSheetReachTheirWindows) {
    // Before any page was opened, the preferences open the colours.
    h.post(32198);
    h.post(32122);
    h.post(32198);
    // As a menu command reaches the application (through the document, which passes it by).
    h.post(32116);
    h.post(32198);
    EXPECT_EQ(palettes.pagesApp,
              (std::vector<int16_t>{32119, 32122, 32122, 32116, 32116}));
    EXPECT_EQ(h.app().GetDernierePageApp(), 32116);
    // The front document's message line names the page opened.
    EXPECT_EQ(doc->GetMessageLigne().rfind("(32116) ", 0), 0u) << doc->GetMessageLigne();
    h.post(32115);
    h.post(32119);
    EXPECT_EQ(h.app().GetDernierePageApp(), 32119);
    EXPECT_EQ(palettes.raccourcis, 0);
    h.post(31053);
    EXPECT_EQ(palettes.raccourcis, 1);
}

TEST_F(Etat, EachSnapCommandTogglesItsSwitchAndItsButton) {
    struct Cas {
        int16_t commande;
        int numero;
        uint32_t bouton;
    };
    const Cas cas[] = {
        {31026, 1, FourCC("SNAP")},  {31046, 2, FourCC("SNPX")}, {31048, 3, FourCC("SNPO")},
        {31050, 4, FourCC("SNPK")},  {31049, 5, FourCC("SNPL")}, {31047, 6, FourCC("SNPP")},
        {31051, 8, FourCC("SNPI")},  {31052, 9, FourCC("SNPY")}, {31045, 10, FourCC("SNPZ")},
        {31043, 13, FourCC("AHIS")}, {31056, 14, FourCC("SNPV")}};
    PrefSnap* snap = prefs->GetPrefSnap();
    for (const Cas& c : cas) {
        const uint8_t avant = snap->fSwitch[c.numero];
        h.post(c.commande);
        EXPECT_EQ(snap->fSwitch[c.numero], avant ? 0 : 1) << c.commande;
        EXPECT_EQ(palettes.boutons[c.bouton], avant == 0) << c.commande;
        h.post(c.commande);
        EXPECT_EQ(snap->fSwitch[c.numero], avant) << c.commande;
    }
}

TEST_F(Etat, TheHistorySwitchKeepsItsMessageInsteadOfThePrompt) {
    PrefSnap* snap = prefs->GetPrefSnap();
    const bool avant = snap->fSwitch[PrefSnap::kHist] != 0;
    EXPECT_EQ(doc->DoMenuChoice(31025), TKorDoc::kCmdFaitMessage);
    EXPECT_EQ(snap->fSwitch[PrefSnap::kHist] != 0, !avant);
    EXPECT_EQ(doc->GetMessageLigne(), GetKorMessage(avant ? EtatsDocument::kMessageHistoireNon
                                                          : EtatsDocument::kMessageHistoireOui));
    ASSERT_FALSE(h.sounds.kinds.empty());
    EXPECT_EQ(h.sounds.kinds.back(), 0x50000u);
    EXPECT_EQ(palettes.boutons[FourCC("HIST")], !avant);
}

TEST_F(Etat, GridBoxAndDrawingFilter) {
    Trame* trame = prefs->GetTrame();
    const uint8_t calage = trame->fCalage;
    h.post(31027);
    EXPECT_EQ(trame->fCalage, calage ? 0 : 1);
    trame->fAngle.SetAngleRadian(0.5);
    h.post(31037);
    EXPECT_DOUBLE_EQ(trame->fAngle.GetAngleDegres(), 0.0);

    BaseParam* box = prefs->GetBaseParam();
    box->fXMax.Set(500);
    h.post(32209);
    EXPECT_EQ(double(box->fXMax), 0.0);
    EXPECT_TRUE(doc->GetBase()->IsModified());

    // 31039 with no drawing chosen opens the drawings page and leaves the number at 0.
    h.post(31039);
    EXPECT_EQ(doc->GetBase()->GetValeurListeDessins(), 0);
    ASSERT_FALSE(palettes.pages.empty());
    EXPECT_EQ(palettes.pages.back(), (std::pair<int, int16_t>{2, 32108}));
    // With a drawing, its sign flips: positive filters, negative shows all.
    doc->GetBase()->SetValeurListeDessins(-3);
    h.post(31039);
    EXPECT_EQ(doc->GetBase()->GetValeurListeDessins(), 3);
    EXPECT_EQ(doc->GetMessageLigne(), GetKorMessage(EtatsDocument::kMessageFiltreDessin));
    EXPECT_TRUE(palettes.boutons[FourCC("DRWG")]);
    h.post(31039);
    EXPECT_EQ(doc->GetBase()->GetValeurListeDessins(), -3);
    EXPECT_EQ(doc->GetMessageLigne(), GetKorMessage(EtatsDocument::kMessageTousDessins));
    EXPECT_FALSE(palettes.boutons[FourCC("DRWG")]);
}

TEST_F(Etat, ThePerspectiveDisplayCyclesAndKeepsTheSectionSwitchWhenOff) {
    PersParam* pers = prefs->GetPersParam();
    h.post(31042);
    EXPECT_EQ(pers->fVuePersActive, 1);
    EXPECT_EQ(pers->fModeVuePers, 0);
    EXPECT_EQ(palettes.boutonPers, 31041);
    h.post(31041);
    EXPECT_EQ(pers->fModeVuePers, 1);
    EXPECT_EQ(palettes.boutonPers, 31057);
    h.post(31057);
    EXPECT_EQ(pers->fVuePersActive, 0);
    EXPECT_EQ(pers->fModeVuePers, 1);
    EXPECT_EQ(palettes.boutonPers, 31042);
    // DoSelPers runs the state after the one given.
    EXPECT_EQ(doc->Perspective().DoSelPers(31057), 0);
    EXPECT_EQ(pers->fVuePersActive, 1);
    EXPECT_EQ(pers->fModeVuePers, 0);
    EXPECT_EQ(doc->Perspective().DoSelPers(1234), 1234);
}

TEST_F(Etat, PreferencePagesRememberTheLastPageAndTheToggledWindowCloses) {
    // Before any page, 32189 is the display page and 32199 the layers page.
    h.post(32189);
    h.post(32199);
    using P = std::pair<int, int16_t>;
    EXPECT_EQ(palettes.pages, (std::vector<P>{{1, 32100}, {2, 32114}}));
    // Aliases run their canonical page.
    h.post(32197);
    EXPECT_EQ(palettes.pages.back(), (P{1, 32111}));
    EXPECT_EQ(EtatsDocument::GetDernierePagePref(1), 32111);
    // 31028 shows the layers and is remembered as itself; chosen again it closes the window.
    h.post(31028);
    EXPECT_EQ(palettes.pages.back(), (P{2, 32114}));
    EXPECT_EQ(EtatsDocument::GetDernierePagePref(2), 31028);
    palettes.pages.clear();
    h.post(32199);
    EXPECT_TRUE(palettes.pages.empty());
    EXPECT_EQ(palettes.fermetures, std::vector<int>{2});
    // 32114 never closes it.
    h.post(32114);
    h.post(32114);
    EXPECT_EQ(palettes.fermetures, std::vector<int>{2});
    // The drawings page closes when it was the last page, whichever command showed it.
    h.post(31040);
    h.post(32108);
    EXPECT_EQ(palettes.fermetures, (std::vector<int>{2, 2}));
}

TEST_F(Etat, PalettesAreShownHiddenAndOpenedThroughTheirHooks) {
    // The tool and coordinates palettes are the document's own; the others go to their hook.
    palettes.ouvertes.clear();
    for (CommandNumber n : {31000, 32230, 32235, 32126})
        h.post(n);
    EXPECT_EQ(palettes.ouvertes, (std::vector<int16_t>{32230, 32126}));
    EXPECT_NE(h.front()->Fenetres().GetPal(1001), nullptr);
    EXPECT_NE(h.front()->Fenetres().GetPal(1002), nullptr);
    h.post(31004);
    h.post(31004);
    h.post(31005);
    h.post(31004);
    EXPECT_EQ(palettes.montrees, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(palettes.fermees, 1);
}

// A window just opened says how to begin: the palette commands it runs to open its palettes do
// not leave their number and name in the message line; a palette opened later does.
TEST_F(Etat, ANewWindowsMessageLineSaysHowToBegin) {
    EXPECT_EQ(doc->GetMessageLigne(), GetKorMessage(TKorDoc::kMessageDebut));
    EXPECT_EQ(doc->GetMessageLigne().find("3223"), std::string::npos);
    h.post(32230);
    EXPECT_EQ(doc->GetMessageLigne().rfind("(32230) ", 0), 0u) << doc->GetMessageLigne();
}

TEST_F(Etat, OtherCommandsAndUnknownNumbers) {
    h.post(32225);
    EXPECT_EQ(doc->GetMessageLigne(), "Screen Buffer : enabled");
    h.post(32225);
    EXPECT_EQ(doc->GetMessageLigne(), "Screen Buffer : disabled");
    const uint32_t avant = doc->Vues().GetNbRedessins();
    h.post(32228);
    EXPECT_EQ(doc->Vues().GetNbRedessins(), avant + 1);
    for (int16_t n : {32099, 32224, 32242})
        EXPECT_EQ(doc->InitFonctionEtat(n), 0);
    // 31031 asks first; a cancelled question restores nothing.
    gQuestionWindow2 = [](const std::string&) { return kQuestionAnnuler; };
    EXPECT_EQ(doc->InitFonctionEtat(31031), 0);
    // A number no table names: message 161, answered 2.
    EXPECT_EQ(doc->InitFonctionEtat(32115), 2);
    EXPECT_EQ(doc->GetMessageLigne(), KorFormat(GetKorMessage(TKorDoc::kMessageInconnue), {32115}));
    // The tools of the state commands start through their makers.
    // The grid tool, and the parameter pick through its maker.
    EXPECT_EQ(doc->InitFonctionEtat(31036), 0);
    ASSERT_NE(doc->Outils().FonctionActive(), nullptr);
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), 31036u);
    Noter({31054});
    EXPECT_EQ(doc->InitFonctionEtat(31054), 0);
    EXPECT_EQ(Lances(), (std::vector<int16_t>{31054}));
}

TEST_F(Etat, TheDisplayBoxToolTakesTheBoxFromTwoClicks) {
    h.post(32208);
    EXPECT_EQ(prefs->GetBaseParam()->fVisible, 1);
    EXPECT_TRUE(doc->GetBase()->GetClipBoite());
    Fonction* tool = doc->Outils().FonctionActive();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetNumero(), 32208u);
    const uint32_t redessins = doc->Vues().GetNbRedessins();
    EXPECT_EQ(clic_outil::Cliquer(*doc, XPoint3(500, -200, 300)), 0);
    EXPECT_EQ(clic_outil::Cliquer(*doc, XPoint3(-100, 400, 0)), 0);
    BaseParam* box = prefs->GetBaseParam();
    EXPECT_EQ(double(box->fXMin), -100);
    EXPECT_EQ(double(box->fYMin), -200);
    EXPECT_EQ(double(box->fZMin), 0);
    EXPECT_EQ(double(box->fXMax), 500);
    EXPECT_EQ(double(box->fYMax), 400);
    EXPECT_EQ(double(box->fZMax), 300);
    EXPECT_TRUE(doc->GetBase()->IsModified());
    EXPECT_EQ(doc->Vues().GetNbRedessins(), redessins + 1);
}

// ---- The dump "InfoBDD.txt"

TEST_F(Etat, TheDumpOfAnEmptyDatabaseIsTheLegendTheHeadingsAndTheFooter) {
    h.post(32227);
    EXPECT_EQ(doc->GetMessageLigne(),
              KorFormat(GetKorMessage(EtatsDocument::kMessageInfoBase), {0, 0, 0, 0}));
    const std::string attendu = LoadHexFixture("app/InfoBDD-empty.hex");
    EXPECT_EQ(Bytes(platform::files::StateFolder() / "InfoBDD.txt"), attendu);
}

TEST_F(Etat, TheDumpWritesOneLinePerElement) {
    BaseDD& base = *doc->GetBase();
    for (int i = 0; i < 2; ++i) {
        constexpr uint32_t kRoom = 3000;
        static_assert(sizeof(Segment3) < kRoom);
        void* place = base.GetNouveau(kRoom);
        ASSERT_NE(place, nullptr);
        auto* s = ::new (place) Segment3;
        s->SetTaille(kRoom);
        s->SetTailleMax(kRoom);
        ASSERT_EQ(base.AjouterElement(s, 1, 0), 0);
        base.Unlock();
    }
    h.post(32227);
    const std::string dump = Bytes(platform::files::StateFolder() / "InfoBDD.txt");
    const std::string empty = LoadHexFixture("app/InfoBDD-empty.hex");
    // The legend and headings, then the element lines, then the footer.
    const size_t entete = empty.find("tp\tid");
    ASSERT_NE(entete, std::string::npos);
    ASSERT_EQ(dump.substr(0, entete), empty.substr(0, entete));
    EXPECT_EQ(dump.substr(dump.size() - (empty.size() - entete)), empty.substr(entete));
    const std::string lignes = dump.substr(entete, dump.size() - empty.size());
    const std::string ligne1 = "       Segment\t     1\t     0\t     0\t     0\t     0\t     0\t";
    const std::string ligne2 = "       Segment\t     2\t     0\t     0\t     0\t     0\t     0\t";
    ASSERT_EQ(lignes.rfind(ligne1, 0), 0u) << lignes;
    const size_t fin1 = lignes.find('\n');
    ASSERT_NE(fin1, std::string::npos);
    EXPECT_EQ(lignes.compare(fin1 + 1, ligne2.size(), ligne2), 0) << lignes;
    // Each line: the flags in hexadecimal, then the same 32 bits, then 3000, 3000, 0 and the
    // layer.
    const std::string l1 = lignes.substr(0, fin1);
    const std::string hex = l1.substr(ligne1.size(), 8);
    const uint32_t flags = uint32_t(std::stoul(hex, nullptr, 16));
    std::string bits;
    for (int b = 31; b >= 0; --b)
        bits += ((flags >> b) & 1) ? '1' : '0';
    EXPECT_EQ(l1.substr(ligne1.size() + 9, 33), bits + "\t");
    EXPECT_EQ(l1.substr(ligne1.size() + 42, 12), "3000\t3000\t0\t");
}

TEST_F(Etat, WithOptionTheDumpCommandCountsTheElementsByKind) {
    BaseDD& base = *doc->GetBase();
    for (int i = 0; i < 3; ++i) {
        void* place = base.GetNouveau(uint32_t(sizeof(Segment3)));
        ASSERT_NE(place, nullptr);
        auto* s = ::new (place) Segment3;
        s->SetTaille(uint32_t(sizeof(Segment3)));
        s->SetTailleMax(uint32_t(sizeof(Segment3)));
        ASSERT_EQ(base.AjouterElement(s, 1, 0), 0);
        base.Unlock();
    }
    platform::events::SetKeyDown(platform::events::kKeyOption, true);
    h.post(32227);
    platform::events::SetKeyDown(platform::events::kKeyOption, false);
    EXPECT_EQ(doc->GetMessageLigne(), KorFormat(GetKorMessage(EtatsDocument::kMessageCompte),
                                                {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Etat, ASecondWindowShowsTheSameStoredViews) {
    h.post(32201);
    TDessin* premier = doc->GetDessin();
    Photo vue;
    premier->GetPhoto(1, &vue);
    h.post(32260);
    EXPECT_EQ(doc->Fenetres().GetNbKorWin(), 2u);
    TDessin* second = doc->GetDessin();
    ASSERT_NE(second, premier);
    EXPECT_EQ(second->GetIndexPhoto(), 1u);
    Photo copie;
    second->GetPhoto(1, &copie);
    EXPECT_TRUE(copie.GetObs() == vue.GetObs());
    EXPECT_TRUE(copie.GetCible() == vue.GetCible());
}

// A second window of a section works in the section's plane: in the plane of a new drawing it
// cut the walls away and showed only the slab's edge at floor level.
TEST_F(Etat, ASecondWindowWorksInTheSamePlane) {
    TDessin* premier = doc->GetDessin();
    premier->SetPlanTravail(XPoint3(100, 5000, 0), XVecteur3(0, 1000, 0));
    h.post(32260);
    TDessin* second = doc->GetDessin();
    ASSERT_NE(second, premier);
    XPoint3 o;
    XVecteur3 n;
    ASSERT_TRUE(second->GetPlanTravail(o, n));
    EXPECT_NEAR(o.y, 5000, 1e-6);
    EXPECT_NEAR(o.z, 0, 1e-6);
    ASSERT_GT(n.Norme(), 0);
    EXPECT_NEAR(n.x / n.Norme(), 0, 1e-9);
    EXPECT_NEAR(n.y / n.Norme(), 1, 1e-9);
    EXPECT_NEAR(n.z / n.Norme(), 0, 1e-9);
}

// ---- Single keys

TEST_F(Etat, EveryShortcutKeyHasItsRoadAndItsCommand) {
    using V = ActionTouche::Voie;
    struct Cas {
        uint8_t key;
        bool option, shift;
        V voie;
        int16_t commande;
    };
    const Cas cas[] = {
        {28, false, false, V::kFleche, 32211},     {29, false, false, V::kFleche, 32212},
        {30, false, false, V::kFleche, 32213},     {31, false, false, V::kFleche, 32214},
        {28, true, false, V::kFleche, 32231},      {29, true, false, V::kFleche, 32232},
        {30, true, false, V::kFleche, 32233},      {31, true, false, V::kFleche, 32234},
        {28, true, true, V::kFleche, 32231},       {29, true, true, V::kFleche, 32232},
        {30, true, true, V::kFleche, 32215},       {31, true, true, V::kFleche, 32216},
        {8, false, false, V::kOutil, 106},         {127, false, false, V::kOutil, 106},
        {'<', false, false, V::kEtat, 31018},      {'>', false, false, V::kEtat, 31009},
        {'C', false, false, V::kMenu, 32244},      {'c', false, false, V::kMenu, 32244},
        {'M', false, false, V::kMenu, 11021},      {'m', false, false, V::kMenu, 11023},
        {'N', false, false, V::kDernierClic, 0},   {'n', false, false, V::kDernierClic, 0},
        {'E', false, false, V::kMenu, 319},        {'e', false, false, V::kMenu, 319},
        {'R', false, false, V::kMenu, 32228},      {'r', false, false, V::kMenu, 32228},
        {'D', false, false, V::kMenu, 31025},      {'d', false, false, V::kMenu, 31025},
        {'H', false, false, V::kMenu, 31042},      {'W', false, false, V::kEtat, 32230},
        {'w', false, false, V::kEtat, 32230},      {'A', false, false, V::kParam1, 0},
        {'a', false, false, V::kParam2, 0},        {'G', false, false, V::kMenu, 31027},
        {'g', false, false, V::kMenu, 31027},      {'S', false, false, V::kMenu, 31026},
        {'s', false, false, V::kMenu, 31026},      {'K', false, false, V::kMenu, 31050},
        {'k', false, false, V::kMenu, 31050},      {'I', false, false, V::kMenu, 31051},
        {'i', false, false, V::kMenu, 31051},      {'y', false, false, V::kMenu, 31052},
        {'Y', false, false, V::kAucune, 0},        {'X', false, false, V::kMenu, 31046},
        {'x', false, false, V::kMenu, 31046},      {'O', false, false, V::kMenu, 31048},
        {'o', false, false, V::kMenu, 31048},      {'P', false, false, V::kMenu, 31047},
        {'p', false, false, V::kMenu, 31047},      {'L', false, false, V::kMenu, 31049},
        {'l', false, false, V::kMenu, 31049},      {'Z', false, false, V::kMenu, 31045},
        {'z', false, false, V::kMenu, 31045},      {'V', false, false, V::kMenu, 31056},
        {'v', false, false, V::kMenu, 31056},      {'T', false, false, V::kMenu, 32223},
        {'t', false, false, V::kMenu, 32238},      {'f', false, false, V::kChoix, 31030},
        {'F', false, false, V::kChoix, 31030},     {0xC4, false, false, V::kChoix, 31031},
        {0xE1, false, false, V::kChoix, 31031},    {'1', false, false, V::kChoix, 32200},
        {'2', false, false, V::kChoix, 32204},     {'3', false, false, V::kChoix, 32207},
        {'4', false, false, V::kChoix, 32201},     {'5', false, false, V::kChoix, 27000},
        {'6', false, false, V::kChoix, 27001},     {'7', false, false, V::kChoix, 32202},
        {'=', false, false, V::kChoix, 32013},     {' ', false, false, V::kZoom, 31008},
        {'*', false, false, V::kEnvironnement, 1}, {'-', false, false, V::kEnvironnement, 2},
        {'+', false, false, V::kEnvironnement, 3}, {'8', false, false, V::kChoix, 32345},
        {'0', false, false, V::kMenu, 32123},      {27, false, false, V::kEscape, 0},
        {'9', false, false, V::kAucune, 0},        {'B', false, false, V::kAucune, 0},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(ActionDeTouche(c.key, c.option, c.shift, false, false),
                  (ActionTouche{c.voie, c.commande}))
            << int(c.key) << " option " << c.option << " shift " << c.shift;
    // 'h' walks the perspective display: off -> 31042, on -> 31041, on with section -> 31057.
    EXPECT_EQ(ActionDeTouche('h', false, false, true, false).commande, 31041);
    EXPECT_EQ(ActionDeTouche('h', false, false, true, true).commande, 31057);
}

TEST_F(Etat, KeysTypedInTheViewRunTheirCommands) {
    // '5' starts the tool that places the perspective camera (the move keys 'M' and 'm' are
    // checked on a selection with the manipulation commands).
    h.key(Qt::Key_5, "5");
    ASSERT_NE(doc->Outils().FonctionActive(), nullptr);
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), 27000u);
    // 'Y' is not a shortcut; 'y' is the face snap.
    PrefSnap* snap = prefs->GetPrefSnap();
    const uint8_t y = snap->fSwitch[PrefSnap::kSnapGreen2];
    h.key(Qt::Key_Y, "Y");
    EXPECT_EQ(snap->fSwitch[PrefSnap::kSnapGreen2], y);
    h.key(Qt::Key_Y, "y");
    EXPECT_NE(snap->fSwitch[PrefSnap::kSnapGreen2], y);
}

TEST_F(Etat, LetterKeysToggleTheSwitches) {
    struct Cas {
        int qtKey;
        const char* texte;
        int numero;
    };
    const Cas cas[] = {{Qt::Key_S, "s", 1},  {Qt::Key_S, "S", 1}, {Qt::Key_K, "k", 4},
                       {Qt::Key_I, "i", 8},  {Qt::Key_X, "x", 2}, {Qt::Key_O, "O", 3},
                       {Qt::Key_P, "p", 6},  {Qt::Key_L, "l", 5}, {Qt::Key_Z, "z", 10},
                       {Qt::Key_V, "V", 14}, {Qt::Key_D, "d", 0}};
    PrefSnap* snap = prefs->GetPrefSnap();
    for (const Cas& c : cas) {
        const uint8_t avant = snap->fSwitch[c.numero];
        h.key(c.qtKey, c.texte);
        EXPECT_NE(snap->fSwitch[c.numero], avant) << c.texte;
    }
    Trame* trame = prefs->GetTrame();
    const uint8_t calage = trame->fCalage;
    h.key(Qt::Key_G, "g");
    EXPECT_NE(trame->fCalage, calage);
    // 'h' walks the perspective display: on, on with section, off.
    PersParam* pers = prefs->GetPersParam();
    h.key(Qt::Key_H, "h");
    EXPECT_EQ(pers->fVuePersActive, 1);
    EXPECT_EQ(pers->fModeVuePers, 0);
    h.key(Qt::Key_H, "H");
    EXPECT_EQ(pers->fModeVuePers, 1);
    h.key(Qt::Key_H, "h");
    EXPECT_EQ(pers->fVuePersActive, 0);
    // 'w' opens the work-plane palette.
    h.key(Qt::Key_W, "w");
    EXPECT_EQ(palettes.ouvertes.back(), 32230);
    // 'r' redraws.
    const uint32_t avant = doc->Vues().GetNbRedessins();
    h.key(Qt::Key_R, "r");
    EXPECT_EQ(doc->Vues().GetNbRedessins(), avant + 1);
}

TEST_F(Etat, ArrowsMoveTheViewWithoutRedrawAndRedrawAtTheRelease) {
    PersParam* pers = prefs->GetPersParam();
    pers->fVuePersActive = 1;
    TDessin* dessin = doc->GetDessin();
    ASSERT_NE(dessin, nullptr);
    // In the axonometric view the arrows turn the camera.
    h.post(32201);
    Photo avant;
    dessin->GetCurrentPhoto(&avant);
    const uint32_t redessins = doc->Vues().GetNbRedessins();
    h.key(Qt::Key_Left, "", {}, false);
    Photo apres;
    dessin->GetCurrentPhoto(&apres);
    EXPECT_FALSE(apres.GetObs() == avant.GetObs());
    // The first press moves the view without redrawing it, and leaves no flag behind.
    EXPECT_EQ(doc->Vues().GetNbRedessins(), redessins);
    EXPECT_EQ(doc->Clavier().GetRepetitionTouche(), 0);
    EXPECT_EQ(pers->fVuePersActive, 1);
    // A repeated press redraws after its move; the release redraws everything once more.
    h.key(Qt::Key_Left, "", {}, false);
    EXPECT_EQ(doc->Vues().GetNbRedessins(), redessins + 1);
    h.keyRelease(Qt::Key_Left, "");
    EXPECT_EQ(doc->Vues().GetNbRedessins(), redessins + 2);
    // After the release a press is the first of a new sequence again.
    h.key(Qt::Key_Right, "", {}, false);
    EXPECT_EQ(doc->Vues().GetNbRedessins(), redessins + 2);
}

TEST_F(Etat, EscapeRestartsTheToolAndTwiceQuicklyGoesToTheSelection) {
    // The wall tool holding its first click: Escape starts it again, with no click.
    h.post(1000);
    h.click(XPoint3(0, 0, 0));
    ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(), 1000u);
    ASSERT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 1);
    h.clock.Advance(600);
    h.key(Qt::Key_Escape, "");
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), 1000u);
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 0);
    h.key(Qt::Key_Escape, "");
    ASSERT_NE(doc->Outils().FonctionActive(), nullptr);
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), 9997u);
    // With the selection tool active: once deselects.
    BaseDD* base = doc->GetBase();
    void* place = base->GetNouveau(sizeof(Segment3));
    ASSERT_NE(place, nullptr);
    auto* segment = ::new (place) Segment3;
    segment->SetTaille(sizeof(Segment3));
    const XPoint3 a(0, 0, 0), b(1000, 0, 0);
    segment->ISegment3(&a, &b, base, prefs->GetElemParam());
    ASSERT_EQ(base->AjouterElement(segment, 1, 0), 0);
    base->Unlock();
    base->SelectAll(doc);
    ASSERT_EQ(base->GetNbSelection(), 1u);
    h.clock.Advance(600);
    h.key(Qt::Key_Escape, "");
    EXPECT_EQ(base->GetNbSelection(), 0u);
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), 9997u);
}

} // namespace
