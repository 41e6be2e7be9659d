// The element root and its intermediate classes: creation, layers and their visibility flags,
// attributes taken from the father, the colour rules, the box, the dump line, family chains with
// killing, the pen and selection markers of flat elements, and the services of later
// subsystems as they answer before those are installed.

#include "ElemTestKinds.h"

#include "model/services/DialogueServices.h"
#include "model/settings/ElemParam.h"
#include "model/lists/LCalque.h"
#include "model/settings/PreferenceApp.h"
#include "model/services/TraceServices.h"

#include "foundation/ClutColors.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using KindOuv = KindOf<Element3D, ElemBase::kTypeOuverture>;

// Three lines: along x at y = 0, along x at y = 10, and vertical through (5, 5).
class Kind3Segs : public ElementTE {
public:
    // The element carries its own size in bytes, so a class deriving from ElementTE must give its
    // sizeof here.
    Kind3Segs() { SetTaille(sizeof(Kind3Segs)); }
    uint32_t GetNbSegment() override { return 3; }
    // Segments are numbered from 0 and n is not checked, so callers have to stay below
    // GetNbSegment().
    void GetSegment(uint32_t n, XPoint3& a, XPoint3& b) override {
        static const XPoint3 ends[3][2] = {{XPoint3(0, 0, 0), XPoint3(10, 0, 0)},
                                           {XPoint3(0, 10, 0), XPoint3(10, 10, 0)},
                                           {XPoint3(5, 5, -1), XPoint3(5, 5, 1)}};
        a = ends[n][0];
        b = ends[n][1];
    }
};

// Services that record what the elements ask of the drawing devices and the dialogs.
class RecordingServices : public TraceServices, public DialogueServices {
public:
    void SelectPen(TDessin*, int16_t lineType, int16_t width, uint32_t colour) override {
        pens.push_back({lineType, width, colour});
    }
    void RestartPattern(TDessin*) override { ++restarts; }
    void DrawBoite(TDessin*, const XPoint3& min, const XPoint3& max) override {
        boxes.push_back({min, max});
    }
    void DrawMarker(TDessin*, const XPoint3& p, int kind, uint32_t colour) override {
        markers.push_back({p, kind, colour});
    }
    // The plane offered is z = 0. When hasPlane is off, the outputs are left untouched, so a
    // caller must test the result before using them.
    bool GetPlanTravail(TDessin*, XPoint3& origin, XVecteur3& normal) override {
        if (!hasPlane) return false;
        origin = XPoint3();
        normal = XVecteur3(0, 0, 1);
        return true;
    }
    // Keeps the address of the element so that a test can tell which one reached the dialog. The
    // answer 1 differs from the 0 given when no dialog services are installed.
    uint8_t Edit(ElemBase& e, TKorDoc*) override {
        edited = &e;
        return 1;
    }

    struct Pen {
        int16_t lineType, width;
        uint32_t colour;
        // Lets EXPECT_EQ compare whole vectors of pens, hence their number and order as well as
        // their values.
        bool operator==(const Pen&) const = default;
    };
    struct Box {
        XPoint3 min, max;
    };
    struct Marker {
        XPoint3 p;
        int kind;
        uint32_t colour;
    };
    std::vector<Pen> pens;
    std::vector<Box> boxes;
    std::vector<Marker> markers;
    int restarts = 0;
    bool hasPlane = true;
    ElemBase* edited = nullptr;
};

// Must not be null: SegProche answers differently for a null drawing, as NearestSegment shows.
TDessin* const kDessin = reinterpret_cast<TDessin*>(0x1000); // never looked into

class ElemBaseTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0); }
    void TearDown() override {
        base.Unlock();
        // Tests install services that live on their own stack. Resetting here keeps the global
        // holders from pointing at them once the next test starts.
        gTraceServices.Reset();
        gDialogueServices.Reset();
    }

    // Gives back the ID rather than the pointer: tests look the element up again through E() at
    // each use. Unlocking first lets it be called after such lookups, and unlocking last leaves
    // the base free for the next call.
    template <class K> uint32_t Add() {
        base.Unlock();
        K* e = NouvelElement<K>(base);
        uint32_t id = Ajoute(base, e);
        base.Unlock();
        return id;
    }
    ElemBase* E(uint32_t id) { return base.GetElem(id); }

    // Declared before the base, so the kinds are in place before it is built and are withdrawn
    // after it is destroyed.
    ScopedTestKinds kinds;
    BaseDD base;
};

