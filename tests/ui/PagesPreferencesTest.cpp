// The preference pages that set up the drawing, opened by their commands: the display page's
// counts and state buttons, the grid page and its point file, the snap buttons, the clip box, the
// print scale pop-up, and the application pages whose values survive quitting.

#include "UiTestSupport.h"

#include "support/app/SaisieChamp.h"

#include "ui/controles/BColor.h"
#include "ui/controles/BEditVal.h"
#include "ui/controles/BListElemListe.h"
#include "ui/controles/BPopMenu.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/controles/TPictButtons.h"
#include "ui/controles/ValeursEdit.h"
#include "ui/preferences/FenetresPreferences.h"
#include "ui/preferences/PagesPreferences.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/TKorDoc.h"
#include "app/VuesDocument.h"
#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "elements/drafting/Fontes.h"
#include "elements/drafting/Segment3.h"
#include "foundation/ClutColors.h"
#include "foundation/Commandes.h"
#include "foundation/ELBDD.h"
#include "foundation/Unite.h"
#include "model/database/BaseDD.h"
#include "model/lists/CoupeListe.h"
#include "model/settings/BaseParam.h"
#include "model/settings/ImportParam.h"
#include "model/settings/PersParam.h"
#include "model/settings/PrefAff.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceApp.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/PrintingParam.h"
#include "model/settings/Trame.h"

#include "support/TempFolder.h"

#include "platform/files/Chooser.h"
#include "platform/framework/Controls.h"
#include "platform/framework/Platform.h"
#include "platform/framework/TFloatWindow.h"
#include "platform/framework/TTracker.h"
#include "platform/graphics/Image.h"
#include "platform/system/Alerts.h"
#include "platform/system/Locale.h"
#include "platform/system/Sound.h"
#include "platform/text/MacRoman.h"
#include "platform/text/TextLayout.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <fstream>

namespace {

class PagesPreferencesTest : public UiTest {
protected:
    BaseDD& Base() { return *Document().GetBase(); }
    PreferenceDoc& Prefs() { return *Document().GetPreferences(); }

    // The page the command opens, in preference window 1 (or the application's window).
    TView* Ouvrir(int32_t commande, const char* fenetre = "PRF1") {
        Document();
        h.post(commande);
        TWindow* w = pref::FenetrePreference(std::string(fenetre) == "PRFA" ? nullptr : &Document(),
                                             int32_t(Id(fenetre)));
        EXPECT_NE(w, nullptr) << commande;
        TView* page = w ? pref::PageAffichee(w) : nullptr;
        EXPECT_NE(page, nullptr) << commande;
        return page;
    }
    // What the user does to a control: types a value, ticks, chooses an item, presses.
    static void Regler(TView* page, uint32_t id, const std::string& valeur) {
        auto* c = dynamic_cast<TControl*>(TrouveVue(page, id));
        ASSERT_NE(c, nullptr) << framework::ViewIdText(int32_t(id));
        c->StoreScriptValue(valeur);
    }
    static void Regler(TView* page, const std::string& id, const std::string& valeur) {
        Regler(page, Id(id), valeur);
    }
    // Cell n of a colour control's grid picked with the mouse (16 columns of 10 pixels).
    static void Couleur(TView* page, const std::string& id, int n) {
        auto* c = dynamic_cast<BColor*>(TrouveVue(page, Id(id)));
        ASSERT_NE(c, nullptr) << id;
        QTest::mousePress(c->GetPeer(), Qt::LeftButton, {},
                          QPoint(c->Width() / 2, c->Height() / 2));
        const int32_t v = (n / 16) * 10 + 5;
        const int32_t hh = (n % 16) * 10 + 5 + c->Width();
        TTracker::Move({v, hh});
        TTracker::Release({v, hh});
    }
    static std::string Texte(TView* page, uint32_t id) {
        auto* t = dynamic_cast<TStaticText*>(TrouveVue(page, id));
        return t ? t->GetText() : "<missing>";
    }

