// Construction histories: making one in a record, its points and parameters, regeneration with
// its copy and copy-back, the use counts the references hold, and dropping histories.

#include "ElemTestKinds.h"

#include "foundation/Liste.h"
#include "foundation/TMatrice4.h"

#include <gtest/gtest.h>

namespace {

// Each test starts with an open, empty base. The two makers return IDs, and elements are fetched
// again by ID, because both release the locks before returning.
class HistoriqueTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0); }

    // A segment from a to b without history.
    uint32_t AddSeg(XPoint3 a, XPoint3 b) {
        KindSeg* s = NouvelElement<KindSeg>(base);
        s->a = a;
        s->b = b;
        uint32_t id = Ajoute(base, s);
        base.Unlock();
        return id;
    }

    // A segment whose history holds n points (the first two p1 and p2, the others free) and
    // m parameters.
    uint32_t AddSegHisto(const PntC& p1, const PntC& p2, uint32_t n = 2, uint32_t m = 1,
                         uint8_t first = 1) {
        // The points and parameters are written between NouvelElement, which supplies the history,
        // and Ajoute, which counts the elements they name. Filled later, the references would hold
        // no uses. The segment's own ends are not set here; a regeneration computes them from the
        // points.
        Historique* h = nullptr;
        KindSeg* s = NouvelElement<KindSeg>(base, true, 77, n, m, &h);
        h->SetPntC(p1, 1);
        h->SetPntC(p2, 2);
        for (uint32_t i = 3; i <= n; ++i)
            h->SetPntC(Libre(i, 0, 0), i);
        for (uint32_t i = 1; i <= m; ++i)
            h->SetParam(i * 1.5, i);
        // With first at 1 the element opens a new operation; with 0 it shares the birth number of
        // the one added before.
        uint32_t id = Ajoute(base, s, first);
        base.Unlock();
        return id;
    }

    // The cast is not checked, so the ID must belong to a KindSeg. Elements of other kinds are
    // fetched from the base directly.
    KindSeg* Seg(uint32_t id) { return static_cast<KindSeg*>(base.GetElem(id)); }

    ScopedTestKinds kinds;
    BaseDD base;
};

TEST_F(HistoriqueTest, ANewHistoryNeedsARecordThatHoldsIt) {
    const uint32_t full = sizeof(KindSeg) + uint32_t(Historique::Taille(2, 1));
    // A history takes 12 bytes, plus 68 for each point and 8 for each parameter: 12 + 136 + 8 =
    // 156.
    EXPECT_EQ(Historique::Taille(2, 1), 156u);
    void* place = base.GetNouveau(full + 500);
    // Built straight in the room obtained from the base and never added, so the test sets its
    // sizes by hand and calls the destructor itself at the end.
    auto* s = ::new (place) KindSeg;
    Historique* h = nullptr;

    // Size and room equal, but only the object part: the history would lie outside.
    EXPECT_EQ(s->GetNewHistorique(&h, 5, 2, 1), -1);
    EXPECT_FALSE(s->HasHistorique());
    // Room larger than the size by more than the history's size.
    s->SetTaille(full);
    // The room exceeds the size by 157 bytes, one more than the 156 of the history, and is
    // refused. This call must follow SetTaille, which sets the room as well; the successful
    // attempt below depends on that.
    s->SetTailleMax(full + 157);
    EXPECT_EQ(s->GetNewHistorique(&h, 5, 2, 1), -1);
    EXPECT_FALSE(s->HasHistorique());
    // Size and room the full size.
    s->SetTaille(full);
    ASSERT_EQ(s->GetNewHistorique(&h, 5, 2, 1), 0);
    EXPECT_TRUE(s->HasHistorique());
    EXPECT_EQ(static_cast<void*>(h), s->GetHistoriquePos());
    EXPECT_EQ(h->GetNumFonction(), 5u);
    EXPECT_EQ(h->GetNbPntC(), 2u);
    EXPECT_EQ(h->GetNbParam(), 1u);
    EXPECT_EQ(s->GetTailleHistorique(), 156u);
    int32_t disk = 0;
    s->DoNeedDiskSpaceHistoriques(disk);
    EXPECT_EQ(disk, 156);
    // The root has no history position.
    ElemBase root;
    // Refused even for a history without points or parameters, so the refusal does not come from a
    // lack of room.
    EXPECT_EQ(root.GetNewHistorique(&h, 5, 0, 0), -1);
    s->~KindSeg();
    base.Unlock();
}

