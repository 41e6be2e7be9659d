// The registration of the control classes and the template lint: every signature of the
// controls instantiates its class from a template line, every template of the resources builds,
// every binder finds its control and refuses an absent identifier or a view of another class;
// UpdateValue shows the data again in the kinds of controls it refreshes, and only in them.

#include "UiTestSupport.h"

#include "ui/controles/BButton.h"
#include "ui/controles/BCheckBox.h"
#include "ui/controles/BColor.h"
#include "ui/controles/BEditVal.h"
#include "ui/controles/BInsertPt.h"
#include "ui/controles/BListElemListe.h"
#include "ui/controles/BPopItem.h"
#include "ui/controles/BPopMenu.h"
#include "ui/controles/BRadio.h"
#include "ui/controles/BSmallIcon.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/controles/TKorCalqueList.h"
#include "ui/controles/TKorDisclosureTriangle.h"
#include "ui/controles/TKorDrawingFlagList.h"
#include "ui/preferences/TKorListPrefView.h"
#include "ui/raccourcis/TPdfView.h"

#include "foundation/ClutColors.h"
#include "foundation/DFlag.h"
#include "foundation/ELBDD.h"
#include "foundation/EValue.h"
#include "model/database/BaseDD.h"
#include "model/lists/DListe.h"
#include "model/lists/LCalque.h"

#include "platform/framework/ViewTemplate.h"

#include <QSlider>

#include <cmath>
#include <functional>

