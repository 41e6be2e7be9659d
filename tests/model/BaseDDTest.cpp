// The document database: its default lists, additions and copies of records, modification, the
// counts, the length unit, the placement transform, the bounding box, the visitor walk, the clone
// into another base, the upkeep of the owned lists, the element filters and the process-wide
// buffers and clipboard.

#include "ElemTestKinds.h"

#include "model/services/AccessoireServices.h"
#include "model/lists/BddListe.h"
#include "model/lists/CoupeListe.h"
#include "model/settings/CoupeParam.h"
#include "model/lists/DListe.h"
#include "model/lists/EnvListe.h"
#include "model/lists/LCalque.h"
#include "model/lists/LReglageCalque.h"
#include "model/settings/PreferenceApp.h"
#include "model/elements/ProcAction.h"
#include "model/lists/SCotListe.h"
#include "model/lists/SHachureListe.h"
#include "model/lists/STxtListe.h"
#include "model/lists/StyleCotation.h"
#include "model/lists/UniteListe.h"

#include "foundation/ClutColors.h"
#include "foundation/Messages.h"
#include "foundation/TMemo.h"
#include "foundation/Unite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The text is copied into a local string before Unlock, because GetElement leaves the list locked
// and the record should not be read after its release. An ID without a record gives an empty
// string, so the caller's comparison fails instead of dereferencing null.
std::string NameOf(Liste* list, uint32_t id) {
    std::string name;
    if (ElemListe* rec = list->GetElement(id)) rec->GetName(name);
    list->Unlock();
    return name;
}

// Element kinds that record the visitor calls they receive.
std::vector<std::string> gJournal;

// Each call leaves a letter and the element's ID, "E1" for an explosion and "T1" for a trace, so
// one string comparison checks which path the walk took, on which elements and in what order. Both
// methods answer 0, the value the walk itself is expected to return.
class KindJournal : public Element3D {
public:
    KindJournal() { SetTaille(sizeof(KindJournal)); }
    uint32_t GetType() const override { return 0xF8; }
    int32_t DoExplosion(ProcAction&) override {
        gJournal.push_back("E" + std::to_string(GetID()));
        return 0;
    }
    int32_t DoTrace(ProcDessin&) override {
        gJournal.push_back("T" + std::to_string(GetID()));
        return 0;
    }
};

// An accessory with its library number, and services that read it.
class KindAcc : public KindCode {
public:
    KindAcc() { SetTaille(sizeof(KindAcc)); }
    void* GetHistoriquePos() override { return ApresObjet(this); }
    uint32_t bib = 0;
};

// Stands in for the building-element services. An element that is not a KindAcc answers library 0,
// which matches neither library 1 nor 2 in the counting test. RecalculPers computes nothing and
// keeps the IDs in call order, for comparison with an expected vector.
class BaseServices : public AccessoireServices {
public:
    uint32_t GetBibID(ElemBase& e) override {
        auto* acc = dynamic_cast<KindAcc*>(&e);
        return acc ? acc->bib : 0;
    }
    void RecalculPers(ElemBase& e) override { recalcules.push_back(e.GetID()); }

    std::vector<uint32_t> recalcules;
};

// A visitor refusing one element; in mode 3 it is its own drawing visitor, which the test kinds
// never look into.
class VisiteurFiltre : public ProcAction {
public:
    // A nonzero answer takes the element and 0 refuses it. IDs start at 1, so the initial refused
    // = 0 lets everything through until a test sets it.
    int32_t ActionOnElem(ElemBase* e) override { return e->GetID() != refused; }
    ProcDessin* GetProcDessin() override { return reinterpret_cast<ProcDessin*>(this); }
    uint32_t refused = 0;
};

// Each test starts with an empty base made without libraries, units or undo, the lightest form
// IBaseDD gives. What is process-wide is put back around it: the journal before the test, the
// services and the current unit after it.
class BaseDDTest : public ::testing::Test {
protected:
    void SetUp() override {
        gJournal.clear();
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
    }
    void TearDown() override {
        base.Unlock();
        // Tests install services that are local objects of the test body, already destroyed when
        // TearDown runs. The reset keeps later code from reaching them through the global.
        gAccessoireServices.Reset();
        ELBDD::ResetUnit();
    }

    // Builds an element at the end of the base, registers it and reads it back under the last ID.
    // GetElem leaves the base locked, hence the Unlock before the next one is built. Use the
    // returned pointer before another addition; after that the tests fetch elements again by ID.
    template <class K> K* Nouveau(uint8_t first = 1) {
        base.Unlock();
        K* e = NouvelElement<K>(base);
        Ajoute(base, e, first);
        return static_cast<K*>(base.GetElem(base.GetNbElem()));
    }
    // The ends are written after the element is registered. The base's box still sees them, since
    // it is computed when asked for and the addition has already moved the modification counter.
    KindSeg* Seg(XPoint3 a, XPoint3 b) {
        KindSeg* s = Nouveau<KindSeg>();
        s->a = a;
        s->b = b;
        return s;
    }
    KindCode* Code(uint32_t type, uint32_t flags = 0) {
        KindCode* e = Nouveau<KindCode>();
        e->type = type;
        e->FlagON(flags);
        return e;
    }

    // Declared before the base, so it is destroyed after it: the test kinds are still in force
    // while the base releases its elements.
    ScopedTestKinds kinds;
    BaseDD base;
};