    ElemBase* Bloc(double x) {
        auto* b = ::new (Base().GetNouveau(sizeof(::Bloc)))
            ::Bloc(XPoint3(x, 0, 0), XPoint3(x + 1000, 1000, 1000));
        b->IBloc(&Base(), nullptr);
        EXPECT_EQ(Base().AjouterElement(b, 1, 0), 0);
        Base().Unlock();
        return Base().GetElem(Base().GetNbElem());
    }
    ElemBase* Segment(double x) {
        void* place = Base().GetNouveau(sizeof(Segment3));
        auto* s = ::new (place) Segment3;
        s->SetTaille(sizeof(Segment3));
        const XPoint3 a(x, 0, 0), b(x + 1000, 0, 0);
        s->ISegment3(&a, &b, &Base(), Prefs().GetElemParam());
        EXPECT_EQ(Base().AjouterElement(s, 1, 0), 0);
        Base().Unlock();
        return Base().GetElem(Base().GetNbElem());
    }
    uint32_t Redessins() { return Document().Vues().GetNbRedessins(); }
};

// State of an element on the display page: 0 full, 1 simplified, 2 hidden.
int Etat(const ElemBase* e) {
    const uint32_t f = e->GetFlags();
    if (!(f & ElemBase::kAffGenre)) return 2;
    return (f & ElemBase::kApercu) ? 1 : 0;
}

TEST_F(PagesPreferencesTest, DisplayPageCountsAndSetsTheStatesOfEachGroup) {
    Document();
    ElemBase* blocs[3] = {Bloc(0), Bloc(5000), Bloc(10000)};
    blocs[1]->FlagON(ElemBase::kApercu);
    blocs[2]->FlagOFF(ElemBase::kAffGenre);
    ElemBase* segments[2] = {Segment(0), Segment(3000)};
    TView* page = Ouvrir(cmd::kPageAffichage);
    ASSERT_NE(page, nullptr);
    // The page counts as it opens.
    EXPECT_EQ(Texte(page, 13), "1 + 1 + 1 = 3");
    EXPECT_EQ(Texte(page, 43), "2 + 0 + 0 = 2");
    EXPECT_EQ(Texte(page, 23), "0 + 0 + 0 = 0");
    // The 2D accessories' row belongs to page layouts.
    for (uint32_t id : {120u, 121u, 122u, 123u, Id("dr2d")})
        EXPECT_FALSE(TrouveVue(page, id)->IsShown()) << id;

    // The hidden button of the segment row: the segments only, and the count at once.
    blocs[0]->FlagOFF(ElemBase::kListeGLPerimee);
    segments[0]->FlagOFF(ElemBase::kListeGLPerimee);
    Regler(page, 42, "");
    for (ElemBase* s : segments) {
        EXPECT_EQ(Etat(s), 2);
        EXPECT_TRUE(s->GetFlags() & ElemBase::kListeGLPerimee);
    }
    EXPECT_FALSE(blocs[0]->GetFlags() & ElemBase::kListeGLPerimee);
    EXPECT_EQ(Texte(page, 43), "0 + 0 + 2 = 2");
    EXPECT_EQ(Texte(page, 13), "1 + 1 + 1 = 3");
    for (int32_t mode : Prefs().GetPrefAff()->fModes)
        EXPECT_EQ(mode, PrefAff::kComplet) << "a row's button leaves the group modes";

    // Every group simplified, then in full.
    Regler(page, "simp", "");
    for (int32_t mode : Prefs().GetPrefAff()->fModes)
        EXPECT_EQ(mode, PrefAff::kSimplifie);
    EXPECT_EQ(Texte(page, 13), "0 + 3 + 0 = 3");
    Regler(page, "full", "");
    EXPECT_EQ(Texte(page, 13), "3 + 0 + 0 = 3");
    EXPECT_EQ(Texte(page, 43), "2 + 0 + 0 = 2");
    for (ElemBase* b : blocs)
        EXPECT_EQ(Etat(b), 0);
}

TEST_F(PagesPreferencesTest, UpdateFlagAffichageAnswersOneWithoutAChange) {
    Document();
    ElemBase* s = Segment(0);
    struct Cas {
        uint32_t kind;
        int32_t mode;
        int16_t result;
        int state;
    };
    const Cas cas[] = {{3, 0, 1, 0}, {3, 4, 1, 0}, {1, 3, 1, 0},
                       {3, 2, 0, 1}, {3, 3, 0, 2}, {3, 1, 0, 0}};
    for (const Cas& c : cas) {
        EXPECT_EQ(UpdateFlagAffichageBDD(&Base(), c.kind, c.mode), c.result)
            << c.kind << " " << c.mode;
        EXPECT_EQ(Etat(s), c.state) << c.kind << " " << c.mode;
    }
}

TEST_F(PagesPreferencesTest, ForcedColourRedrawsOnlyWhenItShows) {
    TView* page = Ouvrir(cmd::kPageAffichage);
    ASSERT_NE(page, nullptr);
    const uint32_t avant = Redessins();
    Couleur(page, "coul", 37); // the force switch is off
    EXPECT_EQ(Redessins(), avant);
    EXPECT_FALSE(Base().GetUseCouleurUniforme());
    Regler(page, "fcol", "1");
    EXPECT_EQ(Redessins(), avant + 1);
    EXPECT_TRUE(Base().GetUseCouleurUniforme());
    EXPECT_EQ(Base().GetCouleurUniforme(), ColorFromClut(37));
}

TEST_F(PagesPreferencesTest, GridPageRedrawsOnlyAShownGridAndChoosesAPointFile) {
    TView* page = Ouvrir(cmd::kPageGrille);
    ASSERT_NE(page, nullptr);
    Trame& t = *Prefs().GetTrame();
    ASSERT_EQ(t.fAffiche, 0);
    uint32_t avant = Redessins();
    Regler(page, "grdx", "2");
    EXPECT_DOUBLE_EQ(t.fPasX.Get(), 2000); // centimetres
    EXPECT_EQ(Redessins(), avant) << "the grid is not shown";
    Regler(page, "agrd", "1");
    EXPECT_EQ(t.fAffiche, 1);
    avant = Redessins();
    Regler(page, "grdd", "3");
    EXPECT_DOUBLE_EQ(t.fPasTriangle.Get(), 3000);
    EXPECT_EQ(Redessins(), avant + 1);
    Regler(page, "gri2", "1");
    EXPECT_EQ(t.fType, Trame::kTriangulaire);

    // 'gri4' then Cancel: the grid is marked changed and keeps its file.
    TempFolder dossier;
    const auto fichier = dossier.Path() / "points.txt";
    std::ofstream(fichier, std::ios::binary) << "100 200\r\n300 400 9\r\nnothing\r\n";
    t.fFichierPoints = dossier.Path() / "before.txt";
    Base().SetReconstruireGL(0, 0);
    h.files.Cancel();
    Regler(page, "gri4", "1");
    EXPECT_EQ(t.fType, Trame::kFichierPoints);
    EXPECT_EQ(Base().GetReconstruireGL(0), 1);
    EXPECT_EQ(t.fFichierPoints, dossier.Path() / "before.txt");
    EXPECT_TRUE(t.fPoints.empty());

    // Then a file: its points are read and its name shown.
    h.files.Answer(fichier);
    Regler(page, "gri4", "1");
    EXPECT_EQ(t.fFichierPoints, fichier);
    ASSERT_EQ(t.fPoints.size(), 2u);
    EXPECT_EQ(t.fPoints[1], XPoint3(3000, 4000, 0));
    EXPECT_EQ(Texte(page, Id("name")), "points.txt");
    // The line that holds no point is counted in the message line, in words that read right
    // for one line as for many.
    EXPECT_EQ(Document().GetMessageLigne(),
              "Lines of the grid's point file that hold no point were skipped: 1.");

    // A file that cannot be read is told with its error, and the grid keeps its points.
    h.files.Answer(dossier.Path() / "missing.txt");
    Regler(page, "gri4", "1");
    EXPECT_EQ(Document().GetMessageLigne().rfind("The grid's point file could not be read (error ",
                                                 0),
              0u)
        << Document().GetMessageLigne();
    EXPECT_EQ(t.fPoints.size(), 2u);
}

// A document's settings window belongs to the document's window, as the palettes do: the window
// manager keeps it above that window when the window takes the activation back.
TEST_F(PagesPreferencesTest, TheSettingsWindowStaysAboveItsDocumentsWindow) {
    TView* page = Ouvrir(cmd::kPageAffichage);
    ASSERT_NE(page, nullptr);
    auto* fenetre = dynamic_cast<TFloatWindow*>(page->GetWindow());
    ASSERT_NE(fenetre, nullptr);
    TWindow* document = Document().Fenetres().GetKorWin();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(fenetre->GetOwner(), document);
    ASSERT_TRUE(fenetre->TopLevel() && fenetre->TopLevel()->windowHandle());
    EXPECT_EQ(fenetre->TopLevel()->windowHandle()->transientParent(),
              document->TopLevel()->windowHandle());
}

// The application's preference window serves the front document: it belongs to that
// document's window, and to the next one brought to the front, so the window manager keeps it
// above whichever document window takes the activation (a click in the drawing).
TEST_F(PagesPreferencesTest, TheApplicationsPreferenceWindowStaysAboveTheFrontDocumentsWindow) {
    TKorDoc& premier = Document();
    TKorDoc& second = h.newDocument();
    TWindow* fenetrePremier = premier.Fenetres().GetKorWin();
    TWindow* fenetreSecond = second.Fenetres().GetKorWin();
    ASSERT_TRUE(fenetrePremier && fenetreSecond);
    h.post(cmd::kPrefInterface);
    auto* pref = dynamic_cast<TFloatWindow*>(pref::FenetrePreference(nullptr, int32_t(Id("PRFA"))));
    ASSERT_NE(pref, nullptr);
    const auto proprietaire = [&] {
        QWindow* handle = pref->TopLevel() ? pref->TopLevel()->windowHandle() : nullptr;
        return handle ? handle->transientParent() : nullptr;
    };
    EXPECT_EQ(pref->GetOwner(), fenetreSecond);
    EXPECT_EQ(proprietaire(), fenetreSecond->TopLevel()->windowHandle());
    fenetrePremier->Select();
    h.drain();
    EXPECT_EQ(pref->GetOwner(), fenetrePremier);
    EXPECT_EQ(proprietaire(), fenetrePremier->TopLevel()->windowHandle());
    EXPECT_TRUE(pref->IsShown());
    // The window it belonged to closing, it goes on above the window left in front.
    premier.Close(false);
    h.drain();
    EXPECT_TRUE(pref->IsOpen());
    EXPECT_EQ(proprietaire(), fenetreSecond->TopLevel()->windowHandle());
}

// The system's file chooser that the grid page opens belongs to the settings window: it stays
// above it, and the window manager gives the activation back to that window when it closes
// (a chooser of no window left the settings window behind the document window).
TEST_F(PagesPreferencesTest, ThePointFileChooserBelongsToTheSettingsWindow) {
    TView* page = Ouvrir(cmd::kPageGrille);
    ASSERT_NE(page, nullptr);
    QWidget* fenetre = page->GetWindow()->TopLevel();
    ASSERT_NE(fenetre, nullptr);
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre, 30000));

    // The program's own services, as the running program has them; the harness's back after.
    platform::files::Chooser* const chooser = platform::files::InstalledChooser();
    platform::system::Alerts* const alerts = platform::system::InstalledAlerts();
    platform::system::Sound* const sound = platform::system::InstalledSound();
    platform::InstallRealServices(true);
    QPointer<QWidget> parent;
    bool vu = false;
    // The chooser looked for until it is up (30 s at most), then closed.
    QTimer attente;
    QElapsedTimer depuis;
    depuis.start();
    QObject::connect(&attente, &QTimer::timeout, [&] {
        if (QWidget* dialogue = QApplication::activeModalWidget()) {
            vu = true;
            parent = dialogue->parentWidget();
            dialogue->close();
            attente.stop();
        } else if (depuis.elapsed() > 30000) {
            attente.stop();
        }
    });
    attente.start(20);
    Regler(page, "gri4", "1");
    attente.stop();
    platform::InstallRealServices(false);
    platform::files::InstallChooser(chooser);
    platform::system::InstallAlerts(alerts);
    platform::system::InstallSound(sound);

    ASSERT_TRUE(vu) << "no chooser showed";
    EXPECT_EQ(parent.data(), fenetre);
    EXPECT_EQ(Prefs().GetTrame()->fType, Trame::kFichierPoints);
}

