// The value field bound to an editable value: the exact value kept while its text is left as
// shown or typed back, the text parsed otherwise, Return and Enter committing in a palette and
// reaching the default button of a dialog, the user's decimal comma, the locked field.

#include "UiTestSupport.h"

#include "support/app/SaisieChamp.h"

#include "ui/controles/BEditVal.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/controles/ValeursEdit.h"
#include "ui/palettes/TCmdOpenPalette.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "foundation/EAngle.h"
#include "foundation/ELBDD.h"
#include "foundation/EValue.h"

#include "platform/framework/TEventLoop.h"
#include "platform/system/Locale.h"
#include "platform/text/MacRoman.h"

#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using framework::FourChar;

// A value of one kind, its exact reading, and a text that parses to another value.
struct Cas {
    const char* nom;
    std::function<std::unique_ptr<EValue>()> fait;
    std::function<double(EValue&)> lit;
    const char* autre;
};

double Reel(EValue& v) {
    return dynamic_cast<EReel&>(v).Get();
}

const Cas kCas[] = {
    {"real", [] { return std::make_unique<EReel>(1.0 / 3.0); }, Reel, "2"},
    {"length", [] { return std::make_unique<ELBDD>(1234.5678); }, Reel, "5"},
    {"angle", [] { return std::make_unique<EAngle>(0.123456789012); }, Reel, "45"},
    {"long", [] { return std::make_unique<ELong>(-123456); },
     [](EValue& v) { return double(int32_t(dynamic_cast<ELong&>(v))); }, "17"},
    {"unsigned long", [] { return std::make_unique<EULong>(4000000000u); },
     [](EValue& v) { return double(uint32_t(dynamic_cast<EULong&>(v))); }, "17"},
    {"short", [] { return std::make_unique<EShort>(int16_t(-7)); },
     [](EValue& v) { return double(int16_t(dynamic_cast<EShort&>(v))); }, "17"},
    {"unsigned short", [] { return std::make_unique<EUShort>(uint16_t(65000)); },
     [](EValue& v) { return double(uint16_t(dynamic_cast<EUShort&>(v))); }, "17"},
};

