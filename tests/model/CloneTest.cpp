// Element cloning: the clone table, marking and verification, the copy of each element with its
// history cleaned, the relinking of the copies and the layers of copies in another database.
// The duplication itself (a database operation) is driven here step by step in its order.

#include "ElemTestKinds.h"

#include "model/lists/LCalque.h"

#include "foundation/Table.h"
#include "platform/memory/Memory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the selected families of source into dest (source itself or another base).
void Dupliquer(BaseDD& source, BaseDD& dest) {
    const bool same = &source == &dest;
    const uint32_t count = source.GetNbElem();
    ASSERT_EQ(dest.AjouterPossible(source.GetNbSelectionFamille()), 0);
    dest.Unlock();
    ASSERT_NE(dest.GetNouveau(source.GetTailleSelection()), nullptr);
    dest.Unlock();
    ElemBase::EmptyCloneTable();
    for (uint32_t id = 1; id <= count; ++id)
        ASSERT_EQ(ElemBase::ClnAjouter(), id);
    for (uint32_t id = 1; id <= count; ++id) {
        ElemBase* e = source.GetElem(id);
        if (e->Is(ElemBase::kOperable) && !e->Is(ElemBase::kMort)) e->ClnMarquerFamille();
    }
    for (uint32_t id = 1; id <= count; ++id)
        source.GetElem(id)->ClnVerifier(same);
    const uint32_t first = dest.GetNbElem() + 1;
    for (uint32_t id = 1; id <= count; ++id) {
        ElemBase* e = source.GetElem(id);
        if (e->IsClnMarquer()) {
            EXPECT_EQ(e->Cln(&dest, 0), 0);
        }
    }
    for (uint32_t id = first; id <= dest.GetNbElem(); ++id)
        dest.GetElem(id)->ClnMajParent(same);
    for (uint32_t id = first; id <= dest.GetNbElem(); ++id)
        dest.GetElem(id)->ClnMajFrere();
    if (same) {
        for (uint32_t id = 1; id <= count; ++id) {
            ElemBase* e = source.GetElem(id);
            if (e->Is(ElemBase::kOperable)) {
                e->FlagOFF(ElemBase::kSelection);
                e->FlagON(ElemBase::kListeGLPerimee | ElemBase::kListeSectionPerimee);
            }
        }
    } else {
        for (uint32_t id = first; id <= dest.GetNbElem(); ++id)
            dest.GetElem(id)->MajListeAnnexe(&source);
        dest.Unlock();
    }
    source.Unlock();
    ElemBase::UnlockCloneTable();
}

// A join copied with its father may keep a mother that is not copied.
class KindJoin : public Element3D {
public:
    KindJoin() { SetTaille(sizeof(KindJoin)); }
    uint32_t GetType() const override { return 0xFB; }
    bool ClnAutorisationMere() const override { return true; }
};

// An element that may be copied without its father.
class KindLibre : public Element3D {
public:
    KindLibre() { SetTaille(sizeof(KindLibre)); }
    uint32_t GetType() const override { return 0xFA; }
    bool ClnAutorisationPere() const override { return true; }
};

class CloneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ElemBase::AtLaunch(), 0);
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
        ASSERT_EQ(dest.IBaseDD(nullptr, 0, 0), 0);
    }
    void TearDown() override {
        base.Unlock();
        dest.Unlock();
        EXPECT_EQ(ElemBase::AtExit(), 0);
    }

    template <class K = KindSeg> uint32_t Add(uint32_t father = 0, uint32_t mother = 0) {
        base.Unlock();
        K* e = NouvelElement<K>(base);
        e->SetIDPere(father);
        e->SetIDMere(mother);
        uint32_t id = Ajoute(base, e);
        base.Unlock();
        return id;
    }
    // A segment from (x, 0, 0) to (x + 1, 0, 0) whose history holds the given points.
    uint32_t AddHisto(std::vector<PntC> points, uint32_t father = 0, double x = 0) {
        base.Unlock();
        Historique* h = nullptr;
        KindSeg* s = NouvelElement<KindSeg>(base, true, 5, uint32_t(points.size()), 0, &h);
        for (uint32_t i = 0; i < points.size(); ++i)
            h->SetPntC(points[i], i + 1);
        s->a = XPoint3(x, 0, 0);
        s->b = XPoint3(x + 1, 0, 0);
        s->SetIDPere(father);
        uint32_t id = Ajoute(base, s);
        base.Unlock();
        return id;
    }
    ElemBase* E(uint32_t id) { return base.GetElem(id); }
    ElemBase* D(uint32_t id) { return dest.GetElem(id); }
    static std::vector<uint32_t> Chain(BaseDD& b, uint32_t parent) {
        std::vector<uint32_t> ids;
        ElemBase* p = b.GetElem(parent);
        for (ElemBase* e = p->GetFirstEnfant(); e && ids.size() < 20; e = p->GetNextEnfant(e))
            ids.push_back(e->GetID());
        return ids;
    }
    static PntC Point(const ElemBase* e, uint32_t i) {
        Historique* h = nullptr;
        const_cast<ElemBase*>(e)->GetHistorique(&h);
        PntC p;
        h->GetPntC(&p, i);
        return p;
    }
    void Select(uint32_t id) {
        E(id)->FlagON(ElemBase::kSelection);
        base.Unlock();
    }

    ScopedTestKinds kinds;
    BaseDD base;
    BaseDD dest;
};