TEST_F(ElemBaseTest, ANewElementTakesTheAttributesAndTheFunctionCounter) {
    // IElemBase must return this counter value: 17 set here, 17 expected from the call below.
    base.SetNOFonc(17);
    ElemParam p;
    p.fCalque = EUShort(2);
    p.fReference = ELong(99);
    p.fDessins.SetON(3);
    p.fNoPlan = EULong(4);
    p.fAttr1 = 7;
    p.fAttr2 = 8;
    Kind3D e;
    EXPECT_EQ(e.IElemBase(&base, &p), 17u);
    EXPECT_EQ(e.GetFlags(), 0x697F2u);
    EXPECT_EQ(e.GetDeces(), 0u);
    EXPECT_EQ(e.GetBase(), &base);
    EXPECT_EQ(e.GetCalquePropre(), 2);
    EXPECT_EQ(e.GetReference(), 99);
    EXPECT_TRUE(e.GetDrawingFlagPtr()->IsOn(3));
    EXPECT_EQ(e.GetNumPlan(), 4u);
    EXPECT_EQ(e.GetCouleur(true), ColorFromClut(0));
    EXPECT_TRUE(e.EstVide());

    ElemParam back;
    // These limits exclude the layer 2 that is about to come back, so a copy that kept the old
    // limits would show up in Max().
    back.fCalque.SetLimits(5, 6);
    e.GetVElemParam(&back);
    EXPECT_EQ(uint16_t(back.fCalque), 2);
    EXPECT_EQ(back.fCalque.Max(), EUShort(0).Max()) << "rebuilt with default limits";
    EXPECT_EQ(int32_t(back.fReference), 99);
    EXPECT_EQ(back.fDessins, p.fDessins);
    EXPECT_EQ(uint32_t(back.fNoPlan), 4u);
    EXPECT_EQ(back.fAttr1, 7);
    EXPECT_EQ(back.fAttr2, 8);
}

// SetCalque reads the state of the layer it is given and turns it into flags on the element.
// kVisible alone gives shown but not selectable, and kCache gives neither.
TEST_F(ElemBaseTest, TheLayerStateDecidesWhetherTheElementIsShownAndSelectable) {
    LCalque* layers = base.GetListeCalque();
    ASSERT_EQ(layers->GetNbElem(), 2u);
    std::string name;
    layers->GetElement(1)->GetName(name);
    EXPECT_EQ(name, "Main layer");
    layers->Unlock();
    uint32_t shown = layers->AddECalque("shown");
    uint32_t hidden = layers->AddECalque("hidden");
    layers->GetElement<ECalque>(shown)->SetState(ECalque::kVisible);
    layers->GetElement<ECalque>(hidden)->SetState(ECalque::kCache);
    layers->Unlock();

    // Layer 40 stands for a number past the end of the list, which holds four layers by then. It
    // is treated as displayed and selectable, like the main layer.
    struct Case {
        uint32_t layer;
        bool displayed, selectable;
    };
    for (Case c : {Case{1, true, true}, Case{shown, true, false}, Case{hidden, false, false},
                   Case{40, true, true}}) {
        Kind3D e;
        e.IElemBase(&base, nullptr);
        // Both flags start off and the selection on, the opposite of what most outcomes need. The
        // flags expected on can then come from SetCalque alone, as can the loss of the selection.
        e.FlagOFF(ElemBase::kAffCalque | ElemBase::kSelectionnable);
        e.FlagON(ElemBase::kSelection);
        e.SetCalque(c.layer);
        EXPECT_EQ(e.Is(ElemBase::kAffCalque), c.displayed) << c.layer;
        EXPECT_EQ(e.Is(ElemBase::kSelectionnable), c.selectable) << c.layer;
        EXPECT_EQ(e.Is(ElemBase::kSelection), c.selectable) << "deselected when not selectable";
    }
    // The lookups made by SetCalque must release the layer list themselves.
    EXPECT_FALSE(layers->IsLocked());
    // A base without layers changes nothing.
    BaseDD bare;
    Kind3D e;
    e.IElemBase(&bare, nullptr);
    // Contrast with layer 40 above: there a list exists and the flag is raised, here there is no
    // list and the flag stays as it was.
    e.FlagOFF(ElemBase::kAffCalque);
    e.SetCalque(3);
    EXPECT_FALSE(e.Is(ElemBase::kAffCalque));
}