TEST(BaseDDCreation, ADocumentBaseHasItsDefaultListsAndUnits) {
    int document = 0;
    BaseDD base;
    // The owner is kept as a plain address, so the address of an int will do here. The last
    // argument decides whether the libraries and units are made: with 1 they are checked below,
    // with 0 the next test finds them null.
    ASSERT_EQ(base.IBaseDD(&document, 1, 1), 0);
    EXPECT_EQ(base.GetType(), BaseDD::kType);
    EXPECT_EQ(base.GetProprietaire(), &document);
    EXPECT_FALSE(base.IsModified());
    EXPECT_EQ(base.GetNOFonc(), 1u);
    EXPECT_TRUE(base.KeepsUndo());
    for (int i = 0; i < BaseDD::kNbUndo; ++i) {
        Liste* slot = base.GetUndoSlot(i);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->GetType(), FourCC("UNRE"));
        EXPECT_EQ(slot->GetProprietaire(), nullptr);
        EXPECT_EQ(slot->GetNbElem(), 0u);
    }
    struct Cas {
        Liste* list;
        uint32_t type;
        uint32_t count;
    };
    // The counts are those of the default records, and other tests build on them: a layer added
    // after the two defaults gets ID 3, and a dimension style added after the nine gets ID 10.
    // Changing a default set means changing those numbers too.
    const Cas cases[] = {
        {base.GetAcc3Liste(), FourCC("ACC3"), 0},     {base.GetHuiListe(), FourCC("HUI3"), 0},
        {base.GetAcc2Liste(), FourCC("ACC2"), 0},     {base.GetDrawingListe(), FourCC("DRAW"), 0},
        {base.GetCoupeListe(), FourCC("COUP"), 1},    {base.GetReglageCalque(), FourCC("RCAL"), 0},
        {base.GetListeEnvTrv(), FourCC("ENVI"), 0},   {base.GetListeCalque(), FourCC("CALQ"), 2},
        {base.GetListeStyleTxt(), FourCC("TEXT"), 8}, {base.GetListeStyleCot(), FourCC("COTA"), 9},
        {base.GetListeHachure(), FourCC("HACH"), 3},
    };
    for (const Cas& c : cases) {
        ASSERT_NE(c.list, nullptr) << std::hex << c.type;
        EXPECT_EQ(c.list->GetType(), c.type);
        EXPECT_EQ(c.list->GetProprietaire(), &base) << std::hex << c.type;
        EXPECT_EQ(c.list->GetNbElem(), c.count) << std::hex << c.type;
    }
    EXPECT_EQ(NameOf(base.GetCoupeListe(), 1), "Standard");
    EXPECT_EQ(NameOf(base.GetListeCalque(), 1), GetKorMessage(401));
    EXPECT_EQ(NameOf(base.GetListeCalque(), 2), GetKorMessage(402));
    EXPECT_EQ(NameOf(base.GetListeStyleTxt(), 1), "Times  1\"");
    EXPECT_EQ(NameOf(base.GetListeStyleTxt(), 8), "Times 20\"");
    EXPECT_EQ(NameOf(base.GetListeStyleCot(), 1), "Standard");
    EXPECT_EQ(NameOf(base.GetListeStyleCot(), 9), "Angle");
    EXPECT_EQ(NameOf(base.GetListeHachure(), 1), "H45-100");
    EXPECT_EQ(NameOf(base.GetListeHachure(), 3), "H45-200");

    for (int i = 0; i < 3; ++i) {
        // Index i holds the unit of type i + 1, and the length unit is the first of the three, the
        // same object and not a copy.
        ASSERT_NE(base.GetUnite(i), nullptr);
        EXPECT_EQ(base.GetUnite(i)->GetUnitType(), i + 1);
    }
    EXPECT_EQ(base.GetUniteLongeur(), base.GetUnite(0));
    // Initialising a base with units also sets the process-wide current unit. The names are
    // compared, not the addresses, so the current unit may be an object of its own.
    EXPECT_STREQ(ELBDD::GetUnit()->GetNamePtr(), base.GetUniteLongeur()->GetNamePtr());

    // The view and presentation parameters of a new base.
    EXPECT_EQ(double(base.GetEchelle()), 100.0);
    XPoint3 point;
    XVecteur3 normal;
    base.GetPlanTravail(&point, &normal);
    EXPECT_EQ(point, XPoint3());
    EXPECT_EQ(normal, XVecteur3(0, 0, 1));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(base.GetDrawingFlags()->GetWord(i), 0xFFFFFFFFu);
    EXPECT_FALSE(base.GetUseCouleurUniforme());
    EXPECT_EQ(base.GetCouleurUniforme(), ColorFromClut(0));
    EXPECT_EQ(base.GetCouleurFond(), ColorFromClut(15));
    EXPECT_EQ(base.GetCompteModele(), -1);
    EXPECT_TRUE(base.GetReconstruireModele());
    EXPECT_FALSE(base.UseMatrice());
    // The current unit outlives this base, so it is reset by hand. A plain TEST has no fixture to
    // do it, and the next test would otherwise start with this base's unit.
    ELBDD::ResetUnit();
}

// What a library base lacks is a null pointer and not an empty list, so callers must check before
// using it. The traverse-environment list, layers, text and dimension styles and hatches are
// present, the last four with the same default counts as in a full base.
TEST(BaseDDCreation, ALibraryBaseHasNeitherUndoNorLibrariesNorUnits) {
    BaseDD base;
    ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
    EXPECT_FALSE(base.KeepsUndo());
    EXPECT_EQ(base.GetUndoSlot(0), nullptr);
    for (Liste* absent : std::initializer_list<Liste*>{
             base.GetAcc3Liste(), base.GetHuiListe(), base.GetAcc2Liste(), base.GetDrawingListe(),
             base.GetCoupeListe(), base.GetReglageCalque()})
        EXPECT_EQ(absent, nullptr);
    EXPECT_EQ(base.GetUniteLongeur(), nullptr);
    EXPECT_NE(base.GetListeEnvTrv(), nullptr);
    EXPECT_EQ(base.GetListeCalque()->GetNbElem(), 2u);
    EXPECT_EQ(base.GetListeStyleTxt()->GetNbElem(), 8u);
    EXPECT_EQ(base.GetListeStyleCot()->GetNbElem(), 9u);
    EXPECT_EQ(base.GetListeHachure()->GetNbElem(), 3u);
}

TEST(BaseDDCreation, TheBackgroundAndTheUnitIndexComeFromTheApplicationPreferences) {
    PreferenceApp pref;
    ASSERT_EQ(pref.InitPreference(), 0);
    pref.fCouleurFond = EULong(0x123456);
    pref.fUniteCourante = EULong(2);
    // gPref is process-wide and will point at a local object. The old pointer is put back before
    // that object goes out of scope, and the inner block makes the base end while the preferences
    // are still in place.
    PreferenceApp* saved = gPref;
    gPref = &pref;
    {
        BaseDD base;
        // Checked before IBaseDD on purpose: the constructor alone already takes the colour and
        // the unit index from the preferences. The unit object that goes with index 2 comes only
        // with the initialisation, and is checked after it.
        EXPECT_EQ(base.GetCouleurFond(), 0x123456u);
        EXPECT_EQ(base.GetUniteLongeurIndex(), 2u);
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 1), 0);
        // Unit 2 of the application's list is the millimetre.
        EXPECT_STREQ(base.GetUniteLongeur()->GetNamePtr(), "X mm");
        EXPECT_STREQ(ELBDD::GetUnit()->GetNamePtr(), "X mm");
    }
    gPref = saved;
    ELBDD::ResetUnit();
}