TEST_F(PagesPreferencesTest, SnapPageShowsEachSwitchOnItsButton) {
    Document();
    PrefSnap& snap = *Prefs().GetPrefSnap();
    for (uint8_t on : {uint8_t(1), uint8_t(0)}) {
        snap.fSwitch[PrefSnap::kSnapX] = on;
        snap.fSwitch[PrefSnap::kSnapZ] = uint8_t(1 - on);
        TView* page = Ouvrir(cmd::kPageSnap);
        ASSERT_NE(page, nullptr);
        auto* x = dynamic_cast<TPictButton*>(TrouveVue(page, Id("SNPX")));
        auto* z = dynamic_cast<TPictButton*>(TrouveVue(page, Id("SNPZ")));
        ASSERT_TRUE(x && z);
        EXPECT_EQ(x->IsEnfonce(), on != 0);
        EXPECT_EQ(z->IsEnfonce(), on == 0);
    }
    TView* page = Ouvrir(cmd::kPageSnap);
    Regler(page, "flye", "1");
    EXPECT_EQ(snap.fSwitch[PrefSnap::kSnapMouvement], 1);
}

TEST_F(PagesPreferencesTest, ClipBoxPageStoresItsLimitsInTheDatabase) {
    Document();
    Base().SetPointsReference(XPoint3(-100, -200, -300), XPoint3(100, 200, 300));
    TView* page = Ouvrir(cmd::kPageBoite);
    ASSERT_NE(page, nullptr);
    EXPECT_DOUBLE_EQ(Prefs().GetBaseParam()->fYMax.Get(), 200);
    uint32_t avant = Redessins();
    Regler(page, "xMax", "50"); // centimetres
    XPoint3 min, max;
    Base().GetPointsReference(&min, &max);
    EXPECT_EQ(max, XPoint3(50000, 200, 300));
    EXPECT_EQ(min, XPoint3(-100, -200, -300));
    EXPECT_EQ(Redessins(), avant) << "the box is not active";
    Regler(page, "bvis", "1");
    EXPECT_TRUE(Base().GetClipBoite());
    EXPECT_EQ(Redessins(), avant + 1);
    Regler(page, "zMin", "-1");
    Base().GetPointsReference(&min, &max);
    EXPECT_EQ(min.z, -1000);
    EXPECT_EQ(Redessins(), avant + 2);
}

