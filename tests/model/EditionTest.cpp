// Deletion, duplication, the clipboard and transformations over a database: whole families
// killed and removed with the other parents relinked, the joins of the selection, cut and paste
// through the clipboard, copies within a base, and transformations with copies.

#include "OperationsTestSupport.h"

#include "model/lists/LCalque.h"

#include "foundation/TMatrice4.h"

#include <gtest/gtest.h>

namespace {

using Ids = std::vector<uint32_t>;

// An element that may be copied without its father.
class KindLibre : public KindTrace {
public:
    KindLibre() { SetTaille(sizeof(KindLibre)); }
    bool ClnAutorisationPere() const override { return true; }
};

class EditionTest : public OperationsTest {
protected:
    uint32_t AddCode(uint32_t type, uint32_t father = 0, uint32_t mother = 0) {
        uint32_t id = Add<KindCode>(father, mother);
        static_cast<KindCode*>(E(id))->type = type;
        base.Unlock();
        return id;
    }
    KindSeg* Seg(uint32_t id) { return static_cast<KindSeg*>(E(id)); }
};

TEST_F(EditionTest, DeletingAWallKillsItsFamilyAndRelinksTheWallAtTheOtherEnd) {
    uint32_t a = Add();     // 1 the wall deleted
    uint32_t b = Add();     // 2 the wall at the other end of the join
    uint32_t o = Add(a);    // 3 an opening of a
    uint32_t j = Add(a, b); // 4 the join
    uint32_t s = AddHisto({Sur(a, 0), Sur(j, 0), Sur(b, 0)}); // 5 names a, the join and b
    EXPECT_EQ(Chain(b), Ids({j}));
    Select(a);
    const uint32_t operation = base.GetNOFonc();

    base.Effacer(1);
    EXPECT_FALSE(base.IsLocked());
    EXPECT_EQ(base.GetNOFonc(), operation + 1);
    // The opening is gone; the wall and the join, still named by a history, stay dead with the
    // operation's number; the IDs after the opening moved down.
    ASSERT_EQ(base.GetNbElem(), 4u);
    (void)o;
    for (uint32_t id : {1u, 3u}) {
        EXPECT_TRUE(E(id)->Is(ElemBase::kMort)) << id;
        EXPECT_EQ(E(id)->GetDeces(), operation) << id;
    }
    EXPECT_EQ(E(3)->GetIDPere(), 1u);
    EXPECT_EQ(E(3)->GetIDMere(), b);
    EXPECT_EQ(E(4)->GetType(), kTypeTestSeg);
    base.Unlock();
    EXPECT_TRUE(Chain(b).empty());
    EXPECT_FALSE(Selected(b));
    EXPECT_EQ(s, 5u);

    // Deleting within an operation (a cut) keeps the counter.
    Select(b);
    base.Effacer(0);
    EXPECT_EQ(base.GetNOFonc(), operation + 1);
    EXPECT_EQ(E(2)->GetDeces(), operation + 1);
    base.Unlock();
}

TEST_F(EditionTest, DeletionAndTransformationRegenerateOnlyWithTheDocumentsSwitch) {
    uint32_t s = AddHisto({Libre(0, 0, 0), Libre(5, 0, 0)});
    uint32_t gone = Add();
    TMatrice4 m;
    for (bool automatic : {false, true}) {
        gRegenerationAuto = automatic;
        Seg(s)->executions = 0;
        base.Unlock();
        Select(gone);
        base.Effacer(1);
        EXPECT_EQ(Seg(s)->executions, automatic ? 1 : 0);
        base.Unlock();
        Select(s);
        base.Transformer(m, 0);
        EXPECT_EQ(Seg(s)->executions, automatic ? 2 : 0);
        E(s)->FlagOFF(ElemBase::kSelection);
        base.Unlock();
        gone = Add();
    }
}

TEST_F(EditionTest, EffaceLiaisonKillsTheJoinsOfTheSelection) {
    uint32_t a = Add();
    uint32_t b = Add();
    AddCode(15, a, b);
    uint32_t o = AddCode(6, a);
    AddCode(16, b, a);
    AddCode(18, a, b);
    Select(a);
    const uint32_t operation = base.GetNOFonc();
    EXPECT_GT(base.EffaceLiaison(), 0u);
    EXPECT_EQ(base.GetNOFonc(), operation + 1);
    ASSERT_EQ(base.GetNbElem(), 3u);
    EXPECT_EQ(o, 4u);
    EXPECT_EQ(Chain(a), Ids({3})); // the opening, its ID down by one
    EXPECT_TRUE(Chain(b).empty());
    EXPECT_FALSE(base.IsLocked());
}

TEST_F(EditionTest, CutThenPasteRestoresTheFamiliesUnderNewIds) {
    ASSERT_EQ(BaseDD::AtLaunch(), 0);
    uint32_t a = Add();    // 1 cut with its child
    uint32_t kept = Add(); // 2
    uint32_t o = Add(a);   // 3
    E(a)->SetCalque(2);
    base.Unlock();
    std::string layer2;
    base.GetListeCalque()->GetElement(2)->GetName(layer2);
    base.GetListeCalque()->Unlock();
    Select(a);
    const uint32_t operation = base.GetNOFonc();

    base.Couper();
    // The clipboard holds the family, on a layer of the same name; the document no longer.
    ASSERT_EQ(gPressePapier->GetNbElem(), 2u);
    EXPECT_EQ(gPressePapier->GetElem(2)->GetIDPere(), 1u);
    uint16_t clipLayer = gPressePapier->GetElem(1)->GetCalquePropre();
    gPressePapier->Unlock();
    std::string name;
    gPressePapier->GetListeCalque()->GetElement(clipLayer)->GetName(name);
    gPressePapier->GetListeCalque()->Unlock();
    EXPECT_EQ(name, layer2);
    ASSERT_EQ(base.GetNbElem(), 1u);
    EXPECT_EQ(base.GetNOFonc(), operation);

    // Pasting: the earlier selection cleared, the family back at the end, selected.
    Select(1);
    base.Coller(Document());
    ASSERT_EQ(base.GetNbElem(), 3u);
    EXPECT_EQ(SelectedIds(), Ids({2}));
    EXPECT_EQ(E(3)->GetIDPere(), 2u);
    EXPECT_EQ(Chain(2), Ids({3}));
    EXPECT_EQ(E(2)->GetCalquePropre(), 2);
    for (uint32_t id : {2u, 3u})
        EXPECT_EQ(E(id)->GetNaissance(), base.GetNOFonc() - 1) << id;
    base.Unlock();
    (void)kept;
    (void)o;
    // The clipboard keeps its contents: a second paste adds them again.
    base.Coller(nullptr);
    EXPECT_EQ(base.GetNbElem(), 5u);
    EXPECT_EQ(BaseDD::AtExit(), 0);
}

// Copying between two bases through a buffer of their own: the user's clipboard is neither
// read nor written, and it still pastes what it held. Element a has a child, b none: the counts
// tell which family went where.
TEST_F(EditionTest, CopyAndPasteThroughAGivenBufferLeaveTheClipboardAlone) {
    ASSERT_EQ(BaseDD::AtLaunch(), 0);
    BaseDD* const clipboard = gPressePapier;
    const uint32_t a = Add();
    Add(a);
    const uint32_t b = Add();
    Select(a);
    ASSERT_EQ(base.Copier(), 0);
    ASSERT_EQ(clipboard->GetNbElem(), 2u);

    E(a)->FlagOFF(ElemBase::kSelection);
    base.Unlock();
    Select(b);
    BaseDD tampon;
    ASSERT_EQ(tampon.IBaseDD(nullptr, 0, 1), 0);
    ASSERT_EQ(base.Copier(&tampon), 0);
    EXPECT_EQ(gPressePapier, clipboard);
    EXPECT_EQ(tampon.GetNbElem(), 1u);
    EXPECT_EQ(clipboard->GetNbElem(), 2u);

    // Pasted into another base from the buffer, then from the clipboard.
    BaseDD autre;
    ASSERT_EQ(autre.IBaseDD(nullptr, 1, 1), 0);
    autre.Coller(nullptr, &tampon);
    EXPECT_EQ(autre.GetNbElem(), 1u);
    autre.Coller(nullptr);
    EXPECT_EQ(autre.GetNbElem(), 3u);
    // A cut into the buffer: the clipboard keeps what it held.
    base.Couper(&tampon);
    EXPECT_EQ(base.GetNbElem(), 2u);
    EXPECT_EQ(tampon.GetNbElem(), 1u);
    EXPECT_EQ(clipboard->GetNbElem(), 2u);
    autre.Unlock();
    tampon.Unlock();
    EXPECT_EQ(BaseDD::AtExit(), 0);
}

TEST_F(EditionTest, ACutWithoutClipboardDeletesNothing) {
    uint32_t a = Add();
    Select(a);
    ASSERT_EQ(gPressePapier, nullptr);
    EXPECT_EQ(base.Copier(), -1);
    base.Couper();
    EXPECT_EQ(base.GetNbElem(), 1u);
    EXPECT_TRUE(Selected(a));
}

TEST_F(EditionTest, AChildSelectedWithoutItsFather) {
    ASSERT_EQ(BaseDD::AtLaunch(), 0);
    uint32_t a = Add();
    uint32_t child = Add(a);
    uint32_t libre = Add<KindLibre>(a);
    Select(child);
    Select(libre);
    // Into the clipboard nothing of them: their father is not copied.
    EXPECT_EQ(base.Copier(), 0);
    EXPECT_EQ(gPressePapier->GetNbElem(), 0u);
    // Within the base, the kind that allows it is copied without its father, who stays its
    // father; the other is not.
    ASSERT_EQ(base.Dupliquer(&base), 0);
    ASSERT_EQ(base.GetNbElem(), 4u);
    EXPECT_EQ(E(4)->GetType(), KindTrace::kType);
    EXPECT_EQ(E(4)->GetIDPere(), a);
    base.Unlock();
    EXPECT_EQ(Chain(a), Ids({child, libre, 4}));
    // The copy is the selection: the originals give theirs up, copied or not.
    EXPECT_EQ(SelectedIds(), Ids({4}));
    // An empty clipboard pastes nothing.
    base.Coller(Document());
    EXPECT_EQ(base.GetNbElem(), 4u);
    EXPECT_EQ(BaseDD::AtExit(), 0);
}

TEST_F(EditionTest, TransformerMovesOrCopies) {
    struct Cas {
        uint32_t copies;
        std::vector<double> positions; // x of every segment after the operation
        Ids selected;
    };
    const Cas cas[] = {
        {0, {10, 50}, {1}},
        {1, {10, 50}, {1}},
        {2, {0, 50, 10}, {3}},
        {3, {0, 50, 10, 20}, {4}},
    };
    for (const Cas& c : cas) {
        base.Vider();
        uint32_t s = AddHisto({}, 0);
        AddHisto({}, 50);
        Select(s);
        TMatrice4 m;
        m.InitTranslate(10, 0, 0);
        ASSERT_EQ(base.Transformer(m, c.copies), 0);
        ASSERT_EQ(base.GetNbElem(), c.positions.size()) << c.copies;
        for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
            EXPECT_EQ(Seg(id)->a.x, c.positions[id - 1]) << c.copies << " " << id;
            EXPECT_EQ(Seg(id)->b.x, c.positions[id - 1] + 1) << c.copies << " " << id;
        }
        base.Unlock();
        EXPECT_EQ(SelectedIds(), c.selected) << c.copies;
    }
}

} // namespace