// The second argument of AjouterElement says whether this is the first addition of an operation,
// and the third is the switch value to keep. The first call stores 1; the next passes 0 but is not
// a first addition, so the stored 1 must survive it.
TEST_F(BaseDDTest, TheSnapshotSwitchFollowsTheFirstAdditionOfAnOperation) {
    Nouveau<Kind3D>(1);
    EXPECT_EQ(base.GetSnapshotSwitch(), 0);
    base.Unlock();
    Kind3D* e = NouvelElement<Kind3D>(base);
    EXPECT_EQ(base.AjouterElement(e, 1, 1), 0);
    EXPECT_EQ(base.GetSnapshotSwitch(), 1);
    base.Unlock();
    e = NouvelElement<Kind3D>(base);
    EXPECT_EQ(base.AjouterElement(e, 0, 0), 0);
    EXPECT_EQ(base.GetSnapshotSwitch(), 1) << "only a first addition sets it";
    EXPECT_TRUE(base.GetReconstruireModele());
}

TEST_F(BaseDDTest, ACopyOfAnElementIsMadeAtTheEndForTheToolToAdd) {
    KindSeg* s = Seg(XPoint3(1, 2, 3), XPoint3(4, 5, 6));
    s->SetIndexGL(7);
    s->SetIndexGreenGL(8);
    base.Unlock();
    ElemBase* copy = nullptr;
    // ID 5 does not exist in a base of one element: the call answers -1 and the output pointer
    // stays null, so a caller can test either.
    EXPECT_EQ(base.CreerDupliquer(5, &copy), -1);
    EXPECT_EQ(copy, nullptr);
    // The copy is built in the free room at the end but not counted, which is why GetNbElem still
    // says 1. It becomes element 2 only when AjouterElement registers it, so nothing else should
    // be built in the base between the two calls.
    ASSERT_EQ(base.CreerDupliquer(1, &copy), 0);
    auto* c = dynamic_cast<KindSeg*>(copy);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->b, XPoint3(4, 5, 6));
    EXPECT_EQ(c->GetIndexGL(), 0u) << "the copy makes display lists of its own";
    EXPECT_EQ(c->GetIndexGreenGL(), 0u);
    EXPECT_EQ(base.GetNbElem(), 1u) << "nothing registered yet";
    EXPECT_EQ(base.AjouterElement(c, 1, 0), 0);
    ASSERT_EQ(base.GetNbElem(), 2u);
    EXPECT_EQ(base.GetElem(2)->GetID(), 2u);
    EXPECT_EQ(base.GetElem(1)->GetIndexGL(), 7u);
    base.GetElem(1)->SetIndexGL(0); // no device released the name
    base.GetElem(1)->SetIndexGreenGL(0);
}

// The counter tells how often the base changed, and the flag whether it differs from its last
// clean state. Two calls must therefore add 2, though the flag was already set by the first.
TEST_F(BaseDDTest, ModificationCountsEveryCallAndClearsTheOwnedListsFlags) {
    int32_t before = base.ModifiedCount();
    base.Modified(1);
    base.Modified(1);
    EXPECT_EQ(base.ModifiedCount(), before + 2);
    EXPECT_TRUE(base.IsModified());
    base.Modified(0);
    EXPECT_FALSE(base.IsModified());
    // The base itself is not told of this change. IsModified has to look at the owned lists as
    // well, so Modified(0) must clear their flags too: clearing just the base's own would leave it
    // reported as modified.
    base.GetListeCalque()->AddECalque("Walls");
    EXPECT_TRUE(base.GetListeCalque()->IsModified());
    EXPECT_TRUE(base.IsModified()) << "an owned list's change counts";
    base.Modified(0);
    EXPECT_FALSE(base.GetListeCalque()->IsModified());
    EXPECT_FALSE(base.IsModified());
    // Every addition moves the counter: the box and the model's list follow it.
    int32_t count = base.ModifiedCount();
    Nouveau<Kind3D>();
    EXPECT_GT(base.ModifiedCount(), count);
}

TEST(BaseDDListes, DoToAllListeVisitsTheOwnedListsInTheirOrder) {
    BaseDD base;
    ASSERT_EQ(base.IBaseDD(nullptr, 0, 1), 0);
    std::vector<uint32_t> types;
    // The callback is a plain function pointer, so the lambda captures nothing and the vector
    // travels through the void pointer. A null list is recorded as 0, which keeps its place in the
    // order visible.
    base.DoToAllListe(
        [](Liste* l, void* p) {
            static_cast<std::vector<uint32_t>*>(p)->push_back(l ? l->GetType() : 0);
        },
        &types);
    const std::vector<uint32_t> expected = {FourCC("ENVI"), FourCC("COUP"), FourCC("ACC3"),
                                            FourCC("HUI3"), FourCC("ACC2"), FourCC("CALQ"),
                                            FourCC("COTA"), FourCC("TEXT"), FourCC("RCAL"),
                                            FourCC("DRAW"), FourCC("HACH")};
    EXPECT_EQ(types, expected);

    BaseDD library;
    ASSERT_EQ(library.IBaseDD(nullptr, 0, 0), 0);
    types.clear();
    library.DoToAllListe(
        [](Liste* l, void* p) {
            static_cast<std::vector<uint32_t>*>(p)->push_back(l ? l->GetType() : 0);
        },
        &types);
    // Same eleven places as in the full base, with a null call where a library base has no list:
    // the sections, the three libraries, the layer settings and the drawings. A callback given to
    // DoToAllListe must accept null.
    EXPECT_EQ(types, (std::vector<uint32_t>{FourCC("ENVI"), 0, 0, 0, 0, FourCC("CALQ"),
                                            FourCC("COTA"), FourCC("TEXT"), 0, 0, FourCC("HACH")}));
    ELBDD::ResetUnit();
}