TEST_F(HistoriqueTest, IndexesAreOneBased) {
    Historique* h = nullptr;
    NouvelElement<KindSeg>(base, true, 1, 2, 1, &h);
    h->SetPntC(Libre(0, 0, 0), 1);
    PntC p;
    // The history has two points and one parameter, so the first numbers outside are 0 and 3 for
    // points, and 0 and 2 for parameters. Reading and writing both answer -1 there.
    EXPECT_EQ(h->GetPntC(&p, 0), -1);
    EXPECT_EQ(h->GetPntC(&p, 3), -1);
    EXPECT_EQ(h->SetPntC(Libre(1, 2, 3), 3), -1);
    EXPECT_EQ(h->SetPntC(Libre(1, 2, 3), 2), 0);
    EXPECT_EQ(h->GetPntC(&p, 2), 0);
    EXPECT_EQ(p, Libre(1, 2, 3));
    double x = 0;
    EXPECT_EQ(h->SetParam(9, 1), 0);
    EXPECT_EQ(h->SetParam(8, 2), -1);
    EXPECT_EQ(h->GetParam(&x, 0), -1);
    EXPECT_EQ(h->GetParam(&x, 1), 0);
    EXPECT_EQ(x, 9);
    XPoint3 at;
    EXPECT_EQ(h->GetPt(&at, 3, &base), -1);
    XVecteur3 v;
    EXPECT_EQ(h->GetVec(&v, 0, &base), -1);
    TMatrice4 m;
    EXPECT_EQ(h->Modifier(&m), 1);
    // Without points there is nothing for the matrix to move, so the answer changes from 1 to 0.
    h->Init(1, 0, 0);
    EXPECT_EQ(h->Modifier(&m), 0);
    base.Unlock();
}

TEST_F(HistoriqueTest, RegenerationRebuildsAndGivesTheHistoryBack) {
    uint32_t ref = AddSeg(XPoint3(0, 0, 0), XPoint3(100, 200, 300));
    // The first point is free and gives a; the second names point 1 of the reference, its end b,
    // and gives b. A move of the reference is therefore expected to show in b alone.
    uint32_t id = AddSegHisto(Libre(5, 5, 5), Sur(ref, 1));
    KindSeg* s = Seg(id);
    // The parameter starts at 1.5. During its construction the kind writes 42 into the copy it
    // works on, so finding 42 in the record afterwards proves that the copy was written back.
    s->nouveauParam1 = 42;
    EXPECT_EQ(s->ExecuteHistos(), 0);
    EXPECT_EQ(s->executions, 1);
    EXPECT_EQ(s->a, XPoint3(5, 5, 5));
    EXPECT_EQ(s->b, XPoint3(100, 200, 300));
    ASSERT_TRUE(s->HasHistorique());
    Historique* h = nullptr;
    ASSERT_EQ(s->GetHistorique(&h), 0);
    double x = 0;
    h->GetParam(&x, 1);
    EXPECT_EQ(x, 42) << "the kind's changes to the copy come back";
    base.Unlock();

    // The referenced element moves; the regeneration follows it.
    Seg(ref)->b = XPoint3(-1, -2, -3);
    // The history itself has not changed: the reference is resolved anew at each regeneration, so
    // the second run finds the new end of the segment.
    EXPECT_EQ(Seg(id)->ExecuteHistos(), 0);
    EXPECT_EQ(Seg(id)->b, XPoint3(-1, -2, -3));
    base.Unlock();
}

