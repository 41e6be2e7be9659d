// Element families: the rebuilding of a child chain, the counts and sizes of a family, changes
// made to a whole family, the drawing of a family through visitors, devices and display lists,
// and the renumbering of every family link at compaction.

#include "ElemTestKinds.h"

#include "model/lists/LCalque.h"
#include "model/services/ListesGLServices.h"
#include "model/elements/ProcAction.h"
#include "model/services/TraceServices.h"
#include "model/services/VisiteurServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared by the element kind, the visitor and the device services below, so one list shows how
// their calls interleave. The tests compare whole lists, which makes the order and the absence of
// calls part of each expectation. SetUp empties it, and a test clears it again before each step it
// checks on its own.
std::vector<std::string> gJournal;

// An element that writes into the journal what is asked of it: its trace on a device (with the
// state of its base's uniform colour), its explosion, its trace by a visitor and its section.
class KindDessin : public Element3D {
public:
    // The base constructors cannot know the size of the derived object, so it is set here for the
    // record.
    KindDessin() { SetTaille(sizeof(KindDessin)); }
    uint32_t GetType() const override { return 0xF9; }
    // The suffix appears only while the base's uniform colour is switched on. Element 2 gives "T2"
    // in an ordinary drawing and "T2u" followed by the colour while it is drawn as part of a
    // selected family.
    void Trace(TDessin*) override {
        std::string s = "T" + std::to_string(GetID());
        if (GetBase()->GetUseCouleurUniforme())
            s += "u" + std::to_string(GetBase()->GetCouleurUniforme());
        gJournal.push_back(s);
    }
    // The letter tells which path reached the element: E for the explosion, D for the visitor's
    // trace, G for the section and T for the device trace above.
    int32_t DoExplosion(ProcAction&) override {
        gJournal.push_back("E" + std::to_string(GetID()));
        return 0;
    }
    int32_t DoTrace(ProcDessin&) override {
        gJournal.push_back("D" + std::to_string(GetID()));
        return 0;
    }
    int32_t DoExplosionGreen(ProcDessin&) override {
        gJournal.push_back("G" + std::to_string(GetID()));
        return 0;
    }
};

// A primitive visitor that notes its pen changes.
class VisiteurJournal : public ProcAction {
public:
    // Writes the same text as the services' ActionPlume below, so an expected "plume2,0,..." holds
    // whether the pen change came through the visitor itself or through the services. The last
    // argument is not recorded.
    void ActionPlume(uint32_t lineType, uint32_t width, uint32_t colour, uint32_t) override {
        gJournal.push_back("plume" + std::to_string(lineType) + "," + std::to_string(width) + "," +
                           std::to_string(colour));
    }
};

// The drawing visitor stands for the drawing subsystem's: the kinds and services above never
// look into it.
alignas(16) unsigned char gVisiteur[16];
// Only the address of the buffer has a meaning: no ProcDessin is ever built there, so a call on
// the result or a read through it would be undefined. The code under test may only pass it on to
// the services.
ProcDessin* Visiteur() {
    return reinterpret_cast<ProcDessin*>(gVisiteur);
}
TDessin* const kDessin = reinterpret_cast<TDessin*>(0x1000); // never looked into

// A device and its visitor as the drawing subsystem would provide them, recording the calls.
class DessinServices : public VisiteurServices, public TraceServices, public ListesGLServices {
public:
    bool UseOpenGL(TDessin*) override { return openGL; }
    ProcDessin* GetProcDessin(TDessin*) override { return Visiteur(); }
    // Hands back the mode it replaces, which is what lets a caller restore it afterwards. From the
    // starting mode 1, an erasure that restores writes "w2" and then "w1".
    int16_t SetWrMode(TDessin*, int16_t mode) override {
        int16_t previous = wrMode;
        wrMode = mode;
        gJournal.push_back("w" + std::to_string(mode));
        return previous;
    }
    void BeginDrawing(TDessin*) override { gJournal.push_back("begin"); }
    // The base is not compared with the test's own, but a null one gives a different text and so
    // fails the comparison.
    void EndDrawing(TDessin*, BaseDD* base) override {
        gJournal.push_back(base ? "end" : "end without base");
    }
    // "pen" marks a pen chosen on the device and "plume" one chosen through a visitor, so the two
    // routes cannot be confused in the journal.
    void SelectPen(TDessin*, int16_t lineType, int16_t width, uint32_t colour) override {
        gJournal.push_back("pen" + std::to_string(lineType) + "," + std::to_string(width) + "," +
                           std::to_string(colour));
    }
    void ActionPlume(ProcDessin&, int16_t lineType, int16_t width, uint32_t colour,
                     uint32_t) override {
        gJournal.push_back("plume" + std::to_string(lineType) + "," + std::to_string(width) + "," +
                           std::to_string(colour));
    }
    // The drawing visitor's primitive side: a visitor noting its pen.
    ProcAction* EnAction(ProcDessin&) override { return &action; }
    VisiteurJournal action;
    bool IsDessinDirect(ProcDessin&) override { return direct; }
    // Counts up before returning, so the first list is 101 and each further request shows as the
    // next number. A rebuild that keeps its name leaves the counter alone, which the display list
    // test relies on.
    uint32_t NouvelleListeGL() override { return ++listes; }
    void DebutListeGL(uint32_t liste) override {
        gJournal.push_back("new" + std::to_string(liste));
    }
    void FinListeGL() override { gJournal.push_back("endlist"); }

