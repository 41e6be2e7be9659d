// Undo snapshots of a database: four kept out of five operations, undo and redo exchanging the
// very records, only the element list undone, the redo history dropped by a new operation, the
// snapshot switch of an operation, and bases that keep no snapshots.

#include "OperationsTestSupport.h"

#include "model/lists/LCalque.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class UndoTest : public OperationsTest {
protected:
    UndoTest() { keepUndo = 1; }

    // Every record's bytes, in ID order.
    std::string Records() {
        std::string bytes;
        for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
            ElemBase* e = E(id);
            bytes.append(reinterpret_cast<const char*>(e), e->GetTaille());
        }
        base.Unlock();
        return bytes;
    }
};

TEST_F(UndoTest, FiveOperationsKeepFourSnapshots) {
    for (int i = 0; i < 5; ++i)
        Add();
    EXPECT_EQ(base.GetNbUndo(), 4);
    EXPECT_EQ(base.GetNbRedo(), 0);
    for (int slot = 0; slot < BaseDD::kNbUndo; ++slot)
        EXPECT_NE(base.GetUndoSlot(slot), nullptr);
    // Each undo takes one operation back, down to the state after the first.
    for (uint32_t left = 4; left >= 1; --left) {
        ASSERT_TRUE(base.IsUndoable());
        base.Undo(Document());
        EXPECT_EQ(base.GetNbElem(), left);
    }
    EXPECT_FALSE(base.IsUndoable());
    EXPECT_EQ(base.GetNbRedo(), 4);
    base.Undo(Document()); // not offered: nothing happens
    EXPECT_EQ(base.GetNbElem(), 1u);
    EXPECT_EQ(base.GetNbRedo(), 4);
    // And redo brings them back one by one.
    for (uint32_t count = 2; count <= 5; ++count) {
        ASSERT_TRUE(base.IsRedoable());
        base.Redo(Document());
        EXPECT_EQ(base.GetNbElem(), count);
    }
    EXPECT_FALSE(base.IsRedoable());
    EXPECT_EQ(base.GetNbUndo(), 4);
}

TEST_F(UndoTest, UndoThenRedoGivesBackTheSameRecordsByteForByte) {
    uint32_t a = Add();
    Add(a);
    uint32_t s = AddHisto({Sur(a, 0), Libre(1, 2, 3)}, 7);
    Select(s);
    const std::string before = Records();
    const uint32_t operation = base.GetNOFonc();

    // An operation: its first addition takes the snapshot; it also changes an element in place.
    Add(s);
    E(a)->FlagOFF(ElemBase::kAffUtilisateur);
    static_cast<KindSeg*>(E(s))->a = XPoint3(9, 9, 9);
    base.Unlock();
    const std::string after = Records();
    ASSERT_NE(after, before);

    base.Undo(Document());
    EXPECT_EQ(base.GetNbElem(), 3u);
    EXPECT_EQ(Records(), before);
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
        EXPECT_EQ(E(id)->GetBase(), &base);
    base.Unlock();
    EXPECT_EQ(base.GetNOFonc(), operation + 1); // the counter is not undone

    base.Redo(Document());
    EXPECT_EQ(base.GetNbElem(), 4u);
    EXPECT_EQ(Records(), after);
    EXPECT_TRUE(base.IsUndoable());
    EXPECT_FALSE(base.IsRedoable());
}

TEST_F(UndoTest, OnlyTheElementListIsUndone) {
    uint32_t s = AddHisto({}, 0);
    ASSERT_EQ(base.ReserveData(), 0);
    EXPECT_TRUE(base.IsModified());
    // The model and a layer change after the snapshot.
    static_cast<KindSeg*>(E(s))->b = XPoint3(100, 0, 0);
    E(s)->Modified();
    base.Unlock();
    XPoint3 min, max;
    base.GetEncombrement(&min, &max);
    EXPECT_EQ(max.x, 100);
    LCalque* layers = base.GetListeCalque();
    layers->GetElement(1)->SetName("renamed");
    layers->Unlock();
    ASSERT_EQ(layers->AddECalque("added"), 3u);

    base.Undo(Document());
    std::string name;
    layers->GetElement(1)->GetName(name);
    layers->Unlock();
    EXPECT_EQ(name, "renamed");
    EXPECT_EQ(layers->GetNbElem(), 3u);
    EXPECT_EQ(static_cast<KindSeg*>(E(s))->b.x, 1);
    base.Unlock();
    // The box follows the elements given back.
    base.GetEncombrement(&min, &max);
    EXPECT_EQ(max.x, 1);
}

TEST_F(UndoTest, ANewOperationAfterAnUndoDropsTheRedoHistory) {
    Add();
    Add();
    base.Undo(Document());
    ASSERT_TRUE(base.IsRedoable());
    Add();
    EXPECT_FALSE(base.IsRedoable());
    EXPECT_EQ(base.GetNbRedo(), 0);
    EXPECT_EQ(base.GetNbUndo(), 2);
    base.Undo(Document());
    EXPECT_EQ(base.GetNbElem(), 1u);
}

TEST_F(UndoTest, TheSnapshotSwitchHoldsTheSnapshotsOfAnOperation) {
    base.Unlock();
    KindTrace* e = NouvelElement<KindTrace>(base);
    EXPECT_EQ(base.AjouterElement(e, 1, 1), 0);
    base.Unlock();
    EXPECT_EQ(base.GetNbUndo(), 1);
    EXPECT_EQ(base.GetSnapshotSwitch(), 1);
    // Held: neither a tool's snapshot nor the next first addition takes one.
    EXPECT_EQ(base.ReserveData(), 0);
    e = NouvelElement<KindTrace>(base);
    EXPECT_EQ(base.AjouterElement(e, 1, 0), 0);
    base.Unlock();
    EXPECT_EQ(base.GetNbUndo(), 1);
    EXPECT_EQ(base.GetSnapshotSwitch(), 0);
    Add();
    EXPECT_EQ(base.GetNbUndo(), 2);
}

TEST_F(UndoTest, ABaseWithoutSnapshots) {
    BaseDD clip;
    ASSERT_EQ(clip.IBaseDD(nullptr, 0, 0), 0);
    EXPECT_EQ(clip.ReserveData(), -1);
    // Its first additions are not failures.
    KindTrace* e = NouvelElement<KindTrace>(clip);
    EXPECT_EQ(clip.AjouterElement(e, 1, 0), 0);
    clip.Unlock();
    EXPECT_FALSE(clip.IsUndoable());
    EXPECT_FALSE(clip.IsRedoable());
    clip.Undo(nullptr);
    EXPECT_EQ(clip.GetNbElem(), 1u);
}

} // namespace