TEST_F(HistoriqueTest, ARegenerationThatFailsLeavesTheElementWithoutHistory) {
    uint32_t id = AddSegHisto(Libre(1, 1, 1), Libre(2, 2, 2));
    KindSeg* s = Seg(id);
    uint32_t size = s->GetTaille();
    // Makes the kind's construction answer -1. The history is then not given back, and the element
    // goes on as one without history.
    s->reponse = -1;
    EXPECT_EQ(s->ExecuteHistos(), -1);
    EXPECT_FALSE(s->HasHistorique());
    Historique* h = nullptr;
    // The answer 1 means that there is no history, yet the pointer is still set to the place where
    // one would lie. Callers must test the answer and not the pointer.
    EXPECT_EQ(s->GetHistorique(&h), 1);
    EXPECT_EQ(h, s->GetHistoriquePos());
    EXPECT_EQ(s->GetTaille(), size) << "the bytes go back at the next compaction";
    EXPECT_EQ(s->GetTailleHistorique(), 0u);
    // Without history there is nothing to regenerate.
    EXPECT_EQ(s->ExecuteHistos(), 0);
    // The count stays at 1: the second call answers 0 without running the construction.
    EXPECT_EQ(s->executions, 1);

    // The root's construction fails: a kind that does not rebuild loses its history.
    base.Unlock();
    Historique* hb = nullptr;
    KindBase* plain = NouvelElement<KindBase>(base, true, 3, 1, 0, &hb);
    hb->SetPntC(Libre(0, 0, 0), 1);
    EXPECT_EQ(plain->ExecuteHistos(), -1);
    EXPECT_FALSE(plain->HasHistorique());
    plain->~KindBase();
    base.Unlock();
}

TEST_F(HistoriqueTest, AHistoryThatNoLongerFitsItsRecordIsNotCopiedBack) {
    uint32_t id = AddSegHisto(Libre(1, 1, 1), Libre(2, 2, 2));
    KindSeg* s = Seg(id);
    // A third point takes the history from 156 to 224 bytes. Copying that back would write past
    // the record, so the regeneration fails and the history is dropped.
    s->comptesApres = 3; // one point more than the record has room for
    EXPECT_EQ(s->ExecuteHistos(), -1);
    EXPECT_FALSE(s->HasHistorique());
    base.Unlock();
    // The records after it are untouched.
    uint32_t next = AddSeg(XPoint3(7, 7, 7), XPoint3(8, 8, 8));
    EXPECT_EQ(Seg(next)->a, XPoint3(7, 7, 7));
    base.Unlock();
}

TEST_F(HistoriqueTest, LargeHistoriesAreRegeneratedToo) {
    // 12 + 68 x 110 + 8 = 7500 bytes: more than the stack buffer.
    uint32_t ref = AddSeg(XPoint3(0, 0, 0), XPoint3(3, 4, 5));
    uint32_t id = AddSegHisto(Libre(9, 9, 9), Sur(ref, 1), 110, 1);
    KindSeg* s = Seg(id);
    // Makes sure that the history really is above the limit, so the test does not quietly fall
    // back to the small case if the sizes change.
    EXPECT_GT(s->GetTailleHistorique(), 6876u);
    EXPECT_EQ(s->ExecuteHistos(), 0);
    EXPECT_EQ(s->b, XPoint3(3, 4, 5));
    Historique* h = nullptr;
    ASSERT_EQ(s->GetHistorique(&h), 0);
    PntC last;
    h->GetPntC(&last, 110);
    // The last point lies at the far end of the copy, so finding it intact shows that the whole
    // history came back and not just its beginning.
    EXPECT_EQ(last, Libre(110, 0, 0));
    base.Unlock();
}

TEST_F(HistoriqueTest, EffaceHistoriqueGivesTheSizeBackOnlyWhenAsked) {
    uint32_t id = AddSegHisto(Libre(1, 1, 1), Libre(2, 2, 2));
    KindSeg* s = Seg(id);
    uint32_t size = s->GetTaille();
    s->EffaceHistorique(0);
    EXPECT_FALSE(s->HasHistorique());
    EXPECT_EQ(s->GetTaille(), size);
    // The first call cleared only the bit and left the bytes in place. Setting the bit again gives
    // the second call a history to drop, this time with the object's size as the new size and
    // room.
    s->FlagON(ElemBase::kHistorique);
    s->EffaceHistorique(sizeof(KindSeg));
    EXPECT_EQ(s->GetTaille(), sizeof(KindSeg));
    EXPECT_EQ(s->GetTailleMax(), sizeof(KindSeg));
    base.Unlock();
}