TEST_F(CloneTest, TheTableHoldsOneEntryPerSourceElement) {
    ElemBase::EmptyCloneTable();
    EXPECT_EQ(ElemBase::ClnAjouter(), 1u);
    EXPECT_EQ(ElemBase::ClnAjouter(), 2u);
    ElemBase::CloneEntree entry{5, 5, 5};
    ASSERT_TRUE(ElemBase::GetCloneEntree(2, &entry));
    EXPECT_EQ(entry.marque, 0);
    EXPECT_EQ(entry.nouvelID, 0u);
    EXPECT_EQ(entry.reserve, 0u);
    EXPECT_FALSE(ElemBase::GetCloneEntree(3, &entry));
    EXPECT_FALSE(ElemBase::GetCloneEntree(0, &entry));
    EXPECT_EQ(ElemBase::gCloneTable->GetRecordSize(), 12u);

    // An element without entry is neither marked nor checked.
    uint32_t a = Add(), b = Add(), c = Add(a);
    E(a)->MiseAJourFamille(0);
    ElemBase::EmptyCloneTable();
    ElemBase::ClnAjouter(); // entry 1 only
    E(c)->ClnMarquerFamille();
    E(a)->ClnMarquerFamille();
    EXPECT_TRUE(E(a)->IsClnMarquer());
    EXPECT_FALSE(E(c)->IsClnMarquer()) << "the child has no entry";
    EXPECT_FALSE(E(b)->IsClnMarquer());
    ElemBase::EmptyCloneTable();
    EXPECT_EQ(ElemBase::gCloneTable->GetNbElem(), 0u);
    EXPECT_FALSE(E(a)->IsClnMarquer());
}

TEST_F(CloneTest, WithinABaseTheCopiesHangUnderTheCopyOfTheirFather) {
    uint32_t block = Add(), other = Add();
    uint32_t opening = AddHisto({Sur(block, 1), Libre(1, 2, 3)}, block);
    uint32_t join = Add<KindJoin>(block, other);
    uint32_t edit = Add<KindAction>(block);
    E(block)->MiseAJourFamille(1);
    Select(block);
    base.SetNOFonc(40);
    Dupliquer(base, base);

    ASSERT_EQ(base.GetNbElem(), 9u);
    const uint32_t blockCopy = 6, openingCopy = 7, joinCopy = 8, editCopy = 9;
    EXPECT_NE(dynamic_cast<KindSeg*>(E(blockCopy)), nullptr);
    EXPECT_EQ(E(editCopy)->GetType(), ElemBase::kTypeAction);
    EXPECT_EQ(Chain(base, blockCopy), (std::vector<uint32_t>{openingCopy, joinCopy, editCopy}));
    EXPECT_EQ(Chain(base, block), (std::vector<uint32_t>{opening, join, edit}));
    EXPECT_EQ(E(joinCopy)->GetIDMere(), other) << "the join copy keeps the source's mother";
    EXPECT_EQ(Chain(base, other), (std::vector<uint32_t>{join, joinCopy}));
    // The copy's history names the copy of the block, which counts the use.
    EXPECT_EQ(Point(E(openingCopy), 1).GetId1(), blockCopy);
    EXPECT_EQ(Point(E(openingCopy), 1).GetType(), eExtremite);
    EXPECT_EQ(E(blockCopy)->GetNbUtilisation(), 1);
    EXPECT_EQ(E(block)->GetNbUtilisation(), 1);
    EXPECT_EQ(E(openingCopy)->GetNbUtilisation(), 0);
    // One birth number for the operation; the copies are the new selection.
    for (uint32_t id = blockCopy; id <= editCopy; ++id)
        EXPECT_EQ(E(id)->GetNaissance(), 39u) << id;
    EXPECT_FALSE(E(block)->Is(ElemBase::kSelection));
    EXPECT_TRUE(E(block)->Is(ElemBase::kListeGLPerimee | ElemBase::kListeSectionPerimee));
    EXPECT_TRUE(E(blockCopy)->Is(ElemBase::kSelection));
    EXPECT_EQ(E(blockCopy)->GetIndexGL(), 0u);
    EXPECT_TRUE(E(blockCopy)->Is(ElemBase::kModifie));
    (void)opening;
}