class ValueFieldTest : public UiTest {
protected:
    BEditVal* Champ(TWindow& w, const char (&id)[5]) { return Vue<BEditVal>(w, id); }
    static QLineEdit* Ligne(BEditVal* f) { return qobject_cast<QLineEdit*>(f->GetPeer()); }
    static void Tape(BEditVal* f, const QString& text) {
        QLineEdit* e = Ligne(f);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
};

TEST_F(ValueFieldTest, TheExactValueStaysWhileItsTextIsLeftOrTypedBack) {
    TWindow& w = Fenetre();
    BEditVal* f = Champ(w, "larg");
    for (const Cas& c : kCas) {
        SCOPED_TRACE(c.nom);
        std::unique_ptr<EValue> v = c.fait();
        const double exact = c.lit(*v);
        ASSERT_EQ(IEdit(&w, FourChar("larg"), v.get(), nullptr), 0);
        const std::string montre = f->GetText();
        ASSERT_FALSE(montre.empty());

        // Left as shown: nothing changes, exactly.
        EXPECT_EQ(f->StoreValue(), 0);
        EXPECT_EQ(c.lit(*v), exact);

        // Another text is parsed...
        Tape(f, c.autre);
        EXPECT_EQ(f->StoreValue(), 1);
        EXPECT_NE(c.lit(*v), exact);
        // ...and the text shown at binding, typed back, gives the exact value again.
        Tape(f, QString::fromStdString(platform::text::MacRomanToUtf8(montre)));
        f->StoreValue();
        EXPECT_EQ(c.lit(*v), exact);

        // Emptied: the value of the binding, reported as a change once.
        Tape(f, c.autre);
        f->StoreValue();
        Ligne(f)->selectAll();
        QTest::keyClick(Ligne(f), Qt::Key_Delete);
        EXPECT_EQ(f->GetText(), "");
        EXPECT_EQ(f->StoreValue(), 1);
        EXPECT_EQ(c.lit(*v), exact);
        EXPECT_EQ(f->StoreValue(), 0);
    }
}

TEST_F(ValueFieldTest, AValueChangedElsewhereAndShownAgainIsKeptExactlyWhenLeftAlone) {
    TWindow& w = Fenetre();
    BEditVal* f = Champ(w, "larg");
    ELBDD longueur(1000);
    IEdit(&w, FourChar("larg"), &longueur, nullptr);
    // A tool changes the setting to a length the field can only show rounded.
    longueur = ELBDD(1234.5678);
    UpdateValue(&w, FourChar("larg"));
    EXPECT_EQ(f->StoreValue(), 0);
    EXPECT_EQ(longueur.Get(), 1234.5678);
}

TEST_F(ValueFieldTest, TextFieldsKeepTheirText) {
    TWindow& w = Fenetre();
    BEditVal* f = Champ(w, "text");
    EVStr texte("");
    texte.SetUniStr("Salle à manger");
    IEdit(&w, FourChar("text"), &texte, nullptr);
    EXPECT_EQ(platform::text::MacRomanToUtf8(f->GetText()), "Salle à manger");
    Tape(f, "Cuisine");
    f->StoreValue();
    EXPECT_EQ(texte.Text(), "Cuisine");
}

TEST_F(ValueFieldTest, ReturnInAPaletteCommitsAndGivesTheKeyboardToTheDrawing) {
    TKorDoc& d = Document();
    TWindow& p = Palette();
    ELBDD largeur(2000);
    EVStr texte("old");
    Appels::Zero();
    IEdit(&p, FourChar("larg"), &largeur, Appels::Compte);
    IEdit(&p, FourChar("text"), &texte, Appels::Compte);

    BEditVal* larg = Champ(p, "larg");
    larg->StartEdit(true);
    EXPECT_EQ(gDispatcher->GetTarget(), larg);
    Tape(larg, "30");
    EXPECT_EQ(largeur.Get(), 2000) << "typing alone stores nothing";
    QTest::keyClick(Ligne(larg), Qt::Key_Return);
    EXPECT_EQ(Appels::n, 1);
    EXPECT_EQ(Appels::dernier, larg);
    EXPECT_NE(largeur.Get(), 2000);
    ELBDD attendu;
    attendu.SetStr("30");
    EXPECT_EQ(largeur.Get(), attendu.Get());
    EXPECT_EQ(gDispatcher->GetTarget(), d.Fenetres().GetKorView());

    // The palette's text field: Return is not a commit.
    Appels::Zero();
    BEditVal* text = Champ(p, "text");
    text->StartEdit(true);
    Tape(text, "new");
    QTest::keyClick(Ligne(text), Qt::Key_Return);
    EXPECT_EQ(Appels::n, 0);
    EXPECT_EQ(texte.Text(), "old");
    EXPECT_EQ(gDispatcher->GetTarget(), text);

    // Enter commits it.
    QTest::keyClick(Ligne(text), Qt::Key_Enter);
    EXPECT_EQ(Appels::n, 1);
    EXPECT_EQ(texte.Text(), "new");
    EXPECT_EQ(gDispatcher->GetTarget(), d.Fenetres().GetKorView());
}

TEST_F(ValueFieldTest, KeysOfAFieldInADialogAndInAPalette) {
    TWindow& w = Fenetre();
    ELong n(5);
    EVStr t("x");
    IEdit(&w, FourChar("larg"), &n, nullptr);
    IEdit(&w, FourChar("text"), &t, nullptr);
    BEditVal* larg = Champ(w, "larg");
    BEditVal* text = Champ(w, "text");
    struct Touche {
        char16_t ch;
        bool modal;
        bool consommeLarg;
        bool consommeText;
    };
    // Consumed (true) or passed on (false): Return and Enter reach a dialog's default button,
    // but Return in the text field; a control character not accepted is swallowed.
    const Touche touches[] = {
        {13, true, false, true},  {3, true, false, false}, {9, true, false, false},
        {9, false, false, false}, {1, false, true, true},  {'a', true, false, false},
        {13, false, true, false},
    };
    const bool avant = gModalDialogOpen;
    for (const Touche& t : touches) {
        SCOPED_TRACE(testing::Message() << int(t.ch) << (t.modal ? " modal" : " palette"));
        gModalDialogOpen = t.modal;
        EXPECT_EQ(larg->HandleTextInput(t.ch), t.consommeLarg);
        EXPECT_EQ(text->HandleTextInput(t.ch), t.consommeText);
    }
    gModalDialogOpen = avant;
}

TEST_F(ValueFieldTest, NumbersAreShownAndReadWithTheUsersDecimalComma) {
    TWindow& w = Fenetre();
    BEditVal* f = Champ(w, "larg");
    platform::system::OverrideDecimalSeparator(",");
    EReel r(2.5);
    IEdit(&w, FourChar("larg"), &r, nullptr);
    EXPECT_EQ(f->GetText(), "2,5");
    Tape(f, "1,25");
    f->StoreValue();
    EXPECT_EQ(r.Get(), 1.25);
    platform::system::OverrideDecimalSeparator(std::nullopt);
}

TEST_F(ValueFieldTest, ALockedFieldStaysDisabled) {
    TWindow& w = Fenetre();
    BEditVal* f = Champ(w, "larg");
    f->SetMayEnable(false);
    f->SetEnable(true);
    EXPECT_FALSE(f->IsEnabled());
    EXPECT_FALSE(Ligne(f)->isEnabled());
    f->SetMayEnable(true);
    f->SetEnable(true);
    EXPECT_TRUE(Ligne(f)->isEnabled());
}

// What is typed in a palette's field and confirmed with Return is read whole or refused with a
// message, and the field then shows what the value holds: "+5" is 5 cm; "1e3" and "2.5e1" are no
// lengths (a length's unit reads no exponent, and would read 1 or 2.5 of them), nor "12.34" in
// centimetres of one decimal (12.3 would be kept); a count takes no fraction; a real reads an
// exponent whole.
TEST_F(ValueFieldTest, ATypedValueIsReadWholeOrRefusedAndTheFieldShowsWhatItHolds) {
    TKorDoc& d = Document();
    struct Saisie {
        int32_t palette;
        const char* champ;
        const char* tape;
        int16_t message; // 0: taken
        const char* montre;
        double valeur;
    };
    const Saisie saisies[] = {
        {1003, "larg", "+5", 0, "5,0", 5000},
        {1003, "larg", "1e3", ui::kMessagePasUnNombre, "5,0", 5000},
        {1003, "larg", "2.5e1", ui::kMessagePasUnNombre, "5,0", 5000},
        {1003, "larg", "12.34", ui::kMessageTropDeDecimales, "5,0", 5000},
        {1003, "larg", "12.30", 0, "12,3", 12300},
        {1012, "nomb", "4", 0, "4", 4},
        {1012, "nomb", "12.5", ui::kMessagePasEntier, "4", 4},
        {1012, "nomb", "+3", 0, "3", 3},
        {1026, "homx", "2.5e1", 0, "25", 25},
    };
    for (const Saisie& s : saisies) {
        SCOPED_TRACE(std::string(s.champ) + " " + s.tape);
        PosterOuverturePalette(&d, TCmdOpenPalette::kOuvrir, s.palette, {60, 200},
                               TCmdOpenPalette::kDeplie);
        h.drain();
        TWindow* p = d.Fenetres().GetPal(s.palette);
        ASSERT_NE(p, nullptr);
        auto* champ = dynamic_cast<BEditVal*>(p->FindSubView(Id(s.champ)));
        ASSERT_NE(champ, nullptr);
        h.clearShown();
        TaperDansLeChamp(h, champ, QString::fromLatin1(s.tape));
        if (s.message == 0)
            EXPECT_TRUE(h.modal.questions.empty()) << h.modal.questions.front();
        else
            EXPECT_TRUE(h.alertShows(s.message));
        EXPECT_EQ(champ->GetText(), s.montre);
        double lu = 0;
        int32_t entier = 0;
        if (ui::LireReel(champ->GetEValue(), lu))
            EXPECT_NEAR(lu, s.valeur, 1e-9);
        else if (ui::LireEntier(champ->GetEValue(), entier))
            EXPECT_EQ(entier, s.valeur);
        else
            ADD_FAILURE() << "a number field";
    }
}

} // namespace