TEST_F(BaseDDTest, SelectionCountsTakeWholeFamilies) {
    KindSeg* block = Seg(XPoint3(), XPoint3(1, 0, 0));
    block->FlagON(ElemBase::kSelection);
    Seg(XPoint3(), XPoint3(2, 0, 0)); // 2: child of 1
    Seg(XPoint3(), XPoint3(3, 0, 0)); // 3: not selected
    KindSeg* other = Seg(XPoint3(), XPoint3(4, 0, 0));
    other->FlagON(ElemBase::kSelection);
    // The family link is set at both ends, the father's child ID and the child's father ID. The
    // family totals below depend on it.
    base.GetElem(1)->SetIDFils(2);
    base.GetElem(2)->SetIDPere(1);
    base.GetElem(2)->FlagON(ElemBase::kSelection); // a child may be selected too
    base.Unlock();
    uint32_t size = sizeof(KindSeg);
    // Elements 1, 2 and 4 are selected, which makes 3. By family, element 1 brings itself and its
    // child (2), while 2 and 4 bring one each, hence 4. Over the whole base element 3 adds one
    // more, hence 5 sizes: a selected child is counted for itself and again under its father.
    EXPECT_EQ(base.GetNbSelection(), 3u);
    EXPECT_EQ(base.GetNbSelection(3), 1u);
    EXPECT_EQ(base.GetNbSelectionFamille(), 4u);
    EXPECT_EQ(base.GetTailleSelection(), 4 * size);
    EXPECT_EQ(base.GetTaille(), 5 * size) << "every element's family: the child counts twice";
    EXPECT_FALSE(base.IsLocked()) << "an unlocked base is left unlocked";
    // GetElem locks the base. The counting functions walk elements too, yet must restore the lock
    // state they found; releasing a lock the caller holds would invalidate the caller's element
    // pointers.
    base.GetElem(1);
    base.GetNbSelection();
    EXPECT_TRUE(base.IsLocked()) << "a locked one stays locked";
    // A selected element whose display or layer bits are missing is not taken.
    base.GetElem(4)->FlagOFF(ElemBase::kSelectionnable);
    EXPECT_EQ(base.GetNbSelection(), 2u);
}

TEST(BaseDDUnite, TheLengthUnitFollowsTheApplicationsUnitList) {
    BaseDD base;
    ASSERT_EQ(base.IBaseDD(nullptr, 0, 1), 0);
    // Without application preferences nothing changes.
    base.SetUniteLongeur(2);
    // A base made without preferences has unit index 1, and the request for 2 is dropped, since
    // there is no application list to look it up in.
    EXPECT_EQ(base.GetUniteLongeurIndex(), 1u);

    PreferenceApp pref;
    ASSERT_EQ(pref.InitPreference(), 0);
    PreferenceApp* saved = gPref;
    gPref = &pref;
    pref.fUniteCourante = EULong(1);
    base.SetUniteLongeur(2);
    EXPECT_EQ(base.GetUniteLongeurIndex(), 2u);
    EXPECT_EQ(uint32_t(pref.fUniteCourante), 2u);
    EXPECT_STREQ(base.GetUniteLongeur()->GetNamePtr(), "X mm");
    EXPECT_STREQ(ELBDD::GetUnit()->GetNamePtr(), "X mm");

    // An index beyond the list changes nothing.
    base.SetUniteLongeur(200);
    EXPECT_EQ(base.GetUniteLongeurIndex(), 2u);
    // Index 0 is the base's own: the entry is installed again, the current unit follows.
    ELBDD::ResetUnit();
    // The preferences are set to 5 while the base holds 2, and the current unit is reset. Asking
    // for 0 resolves to the base's own 2, which is then written back to the preferences and made
    // current: both sides must move for the checks to pass.
    pref.fUniteCourante = EULong(5);
    base.SetUniteLongeur(0);
    EXPECT_EQ(base.GetUniteLongeurIndex(), 2u);
    EXPECT_EQ(uint32_t(pref.fUniteCourante), 2u);
    EXPECT_STREQ(ELBDD::GetUnit()->GetNamePtr(), "X mm");
    // The base's index is the current one already: nothing changes.
    base.SetUniteLongeur(0);
    EXPECT_EQ(base.GetUniteLongeurIndex(), 2u);
    EXPECT_EQ(uint32_t(pref.fUniteCourante), 2u);
    gPref = saved;
    ELBDD::ResetUnit();
}

// SetMatrice just stores the transform. Until SetUseMatrice(1) the point, the vector and the
// length come back unchanged, so a caller can apply the functions without testing the switch
// first.
TEST_F(BaseDDTest, ThePlacementTransformActsOnlyWhenSwitchedOn) {
    TMatrice4 m;
    m.InitTranslate(10, 0, 0);
    m.SetHomothetie(2, 2, 2); // applied first: p -> 2p + (10, 0, 0)
    XVecteur3 v(1, 1, 1);
    base.SetMatrice(&m, &v);
    XPoint3 p(1, 2, 3);
    XVecteur3 w(1, 2, 3);
    double l = 5;
    base.TransformePt(&p);
    base.TransformeVec(&w);
    EXPECT_EQ(base.TransformeLongueur(&l), 5);
    EXPECT_EQ(p, XPoint3(1, 2, 3));
    EXPECT_EQ(w, XVecteur3(1, 2, 3));

    base.SetUseMatrice(1);
    base.TransformePt(&p);
    base.TransformeVec(&w);
    // 2 * (1, 2, 3) + (10, 0, 0) = (12, 4, 6). The vector takes the scale without the translation
    // and becomes (2, 4, 6), and the length 5 becomes 10, both in place and as the return value.
    EXPECT_EQ(p, XPoint3(12, 4, 6));
    EXPECT_EQ(w, XVecteur3(2, 4, 6)) << "a vector does not move";
    EXPECT_EQ(base.TransformeLongueur(&l), 10);
    EXPECT_EQ(l, 10);
    double negative = -5;
    EXPECT_EQ(base.TransformeLongueur(&negative), -10);
    double zero = 0;
    base.TransformeLongueur(&zero);
    // Zero goes the same way as -5 and comes out as -0.0. An equality check could not tell that
    // from +0.0, hence the test of the sign bit.
    EXPECT_TRUE(std::signbit(zero)) << "a length that is not positive is negated";

    TMatrice4 back;
    XVecteur3 kept;
    base.GetMatrice(&back, &kept);
    EXPECT_EQ(back.Transforme(XPoint3(1, 0, 0)), XPoint3(12, 0, 0));
    EXPECT_EQ(kept, v);
    // The vector is an optional output: null is accepted when just the matrix is wanted.
    base.GetMatrice(&back, nullptr);
}