    bool openGL = false;
    // When true, the visitor counts as drawing directly and TraceGL is expected to make no list.
    bool direct = false;
    int16_t wrMode = 1;
    uint32_t listes = 100;
};

class FamilleTest : public ::testing::Test {
protected:
    void SetUp() override {
        gJournal.clear();
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
    }
    // Runs after the test body, when a service object local to it has already been destroyed. The
    // slots are therefore emptied here, so that no later test finds the pointer.
    void TearDown() override {
        for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
            E(id)->SetIndexGL(0); // the test's list names need no release
            E(id)->SetIndexGreenGL(0);
        }
        base.Unlock();
        gVisiteurServices.Reset();
        gTraceServices.Reset();
        gListesGLServices.Reset();
    }

    // Returns the ID instead of the pointer, because the locks are released before it returns;
    // tests fetch the element again through E. In a fresh base the IDs follow the order of the
    // calls, so the first Add gives 1, the second 2, and the expected journals are written with
    // these numbers.
    template <class K = Kind3D> uint32_t Add() {
        base.Unlock();
        K* e = NouvelElement<K>(base);
        uint32_t id = Ajoute(base, e);
        base.Unlock();
        return id;
    }
    ElemBase* E(uint32_t id) { return base.GetElem(id); }
    // The IDs of a parent's chain, walked from its first child.
    std::vector<uint32_t> Chain(uint32_t parent) {
        std::vector<uint32_t> ids;
        // The limit of 20 ends the walk if wrong brother links form a loop, so the test fails
        // instead of hanging. The next child is asked of the parent, since the link to follow
        // depends on whether the child has that parent as father or as mother.
        for (ElemBase* e = E(parent)->GetFirstEnfant(); e && ids.size() < 20;
             e = E(parent)->GetNextEnfant(e))
            ids.push_back(e->GetID());
        return ids;
    }

    // Declared before the base, so the kinds are set up before it and taken down after it.
    // Swapping the two members would reverse that.
    ScopedTestKinds kinds;
    BaseDD base;
};

TEST_F(FamilleTest, AChainIsRebuiltInIDOrderFromTheChildrensParents) {
    // The IDs run from 1 for wall to 8 for lost, so the expected chain a, join, b, both is 3, 4,
    // 6, 7.
    uint32_t wall = Add(), other = Add(), a = Add(), join = Add(), dead = Add(), b = Add(),
             both = Add(), lost = Add();
    E(a)->SetIDPere(wall);
    E(join)->SetIDPere(other);
    E(join)->SetIDMere(wall); // the wall's child as its mother
    E(dead)->SetIDPere(wall);
    E(dead)->Tuer(4); // killed by an operation: left out
    E(b)->SetIDPere(wall);
    E(b)->Tuer(0); // dead without a death number: still linked
    E(both)->SetIDPere(wall);
    E(both)->SetIDMere(wall);
    E(lost)->SetIDMere(other);
    // Stale links that the rebuild replaces.
    E(wall)->SetIDFils(dead);
    // Both links lead to element 8, which is no child of the wall. If the rebuild kept either one,
    // the walk would leave the wall's family.
    E(a)->SetIDFrereP(lost);
    E(join)->SetIDFrereM(lost);

    // With 0 only the wall's own chain is rebuilt, although join also belongs to the other parent.
    E(wall)->MiseAJourFamille(0);
    EXPECT_EQ(Chain(wall), (std::vector<uint32_t>{a, join, b, both}));
    EXPECT_EQ(E(join)->GetIDFrereM(), b) << "linked through its mother brother";
    EXPECT_EQ(E(both)->GetIDFrereP(), 0u) << "the last of the chain";
    EXPECT_EQ(E(both)->GetIDFrereM(), 0u) << "a child of both roles uses its father brother";
    EXPECT_EQ(E(wall)->GetLastEnfantID(), both);
    EXPECT_EQ(E(other)->GetIDFils(), 0u) << "the other parent is left alone";

    // both: the other parents of the children are rebuilt too.
    E(wall)->MiseAJourFamille(1);
    // join now stands in two chains at once. Its father brother leads to lost in this one while
    // its mother brother still leads to b in the wall's, which is why an element carries both
    // links.
    EXPECT_EQ(Chain(other), (std::vector<uint32_t>{join, lost}));
    EXPECT_EQ(Chain(wall), (std::vector<uint32_t>{a, join, b, both}));

    // A parent without child.
    EXPECT_EQ(E(lost)->GetLastEnfantID(), 0u);
    // A parent without children is a valid case: its first child stays 0, even when the other
    // parents are asked for too.
    E(lost)->MiseAJourFamille(1);
    EXPECT_EQ(E(lost)->GetIDFils(), 0u);
}