// The father's values are looked up when asked for, not copied into the child: the child's own
// layer 1 survives under the father's 2 and shows again once the father cannot be found.
TEST_F(ElemBaseTest, AChildTakesItsFathersLayerAndDrawings) {
    uint32_t father = Add<Kind3D>();
    uint32_t child = Add<Kind3D>();
    E(father)->SetCalque(2);
    E(father)->SetDrawingFlag(9, 1);
    E(child)->SetCalque(1);
    EXPECT_EQ(E(child)->GetCalque(), 1);
    E(child)->SetIDPere(father);
    EXPECT_EQ(E(child)->GetCalque(), 2);
    EXPECT_EQ(E(child)->GetCalquePropre(), 1);
    // GetDrawingFlag answers through the father, while GetDrawingFlagPtr points at the element's
    // own set. Code that wants the inherited drawings must not use the pointer.
    EXPECT_TRUE(E(child)->GetDrawingFlag().IsOn(9));
    EXPECT_FALSE(E(child)->GetDrawingFlagPtr()->IsOn(9));
    // A father that is gone: the element's own.
    E(child)->SetIDPere(77);
    EXPECT_EQ(E(child)->GetCalque(), 1);
    EXPECT_FALSE(E(child)->GetDrawingFlag().IsOn(9));
    base.Unlock();
    // Lookups leave an unlocked base unlocked.
    Kind3D loose;
    loose.IElemBase(&base, nullptr);
    // This element was never added to the base. Its base pointer is enough to find the father by
    // ID.
    loose.SetIDPere(father);
    EXPECT_EQ(loose.GetCalque(), 2);
    EXPECT_FALSE(base.IsLocked());
}

TEST_F(ElemBaseTest, ColourRules) {
    PreferenceApp pref;
    pref.fCouleurSelection = EULong(0xABCDEF);
    // The global preferences point at a local object from here on, so the saved pointer has to be
    // put back before the test returns.
    PreferenceApp* saved = gPref;
    gPref = &pref;
    const uint32_t own = 0x111111, uniform = 0x222222, selection = 0xABCDEF;

    uint32_t father = Add<Kind3D>();
    uint32_t face = Add<Kind3D>();
    E(face)->SetCouleur(own);
    EXPECT_EQ(E(face)->GetCouleur(false), own);
    EXPECT_EQ(E(face)->GetCouleurFac(), own);
    EXPECT_EQ(E(face)->GetCouleurSeg(), own);
    // The first argument switches the uniform colour on or off. GetCouleur(true) bypasses it and
    // gives the element's own colour; GetCouleur(false) ranks selection first, then uniform, then
    // own.
    base.SetCouleurUniforme(1, uniform);
    EXPECT_EQ(E(face)->GetCouleur(false), uniform);
    EXPECT_EQ(E(face)->GetCouleur(true), own);
    E(face)->FlagON(ElemBase::kSelection);
    EXPECT_EQ(E(face)->GetCouleur(false), selection) << "selection before the uniform colour";
    E(face)->FlagOFF(ElemBase::kSelection);
    base.SetCouleurUniforme(0, uniform);

    // A dependent face takes the colour of its selected father.
    E(face)->SetIDPere(father);
    E(face)->FlagON(ElemBase::kFaceDependante);
    // Being dependent is not enough: while the father is not selected, the face keeps its own
    // colour.
    EXPECT_EQ(E(face)->GetCouleur(false), own);
    E(father)->FlagON(ElemBase::kSelection);
    EXPECT_EQ(E(face)->GetCouleur(false), selection);

    // The root has no colour.
    ElemBase root;
    EXPECT_EQ(root.GetCouleur(false), 0u);
    gPref = saved;
    // Without preferences the selection colour falls back to a palette entry. This can be checked
    // only if none were set before the test.
    if (!gPref) {
        EXPECT_EQ(ElemBase::CouleurSelection(), ColorFromClut(4));
    }
}