TEST_F(BaseDDTest, TheBoxGathersTheDisplayedElementsAndFollowsTheModificationCounter) {
    XPoint3 min, max;
    // A new base answers the initial box.
    EXPECT_EQ(base.GetEncombrement(&min, &max), 1);
    EXPECT_EQ(min, XPoint3());
    EXPECT_EQ(max, XPoint3());

    Seg(XPoint3(-1, 2, 0), XPoint3(3, 4, 5));
    Seg(XPoint3(0, -6, 1), XPoint3(2, 0, 2));
    // Two elements that must stay out: this one through its display bit, the next as a dependent
    // face. Were they taken, the maximum would reach 200 or the minimum x would be -100, instead
    // of (3, 4, 5) and (-1, -6, 0) from the first two segments.
    KindSeg* hidden = Seg(XPoint3(100, 100, 100), XPoint3(200, 200, 200));
    hidden->FlagOFF(ElemBase::kAffUtilisateur);
    KindSeg* face = Seg(XPoint3(-100, 0, 0), XPoint3(0, 0, 0));
    face->FlagON(ElemBase::kFaceDependante);
    // Cleared here so that finding the bit set after CalculEncombrement(1) further down proves
    // that the call set it.
    face->FlagOFF(ElemBase::kBoitePerimee);
    base.Unlock();
    EXPECT_EQ(base.GetEncombrement(&min, &max), 1);
    EXPECT_EQ(min, XPoint3(-1, -6, 0));
    EXPECT_EQ(max, XPoint3(3, 4, 5));

    // Without a modification the box is not recomputed.
    static_cast<KindSeg*>(base.GetElem(1))->b = XPoint3(30, 4, 5);
    base.GetElem(1)->FlagON(ElemBase::kBoitePerimee);
    base.Unlock();
    base.GetEncombrement(&min, &max);
    EXPECT_EQ(max, XPoint3(3, 4, 5));
    base.Modified(1);
    base.GetEncombrement(&min, &max);
    EXPECT_EQ(max, XPoint3(30, 4, 5));

    // markStale makes every box stale, the dependent face's too.
    EXPECT_TRUE(base.CalculEncombrement(1));
    EXPECT_TRUE(base.GetElem(4)->Is(ElemBase::kBoitePerimee));

    // All hidden: the box stays what it was.
    for (uint32_t id = 1; id <= 2; ++id)
        base.GetElem(id)->FlagOFF(ElemBase::kAffCalque);
    base.Unlock();
    EXPECT_FALSE(base.CalculEncombrement(0));
    base.Modified(1);
    base.GetEncombrement(&min, &max);
    EXPECT_EQ(max, XPoint3(30, 4, 5));
}

TEST_F(BaseDDTest, RecentringMovesTheModelAroundTheOrigin) {
    Seg(XPoint3(0, 0, 0), XPoint3(10, 20, 30));
    Seg(XPoint3(2, 2, 2), XPoint3(4, 4, 4));
    base.Unlock();
    // The common box runs from the origin to (10, 20, 30), so its centre is (5, 10, 15) and
    // everything moves by the opposite. The second segment's (2, 2, 2) becomes (-3, -8, -13): one
    // shift for the whole model, which keeps the elements in place relative to each other.
    base.Recentre();
    auto* a = static_cast<KindSeg*>(base.GetElem(1));
    auto* b = static_cast<KindSeg*>(base.GetElem(2));
    EXPECT_EQ(a->a, XPoint3(-5, -10, -15));
    EXPECT_EQ(a->b, XPoint3(5, 10, 15));
    EXPECT_EQ(b->a, XPoint3(-3, -8, -13));
}

TEST_F(BaseDDTest, TheVisitorWalkExplodesOrTracesWhatTheVisitorTakes) {
    BaseServices services;
    gAccessoireServices.Install(&services);
    for (int i = 0; i < 3; ++i)
        Nouveau<KindJournal>();
    base.Unlock();
    VisiteurFiltre visiteur;
    visiteur.refused = 2;
    struct Cas {
        int32_t mode;
        std::vector<std::string> journal;
    };
    // Modes 1 and 2 explode, 3 traces and 4 does nothing, yet the walk answers 0 each time.
    // Element 2 is missing from every journal because the visitor refuses it, and the walk goes on
    // to 3 after the refusal.
    const Cas cases[] = {{1, {"E1", "E3"}}, {2, {"E1", "E3"}}, {3, {"T1", "T3"}}, {4, {}}};
    for (const Cas& c : cases) {
        gJournal.clear();
        visiteur.mode = c.mode;
        EXPECT_EQ(base.Do(visiteur), 0);
        EXPECT_EQ(gJournal, c.journal) << "mode " << c.mode;
        // The walk locks the base to reach the elements and has to give it back unlocked, as it
        // was before the call.
        EXPECT_FALSE(base.IsLocked());
    }
    // A plain visitor takes every element and explodes it; without a drawing visitor a mode-3
    // walk traces nothing.
    ProcAction plain;
    gJournal.clear();
    base.Do(plain);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"E1", "E2", "E3"}));
    plain.mode = ProcAction::kModeTrace;
    gJournal.clear();
    base.Do(plain);
    EXPECT_TRUE(gJournal.empty());
}