TEST_F(FamilleTest, CountsAndSizesTakeTheWholeFamily) {
    uint32_t block = Add(), opening = Add<KindSeg>(), frame = Add(), edit = Add();
    E(opening)->SetIDPere(block);
    E(edit)->SetIDPere(block);
    E(frame)->SetIDPere(opening);
    // The counts follow the chains and not the father links, so each parent that has children
    // needs its own rebuild first: the block for opening and edit, the opening for the frame.
    E(block)->MiseAJourFamille(0);
    E(opening)->MiseAJourFamille(0);
    // The element itself is included: the block, its two children and the frame below the opening
    // make 4, and a childless element counts 1.
    EXPECT_EQ(E(block)->GetNbElemFamille(), 4u);
    EXPECT_EQ(E(opening)->GetNbElemFamille(), 2u);
    EXPECT_EQ(E(frame)->GetNbElemFamille(), 1u);
    // The opening is the one KindSeg among the four. A sum that took the block's own size for
    // every member would give a different result as soon as the two kinds differ in size.
    EXPECT_EQ(E(block)->GetTailleFamille(), 3 * sizeof(Kind3D) + sizeof(KindSeg));
    EXPECT_EQ(E(opening)->GetTailleFamille(), sizeof(Kind3D) + sizeof(KindSeg));
}

TEST_F(FamilleTest, ChangesReachTheWholeFamilyUnlessOnlyTheElementIsAsked) {
    uint32_t block = Add<KindSeg>(), child = Add<KindSeg>(), grandChild = Add<KindSeg>();
    E(child)->SetIDPere(block);
    E(grandChild)->SetIDPere(child);
    E(block)->MiseAJourFamille(0);
    E(child)->MiseAJourFamille(0);
    for (uint32_t id : {block, child, grandChild})
        static_cast<KindSeg*>(E(id))->b = XPoint3(1, 0, 0);
    TMatrice4 m;
    m.InitTranslate(0, 5, 0);
    // The second argument 1 limits the change to the element, so the block's y goes from 0 to 5
    // and the child stays at 0. The later call with 0 brings the block to 10 and the grandchild,
    // two levels down, to 5.
    EXPECT_EQ(E(block)->ModifierFamille(&m, 1), 1);
    EXPECT_EQ(static_cast<KindSeg*>(E(block))->b, XPoint3(1, 5, 0));
    EXPECT_EQ(static_cast<KindSeg*>(E(child))->b, XPoint3(1, 0, 0)) << "only the element";
    EXPECT_EQ(E(block)->ModifierFamille(&m, 0), 1);
    EXPECT_EQ(static_cast<KindSeg*>(E(block))->b, XPoint3(1, 10, 0));
    EXPECT_EQ(static_cast<KindSeg*>(E(grandChild))->b, XPoint3(1, 5, 0));

    base.GetListeCalque()->AddECalque("Hidden");
    // The test counts on the added layer being number 3. Its state must be set before the family
    // is moved there, because the display bit checked below follows from the layer's state at that
    // moment.
    base.GetListeCalque()->GetElement<ECalque>(3)->SetState(ECalque::kCache);
    base.GetListeCalque()->Unlock();
    E(block)->SetCalqueFamille(3);
    for (uint32_t id : {block, child, grandChild}) {
        EXPECT_EQ(E(id)->GetCalquePropre(), 3u);
        EXPECT_FALSE(E(id)->Is(ElemBase::kAffCalque)) << id;
    }

    // Flag 7 is set from the top and reaches the grandchild. Flag 1 is cleared from the child, so
    // it goes off below but stays on in the block: changes travel down and not up.
    E(block)->SetDrawingFlagFamille(7, 1);
    E(child)->SetDrawingFlagFamille(1, 0);
    EXPECT_TRUE(E(grandChild)->GetDrawingFlagPtr()->IsOn(7));
    EXPECT_FALSE(E(grandChild)->GetDrawingFlagPtr()->IsOn(1));
    EXPECT_TRUE(E(block)->GetDrawingFlagPtr()->IsOn(1));
}