TEST_F(ElemBaseTest, BoxCentreAndRadius) {
    Kind3D e;
    e.SetEncombrement(XPoint3(0, 0, 0), XPoint3(2, 4, 6));
    XPoint3 c;
    double r = 0;
    // The centre is the middle of the corners, (1, 2, 3). The radius for sides 2, 4 and 6 is the
    // longest side, 6, not the half diagonal, which would be about 3.74.
    EXPECT_EQ(e.GetCentreRayonEncombrement(&c, &r), 1);
    EXPECT_EQ(c, XPoint3(1, 2, 3));
    EXPECT_EQ(r, 6);
    EXPECT_FALSE(e.EstVide());

    // A stale box that the kind cannot compute: no box, nothing touched.
    e.Modified();
    // Recognisable values: a return of 0 must leave the outputs as they were, so callers cannot
    // rely on them without testing the result.
    XPoint3 min(9, 9, 9), max(9, 9, 9);
    EXPECT_EQ(e.GetEncombrement(&min, &max), 0);
    EXPECT_EQ(min, XPoint3(9, 9, 9));
    c = XPoint3(7, 7, 7);
    EXPECT_EQ(e.GetCentreRayonEncombrement(&c, &r), 0);
    EXPECT_EQ(c, XPoint3(7, 7, 7));
    // One that it computes.
    KindSeg s;
    s.a = XPoint3(3, -1, 0);
    s.b = XPoint3(1, 1, 8);
    // Marks the box stale, so the next GetEncombrement works it out from a and b. Neither end is
    // the lowest corner: x takes its minimum from b (1) and y from a (-1). Success also clears the
    // stale flag.
    s.Modified();
    EXPECT_EQ(s.GetEncombrement(&min, &max), 1);
    EXPECT_EQ(min, XPoint3(1, -1, 0));
    EXPECT_EQ(max, XPoint3(3, 1, 8));
    EXPECT_FALSE(s.Is(ElemBase::kBoitePerimee));

    ElemBase root;
    EXPECT_EQ(root.GetEncombrement(&min, &max), 0);
    EXPECT_TRUE(root.EstVide());
    EXPECT_EQ(root.ModifierElem(nullptr, 0), 0);
    // Cleared first, so that the flag found afterwards must come from ModifierElem.
    s.FlagOFF(ElemBase::kModifie);
    EXPECT_EQ(s.ModifierElem(nullptr, 0), 1);
    EXPECT_TRUE(s.Is(ElemBase::kModifie));
}

TEST_F(ElemBaseTest, DumpLine) {
    Add<Kind3D>();
    Historique* h = nullptr;
    // Function number 77, with room for two points and one parameter. Points are numbered from 1,
    // and both are filled before the element is added.
    KindSeg* s = NouvelElement<KindSeg>(base, true, 77, 2, 1, &h);
    h->SetPntC(Libre(0, 0, 0), 1);
    h->SetPntC(Libre(0, 0, 0), 2);
    uint32_t id = Ajoute(base, s);
    // The element is fetched again by its ID instead of going on with the pointer from before the
    // addition.
    s = static_cast<KindSeg*>(E(id));
    s->SetIDPere(1);
    s->SetCalque(3);
    char* text = nullptr;
    size_t length = 0;
    std::FILE* f = open_memstream(&text, &length);
    s->PrintElem(f);
    // The stream has to be closed before text and length are read: open_memstream brings them up
    // to date only on a flush or a close. The buffer then belongs to the caller, hence the free at
    // the end.
    std::fclose(f);
    // The element's size includes its history: 156 bytes for two points and one parameter. The
    // line prints the total twice, then the history's share, the layer and the function number.
    // The flags appear in hexadecimal and again in binary.
    std::string size = std::to_string(sizeof(KindSeg) + 156);
    EXPECT_EQ(std::string(text, length),
              "           Seg\t     2\t     1\t     0\t     0\t     0\t     0\t0006D7F2\t"
              "00000000000001101101011111110010\t" +
                  size + "\t" + size + "\t156\t3\t77\t\n");
    std::free(text);
}