// The source is a library base and the destination a full one, so some lists exist on one side
// only. The test tells apart what is replaced, what is kept and what is made to belong to the new
// base.
TEST_F(BaseDDTest, CloningABaseCopiesTheElementsAndTheListsBothHave) {
    Seg(XPoint3(), XPoint3(1, 2, 3));
    Seg(XPoint3(), XPoint3(4, 5, 6));
    base.GetListeCalque()->AddECalque("Walls");
    base.Unlock();
    BaseDD dest;
    ASSERT_EQ(dest.IBaseDD(nullptr, 0, 1), 0);
    Unite* unit = dest.GetUniteLongeur();
    ASSERT_EQ(base.LClone(&dest), 0);
    ASSERT_EQ(dest.GetNbElem(), 2u);
    auto* copy = dynamic_cast<KindSeg*>(dest.GetElem(2));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->b, XPoint3(4, 5, 6));
    // A copied element must point to the base it now lives in. Left with the source's address, it
    // would refer to another document, and to a dead one once the source is gone.
    EXPECT_EQ(copy->GetBase(), &dest);
    dest.Unlock();
    // The destination had its two default layers and the source three. The result is 3 and not 5:
    // the list is replaced by the source's, not appended to.
    EXPECT_EQ(dest.GetListeCalque()->GetNbElem(), 3u);
    EXPECT_EQ(NameOf(dest.GetListeCalque(), 3), "Walls");
    // Lists the source lacks stay; the units are not copied.
    EXPECT_EQ(dest.GetCoupeListe()->GetNbElem(), 1u);
    EXPECT_EQ(dest.GetUniteLongeur(), unit);
    ELBDD::ResetUnit();
}

TEST_F(BaseDDTest, LayerOccupancyIsTheSizeOfItsElements) {
    KindSeg* a = Seg(XPoint3(), XPoint3(1, 0, 0));
    a->SetCalque(2);
    Seg(XPoint3(), XPoint3(1, 0, 0))->SetCalque(2);
    Nouveau<Kind3D>()->SetCalque(1);
    KindSeg* child = Seg(XPoint3(), XPoint3(1, 0, 0));
    // The child's own layer is set to 1 on purpose, against its father's layer 2. The father's
    // must win, so layer 2 holds three segments and layer 1 just the Kind3D element.
    child->SetCalque(1);
    child->SetIDPere(1); // on its father's layer
    base.Unlock();
    // A leftover figure that the upkeep must overwrite. If MAJListeCalque added to the old value,
    // layer 1 would end 999 too high.
    base.GetListeCalque()->GetElement<ECalque>(1)->SetOccupation(999);
    base.GetListeCalque()->Unlock();
    base.MAJListeCalque();
    EXPECT_EQ(base.GetListeCalque()->GetElement<ECalque>(1)->GetOccupation(),
              int32_t(sizeof(Kind3D)));
    EXPECT_EQ(base.GetListeCalque()->GetElement<ECalque>(2)->GetOccupation(),
              int32_t(3 * sizeof(KindSeg)));
    base.GetListeCalque()->Unlock();
}

// A saved drawing reduced to what the database's upkeep uses of it: its erasure.
class DessinTest : public ElemListe {
public:
    // Erasure is a mark in the record, set by Effacer and read back by EstEffacable, so the test
    // can see which drawings were erased while they remain in the list.
    DessinTest() { SetTaille(sizeof(DessinTest)); }
    bool EstEffacable() const override { return efface != 0; }
    int16_t Effacer() override {
        efface = 1;
        return 0;
    }
    uint8_t efface = 0;
};

TEST(BaseDDListes, DrawingsNoElementBelongsToAreErased) {
    ScopedTestKinds kinds;
    BaseDD base;
    ASSERT_EQ(base.IBaseDD(nullptr, 0, 1), 0);
    DListe* drawings = base.GetDrawingListe();
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(drawings->Nouveau<DessinTest>(), nullptr);
        ASSERT_NE(drawings->AjouterNouveau(), 0u);
    }
    Kind3D* e = NouvelElement<Kind3D>(base); // drawing 1 (its default)
    Ajoute(base, e);
    base.Unlock();
    e = NouvelElement<Kind3D>(base);
    // The second element leaves its default drawing 1 and joins drawing 3. With the first element
    // on drawing 1, drawing 2 is the one nobody belongs to.
    e->SetDrawingFlag(1, 0);
    e->SetDrawingFlag(3, 1);
    Ajoute(base, e);
    base.Unlock();
    base.CompacteListe();
    EXPECT_FALSE(drawings->GetElement<DessinTest>(1)->efface);
    EXPECT_TRUE(drawings->GetElement<DessinTest>(2)->efface);
    EXPECT_FALSE(drawings->GetElement<DessinTest>(3)->efface);
    // An erased drawing keeps its record. Removing it would turn drawing 3 into 2, while the
    // element's flag would still name 3.
    EXPECT_EQ(drawings->GetNbElem(), 3u) << "drawings keep their IDs";
    drawings->Unlock();
    ELBDD::ResetUnit();
}

TEST_F(BaseDDTest, LibraryItemsAreCountedByKindAndLibrary) {
    BaseServices services;
    // The library number of an accessory is known through the services alone, so they are
    // installed before the counts are asked for.
    gAccessoireServices.Install(&services);
    struct Cas {
        uint32_t type;
        uint32_t flags;
        uint32_t bib;
    };
    // The elements get IDs 1 to 7 in this order. Library 1 has two plain 3D accessories, as the
    // door frame is counted apart by GetNbUseHui, and the last entry must be counted nowhere: the
    // whole type code is compared, not its low byte.
    const Cas elements[] = {
        {BaseDD::kTypeAcc3D, 0, 1},
        {BaseDD::kTypeAcc3D, 0, 1},
        {BaseDD::kTypeAcc3D, 0, 2},
        {BaseDD::kTypeAcc3D, BaseDD::kHuisserie, 1}, // a door frame
        {BaseDD::kTypeAcc2D, 0, 1},
        {BaseDD::kTypeAcc2D, 0x10000000, 2},
        {0x105, 0, 1}, // low byte 5, but not an accessory's code
    };
    for (const Cas& c : elements) {
        base.Unlock();
        KindAcc* e = NouvelElement<KindAcc>(base);
        e->type = c.type;
        e->FlagON(c.flags);
        e->bib = c.bib;
        Ajoute(base, e);
    }
    base.Unlock();
    EXPECT_EQ(base.GetNbUseAcc(1), 2u);
    EXPECT_EQ(base.GetNbUseAcc(2), 1u);
    EXPECT_EQ(base.GetNbUseHui(1), 1u);
    EXPECT_EQ(base.GetNbUseHui(2), 0u);
    EXPECT_EQ(base.GetNbUseAcc2D(1), 1u);
    EXPECT_EQ(base.GetNbUseAcc2D(2), 1u);

    // Argument 0 recalculates just element 6, the 2D accessory carrying the extra flag bit;
    // argument 1 takes both 2D accessories, 5 and 6. The 3D ones are left alone in either case.
    base.RecalculAcc2(0);
    EXPECT_EQ(services.recalcules, std::vector<uint32_t>{6});
    services.recalcules.clear();
    base.RecalculAcc2(1);
    EXPECT_EQ(services.recalcules, (std::vector<uint32_t>{5, 6}));
}

