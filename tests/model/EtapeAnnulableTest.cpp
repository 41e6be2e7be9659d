// The scoped undo step: one snapshot for a whole operation whatever it adds, the switch back on
// every way out, a step inside another taking nothing, an abandoned step leaving the undo slots,
// counts and modified flag as they were (the redo history too), and the step's name kept with its
// snapshot through undo and redo.

#include "OperationsTestSupport.h"

#include "model/database/EtapeAnnulable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

class EtapeAnnulableTest : public OperationsTest {
protected:
    EtapeAnnulableTest() { keepUndo = 1; }
};

TEST_F(EtapeAnnulableTest, OneStepForEveryAdditionOfTheOperation) {
    Add();
    ASSERT_EQ(base.GetNbUndo(), 1);
    {
        EtapeAnnulable etape(&base, "Paste");
        EXPECT_TRUE(etape.EstPris());
        EXPECT_EQ(etape.GetCode(), 0);
        EXPECT_EQ(base.GetSnapshotSwitch(), 1);
        // Each addition is the first of an operation of its own: none takes a snapshot, and none
        // lets the switch go while the step is open.
        Add();
        Add();
        EXPECT_EQ(base.GetSnapshotSwitch(), 1);
        EXPECT_EQ(base.GetNbUndo(), 2);
    }
    EXPECT_EQ(base.GetSnapshotSwitch(), 0);
    EXPECT_EQ(base.GetNomUndo(), "Paste");
    // Undo takes the whole operation back at once.
    base.Undo(Document());
    EXPECT_EQ(base.GetNbElem(), 1u);
    EXPECT_EQ(base.GetNomRedo(), "Paste");
    EXPECT_EQ(base.GetNomUndo(), "");
    base.Redo(Document());
    EXPECT_EQ(base.GetNbElem(), 3u);
    EXPECT_EQ(base.GetNomUndo(), "Paste");
    EXPECT_EQ(base.GetNomRedo(), "");
}

TEST_F(EtapeAnnulableTest, TheSwitchComesBackOnEveryWayOut) {
    const auto operation = [this](bool fail) {
        EtapeAnnulable etape(&base, "Move");
        if (fail) throw std::runtime_error("interrupted");
        Add();
    };
    EXPECT_THROW(operation(true), std::runtime_error);
    EXPECT_EQ(base.GetSnapshotSwitch(), 0);
    EXPECT_EQ(base.GetNbUndo(), 1);
    // The next operation takes its own snapshot.
    Add();
    EXPECT_EQ(base.GetNbUndo(), 2);
}

TEST_F(EtapeAnnulableTest, AStepInsideAnotherTakesNothing) {
    {
        EtapeAnnulable outer(&base, "Cut");
        Add();
        {
            EtapeAnnulable inner(&base, "Clear");
            EXPECT_FALSE(inner.EstPris());
            Add();
            inner.Abandonner(); // changes nothing: the enclosing step covers the operation
        }
        EXPECT_EQ(base.GetSnapshotSwitch(), 1);
    }
    EXPECT_EQ(base.GetNbUndo(), 1);
    EXPECT_EQ(base.GetNomUndo(), "Cut");
    base.Undo(Document());
    EXPECT_EQ(base.GetNbElem(), 0u);
}

// Four steps fill the slots, an undo puts the records undone in slot 3: an abandoned step gives
// back the very slots, their names, both counts and the redo history.
TEST_F(EtapeAnnulableTest, AnAbandonedStepLeavesTheUndoHistoryAsItWas) {
    for (const char* nom : {"one", "two", "three", "four", "five"}) {
        EtapeAnnulable etape(&base, nom);
        Add();
    }
    base.Undo(Document());
    ASSERT_EQ(base.GetNbUndo(), 3);
    ASSERT_EQ(base.GetNbRedo(), 1);
    Liste* slots[BaseDD::kNbUndo];
    for (int i = 0; i < BaseDD::kNbUndo; ++i)
        slots[i] = base.GetUndoSlot(i);
    base.Modified(0);
    {
        EtapeAnnulable etape(&base, "nothing");
        EXPECT_EQ(base.GetNbRedo(), 0);
        EXPECT_EQ(base.GetNomUndo(), "nothing");
        etape.Abandonner();
    }
    for (int i = 0; i < BaseDD::kNbUndo; ++i)
        EXPECT_EQ(base.GetUndoSlot(i), slots[i]) << "slot " << i;
    EXPECT_EQ(base.GetNbUndo(), 3);
    EXPECT_EQ(base.GetNbRedo(), 1);
    EXPECT_FALSE(base.IsModified());
    EXPECT_EQ(base.GetNomUndo(), "four");
    EXPECT_EQ(base.GetNomRedo(), "five");
    base.Redo(Document());
    EXPECT_EQ(base.GetNbElem(), 5u);
    for (uint32_t left = 4; left >= 2; --left) {
        base.Undo(Document());
        EXPECT_EQ(base.GetNbElem(), left);
    }
    EXPECT_EQ(base.GetNomRedo(), "three");
}

TEST_F(EtapeAnnulableTest, NoBaseOrABaseWithoutSnapshots) {
    {
        EtapeAnnulable rien(nullptr, "none");
        rien.Abandonner();
    }
    BaseDD clip;
    ASSERT_EQ(clip.IBaseDD(nullptr, 0, 0), 0);
    {
        EtapeAnnulable etape(&clip, "Copy");
        EXPECT_FALSE(etape.EstPris());
        EXPECT_EQ(etape.GetCode(), -1);
        EXPECT_EQ(clip.GetSnapshotSwitch(), 1);
        etape.Abandonner();
    }
    EXPECT_EQ(clip.GetSnapshotSwitch(), 0);
    EXPECT_FALSE(clip.IsUndoable());
}

} // namespace