TEST_F(FamilleTest, ASelectedFamilyIsDrawnInTheSelectionColour) {
    DessinServices services;
    gVisiteurServices.Install(&services);
    gTraceServices.Install(&services);
    gListesGLServices.Install(&services);
    uint32_t block = Add<KindDessin>(), o1 = Add<KindDessin>(), o2 = Add<KindDessin>(),
             frame = Add<KindDessin>();
    E(o1)->SetIDPere(block);
    E(o2)->SetIDPere(block);
    E(frame)->SetIDPere(o1);
    E(block)->MiseAJourFamille(0);
    E(o1)->MiseAJourFamille(0);
    const std::string sel = std::to_string(ElemBase::CouleurSelection());
    // The switch is off but the colour is 77, a value that can be recognised when the test checks
    // that both are restored.
    base.SetCouleurUniforme(0, 77);

    E(block)->TraceFamille(kDessin);
    // The order is depth first: the block, then o1 with its frame (2, 4), and o2 (3) last. Without
    // a selection no pen is chosen.
    EXPECT_EQ(gJournal, (std::vector<std::string>{"T1", "T2", "T4", "T3"}));

    gJournal.clear();
    E(block)->FlagON(ElemBase::kSelection);
    E(block)->TraceFamille(kDessin);
    // The block is selected by the pen alone, so T1 has no suffix; the uniform colour is on only
    // while the children are drawn. It reaches the frame too, although only the block carries the
    // selection bit.
    EXPECT_EQ(gJournal, (std::vector<std::string>{"pen2,0," + sel, "T1", "T2u" + sel, "T4u" + sel,
                                                  "T3u" + sel}));
    EXPECT_FALSE(base.GetUseCouleurUniforme()) << "the base's switch comes back";
    EXPECT_EQ(base.GetCouleurUniforme(), 77u);

    // Preview display: the children are not drawn; not fully displayed: nothing is.
    gJournal.clear();
    E(block)->FlagOFF(ElemBase::kSelection);
    E(block)->FlagON(ElemBase::kApercu);
    E(block)->TraceFamille(kDessin);
    EXPECT_EQ(gJournal, std::vector<std::string>{"T1"});
    gJournal.clear();
    E(block)->FlagOFF(ElemBase::kApercu);
    E(block)->FlagOFF(ElemBase::kAffClip);
    E(block)->TraceFamille(kDessin);
    EXPECT_TRUE(gJournal.empty());
    E(block)->FlagON(ElemBase::kAffClip);

    // Drawing and erasing in a pass of their own.
    gJournal.clear();
    // Starts at o1, so only it and its frame are drawn, between a begin and an end that receives
    // the base. The writing mode is set explicitly to 1.
    E(o1)->TraceUneFamille(kDessin);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"begin", "w1", "T2", "T4", "end"}));
    gJournal.clear();
    // Leaves the device in mode 2, as no "w1" follows. That is why the mode is put back by hand
    // before the next erasure, which returns to whatever mode it found.
    E(o2)->EffaceUneFamille(kDessin);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"begin", "w2", "T3", "end"}));
    gJournal.clear();
    services.wrMode = 1;
    E(o2)->EffaceFamille(kDessin);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"w2", "T3", "w1"}));
}

