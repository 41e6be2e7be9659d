// The document's state commands (the switches, the grid, the display box, the drawing filter,
// the perspective display cycle, the preference pages and palettes, the database dump) and its
// single-key shortcuts, typed into the drawing view through its widget.

#include "support/HexFixture.h"
#include "support/app/Harness.h"

#include "app/KorFormat.h"
#include "app/PalettesDocument.h"
#include "elements/drafting/Segment3.h"
#include "foundation/Messages.h"
#include "model/BaseDD.h"
#include "model/BaseParam.h"
#include "model/PersParam.h"
#include "model/PrefSnap.h"
#include "model/PreferenceDoc.h"
#include "model/Questions.h"
#include "model/Trame.h"
#include "tools/FabriqueFonction.h"
#include "tools/Fonction.h"

#include "platform/files/Folders.h"

#include <gtest/gtest.h>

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

    std::vector<int16_t> ouvertes;
    std::vector<bool> montrees;
    int fermees = 0;
    std::vector<std::pair<int, int16_t>> pages;
    std::map<int, bool> ouverte;
    std::vector<int> fermetures;
    std::map<uint32_t, bool> boutons;
    int16_t boutonPers = 0;
};

// A tool of any number that notes the document's key-repeat flag when it starts.
std::vector<std::pair<int16_t, uint8_t>> gOutilsLances;
class OutilNote : public FonctionEtat {
public:
    explicit OutilNote(int16_t n) : fN(n) { fNumero = uint32_t(n); }
    int16_t IFonction(FonctionHote* doc, uint32_t number) override {
        auto* d = static_cast<TKorDoc*>(doc);
        gOutilsLances.push_back({fN, d->GetRepetitionTouche()});
        return Fonction::IFonction(doc, number);
    }

private:
    int16_t fN;
};