TEST_F(PagesPreferencesTest, PrintScaleItemsSetTheScaleFromTheirText) {
    TView* page = Ouvrir(cmd::kPageImpression);
    ASSERT_NE(page, nullptr);
    auto* scal = dynamic_cast<BPopMenu*>(TrouveVue(page, Id("scal")));
    ASSERT_NE(scal, nullptr);
    scal->SetItems({"1/50", "2/1", "1:50", "0/5", "5/0", "", "1/100"});
    struct Cas {
        int16_t item;
        double echelle;
    };
    Base().GetEchelle().Set(7);
    const Cas cas[] = {{1, 50}, {2, 0.5}, {3, 0.5}, {4, 0.5}, {5, 0.5}, {6, 0.5}, {7, 100}};
    for (const Cas& c : cas) {
        scal->Choose(c.item);
        EXPECT_DOUBLE_EQ(Base().GetEchelle().Get(), c.echelle) << c.item;
    }
    auto* echl = dynamic_cast<TControl*>(TrouveVue(page, Id("echl")));
    ASSERT_NE(echl, nullptr);
    EXPECT_DOUBLE_EQ(std::stod(echl->GetText()), 100) << "the field shows the new scale";
    // The chosen item is shared: another document's page shows it.
    EXPECT_EQ(IndexEchelleImpression(), 7);
    TKorDoc& autre = h.newDocument();
    h.post(cmd::kPageImpression);
    TWindow* w = pref::FenetrePreference(&autre, int32_t(Id("PRF1")));
    ASSERT_NE(w, nullptr);
    auto* scal2 = dynamic_cast<BPopMenu*>(TrouveVue(pref::PageAffichee(w), Id("scal")));
    ASSERT_NE(scal2, nullptr);
    EXPECT_EQ(scal2->GetValue(), 7);
}