TEST_F(HistoriqueTest, AdditionsCountTheUsesAndGiveBirthNumbers) {
    uint32_t a = AddSeg(XPoint3(), XPoint3(1, 0, 0));
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(Seg(a)->GetNaissance(), 1u);
    // Holds the number for the next operation, so it is one more than the birth number just given.
    EXPECT_EQ(base.GetNOFonc(), 2u);
    uint32_t b = AddSeg(XPoint3(), XPoint3(2, 0, 0));
    uint32_t c = AddSeg(XPoint3(), XPoint3(3, 0, 0));
    base.Unlock();
    PntC twice;
    XPoint3 at;
    // Names c in both places, and each place counts as a use of its own. The point after it names
    // element 0 twice and counts for nothing.
    twice.Init(eIntersection, &at, c, 0, c, 0, nullptr, 0, 0);
    PntC none;
    none.Init(eExtremite, &at, 0, 0, 0, 0, nullptr, 0, 0);
    // Two elements of one operation share its birth number.
    uint32_t d = AddSegHisto(twice, Sur(b, 0));
    uint32_t e = AddSegHisto(none, Libre(0, 0, 0), 2, 1, 0);
    EXPECT_EQ(Seg(d)->GetNaissance(), 4u);
    EXPECT_EQ(Seg(e)->GetNaissance(), 4u);
    // d opened operation 4 and moved the counter to 5; e joined operation 4 and left it there.
    EXPECT_EQ(base.GetNOFonc(), 5u);
    EXPECT_EQ(Seg(a)->GetNbUtilisation(), 0);
    EXPECT_EQ(Seg(b)->GetNbUtilisation(), 1);
    EXPECT_EQ(Seg(c)->GetNbUtilisation(), 2);
    EXPECT_TRUE(Seg(c)->IsUsedInHistoric());
    EXPECT_EQ(Seg(d)->GetTailleMax(), Seg(d)->GetTaille());

    // Killing d gives the uses back.
    Seg(d)->Tuer(9);
    EXPECT_EQ(Seg(c)->GetNbUtilisation(), 0);
    EXPECT_EQ(Seg(b)->GetNbUtilisation(), 0);
    EXPECT_EQ(Seg(d)->GetDeces(), 9u);
    EXPECT_TRUE(Seg(d)->EstEffacable());
    base.Unlock();
}

TEST_F(HistoriqueTest, ElementsAfterAnElementForgetItsReferences) {
    uint32_t a = AddSeg(XPoint3(), XPoint3(1, 0, 0));
    // Names element 3 before it exists. The check on the target's ID below makes sure that this
    // number does become the target's.
    uint32_t before = AddSegHisto(Sur(3, 0), Libre(0, 0, 0));
    uint32_t target = AddSeg(XPoint3(), XPoint3(2, 0, 0));
    PntC both;
    XPoint3 at(4, 5, 6);
    // One point with two references, a and the target, and a stored position. Losing the target is
    // expected to turn it into a free point at that position, with its projection flag kept.
    both.Init(eIntersection, &at, a, 1, target, 2, nullptr, 1, 0);
    uint32_t after = AddSegHisto(both, Sur(a, 1));
    ASSERT_EQ(target, 3u);
    Seg(target)->EffaceUtilisation();
    Historique* h = nullptr;
    PntC p;
    Seg(after)->GetHistorique(&h);
    h->GetPntC(&p, 1);
    EXPECT_EQ(p.GetType(), eLibre);
    EXPECT_EQ(p.GetPtStocke(), at);
    EXPECT_EQ(p.GetId1(), 0u) << "both references go, the one to another element too";
    EXPECT_EQ(p.GetFlags(), PntC::kProjeter);
    h->GetPntC(&p, 2);
    EXPECT_EQ(p.GetId1(), a) << "points naming other elements stay";
    Seg(before)->GetHistorique(&h);
    h->GetPntC(&p, 1);
    EXPECT_EQ(p.GetId1(), 3u) << "earlier elements are not visited";
    base.Unlock();
}