TEST_F(ElemBaseTest, KillingUnlinksFromBothParentsChains) {
    // A wall with two openings, the second holding a frame, and a join whose mother is a
    // second wall.
    uint32_t wall = Add<Kind3D>(), o1 = Add<KindOuv>(), o2 = Add<KindOuv>(), frame = Add<Kind3D>(),
             join = Add<Kind3D>(), wall2 = Add<Kind3D>();
    // The wall's chain is o1, o2, join: SetIDFils gives the first child and SetIDFrereP the next
    // one on the father's side. The join is also the first child of its mother, so killing it has
    // to mend two chains.
    E(wall)->SetIDFils(o1);
    E(o1)->SetIDPere(wall);
    E(o1)->SetIDFrereP(o2);
    E(o2)->SetIDPere(wall);
    E(o2)->SetIDFrereP(join);
    E(o2)->SetIDFils(frame);
    E(frame)->SetIDPere(o2);
    E(join)->SetIDPere(wall);
    E(join)->SetIDMere(wall2);
    E(wall2)->SetIDFils(join);

    EXPECT_EQ(E(wall)->GetFirstEnfant(), E(o1));
    EXPECT_EQ(E(wall)->GetNextEnfant(E(o1)), E(o2));
    // Asking for a type skips the two openings that come before the join in the chain.
    EXPECT_EQ(E(wall)->GetFirstEnfant(kTypeTest3D), E(join));
    EXPECT_EQ(E(wall2)->GetFirstEnfant(), E(join));
    EXPECT_TRUE(E(wall)->IsChefDeFamille()) << "a frame in one of its openings";
    EXPECT_FALSE(E(o2)->IsChefDeFamille()) << "it has a father";

    // The join was last on the wall's side, so o2's link drops to 0, and it was the sole child of
    // wall2, whose first-child link drops to 0 too.
    E(join)->Tuer(5);
    EXPECT_EQ(E(o2)->GetIDFrereP(), 0u);
    EXPECT_EQ(E(wall2)->GetIDFils(), 0u);
    EXPECT_EQ(E(join)->GetIDPere(), wall) << "its own links stay";
    EXPECT_TRUE(E(join)->Is(ElemBase::kMort | ElemBase::kModifie));
    EXPECT_FALSE(E(join)->Is(ElemBase::kVivant));

    // A first child has no elder brother to mend: the father's own link moves on to o2. The number
    // given to Tuer is kept as the death number, here 0.
    E(o1)->Tuer(0);
    EXPECT_EQ(E(wall)->GetIDFils(), o2);
    EXPECT_EQ(E(o1)->GetDeces(), 0u);
    // Ressuciter restores the state flags but not the links that Tuer cut. A caller who wants the
    // element back in its family must relink it.
    E(o1)->Ressuciter();
    EXPECT_TRUE(E(o1)->Is(ElemBase::kVivant));
    EXPECT_FALSE(E(o1)->Is(ElemBase::kMort));
    EXPECT_EQ(E(wall)->GetIDFils(), o2) << "back alive, but outside the chain";

    // Only openings without children of their own: no longer a family head.
    E(frame)->Tuer(6);
    E(o2)->SetIDFils(0);
    EXPECT_FALSE(E(wall)->IsChefDeFamille());

    // TuerFamille on a dead element kills nothing.
    E(o2)->SetIDFils(frame);
    E(frame)->Ressuciter();
    E(o2)->Tuer(7);
    E(o2)->TuerFamille(8);
    EXPECT_FALSE(E(frame)->Is(ElemBase::kMort));
    // Like o1 before it, o2 left the wall's chain when it was killed, so this walk does not
    // replace its death number 7 by 9.
    E(wall)->TuerFamille(9);
    EXPECT_TRUE(E(o2)->Is(ElemBase::kMort));
    EXPECT_EQ(E(o2)->GetDeces(), 7u);
}