// An origin typed on the print page is the user's, even (0, 0): printing then centres the pages
// there instead of over what the window shows. Opening the page, or typing the scale, does not
// place it.
TEST_F(PagesPreferencesTest, AnOriginTypedOnThePrintPageIsPlaced) {
    Document();
    TView* page = Ouvrir(cmd::kPageImpression);
    ASSERT_NE(page, nullptr);
    Regler(page, "echl", "50");
    EXPECT_FALSE(Base().IsCadrePlace());
    Regler(page, "orix", "0");
    EXPECT_TRUE(Base().IsCadrePlace());
    EXPECT_EQ(Base().GetCadreX().Get(), 0);
}

// Every setting of the document's settings pages is kept in its file: a change on a page marks
// the document changed, so that quitting asks and the file keeps it, while going through a field
// and leaving it as it was changes nothing. Before, a print scale typed on the print page left
// the document unchanged: quitting did not ask, and the document reopened at 1:100.
TEST_F(PagesPreferencesTest, ASettingChangedOnAPageMarksTheDocumentChangedAndItsFileKeepsIt) {
    TempFolder dossier;
    const std::filesystem::path fichier = dossier.Path() / "plan.kor";
    Document();
    h.save(doc_commands::kSaveAs, fichier);
    ASSERT_FALSE(Document().IsChanged());
    TView* page = Ouvrir(cmd::kPageImpression);
    ASSERT_NE(page, nullptr);
    auto* echl = dynamic_cast<TControl*>(TrouveVue(page, Id("echl")));
    ASSERT_NE(echl, nullptr);
    Regler(page, "echl", echl->GetText());
    EXPECT_FALSE(Document().IsChanged()) << "gone through, left as it was";
    Regler(page, "echl", "50");
    EXPECT_TRUE(Document().IsChanged());
    h.post(doc_commands::kSave);
    ASSERT_FALSE(Document().IsChanged());
    h.post(doc_commands::kClose);
    TKorDoc* relu = h.open(fichier);
    ASSERT_NE(relu, nullptr);
    EXPECT_DOUBLE_EQ(relu->GetBase()->GetEchelle().Get(), 50);
    fDoc = relu;

    // The other settings, one control of each page.
    struct Cas {
        int32_t page;
        const char* id;
        const char* valeur;
    };
    for (const Cas& c :
         {Cas{cmd::kPageImpression, "epa1", "0,2"}, Cas{cmd::kPageImpression, "nbph", "2"},
          Cas{cmd::kPageImpression, "cadv", "1"}, Cas{cmd::kPageImpression, "orix", "10"},
          Cas{cmd::kPageGrille, "grdx", "50"}, Cas{cmd::kPageSnap, "flye", "1"},
          Cas{cmd::kPageDefauts, "refe", "7"}, Cas{cmd::kPageBoite, "bvis", "1"},
          Cas{cmd::kPageAffichage, "auto", "1"}, Cas{cmd::kPagePerspective, "mono", "1"}}) {
        SCOPED_TRACE(c.id);
        relu->DocumentModified(0);
        TView* p = Ouvrir(c.page);
        ASSERT_NE(p, nullptr);
        Regler(p, c.id, c.valeur);
        EXPECT_TRUE(relu->IsChanged());
    }
    // A ready-made scale chosen from the pop-up.
    relu->DocumentModified(0);
    page = Ouvrir(cmd::kPageImpression);
    auto* scal = dynamic_cast<BPopMenu*>(TrouveVue(page, Id("scal")));
    ASSERT_NE(scal, nullptr);
    scal->SetItems({"1/20"});
    scal->Choose(1);
    EXPECT_DOUBLE_EQ(relu->GetBase()->GetEchelle().Get(), 20);
    EXPECT_TRUE(relu->IsChanged());
}