TEST_F(HistoriqueTest, CompactionRenumbersTheReferencesAndDropsThoseToRemovedElements) {
    uint32_t a = AddSeg(XPoint3(), XPoint3(1, 0, 0));
    uint32_t gone = AddSeg(XPoint3(), XPoint3(2, 0, 0));
    uint32_t kept = AddSeg(XPoint3(), XPoint3(30, 0, 0));
    uint32_t user = AddSegHisto(Sur(gone, 1), Sur(kept, 1));
    Seg(user)->SetIDPere(kept);
    Seg(user)->SetIDMere(gone);
    // The user holds one use of this element through its history. The count is brought to 0 before
    // the element is killed.
    Seg(gone)->IncNbUtilisation(-1); // its user lets it go, as a deletion does
    Seg(gone)->Tuer(3);
    base.Unlock();
    base.Compacter();
    ASSERT_EQ(base.GetNbElem(), 3u);
    // With element 2 gone, kept moves from 3 to 2 and the user from 4 to 3.
    KindSeg* u = Seg(3);
    EXPECT_EQ(u->GetID(), 3u);
    EXPECT_EQ(u->GetIDPere(), 2u);
    EXPECT_EQ(u->GetIDMere(), 0u);
    Historique* h = nullptr;
    u->GetHistorique(&h);
    PntC p;
    h->GetPntC(&p, 1);
    EXPECT_EQ(p.GetId1(), 0u);
    h->GetPntC(&p, 2);
    EXPECT_EQ(p.GetId1(), 2u);
    // The point whose element is gone resolves to its stored point.
    EXPECT_EQ(u->ExecuteHistos(), 0);
    // These are the coordinates stored in the point that Sur made. They are used once the point
    // names no element, so the regeneration still succeeds.
    EXPECT_EQ(Seg(3)->a, XPoint3(-1, -1, -1));
    EXPECT_EQ(Seg(3)->b, XPoint3(30, 0, 0));
    (void)a;
    base.Unlock();
}

TEST_F(HistoriqueTest, DroppingTheHistoriesOfAFamily) {
    uint32_t ref = AddSeg(XPoint3(), XPoint3(1, 0, 0));
    uint32_t block = AddSegHisto(Sur(ref, 0), Sur(ref, 1));
    uint32_t face = AddSegHisto(Sur(ref, 0), Libre(0, 0, 0));
    uint32_t plain = AddSegHisto(Sur(ref, 1), Libre(0, 0, 0));
    Historique* h = nullptr;
    KindAction* action = NouvelElement<KindAction>(base, true, 9, 1, 0, &h);
    h->SetPntC(Sur(ref, 0), 1);
    uint32_t edit = Ajoute(base, action);
    uint32_t grandChild = AddSegHisto(Sur(ref, 0), Libre(0, 0, 0));
    // Two uses come from the block and one each from the face, the plain element, the edit
    // operation and the grandchild.
    ASSERT_EQ(Seg(ref)->GetNbUtilisation(), 6);

    // The chain of the block: face, plain, edit; the edit operation has a child of its own.
    Seg(block)->SetIDFils(face);
    for (uint32_t id : {face, plain, edit})
        base.GetElem(id)->SetIDPere(block);
    Seg(face)->SetIDFrereP(plain);
    Seg(plain)->SetIDFrereP(edit);
    Seg(face)->FlagON(ElemBase::kFaceDependante);
    base.GetElem(edit)->SetIDFils(grandChild);
    Seg(grandChild)->SetIDPere(edit);

    // The 12 is the death number given to the elements that die on the way. The block and the
    // plain element lose only their histories and stay alive.
    Seg(block)->EffaceHist(12);
    EXPECT_FALSE(Seg(block)->HasHistorique());
    EXPECT_TRUE(Seg(face)->HasHistorique()) << "a dependent face keeps its history";
    EXPECT_FALSE(Seg(plain)->HasHistorique());
    ElemBase* op = base.GetElem(edit);
    EXPECT_TRUE(op->Is(ElemBase::kMort)) << "an edit operation dies with its family";
    EXPECT_EQ(op->GetDeces(), 12u);
    EXPECT_TRUE(Seg(grandChild)->Is(ElemBase::kMort));
    EXPECT_TRUE(Seg(grandChild)->HasHistorique());
    // Uses left: the face's one.
    EXPECT_EQ(Seg(ref)->GetNbUtilisation(), 1);
    // The dead operation left the block's chain.
    EXPECT_EQ(Seg(plain)->GetIDFrereP(), 0u);
    base.Unlock();
}

} // namespace