// A library list whose entries are databases the test made.
class BddListeTest : public BddListe {
public:
    BaseDD* GetAccBase(uint32_t id) override {
        return id >= 1 && id <= gBases.size() ? gBases[id - 1] : nullptr;
    }
    static std::vector<BaseDD*> gBases;
};
std::vector<BaseDD*> BddListeTest::gBases;

// An entry with no content: it exists so that the list counts one record and the walk over the
// library documents has an ID to ask for.
struct DummyRecord : ElemListe {
    DummyRecord() { SetTaille(sizeof(DummyRecord)); }
};

TEST(BaseDDBibliotheques, LibraryBasesComeThroughTheInstalledLists) {
    ScopedTestKinds kinds;
    {
        BaseDD base;
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 1), 0);
        // The plain lists of a base made before the building elements are installed.
        EXPECT_EQ(base.GetAcc3Base(1), nullptr);
        // Both a full base with the plain lists and a library base without lists answer null or
        // -1, so callers need not know which of the two they hold.
        EXPECT_EQ(base.SetAcc3Base(), -1);
        EXPECT_EQ(base.SetHuiBase(), -1);
        BaseDD library;
        ASSERT_EQ(library.IBaseDD(nullptr, 0, 0), 0);
        EXPECT_EQ(library.GetAcc3Base(1), nullptr);
        EXPECT_EQ(library.SetAcc3Base(), -1);
    }

    BaseDD library;
    ASSERT_EQ(library.IBaseDD(nullptr, 0, 0), 0);
    for (int i = 0; i < 2; ++i) {
        Kind3D* e = NouvelElement<Kind3D>(library);
        // The bit is switched off first, so that finding it on later proves SetAccListeVisibleClip
        // reached into this other database.
        e->FlagOFF(ElemBase::kAffClip);
        Ajoute(library, e);
        library.Unlock();
    }
    BddListeTest::gBases = {&library};
    // Installed before the next base is made, because a base creates its library lists during
    // IBaseDD and a later change of factory would not touch them. The inner block ends that base
    // before the factory is reset and the table cleared.
    BddListe::gFabrique = []() -> BddListe* { return new BddListeTest; };
    {
        BaseDD base;
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 1), 0);
        ASSERT_NE(dynamic_cast<BddListeTest*>(base.GetHuiListe()), nullptr);
        EXPECT_EQ(base.GetHuiListe()->GetType(), FourCC("HUI3"));
        EXPECT_EQ(base.GetAcc2Base(1), &library);
        // The clip flag goes to the elements of every library document listed.
        base.GetAcc3Liste()->Nouveau<DummyRecord>();
        base.GetAcc3Liste()->AjouterNouveau();
        base.SetAccListeVisibleClip();
        EXPECT_TRUE(library.GetElem(1)->Is(ElemBase::kAffClip));
        EXPECT_TRUE(library.GetElem(2)->Is(ElemBase::kAffClip));
        library.Unlock();
        // A replaced list is the base's own.
        base.SetAcc3BaseListe(new BddListeTest);
        EXPECT_EQ(base.GetAcc3Liste()->GetNbElem(), 0u);
    }
    BddListe::ResetFabrique();
    BddListeTest::gBases.clear();
    ELBDD::ResetUnit();
}

TEST_F(BaseDDTest, DimensionStylesAreCopiedFromAnotherBase) {
    BaseDD source;
    ASSERT_EQ(source.IBaseDD(nullptr, 0, 0), 0);
    // The nine default styles come first, so the new one gets ID 10. Its text style index 2 and
    // its extension value 500 are what the copy is checked for below.
    uint32_t mine = source.GetListeStyleCot()->AddStyleCotation(0, "Mine", 2, 3, 4, 500, 1);
    ASSERT_EQ(mine, 10u);
    // The answer is the style's ID in this base. Style 3 already exists here with the same content
    // and is not duplicated; "Mine" does not, and is added after the nine defaults as 10.
    EXPECT_EQ(base.CopyStyleCotationFromBase(&source, 3), 3u) << "the same style is reused";
    EXPECT_EQ(base.CopyStyleCotationFromBase(&source, mine), 10u);
    EXPECT_EQ(NameOf(base.GetListeStyleCot(), 10), "Mine");
    auto* copy = base.GetListeStyleCot()->GetElement<StyleCotation>(10);
    EXPECT_EQ(copy->GetStyleTexteIndex(), 2u);
    EXPECT_EQ(copy->GetExtVal(), 500);
    base.GetListeStyleCot()->Unlock();
    // IDs start at 1, so 0 is free to mean failure: here an ID the source does not have, then no
    // source at all.
    EXPECT_EQ(base.CopyStyleCotationFromBase(&source, 50), 0u);
    EXPECT_EQ(base.CopyStyleCotationFromBase(nullptr, 1), 0u);
    EXPECT_EQ(base.SetFileAutoPersParam(nullptr), 0);
}

TEST(BaseDDListes, ASectionListIsCopiedInAndTheGivenOneDestroyed) {
    BaseDD base;
    ASSERT_EQ(base.IBaseDD(nullptr, 0, 1), 0);
    EXPECT_EQ(base.SetCoupeListe(nullptr), 0);
    // Made on the heap because SetCoupeListe destroys the list it is given: the pointer must not
    // be used or deleted after a call that answers 1. A null list is refused with 0.
    auto* sections = new CoupeListe;
    ASSERT_EQ(sections->IListe(CoupeListe::kType, nullptr, 10), 0);
    CoupeParam param;
    ASSERT_EQ(sections->AddCoupeListe("North", &param), 0);
    ASSERT_EQ(sections->AddCoupeListe("South", &param), 0);
    EXPECT_EQ(base.SetCoupeListe(sections), 1);
    // Two and not three: the default "Standard" section is replaced along with the rest of the
    // list.
    ASSERT_EQ(base.GetCoupeListe()->GetNbElem(), 2u);
    EXPECT_EQ(NameOf(base.GetCoupeListe(), 2), "South");
    ELBDD::ResetUnit();
}