// The print page's reals (the scale, the pen widths) show like the lengths beside them: the
// separator the lengths show and no trailing zeros. What is typed is kept to the last bit, and
// shown again as read; a field shown and left as it is changes nothing. With a unit that writes
// no decimals, the user's locale gives the separator.
TEST_F(PagesPreferencesTest, PrintPageShowsItsRealsLikeItsLengthsAndKeepsWhatIsTyped) {
    struct Retour {
        ~Retour() {
            ELBDD::ResetUnit();
            platform::system::OverrideDecimalSeparator(std::nullopt);
        }
    } retour;
    platform::system::OverrideDecimalSeparator(".");
    Document();
    Base().GetCadreX() = ELBDD(12345); // 123,45 mm
    TView* page = Ouvrir(cmd::kPageImpression);
    ASSERT_NE(page, nullptr);
    auto champ = [&](const char* id) {
        auto* c = dynamic_cast<TControl*>(TrouveVue(page, Id(id)));
        return c ? c->GetText() : std::string("<missing>");
    };
    EXPECT_EQ(champ("orix"), "12,3"); // a length, in the document's centimetres
    EXPECT_EQ(champ("echl"), "100");
    EXPECT_EQ(champ("epa1"), "0,13");
    EXPECT_EQ(champ("epa5"), "0,5");

    PrintingParam& p = *Prefs().GetPrintingParam();
    Regler(page, "epa2", "0,123456789012");
    EXPECT_EQ(p.fLargeurPlume[1].Get(), 0.123456789012);
    Regler(page, "echl", "33.5"); // a point reads as well
    EXPECT_EQ(Base().GetEchelle().Get(), 33.5);

    page = Ouvrir(cmd::kPageImpression); // shown again
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(champ("epa2"), "0,123456789012");
    EXPECT_EQ(champ("echl"), "33,5");
    const double avant = p.fLargeurPlume[0].Get();
    Regler(page, "epa1", champ("epa1"));
    Regler(page, "epa2", champ("epa2"));
    EXPECT_EQ(p.fLargeurPlume[0].Get(), avant);
    EXPECT_EQ(p.fLargeurPlume[1].Get(), 0.123456789012);

    // Millimetres: the user's locale decides.
    Unite millimetre;
    millimetre.Initmm();
    ELBDD::SetUnit(&millimetre);
    for (const char* separateur : {".", ","}) {
        platform::system::OverrideDecimalSeparator(separateur);
        page = Ouvrir(cmd::kPageImpression);
        ASSERT_NE(page, nullptr);
        const std::string virgule = separateur;
        EXPECT_EQ(champ("orix"), "123");
        EXPECT_EQ(champ("echl"), "33" + virgule + "5");
        EXPECT_EQ(champ("epa1"), "0" + virgule + "13");
        Regler(page, "epa3", "2" + virgule + "75");
        EXPECT_EQ(p.fLargeurPlume[2].Get(), 2.75) << separateur;
    }
}

// A scale of 0 or less cannot be printed: typed on the print page it is refused with a message
// and the scale stays as it was; a positive one is taken. A length of more digits than it holds
// typed in the origin says how many it holds: 9 digits pass, a 10-digit number beyond 2147483647
// does not.
TEST_F(PagesPreferencesTest,
       ThePrintPageRefusesAScaleOfZeroOrLessAndSaysHowManyDigitsALengthHolds) {
    TView* page = Ouvrir(cmd::kPageImpression);
    ASSERT_NE(page, nullptr);
    auto* echelle = dynamic_cast<BEditVal*>(TrouveVue(page, Id("echl")));
    ASSERT_NE(echelle, nullptr);
    for (const char* texte : {"-5", "0", "-0,5"}) {
        SCOPED_TRACE(texte);
        h.clearShown();
        TaperDansLeChamp(h, echelle, QString::fromLatin1(texte));
        EXPECT_EQ(Base().GetEchelle().Get(), 100);
        EXPECT_EQ(echelle->GetText(), "100");
        EXPECT_TRUE(h.alertShows(ui::kMessageTropPetit));
    }
    h.clearShown();
    TaperDansLeChamp(h, echelle, QStringLiteral("0,5"));
    EXPECT_EQ(Base().GetEchelle().Get(), 0.5);
    EXPECT_TRUE(h.alertTexts().empty() && h.modal.questions.empty());

    auto* x = dynamic_cast<BEditVal*>(TrouveVue(page, Id("orix")));
    ASSERT_NE(x, nullptr);
    h.modal.questions.clear();
    TaperDansLeChamp(h, x, QStringLiteral("9999999999"));
    ASSERT_EQ(h.modal.questions.size(), 1u);
    EXPECT_NE(h.modal.questions[0].find("at most 9 digits"), std::string::npos)
        << h.modal.questions[0];
    h.modal.questions.clear();
    TaperDansLeChamp(h, x, QStringLiteral("999999999"));
    EXPECT_TRUE(h.modal.questions.empty());
    EXPECT_EQ(Base().GetCadreX().Get(), 999999999.0 * 1000);
}