TEST_F(ElemBaseTest, LoopsInDamagedFamiliesEndTheWalks) {
    uint32_t a = Add<Kind3D>(), b = Add<Kind3D>();
    E(a)->SetIDPere(b);
    E(b)->SetIDPere(a);
    E(a)->SetCalque(2);
    E(b)->SetCalque(1);
    // Either layer will do: what matters is that the climb from father to father ends, not where
    // it stops.
    uint16_t layer = E(a)->GetCalque();
    EXPECT_TRUE(layer == 1 || layer == 2);
    // The result is ignored because returning at all is what is tested.
    E(a)->GetDrawingFlag();
    E(a)->FlagON(ElemBase::kFaceDependante | ElemBase::kSelection);
    E(b)->FlagON(ElemBase::kFaceDependante | ElemBase::kSelection);
    EXPECT_EQ(E(a)->GetCouleur(false), ElemBase::CouleurSelection());
    // A chain that comes back on itself.
    E(a)->SetIDFils(b);
    // b becomes its own next brother, so a walk over a's children meets b again and again unless
    // it detects the loop.
    E(b)->SetIDFrereP(b);
    EXPECT_TRUE(E(a)->IsParent());
    // Neither element has this type, so the search cannot end early on a match and has to cope
    // with the loop.
    EXPECT_EQ(E(a)->GetFirstEnfant(kTypeTestSeg), nullptr);
    E(a)->EffaceHist(3);
    E(a)->TuerFamille(3);
    EXPECT_TRUE(E(b)->Is(ElemBase::kMort));
}

TEST_F(ElemBaseTest, FlatElementsPenAndSelectionMarkers) {
    RecordingServices services;
    // Install keeps a pointer to the local object. It is declared before the element, so it is
    // destroyed after it.
    gTraceServices.Install(&services);
    gDialogueServices.Install(&services);
    PreferenceApp pref;
    pref.fCouleurSelection = EULong(0xABCDEF);
    pref.fBoiteSelection = 1;
    PreferenceApp* saved = gPref;
    gPref = &pref;

    KindSeg s;
    s.a = XPoint3(1, 2, 3);
    s.b = XPoint3(4, 5, 6);
    s.SetCouleur(0x123456);
    s.SetTexture(3);
    s.SetEpaisseur(2);
    // The first pen comes from the element: line type 3 from its texture, width 2 from its
    // thickness, and its own colour. With preview and selection on, the second is a plain 0, 0 pen
    // in the selection colour, and the pattern is not restarted.
    s.PrepareTrace(kDessin);
    s.FlagON(ElemBase::kApercu | ElemBase::kSelection);
    s.PrepareTrace(kDessin);
    EXPECT_EQ(services.pens,
              (std::vector<RecordingServices::Pen>{{3, 2, 0x123456}, {0, 0, 0xABCDEF}}));
    EXPECT_EQ(services.restarts, 1) << "no line pattern in preview display";

    services.pens.clear();
    // Draws one box and a marker at each end of the segment; the second marker is the one at b.
    s.TraceSelection(kDessin);
    EXPECT_EQ(services.pens, (std::vector<RecordingServices::Pen>{{0, 0, 0xABCDEF}}));
    ASSERT_EQ(services.boxes.size(), 1u);
    ASSERT_EQ(services.markers.size(), 2u);
    EXPECT_EQ(services.markers[1].p, XPoint3(4, 5, 6));
    EXPECT_EQ(services.markers[1].kind, 7);
    EXPECT_EQ(services.markers[1].colour, 0xABCDEFu);
    // The markers recorded so far are kept, so a count still at 2 proves that the next call added
    // none.
    s.FlagOFF(ElemBase::kSelection);
    s.TraceSelection(kDessin);
    EXPECT_EQ(services.markers.size(), 2u) << "nothing for an element not selected";

    // The dialog of a kind goes through the services; the root has none.
    EXPECT_EQ(s.Edit(nullptr), 1);
    EXPECT_EQ(services.edited, &s);
    ElemBase root;
    EXPECT_EQ(root.Edit(nullptr), 0);
    gPref = saved;
}

TEST_F(ElemBaseTest, BeforeTheLaterSubsystemsAreInstalledNothingIsDrawnOrEdited) {
    KindSeg s;
    // Selected on purpose: an unselected element draws no selection even with services installed,
    // and the calls below would prove nothing.
    s.FlagON(ElemBase::kSelection);
    s.PrepareTrace(kDessin);
    s.TraceSelection(kDessin);
    s.TraceEncombrement(kDessin);
    EXPECT_EQ(s.Edit(nullptr), 0) << "the dialog answers cancel";
    XPoint3 p;
    // -1 means that no segment was found; 0 would be the first segment.
    EXPECT_EQ(s.SegProche(&p, kDessin), -1) << "no working plane";
    s.SetIndexGL(3); // nothing to release them: the destructor does nothing
}