TEST(BaseDDFiltres, EachFilterAcceptsItsKinds) {
    struct Cas {
        uint32_t type;
        uint32_t flags;
        const char* accepted; // one letter per filter, in the order of the list below
    };
    // B BlocSeul, S SegmentSeul, C CercleSeul, O SegmentOuCercle, T SegmentBlocCercle,
    // K ContourSeul, P ContourPieceSeul, 2 Acc2DSeul, 3 Acc3DSeul, Q UneCotation,
    // L UneCotationL, A ElementAvecPlan
    const Cas cases[] = {
        {1, 0, "BTA"},         {3, 0, "SOT"},         {0xA, 0, "COTA"}, {0x2000000B, 0, "KA"},
        {0x1000010B, 0, "KP"}, {0x20000011, 0, "2"},  {5, 0, "3"},      {5, 0x80000000, ""},
        {0x10C, 0, "QLA"},     {0x1000020C, 0, "QA"}, {0xC, 0, "Q"},    {0x1000000D, 0, "A"},
        {0x10000004, 0, ""},
    };
    // The order is tied to the string of letters below: letters[i] names filters[i], and the
    // accepted strings in the table follow the same order. A new filter needs its letter at the
    // same position.
    bool (*filters[])(ElemBase*) = {
        BaseDD::BlocSeul,         BaseDD::SegmentSeul,       BaseDD::CercleSeul,
        BaseDD::SegmentOuCercle,  BaseDD::SegmentBlocCercle, BaseDD::ContourSeul,
        BaseDD::ContourPieceSeul, BaseDD::Acc2DSeul,         BaseDD::Acc3DSeul,
        BaseDD::UneCotation,      BaseDD::UneCotationL,      BaseDD::ElementAvecPlan};
    const std::string letters = "BSCOTKP23QLA";
    for (const Cas& c : cases) {
        KindCode e;
        e.type = c.type;
        e.FlagON(c.flags);
        std::string accepted;
        // A filter answers false for an element it accepts, hence the negation. Type 1, for
        // instance, gets false from BlocSeul, SegmentBlocCercle and ElementAvecPlan, at places 0,
        // 4 and 11, which gives "BTA".
        for (size_t i = 0; i < letters.size(); ++i)
            if (!filters[i](&e)) accepted += letters[i];
        EXPECT_EQ(accepted, c.accepted) << std::hex << c.type;
    }
}

// Visible follows the filters' convention: false means taken. The opening passes although it has a
// father, while an ordinary element needs to be at the top level and shown.
TEST(BaseDDFiltres, VisibleTakesOpeningsAlwaysAndOthersOnlyAtTopAndShown) {
    KindCode opening;
    opening.type = ElemBase::kTypeOuverture;
    opening.SetIDPere(3);
    EXPECT_FALSE(BaseDD::Visible(&opening));
    KindCode top;
    top.type = 3;
    top.FlagON(ElemBase::kTrace);
    EXPECT_FALSE(BaseDD::Visible(&top));
    // The trace bit is still on, so losing the clip bit alone is enough to have the element
    // refused.
    top.FlagOFF(ElemBase::kAffClip);
    EXPECT_TRUE(BaseDD::Visible(&top));
    KindCode child;
    child.type = 3;
    child.FlagON(ElemBase::kTrace);
    child.SetIDPere(1);
    EXPECT_TRUE(BaseDD::Visible(&child)) << "a wall's child that is not an opening";
}

TEST(BaseDDGlobaux, LaunchOpensTheWorkBuffersAndTheClipboardExitReleasesThem) {
    ASSERT_EQ(BaseDD::AtLaunch(), 0);
    struct Cas {
        TMemo* memo;
        void* ptr;
        uint32_t size;
        uint32_t expected;
    };
    // Read after AtLaunch, since the globals receive their values there. Buffer 1 is twice the
    // size of the others, so code that relies on 64000 bytes cannot be given another buffer.
    const Cas cases[] = {
        {BaseDD::gBuffer0ZoneCalcul, BaseDD::gBuffer0Ptr, BaseDD::gBuffer0Size, 32000},
        {BaseDD::gBuffer1ZoneCalcul, BaseDD::gBuffer1Ptr, BaseDD::gBuffer1Size, 64000},
        {BaseDD::gBuffer2ZoneCalcul, BaseDD::gBuffer2Ptr, BaseDD::gBuffer2Size, 32000},
        {BaseDD::gBuffer3ZoneCalcul, BaseDD::gBuffer3Ptr, BaseDD::gBuffer3Size, 32000},
    };
    for (const Cas& c : cases) {
        ASSERT_NE(c.memo, nullptr);
        EXPECT_NE(c.ptr, nullptr);
        EXPECT_EQ(c.size, c.expected);
        uint32_t size = 0;
        c.memo->GetSize(&size);
        EXPECT_EQ(size, c.expected);
        // The pointers kept beside the memos are used without locking again. They stay valid
        // because this one lock is held from launch to exit.
        EXPECT_EQ(c.memo->GetLockCount(), 1) << "kept locked";
    }
    ASSERT_NE(gPressePapier, nullptr);
    // The clipboard has the lists of a document, so that any copied element finds its
    // counterparts, but it has neither undo nor an owner.
    EXPECT_FALSE(gPressePapier->KeepsUndo());
    EXPECT_EQ(gPressePapier->GetProprietaire(), nullptr);
    EXPECT_NE(gPressePapier->GetCoupeListe(), nullptr) << "a full base";
    EXPECT_EQ(BaseDD::AtExit(), 0);
    // The globals are set back to null and not just released, so a later test or use can tell that
    // nothing is open. The pointers saved in the table above are dead from here on.
    EXPECT_EQ(gPressePapier, nullptr);
    EXPECT_EQ(BaseDD::gBuffer0ZoneCalcul, nullptr);
    EXPECT_EQ(BaseDD::gBuffer0Ptr, nullptr);
    ELBDD::ResetUnit();
}

} // namespace