TEST_F(CloneTest, AChildSelectedAloneIsCopiedOnlyWhenItsClassAllowsIt) {
    uint32_t block = Add();
    uint32_t opening = Add(block);
    uint32_t free = Add<KindLibre>(block);
    E(block)->MiseAJourFamille(0);
    Select(opening);
    Select(free);
    // Into another base neither goes: their father is not copied.
    Dupliquer(base, dest);
    EXPECT_EQ(dest.GetNbElem(), 0u);
    // Within the base only the class that allows it is copied, under the source's father.
    Dupliquer(base, base);
    ASSERT_EQ(base.GetNbElem(), 4u);
    EXPECT_EQ(E(4)->GetType(), 0xFAu);
    EXPECT_EQ(E(4)->GetIDPere(), block);
    EXPECT_EQ(Chain(base, block), (std::vector<uint32_t>{opening, free, 4}));
}

TEST_F(CloneTest, IntoAnotherBaseAFamilyKeepsItsLinksHistoriesAndLayers) {
    LCalque* layers = base.GetListeCalque();
    ASSERT_EQ(layers->AddECalque("Doors"), 3u);
    ASSERT_EQ(layers->AddECalque("Walls"), 4u);
    ASSERT_EQ(dest.GetListeCalque()->AddECalque("Walls"), 3u); // already there, elsewhere

    uint32_t wall = Add(), other = Add(), lintel = Add();
    static_cast<KindSeg*>(E(other))->b = XPoint3(7, 8, 9);
    base.Unlock();
    E(wall)->SetCalque(4);
    E(lintel)->SetCalque(3);
    base.Unlock();
    PntC aFree = Libre(5, 5, 5);
    aFree.SetId1(other);
    uint32_t opening = AddHisto({Sur(wall, 1), Sur(other, 1), aFree}, wall, 10);
    uint32_t frame = AddHisto({Sur(opening, 0)}, opening, 20);
    uint32_t join = Add<Kind3D>(wall, other); // its mother stays behind
    E(lintel)->SetIDPere(wall);
    E(wall)->MiseAJourFamille(1);
    E(opening)->MiseAJourFamille(0);
    Select(wall);

    Dupliquer(base, dest);
    // wall, lintel, opening, frame; the join, whose mother is not copied, is dropped.
    ASSERT_EQ(dest.GetNbElem(), 4u);
    const uint32_t w = 1, l = 2, o = 3, f = 4;
    EXPECT_EQ(Chain(dest, w), (std::vector<uint32_t>{l, o}));
    EXPECT_EQ(Chain(dest, o), std::vector<uint32_t>{f});
    EXPECT_EQ(D(f)->GetIDPere(), o);
    for (uint32_t id = w; id <= f; ++id)
        EXPECT_EQ(D(id)->GetBase(), &dest);

    // Histories: the copied wall is named by its copy; the element left behind is not, and a
    // point that needs it becomes a free point where it stood.
    PntC p = Point(D(o), 1);
    EXPECT_EQ(p.GetType(), eExtremite);
    EXPECT_EQ(p.GetId1(), w);
    p = Point(D(o), 2);
    EXPECT_EQ(p.GetType(), eLibre);
    EXPECT_EQ(p.GetId1(), 0u);
    EXPECT_EQ(p.GetPtStocke(), XPoint3(7, 8, 9));
    p = Point(D(o), 3);
    EXPECT_EQ(p.GetType(), eLibre);
    EXPECT_EQ(p.GetId1(), 0u) << "a free point keeps its place and loses its reference";
    EXPECT_EQ(p.GetPtStocke(), XPoint3(5, 5, 5));
    EXPECT_EQ(Point(D(f), 1).GetId1(), o);
    EXPECT_EQ(D(w)->GetNbUtilisation(), 1);
    EXPECT_EQ(D(o)->GetNbUtilisation(), 1);
    EXPECT_TRUE(D(o)->HasHistorique());
    D(o)->ExecuteHistos();
    EXPECT_EQ(static_cast<KindSeg*>(D(o))->b, XPoint3(7, 8, 9));

    // Layers by name: "Walls" is found, "Doors" is added; a child shows its father's.
    EXPECT_EQ(D(w)->GetCalquePropre(), 3u);
    EXPECT_EQ(D(l)->GetCalquePropre(), 4u);
    EXPECT_EQ(D(l)->GetCalque(), 3u);
    ASSERT_EQ(dest.GetListeCalque()->GetNbElem(), 4u) << "no other layer comes along";
    ECalque* doors = dest.GetListeCalque()->GetElement<ECalque>(4);
    std::string name;
    doors->GetName(name);
    EXPECT_EQ(name, "Doors");
    dest.GetListeCalque()->Unlock();
    (void)join;
    (void)frame;
}