TEST_F(FamilleTest, VisitorsReceiveTheFamilyWithTheSelectionPen) {
    DessinServices services;
    gVisiteurServices.Install(&services);
    gTraceServices.Install(&services);
    gListesGLServices.Install(&services);
    uint32_t block = Add<KindDessin>(), child = Add<KindDessin>();
    E(child)->SetIDPere(block);
    E(block)->MiseAJourFamille(0);
    E(block)->FlagON(ElemBase::kSelection);
    // Line type 2 and width 0 in the selection colour, the same values as on the device. The pen
    // comes once, before the selected element, and is not repeated for the unselected child.
    const std::string plume = "plume2,0," + std::to_string(ElemBase::CouleurSelection());
    VisiteurJournal action;

    E(block)->DoExplosionFamille(action);
    EXPECT_EQ(gJournal, (std::vector<std::string>{plume, "E1", "E2"}));
    gJournal.clear();
    E(block)->DoTraceFamille(*Visiteur());
    EXPECT_EQ(gJournal, (std::vector<std::string>{plume, "D1", "D2"}));
    gJournal.clear();
    E(block)->DoExplosionGreenFamille(*Visiteur());
    EXPECT_EQ(gJournal, (std::vector<std::string>{plume, "G1", "G2"}));

    // The visitor drawing asks for the display bits; the explosion does not.
    E(child)->FlagOFF(ElemBase::kAffUtilisateur);
    gJournal.clear();
    E(block)->DoTraceFamille(*Visiteur());
    EXPECT_EQ(gJournal, (std::vector<std::string>{plume, "D1"}));
    gJournal.clear();
    E(block)->DoExplosionGreenFamille(*Visiteur());
    EXPECT_EQ(gJournal, (std::vector<std::string>{plume, "G1"}));
    gJournal.clear();
    E(block)->DoExplosionFamille(action);
    EXPECT_EQ(gJournal, (std::vector<std::string>{plume, "E1", "E2"}));
    gJournal.clear();
    // The preview bit stops the explosion at the element, although the missing display bit of the
    // child did not.
    E(block)->FlagON(ElemBase::kApercu);
    E(block)->DoExplosionFamille(action);
    EXPECT_EQ(gJournal, (std::vector<std::string>{plume, "E1"}));
}

TEST_F(FamilleTest, OnAnOpenGLDeviceTheFamilyIsCompiledIntoItsDisplayList) {
    DessinServices services;
    services.openGL = true;
    gVisiteurServices.Install(&services);
    gTraceServices.Install(&services);
    gListesGLServices.Install(&services);
    uint32_t block = Add<KindDessin>(), child = Add<KindDessin>();
    E(child)->SetIDPere(block);
    E(block)->MiseAJourFamille(0);
    base.SetCouleurUniforme(0, 77);

    E(block)->TraceFamille(kDessin);
    // The device is reported as OpenGL, so the family goes through the explosion and not through
    // Trace: E lines appear between the opening and the closing of the list. The child is compiled
    // into the block's list and gets none of its own.
    EXPECT_EQ(gJournal, (std::vector<std::string>{"new101", "E1", "E2", "endlist"}));
    EXPECT_EQ(E(block)->GetIndexGL(), 101u);
    EXPECT_FALSE(E(block)->Is(ElemBase::kListeGLPerimee));
    // The list is kept; a selected element compiles in the selection colour.
    gJournal.clear();
    // Marking the list as out of date forces a new compilation. It reuses the name 101, so the
    // counter does not advance and the next new list is 102.
    E(block)->FlagON(ElemBase::kSelection | ElemBase::kListeGLPerimee);
    bool uniform = false;
    services.openGL = true;
    E(block)->TraceGL(Visiteur());
    EXPECT_EQ(gJournal[0], "new101");
    EXPECT_EQ(E(block)->GetIndexGL(), 101u);
    uniform = base.GetUseCouleurUniforme();
    EXPECT_FALSE(uniform) << "restored after";
    EXPECT_EQ(base.GetCouleurUniforme(), 77u);

    // Direct drawing: no list.
    gJournal.clear();
    // The child has no list yet, so its index of 0 afterwards shows that the direct drawing
    // neither made nor stored one.
    services.direct = true;
    E(child)->FlagOFF(ElemBase::kSelection);
    E(child)->TraceGL(Visiteur());
    EXPECT_EQ(gJournal, std::vector<std::string>{"E2"});
    EXPECT_EQ(E(child)->GetIndexGL(), 0u);
    services.direct = false;

    // The section list, and erasing: an empty list.
    gJournal.clear();
    // The section list has an index of its own, filled by the G calls; the ordinary list of the
    // child is still missing.
    E(child)->TraceGreenGL(Visiteur());
    EXPECT_EQ(gJournal, (std::vector<std::string>{"new102", "G2", "endlist"}));
    EXPECT_EQ(E(child)->GetIndexGreenGL(), 102u);
    gJournal.clear();
    E(child)->FlagON(ElemBase::kListeGLPerimee);
    // The child is not exploded, so its new list 103 contains nothing and drawing it shows
    // nothing. The writing mode is changed and restored as on an ordinary device.
    E(child)->EffaceFamille(kDessin);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"w2", "new103", "endlist", "w1"}));
    EXPECT_EQ(E(child)->GetIndexGL(), 103u);
    EXPECT_FALSE(E(child)->Is(ElemBase::kListeGLPerimee));
}