class Etat : public ::testing::Test {
protected:
    void SetUp() override {
        TKorDoc::ResetEtatsCommandes();
        TKorDoc::ResetClavier();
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
    EXPECT_EQ(doc->GetMessageLigne(),
              GetKorMessage(avant ? TKorDoc::kMessageHistoireNon : TKorDoc::kMessageHistoireOui));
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
    EXPECT_EQ(doc->GetMessageLigne(), GetKorMessage(TKorDoc::kMessageFiltreDessin));
    EXPECT_TRUE(palettes.boutons[FourCC("DRWG")]);
    h.post(31039);
    EXPECT_EQ(doc->GetBase()->GetValeurListeDessins(), -3);
    EXPECT_EQ(doc->GetMessageLigne(), GetKorMessage(TKorDoc::kMessageTousDessins));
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
    EXPECT_EQ(doc->DoSelPers(31057), 0);
    EXPECT_EQ(pers->fVuePersActive, 1);
    EXPECT_EQ(pers->fModeVuePers, 0);
    EXPECT_EQ(doc->DoSelPers(1234), 1234);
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
    EXPECT_EQ(TKorDoc::GetDernierePagePref(1), 32111);
    // 31028 shows the layers and is remembered as itself; chosen again it closes the window.
    h.post(31028);
    EXPECT_EQ(palettes.pages.back(), (P{2, 32114}));
    EXPECT_EQ(TKorDoc::GetDernierePagePref(2), 31028);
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
    for (CommandNumber n : {31000, 32230, 32235, 32126})
        h.post(n);
    EXPECT_EQ(palettes.ouvertes, (std::vector<int16_t>{31000, 32230, 32235, 32126}));
    h.post(31004);
    h.post(31004);
    h.post(31005);
    h.post(31004);
    EXPECT_EQ(palettes.montrees, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(palettes.fermees, 1);
}

TEST_F(Etat, OtherCommandsAndUnknownNumbers) {
    h.post(32225);
    EXPECT_EQ(doc->GetMessageLigne(), "Screen Buffer : enabled");
    h.post(32225);
    EXPECT_EQ(doc->GetMessageLigne(), "Screen Buffer : disabled");
    const uint32_t avant = doc->GetNbRedessins();
    h.post(32228);
    EXPECT_EQ(doc->GetNbRedessins(), avant + 1);
    for (int16_t n : {32099, 32224, 32242})
        EXPECT_EQ(doc->InitFonctionEtat(n), 0);
    // 31031 asks first; a cancelled question restores nothing.
    gQuestionWindow2 = [](const std::string&) { return kQuestionAnnuler; };
    EXPECT_EQ(doc->InitFonctionEtat(31031), 0);
    // A number no table names: message 161, answered 2.
    EXPECT_EQ(doc->InitFonctionEtat(32115), 2);
    EXPECT_EQ(doc->GetMessageLigne(), KorFormat(GetKorMessage(TKorDoc::kMessageInconnue), {32115}));
    // The tools of the state commands start through their makers.
    Noter({31029, 31054, 32208});
    EXPECT_EQ(doc->InitFonctionEtat(31029), 0);
    EXPECT_EQ(doc->InitFonctionEtat(31054), 0);
    EXPECT_EQ(doc->InitFonctionEtat(32208), 0);
    EXPECT_EQ(Lances(), (std::vector<int16_t>{31029, 31054, 32208}));
    EXPECT_EQ(prefs->GetBaseParam()->fVisible, 1);
    EXPECT_TRUE(doc->GetBase()->GetClipBoite());
}

// ---- The dump "InfoBDD.txt"

TEST_F(Etat, TheDumpOfAnEmptyDatabaseIsTheLegendTheHeadingsAndTheFooter) {
    h.post(32227);
    EXPECT_EQ(doc->GetMessageLigne(),
              KorFormat(GetKorMessage(TKorDoc::kMessageInfoBase), {0, 0, 0, 0}));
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

// ---- Single keys

TEST_F(Etat, EveryShortcutKeyReachesItsCommand) {
    struct Cas {
        int qtKey;
        const char* texte;
        int16_t commande;
    };
    // The commands are those of tools registered here, so each start is seen.
    const Cas cas[] = {
        {Qt::Key_C, "C", 32244},      {Qt::Key_C, "c", 32244},    {Qt::Key_M, "M", 11021},
        {Qt::Key_M, "m", 11023},      {Qt::Key_E, "E", 319},      {Qt::Key_E, "e", 319},
        {Qt::Key_T, "T", 32223},      {Qt::Key_T, "t", 32238},    {Qt::Key_Less, "<", 31018},
        {Qt::Key_Greater, ">", 31009}, {Qt::Key_1, "1", 32200},   {Qt::Key_2, "2", 32204},
        {Qt::Key_3, "3", 32207},      {Qt::Key_4, "4", 32201},    {Qt::Key_5, "5", 27000},
        {Qt::Key_6, "6", 27001},      {Qt::Key_7, "7", 32202},    {Qt::Key_Equal, "=", 32013},
        {Qt::Key_8, "8", 32345},      {Qt::Key_Backspace, "", 106}, {Qt::Key_Delete, "", 106},
        {Qt::Key_Space, " ", 31008},
    };
    std::vector<int16_t> numbers;
    for (const Cas& c : cas)
        numbers.push_back(c.commande);
    for (int16_t n : {32244, 11021, 11023, 319, 32223, 32238, 31018, 31009, 32200, 32204, 32207,
                      32201, 27000, 27001, 32202, 32013, 32345, 106, 31008})
        Noter({n});
    for (const Cas& c : cas) {
        gOutilsLances.clear();
        h.key(c.qtKey, c.texte);
        EXPECT_EQ(Lances(), std::vector<int16_t>{c.commande}) << c.texte << " " << c.qtKey;
    }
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
    const Cas cas[] = {{Qt::Key_S, "s", 1}, {Qt::Key_S, "S", 1}, {Qt::Key_K, "k", 4},
                       {Qt::Key_I, "i", 8}, {Qt::Key_X, "x", 2}, {Qt::Key_O, "O", 3},
                       {Qt::Key_P, "p", 6}, {Qt::Key_L, "l", 5}, {Qt::Key_Z, "z", 10},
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
    const uint32_t avant = doc->GetNbRedessins();
    h.key(Qt::Key_R, "r");
    EXPECT_EQ(doc->GetNbRedessins(), avant + 1);
}

TEST_F(Etat, ArrowsMoveTheViewWithoutRedrawAndRedrawAtTheRelease) {
    Noter({32211, 32212, 32213, 32214, 32231, 32232, 32233, 32234, 32215, 32216});
    PersParam* pers = prefs->GetPersParam();
    pers->fVuePersActive = 1;
    struct Cas {
        int qtKey;
        Modifiers mods;
        int16_t commande;
    };
    const Modifiers aucun, option{false, true}, optionShift{true, true};
    const Cas cas[] = {{Qt::Key_Left, aucun, 32211},       {Qt::Key_Right, aucun, 32212},
                       {Qt::Key_Up, aucun, 32213},         {Qt::Key_Down, aucun, 32214},
                       {Qt::Key_Left, option, 32231},      {Qt::Key_Right, option, 32232},
                       {Qt::Key_Up, option, 32233},        {Qt::Key_Down, option, 32234},
                       {Qt::Key_Left, optionShift, 32231}, {Qt::Key_Right, optionShift, 32232},
                       {Qt::Key_Up, optionShift, 32215},   {Qt::Key_Down, optionShift, 32216}};
    for (const Cas& c : cas) {
        gOutilsLances.clear();
        const uint32_t redessins = doc->GetNbRedessins();
        h.key(c.qtKey, "", c.mods, false);
        // The first press runs the view command with the key-repeat flag set, and no redraw.
        ASSERT_EQ(gOutilsLances.size(), 1u);
        EXPECT_EQ(gOutilsLances[0].first, c.commande);
        EXPECT_EQ(gOutilsLances[0].second, 1);
        EXPECT_EQ(doc->GetNbRedessins(), redessins);
        // A repeated press runs it without the flag.
        h.key(c.qtKey, "", c.mods, false);
        ASSERT_EQ(gOutilsLances.size(), 2u);
        EXPECT_EQ(gOutilsLances[1].second, 0);
        // The release redraws everything once.
        h.keyRelease(c.qtKey, "", c.mods);
        EXPECT_EQ(doc->GetNbRedessins(), redessins + 1);
        EXPECT_EQ(doc->GetRepetitionTouche(), 0);
        // The perspective display is on again after the move.
        EXPECT_EQ(pers->fVuePersActive, 1);
    }
}

TEST_F(Etat, EscapeRestartsTheToolAndTwiceQuicklyGoesToTheSelection) {
    Noter({1000, 9997, 318});
    h.post(1000);
    gOutilsLances.clear();
    h.clock.Advance(600);
    h.key(Qt::Key_Escape, "");
    EXPECT_EQ(Lances(), std::vector<int16_t>{1000});
    h.key(Qt::Key_Escape, "");
    EXPECT_EQ(Lances(), (std::vector<int16_t>{1000, 9997}));
    // With the selection tool active: once deselects, twice quickly passes the key on.
    h.clock.Advance(600);
    h.key(Qt::Key_Escape, "");
    EXPECT_EQ(Lances(), (std::vector<int16_t>{1000, 9997, 318}));
}

} // namespace