TEST_F(ElemBaseTest, NearestSegment) {
    Kind3Segs e;
    XPoint3 p(0, 8, 0);
    EXPECT_EQ(e.SegProche(&p, nullptr), 1);
    RecordingServices services;
    gTraceServices.Install(&services);
    gDialogueServices.Install(&services);
    EXPECT_EQ(e.SegProche(&p, kDessin), 2) << "only the vertical line cuts the plane z = 0";
    services.hasPlane = false;
    EXPECT_EQ(e.SegProche(&p, kDessin), -1);
    KindSeg none;
    EXPECT_EQ(none.SegProche(&p, nullptr), 0);
    ElemBase root;
    EXPECT_EQ(root.SegProche(&p, nullptr), -1);
}

TEST_F(ElemBaseTest, AttributesMarkTheDisplayListStaleOnlyWhenTheyChange) {
    KindTEB e;
    EXPECT_EQ(e.GetBrosse(), 1u);
    // These are the values a new element already has, so the three setters must leave the display
    // list valid. Afterwards the flag is cleared between changes, so that each setter is tested
    // alone.
    e.SetTexture(0);
    e.SetEpaisseur(0);
    e.SetBrosse(1);
    EXPECT_FALSE(e.Is(ElemBase::kListeGLPerimee));
    e.SetBrosse(4);
    EXPECT_TRUE(e.Is(ElemBase::kListeGLPerimee));
    e.FlagOFF(ElemBase::kListeGLPerimee);
    e.SetTexture(2);
    EXPECT_TRUE(e.Is(ElemBase::kListeGLPerimee));
    e.FlagOFF(ElemBase::kListeGLPerimee);
    e.SetEpaisseur(5);
    EXPECT_TRUE(e.Is(ElemBase::kListeGLPerimee));
    EXPECT_EQ(e.GetTexture(), 2);
    EXPECT_EQ(e.GetEpaisseur(), 5);
    EXPECT_EQ(e.GetBrosse(), 4u);
    EXPECT_EQ(e.GetPattern(), 0u);
}

TEST_F(ElemBaseTest, CopiesHaveNoDisplayLists) {
    uint32_t id = Add<Kind3D>();
    // A display list belongs to one element. A copy that kept the index would share the list with
    // its source, so every way of copying below must give 0.
    E(id)->SetIndexGL(5);
    E(id)->SetIndexGreenGL(6);
    E(id)->SetCouleur(0x42);

    Kind3D other;
    // Assignment brings over the ID and the base, but not the display list.
    other = *static_cast<Kind3D*>(E(id));
    EXPECT_EQ(other.GetIndexGL(), 0u);
    EXPECT_EQ(other.GetID(), id);
    EXPECT_EQ(other.GetBase(), &base);

    alignas(8) unsigned char room[sizeof(Kind3D)];
    auto* copy = reinterpret_cast<Kind3D*>(room);
    // Cleared on the source, so the flag seen on the clone was set by MakeCln and not copied.
    E(id)->FlagOFF(ElemBase::kModifie);
    E(id)->MakeCln(copy);
    EXPECT_EQ(copy->GetIndexGL() + copy->GetIndexGreenGL(), 0u);
    EXPECT_TRUE(copy->Is(ElemBase::kModifie));
    EXPECT_EQ(copy->GetCouleur(true), 0x42u);

    BaseDD dest;
    base.Unlock();
    // Unlike assignment, cloning a whole base must point the elements at their new base.
    ASSERT_EQ(base.LClone(&dest), 0);
    ASSERT_EQ(dest.GetNbElem(), 1u);
    EXPECT_EQ(dest.GetElem(1)->GetBase(), &dest);
    EXPECT_EQ(dest.GetElem(1)->GetIndexGL(), 0u);
    dest.Unlock();
    // The indices were made up for the test, with no display list behind them, so they are cleared
    // before the element is destroyed.
    E(id)->SetIndexGL(0);
    E(id)->SetIndexGreenGL(0);
}

} // namespace