TEST_F(CloneTest, LayersAreMappedByNameAndAddedWithTheirState) {
    LCalque* layers = base.GetListeCalque();
    ASSERT_EQ(layers->AddECalque("Doors"), 3u);
    uint32_t door = Add(), unknown = Add();
    E(door)->SetCalque(3);
    E(unknown)->SetCalque(9); // names no layer
    Select(door);
    Select(unknown);
    // Hidden after the selection (the elements' flags follow at the next layer update).
    layers->GetElement<ECalque>(3)->SetState(ECalque::kCache);
    layers->Unlock();
    Dupliquer(base, dest);
    ASSERT_EQ(dest.GetNbElem(), 2u);
    EXPECT_EQ(D(1)->GetCalquePropre(), 3u);
    EXPECT_FALSE(D(1)->Is(ElemBase::kAffCalque)) << "the layer came hidden";
    auto* added = dest.GetListeCalque()->GetElement<ECalque>(3);
    std::string name;
    added->GetName(name);
    EXPECT_EQ(name, "Doors");
    EXPECT_EQ(added->GetState(), ECalque::kCache);
    dest.GetListeCalque()->Unlock();
    EXPECT_EQ(D(2)->GetCalquePropre(), 1u);
}

TEST_F(CloneTest, ALayerTheListCannotTakeIsCountedAndLayer1StandsIn) {
    LCalque* layers = base.GetListeCalque();
    ASSERT_EQ(layers->AddECalque("Doors"), 3u);
    layers->Unlock();
    uint32_t door = Add();
    E(door)->SetCalque(3);
    Select(door);
    // A copy into another base counts afresh.
    dest.CompterRenvoiPerdu();
    ASSERT_EQ(base.Dupliquer(&dest), 0);
    EXPECT_EQ(dest.GetNbRenvoisPerdus(), 0u);
    EXPECT_EQ(D(1)->GetCalquePropre(), 3u);
    dest.Unlock();

    // The same copy into a base whose layer list can take no more.
    BaseDD pleine;
    ASSERT_EQ(pleine.IBaseDD(nullptr, 0, 0), 0);
    LCalque* autres = pleine.GetListeCalque();
    KindSeg* copie = NouvelElement<KindSeg>(pleine);
    copie->SetCalque(3);
    Ajoute(pleine, copie);
    pleine.Unlock();
    platform::memory::SetAllocationLimit(platform::memory::BytesInUse());
    bool plein = false;
    for (int i = 0; i < 10000 && !plein; ++i)
        plein = autres->AddECalque("Plein " + std::to_string(i)) == 0;
    autres->Unlock();
    pleine.GetElem(1)->MajListeAnnexe(&base);
    platform::memory::SetAllocationLimit(0);
    EXPECT_TRUE(plein);
    EXPECT_EQ(pleine.GetElem(1)->GetCalquePropre(), 1u);
    EXPECT_EQ(pleine.GetNbRenvoisPerdus(), 1u);
    pleine.Unlock();
}