namespace {

using framework::FourChar;

// Checks the chain from template text to bound control: the registry makes a view from a template
// line, the binders attach data to it, and UpdateValue shows that data again. Two tables drive
// most of it, one pairing signatures with classes and one pairing binders with the identifier of a
// control in the test template. The class registry and its initialization flag are shared by the
// whole program, so the test that tampers with them has to put them back before it ends.
class TemplateLintTest : public UiTest {};

// One row of the registration table: the four-character signature, the class name as a template
// line writes it, and a test telling whether a view is of that class.
struct Signature {
    const char* code;
    const char* classe;
    std::function<bool(TView*)> estDeLaClasse;
};

// The C++ type is captured in the returned function, which lets classes of different types share
// one table. The cast also accepts a class derived from C, so the signature comparisons made
// beside it are what pins the exact class.
template <class C> std::function<bool(TView*)> Est() {
    return [](TView* v) { return dynamic_cast<C*>(v) != nullptr; };
}

// Built on the first call and kept until the program ends, so the returned reference stays valid
// and nothing depends on the order of static initialization.
const std::vector<Signature>& Signatures() {
    static const std::vector<Signature> s = {
        {"btbv", "TBeveledTargetBorderView", Est<TBeveledTargetBorderView>()},
        {"bevl", "BEditVal", Est<BEditVal>()},
        {"budc", "BUpDownControl", Est<BUpDownControl>()},
        {"bcst", "BChangeStaticText", Est<BChangeStaticText>()},
        {"bbut", "BButton", Est<BButton>()},
        {"brad", "BRadio", Est<BRadio>()},
        {"bra1", "BRadio1", Est<BRadio1>()},
        {"bsli", "BSlider", Est<BSlider>()},
        {"bchk", "BCheckBox", Est<BCheckBox>()},
        {"bckf", "BCheckBoxField", Est<BCheckBoxField>()},
        {"bcol", "BColor", Est<BColor>()},
        {"bbro", "BSelBr", Est<BSelBr>()},
        {"bepa", "BSelEp", Est<BSelEp>()},
        {"btex", "BSelTx", Est<BSelTx>()},
        {"bipt", "BInsertPt", Est<BInsertPt>()},
        {"bect", "BExtCot", Est<BExtCot>()},
        {"bpop", "BPopMenu", Est<BPopMenu>()},
        {"bpoa", "BPopMenuAttach", Est<BPopMenuAttach>()},
        {"bcpo", "BCmdPopMenu", Est<BCmdPopMenu>()},
        {"blel", "BListElemListe", Est<BListElemListe>()},
        {"lprf", "TKorListPrefView", Est<TKorListPrefView>()},
        {"layl", "TKorCalqueList", Est<TKorCalqueList>()},
        {"drfl", "TKorDrawingFlagList", Est<TKorDrawingFlagList>()},
        {"drf0", "TKorDrawingFlagList0", Est<TKorDrawingFlagList0>()},
        {"drf2", "TKorDrawingFlagList2", Est<TKorDrawingFlagList2>()},
        {"drf3", "TKorDrawingFlagList3", Est<TKorDrawingFlagList3>()},
        {"bdit", "TKorDisclosureTriangle", Est<TKorDisclosureTriangle>()},
        {"vpdf", "TPdfView", Est<TPdfView>()},
    };
    return s;
}

TEST_F(TemplateLintTest, EverySignatureInstantiatesItsClass) {
    for (const Signature& s : Signatures()) {
        SCOPED_TRACE(s.code);
        // A template line naming the class by its signature, and one naming it by its name.
        const std::string texte = std::string("views 1\n  TView - 0,0,100,100\n    '") + s.code +
                                  "' 'test' 0,0,20,20\n    " + s.classe + " 'nomm' 20,0,40,20\n";
        // For BEditVal the parent view gets two lines, 'bevl' 'test' and BEditVal 'nomm', so the
        // parse yields two subviews that must both become a BEditVal. The assertion that follows
        // stops the test before an absent result is read.
        const framework::TemplateParse parse = framework::ParseViewTemplate(texte);
        ASSERT_TRUE(parse.result) << parse.error;
        for (const framework::TemplateView& ligne : parse.result->root.subviews) {
            std::unique_ptr<TView> vue = TClassRegistry::Make(ligne);
            ASSERT_NE(vue, nullptr) << s.classe;
            EXPECT_TRUE(s.estDeLaClasse(vue.get())) << s.classe;
            // The line written with the class name holds no signature of its own, so the view must
            // have got it from its class or its registration. Both ways of writing a template line
            // thus lead to the same identity.
            EXPECT_EQ(vue->GetStandardSignature(), Id(s.code));
            EXPECT_EQ(vue->GetClassSignature(), Id(s.code));
        }
    }
    // The small icons by their class name only.
    framework::TemplateView icone;
    // The signature is left at its default, so the name alone has to select the class.
    icone.className = "BSmallIcon";
    EXPECT_NE(dynamic_cast<BSmallIcon*>(TClassRegistry::Make(icone).get()), nullptr);
    EXPECT_TRUE(TClassRegistry::IsRegistered("TMLTEView"));
}

TEST_F(TemplateLintTest, EveryTemplateOfTheResourcesBuilds) {
    // Counts what was really built. Identifiers without a template are skipped, so without the
    // minimum checked at the end the test would pass even if no resource were found.
    int construits = 0;
    std::vector<int32_t> ids;
    // The candidates are 1000 to 1099 and 32100 to 32123, plus the test template: 125 identifiers,
    // of which more than 15 must build.
    for (int32_t id = 1000; id < 1100; ++id)
        ids.push_back(id);
    for (int32_t id = 32100; id <= 32123; ++id)
        ids.push_back(id);
    ids.push_back(kFenetreTest);
    for (int32_t id : ids) {
        const framework::TemplateParse& parse = framework::LoadViewTemplate(id);
        // The ranges have holes, and an identifier that yields no parsed template is passed over.
        if (!parse.result) continue;
        SCOPED_TRACE(id);
        if (parse.result->isWindow) {
            // Building is the whole check: the window is neither opened nor kept.
            EXPECT_NO_THROW(TViewServer::NewTemplateWindow(id, nullptr));
        } else {
            // A template that is not a window needs a parent to receive its views, and a bare view
            // at the origin serves as one.
            TView racine;
            EXPECT_NO_THROW(TViewServer::NewTemplateViews(id, &racine, 0, 0, nullptr));
        }
        ++construits;
    }
    EXPECT_GT(construits, 15);
}

TEST_F(TemplateLintTest, ATemplateFieldIsUnboundUntilItsBinderRuns) {
    TWindow& w = Fenetre();
    auto* champ = Vue<BEditVal>(w, "larg");
    EXPECT_EQ(champ->GetEValue(), nullptr);
    EXPECT_EQ(champ->GetCallback(), nullptr);
    // Without a bound value there is nothing to store, and the field reports 0, the answer for no
    // change.
    EXPECT_EQ(champ->StoreValue(), 0);
    // A second registration registers nothing again.
    ASSERT_TRUE(gBItemInitialized);
    // A factory making a plain TView takes the place of the real one and serves as a marker. If
    // InitUBItem registered again despite its flag, the marker would be overwritten and the next
    // lookup would give a BEditVal.
    TClassRegistry::RegisterClass("BEditVal", FourChar("bevl"),
                                  [] { return std::unique_ptr<TView>(std::make_unique<TView>()); });
    InitUBItem();
    framework::TemplateView ligne;
    ligne.signature = FourChar("bevl");
    EXPECT_EQ(dynamic_cast<BEditVal*>(TClassRegistry::Make(ligne).get()), nullptr);
    // Put back for the tests that follow.
    gBItemInitialized = false;
    // With the flag lowered the call registers for real and replaces the marker. Left out, any
    // later window would get a plain view wherever its template asks for this signature.
    InitUBItem();
    EXPECT_NE(dynamic_cast<BEditVal*>(TClassRegistry::Make(ligne).get()), nullptr);
}

TEST_F(TemplateLintTest, EveryBinderFindsItsControlAndRefusesAnyOther) {
    TKorDoc& d = Document();
    TWindow& w = Palette();
    // One variable of each type the binders take. The binders receive addresses, so these are
    // declared outside the table and outlive every call made through it.
    ELBDD l;
    EReel r;
    EULong ul;
    EShort s;
    EUShort us;
    unsigned char c = 0;
    uint32_t mot = 0;
    int32_t long32 = 0;
    DFlag f1, f2;
    LCalque liste;
    // The list is given its type before any binder receives it.
    liste.IListe(LCalque::kType, nullptr, 0);
    DListe* dessins = d.GetBase()->GetDrawingListe();
    // Gives binders with different parameters one shape, a view to search and an identifier. The
    // function returns the binder's own result: 0 when the control was bound, 1 when it was
    // refused.
    struct Liant {
        const char* nom;
        const char* id;
        std::function<int(TView*, uint32_t)> lie;
    };
    // The functions capture the locals by reference, so all rows work on the same data. The
    // identifier is that of a control whose class the binder accepts. "lmnu" appears twice because
    // adding an item and binding the menu both address the same control.
    const Liant liants[] = {
        {"IEdit", "larg", [&](TView* v, uint32_t id) { return IEdit(v, id, &l, nullptr); }},
        {"ISlider", "ambi", [&](TView* v, uint32_t id) { return ISlider(v, id, &r, nullptr); }},
        {"IBCheckBox", "vert",
         [&](TView* v, uint32_t id) { return IBCheckBox(v, id, &c, nullptr); }},
        {"IBCheckBoxField", "bold",
         [&](TView* v, uint32_t id) { return IBCheckBoxField(v, id, &mot, 3, 4, nullptr); }},
        {"IBRadio", "cent",
         [&](TView* v, uint32_t id) { return IBRadio(v, id, &long32, 2, nullptr); }},
        {"IButton", "tstv", [&](TView* v, uint32_t id) { return IButton(v, id, nullptr); }},
        {"AddItemPopMenu", "lmnu",
         [&](TView* v, uint32_t id) { return AddItemPopMenu(v, id, 2, "Current"); }},
        {"IPopMenu", "lmnu",
         [&](TView* v, uint32_t id) {
             return IPopMenu(v, id, &us, &liste, 1, "None", nullptr, nullptr);
         }},
        {"IPopMenuAttach", "atch",
         [&](TView* v, uint32_t id) {
             return IPopMenuAttach(v, id, &us, &liste, 1, nullptr, nullptr, nullptr);
         }},
        {"IColor", "coul", [&](TView* v, uint32_t id) { return IColor(v, id, &ul, nullptr, &c); }},
        {"ISelBr", "bros", [&](TView* v, uint32_t id) { return ISelBr(v, id, &ul, nullptr, &c); }},
        {"ISelEp", "epai", [&](TView* v, uint32_t id) { return ISelEp(v, id, &s, nullptr, &c); }},
        {"ISelTx", "txtr", [&](TView* v, uint32_t id) { return ISelTx(v, id, &s, nullptr, &c); }},
        {"IBExtCot", "ext0",
         [&](TView* v, uint32_t id) { return IBExtCot(v, id, &s, -1, nullptr, &c); }},
        {"IInsertPt", "inpt",
         [&](TView* v, uint32_t id) { return IInsertPt(v, id, &s, nullptr, &c); }},
        {"IListElemListe", "LIST",
         [&](TView* v, uint32_t id) { return IListElemListe(v, id, &us, &liste, nullptr); }},
        {"ICalqueList", "LAYR",
         [&](TView* v, uint32_t id) { return ICalqueList(v, id, d.GetBase(), &us, nullptr); }},
        {"IDrawingFlagList", "DRFL",
         [&](TView* v, uint32_t id) { return IDrawingFlagList(v, id, &f1, dessins, nullptr); }},
        {"IDrawingFlagList0", "DRWG",
         [&](TView* v, uint32_t id) { return IDrawingFlagList0(v, id, &f1, dessins, nullptr); }},
        {"IDrawingFlagList2", "DRF2",
         [&](TView* v, uint32_t id) {
             return IDrawingFlagList2(v, id, &f1, &f2, dessins, nullptr);
         }},
        {"IDrawingFlagList3", "DRF3",
         [&](TView* v, uint32_t id) {
             return IDrawingFlagList3(v, id, &f1, &f2, dessins, nullptr);
         }},
    };
    for (const Liant& b : liants) {
        SCOPED_TRACE(b.nom);
        // The refusals are tried before the accepted call. "zzzz" names no view at all, while
        // "belo" names an existing view of the wrong class, so a lookup that checked only the
        // identifier would fail here.
        EXPECT_EQ(b.lie(&w, Id("zzzz")), 1) << "absent";
        EXPECT_EQ(b.lie(&w, Id("belo")), 1) << "a static text";
        EXPECT_EQ(b.lie(&w, Id(b.id)), 0);
        // The view itself is looked at first.
        EXPECT_EQ(b.lie(w.FindSubView(TView::ViewId(Id(b.id))), Id(b.id)), 0);
    }
    // A control of a neighbouring class does not answer another signature.
    EXPECT_EQ(IEdit(&w, Id("vert"), &l, nullptr), 1);
    // "DRWG" was accepted by IDrawingFlagList0 in the table. The plain binder refusing it shows
    // that close variants of the list are not interchangeable.
    EXPECT_EQ(IDrawingFlagList(&w, Id("DRWG"), &f1, dessins, nullptr), 1);
    EXPECT_EQ(IListElemListe(&w, Id("LPRF"), &us, &liste, nullptr), 1);
}

TEST_F(TemplateLintTest, UpdateValueShowsTheDataAgainInTheControlsItRefreshes) {
    TWindow& w = Fenetre();
    ELong largeur(10);
    unsigned char vertical = 0;
    int32_t alignement = 1;
    EULong couleur(ColorFromClut(3));
    EULong brosse(uint32_t(2));
    EShort trait(int16_t(1));
    EReel lumiere(1.0);
    // The controls show the first values from here on. The later values all differ from them, so a
    // control that was not refreshed can be told from one that was.
    IEdit(&w, Id("larg"), &largeur, nullptr);
    IBCheckBox(&w, Id("vert"), &vertical, nullptr);
    IBRadio(&w, Id("gauc"), &alignement, 1, nullptr);
    IBRadio(&w, Id("droi"), &alignement, 3, nullptr);
    IColor(&w, Id("coul"), &couleur, nullptr, nullptr);
    ISelBr(&w, Id("bros"), &brosse, nullptr, nullptr);
    ISelTx(&w, Id("txtr"), &trait, nullptr, nullptr);
    ISlider(&w, Id("ambi"), &lumiere, nullptr);
    // The variables are assigned in place, so the addresses held by the controls stay good, but
    // nothing tells the controls. They go on showing the old data until UpdateValue runs.
    largeur = ELong(20);
    vertical = 1;
    alignement = 3;
    couleur = EULong(ColorFromClut(9));
    brosse = EULong(uint32_t(7));
    trait = EShort(int16_t(4));
    lumiere = EReel(std::exp(3.0));

    // Another identifier: only that control.
    UpdateValue(&w, Id("vert"));
    // The bound length is already 20. The text "10" shows that naming one control leaves its
    // neighbours untouched.
    EXPECT_EQ(Vue<BEditVal>(w, "larg")->GetText(), "10");
    EXPECT_EQ(Vue<BCheckBox>(w, "vert")->GetValue(), 1);

    // Identifier 0 stands for no particular control and refreshes the window as a whole.
    UpdateValue(&w, 0);
    EXPECT_EQ(Vue<BEditVal>(w, "larg")->GetText(), "20");
    // Both radios share one long, now 3: the radio bound to 3 lights and the one bound to 1 goes
    // out.
    EXPECT_EQ(Vue<BRadio>(w, "droi")->GetValue(), 1);
    EXPECT_EQ(Vue<BRadio>(w, "gauc")->GetValue(), 0);
    // The value holds a colour, not an index, so the chooser has to find entry 9 again from the
    // colour.
    EXPECT_EQ(Vue<BColor>(w, "coul")->GetCurrentItem(), 9);
    EXPECT_EQ(Vue<BSelTx>(w, "txtr")->GetCurrentItem(), 4);
    // Left to their owners: the brush chooser and the slider.
    EXPECT_EQ(Vue<BSelBr>(w, "bros")->GetCurrentItem(), 2);
    // The position 0 is that of the first value, 1.0, since 10 ln 1 is 0. A refreshed slider would
    // stand near 30 for exp(3).
    EXPECT_EQ(qobject_cast<QSlider*>(Vue<BSlider>(w, "ambi")->GetPeer())->value(), 0);
}

} // namespace