TEST_F(PagesPreferencesTest, BackgroundColourGoesToTheFrontDocumentAndSurvivesQuitting) {
    TView* page = Ouvrir(cmd::kPrefInterface, "PRFA");
    ASSERT_NE(page, nullptr);
    const uint32_t avant = Redessins();
    ASSERT_NE(TWindow::FrontWindow(), nullptr);
    ASSERT_EQ(TWindow::FrontWindow()->GetDocument(), &Document());
    Couleur(page, "coul", 37);
    EXPECT_EQ(uint32_t(gPref->fCouleurFond), ColorFromClut(37));
    EXPECT_EQ(Base().GetCouleurFond(), uint32_t(gPref->fCouleurFond));
    EXPECT_EQ(Redessins(), avant + 1);
    Regler(page, "iopt", "1");
    Regler(page, "orgr", "0");
    const uint32_t fond = uint32_t(gPref->fCouleurFond);
    // Quit and start again: the preference file gives them back.
    ASSERT_EQ(PreferenceApp::ReleaseGlobalsPrefsKor(), 0);
    ASSERT_EQ(PreferenceApp::InitGlobalsPrefsKor(), 0);
    ASSERT_NE(gPref, nullptr);
    EXPECT_EQ(gPref->fOption, 1);
    EXPECT_EQ(gPref->fRedessinPlan, 0);
    EXPECT_EQ(uint32_t(gPref->fCouleurFond), fond);
}

// The background colour chosen on the page is the one the document's view paints: at once, after
// View > Redraw, and in a second window of the document; another document keeps its own.
TEST_F(PagesPreferencesTest, TheDocumentsViewPaintsTheBackgroundColourChosen) {
    TKorDoc& autre = h.newDocument();
    TView* page = Ouvrir(cmd::kPrefInterface, "PRFA");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(TWindow::FrontWindow()->GetDocument(), &Document());
    Couleur(page, "coul", 34);
    // The share of the view's pixels in that colour.
    const auto part = [](TKorView* vue, uint32_t couleur) {
        const platform::graphics::Image* image = vue->GetDessin()->GetHorsEcran();
        if (!image || image->Width() == 0) return 0.0;
        int n = 0;
        for (int y = 0; y < image->Height(); ++y)
            for (int x = 0; x < image->Width(); ++x)
                n += (image->Pixel(x, y) & 0xFFFFFF) == (couleur & 0xFFFFFF);
        return double(n) / (image->Width() * image->Height());
    };
    const uint32_t choisie = ColorFromClut(34);
    TKorView* vue = Document().Fenetres().GetKorView();
    EXPECT_GT(part(vue, choisie), 0.9);
    h.post(cmd::kRedessiner);
    vue->Draw();
    EXPECT_GT(part(vue, choisie), 0.9);
    h.post(32260);
    TKorView* seconde = Document().Fenetres().GetKorView();
    ASSERT_NE(seconde, vue);
    seconde->Draw();
    EXPECT_GT(part(seconde, choisie), 0.9);
    TKorView* autreVue = autre.Fenetres().GetKorView();
    autreVue->Draw();
    EXPECT_GT(part(autreVue, ColorFromClut(15)), 0.9);
}

// The import page's two font pop-ups list the font table and edit the import settings' fonts.
// A first launch gives "Times" (here the installed font that stands for it) and the system font
// (the font texts without a font are drawn with); a choice survives quitting.
TEST_F(PagesPreferencesTest, ImportPageChoosesTheFontsOfImportedTextsAndDimensions) {
    TView* page = Ouvrir(cmd::kPrefImport, "PRFA");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(gFontes, nullptr);
    ImportParam* im = gPref->GetImportParam();
    auto* textes = dynamic_cast<BPopMenu*>(TrouveVue(page, Id("pol1")));
    auto* cotations = dynamic_cast<BPopMenu*>(TrouveVue(page, Id("pol2")));
    ASSERT_TRUE(textes && cotations);
    ASSERT_EQ(textes->GetItems().size(), size_t(gFontes->GetNameCount()));
    const auto montre = [](BPopMenu* p) {
        return platform::text::MacRomanToUtf8(p->ButtonText(p->GetValue()));
    };
    EXPECT_EQ(montre(textes), platform::text::ClosestFontFamily("Times"));
    EXPECT_EQ(montre(cotations), platform::text::DefaultFontFamily());
    EXPECT_NE(int16_t(im->fPolice1), 0);

    EShort mono;
    ASSERT_EQ(gFontes->NameToInd("DejaVu Sans Mono", &mono), 0);
    Regler(page, "pol2", std::to_string(int16_t(mono)));
    EXPECT_EQ(int16_t(im->fPolice2), int16_t(mono));
    EXPECT_EQ(montre(cotations), "DejaVu Sans Mono");

    ASSERT_EQ(PreferenceApp::ReleaseGlobalsPrefsKor(), 0);
    ASSERT_EQ(PreferenceApp::InitGlobalsPrefsKor(), 0);
    ASSERT_NE(gPref, nullptr);
    EXPECT_EQ(int16_t(gPref->GetImportParam()->fPolice2), int16_t(mono));
}

} // namespace