TEST_F(CloneTest, ACopyWhoseHistoryCannotBeResolvedArrivesWithoutIt) {
    uint32_t target = Add();
    uint32_t user = AddHisto({Sur(target, 5)}); // the segment has no point 5
    Select(user);
    Dupliquer(base, dest);
    ASSERT_EQ(dest.GetNbElem(), 1u);
    EXPECT_FALSE(D(1)->HasHistorique());
    EXPECT_EQ(D(1)->GetTaille(), sizeof(KindSeg));
    EXPECT_EQ(D(1)->GetTailleMax(), sizeof(KindSeg));
    EXPECT_EQ(E(target)->GetNbUtilisation(), 1) << "the source keeps its uses";
}

// A paste never leaves a reference it cannot resolve: a vector point that still carries the
// element numbers of the point it was made from (a vector names no element), and a reference to
// an element past the end of the source (a clipboard left by another document), arrive without
// them.
TEST_F(CloneTest, ACopyNamesNoElementItCannotResolve) {
    uint32_t target = Add();
    PntC vecteur = Sur(target, 1);
    const XVecteur3 normale(0, 0, 1000);
    vecteur.Init(&normale);
    EXPECT_EQ(vecteur.GetId1(), 0u) << "a vector names no element";
    PntC perime = Sur(target, 1);
    perime.Init(&normale);
    perime.SetId1(40); // as a record read or made before the fix may hold
    PntC loin = Libre(3, 4, 5);
    loin.SetId1(99);
    loin.SetId2(98);
    uint32_t user = AddHisto({Sur(target, 1), perime, loin});
    Select(user);
    ASSERT_EQ(base.Dupliquer(&dest), 0);
    dest.Unlock();
    ASSERT_EQ(dest.GetNbElem(), 1u);
    ASSERT_TRUE(D(1)->HasHistorique());
    for (uint32_t i = 1; i <= 3; ++i) {
        const PntC p = Point(D(1), i);
        EXPECT_EQ(p.GetId1(), 0u) << i;
        EXPECT_EQ(p.GetId2(), 0u) << i;
    }
    EXPECT_EQ(Point(D(1), 2).GetType(), eVecteur);
    EXPECT_EQ(Point(D(1), 3).GetPtStocke(), XPoint3(3, 4, 5));
}

TEST_F(CloneTest, MarksAreCheckedInOnePassAndCopiesNeverNameElementsOfTheWrongBase) {
    // 1 is the child of 2, whose mother 3 is not copied: 1 is checked before 2 loses its mark.
    uint32_t child = Add(), father = Add(), mother = Add();
    E(child)->SetIDPere(father);
    E(father)->SetIDMere(mother);
    E(father)->MiseAJourFamille(0);
    E(mother)->MiseAJourFamille(0);
    Select(father);
    Dupliquer(base, dest);
    ASSERT_EQ(dest.GetNbElem(), 1u) << "the child only";
    EXPECT_EQ(D(1)->GetIDPere(), 0u) << "its father was not copied into this base";
    // Within the base the copy stays under the source's father.
    Select(father);
    Dupliquer(base, base);
    ASSERT_EQ(base.GetNbElem(), 4u);
    EXPECT_EQ(E(4)->GetIDPere(), father);
    EXPECT_EQ(Chain(base, father), (std::vector<uint32_t>{child, 4}));
}

TEST_F(CloneTest, EveryCopyOfAWholeBaseTakesItsNewBase) {
    uint32_t a = Add();
    E(a)->SetIndexGL(3);
    base.Unlock();
    BaseDD other;
    ASSERT_EQ(other.IBaseDD(nullptr, 0, 0), 0);
    ASSERT_EQ(base.LClone(&other), 0);
    EXPECT_EQ(other.GetElem(1)->GetBase(), &other);
    EXPECT_EQ(other.GetElem(1)->GetIndexGL(), 0u);
    other.Unlock();
    E(a)->SetIndexGL(0);
}

} // namespace