TEST_F(FamilleTest, WithoutOpenGLInstalledNoDisplayListIsMade) {
    uint32_t block = Add<KindDessin>();
    // A null visitor is accepted too and leaves no index behind, which the checks below cover
    // together with the calls that pass a visitor.
    E(block)->TraceGL(nullptr);
    gVisiteurServices.Reset();
    gTraceServices.Reset();
    gListesGLServices.Reset();
    alignas(16) static unsigned char visitor[16];
    // The visitor is not null here, so what prevents a list is that no service is installed.
    E(block)->TraceGL(reinterpret_cast<ProcDessin*>(visitor));
    E(block)->TraceGreenGL(reinterpret_cast<ProcDessin*>(visitor));
    EXPECT_EQ(E(block)->GetIndexGL(), 0u);
    EXPECT_EQ(E(block)->GetIndexGreenGL(), 0u);
    EXPECT_TRUE(E(block)->Is(ElemBase::kListeGLPerimee)) << "still to be built";
    E(block)->TraceFamille(kDessin);
    EXPECT_EQ(gJournal, std::vector<std::string>{"T1"}) << "no OpenGL device: traced as such";
}

TEST_F(FamilleTest, CompactionRenumbersEveryFamilyLinkAndReference) {
    // 1 gone, 2 wall, 3 gone, 4 opening, 5 join (child of the wall and of 7), 6 gone, 7 wall.
    uint32_t ids[7];
    for (uint32_t& id : ids)
        id = Add<KindSeg>();
    base.Unlock();
    Historique* h = nullptr;
    // The history has two points and no parameter. Both points must be set before Ajoute, which
    // counts the uses they hold: one each for elements 4 and 6.
    KindSeg* user = NouvelElement<KindSeg>(base, true, 1, 2, 0, &h);
    h->SetPntC(Sur(4, 0), 1);
    h->SetPntC(Sur(6, 1), 2);
    uint32_t userId = Ajoute(base, user); // 8, whose history names 4 and 6
    E(4)->SetIDPere(2);
    E(5)->SetIDPere(2);
    E(5)->SetIDMere(7);
    // With 1 the chain of 7 is rebuilt as well, because 5 has it as its mother. Both chains have
    // to be right before the compaction for the renumbered ones to be compared.
    E(2)->MiseAJourFamille(1);
    E(userId)->SetIDPere(6); // a father that goes
    for (uint32_t gone : {1u, 3u, 6u}) {
        // Adding the negative of the count brings it to 0. This matters for 6, which element 8
        // still uses; for 1 and 3 it adds nothing.
        E(gone)->IncNbUtilisation(-E(gone)->GetNbUtilisation());
        E(gone)->Tuer(9);
    }
    // IDs and pointers taken before the compaction no longer apply after it, so the elements and
    // the history are fetched again by their new numbers.
    base.Unlock();
    base.Compacter();
    ASSERT_EQ(base.GetNbElem(), 5u);
    // New IDs: 2 -> 1, 4 -> 2, 5 -> 3, 7 -> 4, 8 -> 5.
    EXPECT_EQ(Chain(1), (std::vector<uint32_t>{2, 3}));
    EXPECT_EQ(Chain(4), std::vector<uint32_t>{3});
    EXPECT_EQ(E(3)->GetIDMere(), 4u);
    EXPECT_EQ(E(5)->GetIDPere(), 0u) << "a link to a removed element becomes 0";
    E(5)->GetHistorique(&h);
    PntC p;
    h->GetPntC(&p, 1);
    EXPECT_EQ(p.GetId1(), 2u);
    h->GetPntC(&p, 2);
    EXPECT_EQ(p.GetId1(), 0u);
    // Old element 4 keeps the one use that the history of old 8 gave it.
    EXPECT_EQ(E(2)->GetNbUtilisation(), 1) << "use counts are not changed";
}

} // namespace