namespace {

TEST_F(PagesPreferencesTest, PerspectivePageShowsItsGroupsAndRedrawsOnlyWhenAutomatic) {
    Document();
    PersParam& p = *Prefs().GetPersParam();
    p.fSegments = 1;
    p.fFaces = 1;
    p.fOmbre = 0;
    TView* page = Ouvrir(cmd::kPagePerspective);
    ASSERT_NE(page, nullptr);
    auto montre = [&](const std::string& id) { return TrouveVue(page, Id(id))->IsShown(); };
    EXPECT_TRUE(montre("segn"));
    EXPECT_TRUE(montre("facf"));
    EXPECT_FALSE(montre("omb1"));
    Regler(page, "segm", "0");
    EXPECT_EQ(p.fSegments, 0);
    EXPECT_FALSE(montre("segn")) << "at once";
    // The shadow pop-up: the sun shows both groups of the sun settings.
    Regler(page, "ombr", "2");
    EXPECT_EQ(p.fOmbre, 1);
    EXPECT_TRUE(montre("omb1"));
    EXPECT_TRUE(montre("omb2"));
    Regler(page, "ombr", "3");
    EXPECT_EQ(p.fOmbre, 2);
    EXPECT_FALSE(montre("omb2"));
    // Reopened, the page shows the stored switches.
    page = Ouvrir(cmd::kPagePerspective);
    EXPECT_FALSE(TrouveVue(page, Id("segn"))->IsShown());
    EXPECT_EQ(dynamic_cast<BPopMenu*>(TrouveVue(page, Id("ombr")))->GetValue(), 3);

    // The hour recomputes the shown perspective only with the automatic redraw.
    p.fVuePersActive = 1;
    for (uint8_t automatique : {uint8_t(0), uint8_t(1)}) {
        p.fAuto = automatique;
        const uint32_t avant = Redessins();
        Regler(page, "mnuH", "15");
        EXPECT_EQ(int32_t(p.fHeure), 15);
        EXPECT_EQ(Redessins(), avant + automatique) << int(automatique);
    }
    p.fVuePersActive = 0;
}

TEST_F(PagesPreferencesTest, NoEnvironmentHidesTheDirectionSwitch) {
    Document();
    PersParam& p = *Prefs().GetPersParam();
    p.fEnvironnement.Set(1);
    TView* page = Ouvrir(cmd::kPageCoupes, "PRF2");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(TrouveVue(page, Id("sens"))->IsShown());
    auto* plan = dynamic_cast<BPopMenu*>(TrouveVue(page, Id("plan")));
    ASSERT_NE(plan, nullptr);
    ASSERT_FALSE(plan->GetItems().empty());
    EXPECT_EQ(plan->GetItems()[0], "No environment");
    Regler(page, "plan", "1");
    EXPECT_EQ(uint32_t(p.fEnvironnement), 0u);
    EXPECT_FALSE(TrouveVue(page, Id("sens"))->IsShown());
}

} // namespace

namespace {

// Erasing a section definition that is not the current one keeps the current one (followed by
// its name); erasing the current one leaves no current section.
TEST_F(PagesPreferencesTest, ErasingTheCurrentSectionLeavesNone) {
    Document();
    CoupeListe& coupes = *Base().GetCoupeListe();
    ASSERT_EQ(coupes.AddCoupeListe("Bravo", nullptr), 0);
    ASSERT_EQ(coupes.AddCoupeListe("Charlie", nullptr), 0);
    PersParam& p = *Prefs().GetPersParam();
    p.fCoupe.Set(coupes.GetNamedElementIndex("Charlie", 1));
    ASSERT_NE(uint32_t(p.fCoupe), 0u);
    TView* page = Ouvrir(cmd::kPageCoupes, "PRF2");
    ASSERT_NE(page, nullptr);
    auto* list = dynamic_cast<BListElemListe*>(TrouveVue(page, Id("LIST")));
    ASSERT_NE(list, nullptr);
    auto effacer = [&](const std::string& nom) {
        for (int32_t row = 1; row <= list->GetNumberOfRows(); ++row)
            if (list->GetItemText(row).find(nom) != std::string::npos)
                list->SelectCell(row, false, true, true);
        ActionListeCoupe(TrouveVue(page, Id("dele")));
    };
    effacer("Bravo");
    ASSERT_EQ(coupes.GetNamedElementIndex("Bravo", 1), 0u) << "erased";
    EXPECT_EQ(uint32_t(p.fCoupe), coupes.GetNamedElementIndex("Charlie", 1));
    EXPECT_NE(uint32_t(p.fCoupe), 0u);
    effacer("Charlie");
    ASSERT_EQ(coupes.GetNamedElementIndex("Charlie", 1), 0u) << "erased";
    EXPECT_EQ(uint32_t(p.fCoupe), 0u);
}

} // namespace
