#include "foundation/Liste.h"
#include "foundation/EValue.h"
#include "foundation/ElemListe.h"
#include "foundation/ListeTrier.h"
#include "foundation/TKorFile.h"
#include "foundation/TMemo.h"
#include "foundation/Table.h"

#include "platform/memory/Memory.h"

#include "support/HexFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace files = platform::files;
namespace mem = platform::memory;

namespace {

// A test record: a name, the ID of another record of its list, a use count and an erased mark.
// Stored as name (16 bytes), reference (4), use count (4), erased (1).
class Piece : public SElemListe {
public:
    static int gDestroyed;
    static constexpr int32_t kStored = 25;

    Piece() { SetTaille(sizeof(Piece)); }
    Piece(const char* name, uint32_t ref = 0, int32_t uses = 0) : Piece() {
        SetName(name);
        fRef = ref;
        fNbUsed = uses;
    }
    ~Piece() override { ++gDestroyed; }

    void GetName(std::string& name) const override {
        name.assign(fName, strnlen(fName, sizeof fName));
    }
    void SetName(std::string_view name) override {
        std::memset(fName, 0, sizeof fName);
        std::memcpy(fName, name.data(), std::min(name.size(), sizeof fName - 1));
    }
    bool EstEffacable() const override { return fErased != 0; }
    int16_t Effacer() override {
        fErased = 1;
        return 1;
    }
    void CorrigeID(Table* index) override {
        ElemListe::CorrigeID(index);
        fRef = NewID(index, fRef);
    }
    OSErr EClone(Liste* dest) override {
        auto* copy = dest->GetElement<Piece>(GetID());
        if (!copy) return -1;
        copy->fCloned = 1;
        return 0;
    }
    OSErr Write(TKorFile* file) override {
        int32_t n = sizeof fName;
        return OrErr({file->Write(fName, &n), file->Write(&fRef), file->Write(&fNbUsed),
                      file->Write(&fErased)});
    }
    OSErr Read(TKorFile* file) override {
        int32_t n = sizeof fName;
        OSErr err = OrErr(
            {file->Read(fName, &n), file->Read(&fRef), file->Read(&fNbUsed), file->Read(&fErased)});
        fName[sizeof fName - 1] = 0;
        return err ? err : fErased > 1 ? OSErr(-1) : OSErr(0); // an erased byte is 0 or 1
    }
    void DoNeedDiskSpace(int32_t& total) const override { total += fLie ? kStored - 1 : kStored; }

    char fName[16] = {};
    uint32_t fRef = 0;
    uint8_t fErased = 0;
    uint8_t fCloned = 0;
    uint8_t fLie = 0;
};
int Piece::gDestroyed = 0;

static_assert(ListeRecord<Piece>);

// A list of test records with their chunk reader.
class PieceListe : public ListeTrier {
public:
    PieceListe() { IListe(FourCC("PIEC"), nullptr, 0); }
    OSErr ReadListe(TKorFile* file) override { return ReadChunkOf<Piece>(file, fMinStored); }
    uint32_t fMinStored = Piece::kStored;
};

// A record with a tail of raw bytes after its object part.
class Bloc : public ElemListe {
public:
    explicit Bloc(uint32_t tail) { SetTaille(uint32_t(sizeof(Bloc)) + tail); }
    unsigned char* Tail() { return reinterpret_cast<unsigned char*>(this) + sizeof(Bloc); }
    bool EstEffacable() const override { return fErased; }
    uint32_t fMark = 0;
    bool fErased = false;
};

uint32_t Add(Liste& l, const char* name, uint32_t ref = 0, int32_t uses = 0) {
    Piece p(name, ref, uses);
    return l.Ajouter(&p);
}

std::string NameOf(ElemListe* rec) {
    std::string name = "(null)";
    if (rec) rec->GetName(name);
    return name;
}

// The names of the list in ID order.
std::string Names(Liste& l) {
    std::string all;
    for (uint32_t id = 1; id <= l.GetNbElem(); ++id)
        all += NameOf(l.GetElement(id)) + (id < l.GetNbElem() ? " " : "");
    l.Unlock();
    return all;
}

// The names in display order.
std::string SortedNames(ListeTrier& l) {
    std::string all;
    uint32_t n = l.GetNbElemTrier();
    for (uint32_t i = 1; i <= n; ++i)
        all += NameOf(l.GetElementTrier(i)) + (i < n ? " " : "");
    l.Unlock();
    return all;
}

bool Aligned(const void* p) {
    return reinterpret_cast<uintptr_t>(p) % Liste::kAlignement == 0;
}

struct LimitGuard {
    ~LimitGuard() { mem::SetAllocationLimit(0); }
};

struct DialogGuard {
    ~DialogGuard() { ElemListe::ResetNameDialog(); }
};

// A stream on a file of a temporary folder.
class ChunkTest : public testing::Test {
protected:
    std::string Written(Liste& l, uint32_t tag, OSErr* err = nullptr) {
        std::filesystem::path p = folder.Path() / "written.kor";
        TKorFile f(0, 0);
        f.Specify(p);
        f.CreateFile();
        EXPECT_EQ(f.OpenDataFork(files::kPermReadWrite), 0);
        OSErr e = l.WriteListe(&f, tag);
        if (err)
            *err = e;
        else
            EXPECT_EQ(e, 0);
        EXPECT_EQ(f.CloseDataFork(), 0);
        return ReadFileBytes(p);
    }
    // Opens a file holding these bytes, for reading.
    void OpenWith(TKorFile& f, const std::string& bytes) {
        std::filesystem::path p = folder.Path() / ("read" + std::to_string(++fFiles) + ".kor");
        f.Specify(p);
        f.CreateFile();
        ASSERT_EQ(f.OpenDataFork(files::kPermReadWrite), 0);
        int32_t n = int32_t(bytes.size());
        ASSERT_EQ(f.Write(bytes.data(), &n), 0);
        ASSERT_EQ(f.SetDataMark(0, files::kFromStart), 0);
    }
    TempFolder folder;
    int fFiles = 0;
};

std::string Le32(uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[size_t(i)] = char(v >> (8 * i));
    return s;
}

} // namespace

// ---- Table

TEST(Table, GrowsByTenKeepsOrderAndRemovesInPlace) {
    Table t;
    ASSERT_EQ(t.ITable(sizeof(uint32_t)), 0);
    EXPECT_EQ(t.GetCapacity(), 10u);
    for (uint32_t v = 1; v <= 11; ++v) {
        uint32_t x = v * 100;
        EXPECT_EQ(t.Ajouter(&x), v);
    }
    EXPECT_EQ(t.GetCapacity(), 20u); // one growth of 10
    EXPECT_EQ(t.GetLockCount(), 0);
    EXPECT_EQ(t.GetElement(0), nullptr);
    EXPECT_EQ(t.GetElement(12), nullptr);
    EXPECT_EQ(*static_cast<uint32_t*>(t.GetElement(11)), 1100u);
    EXPECT_EQ(t.GetLockCount(), 1);
    t.Unlock();
    EXPECT_EQ(t.SupprimeElement(0), -1);
    EXPECT_EQ(t.SupprimeElement(12), -1);
    EXPECT_EQ(t.SupprimeElement(3), 0);
    std::vector<uint32_t> seen;
    for (void* p = t.GetPremier(); p; p = t.GetSuivant())
        seen.push_back(*static_cast<uint32_t*>(p));
    t.UnlockAll();
    EXPECT_EQ(seen, (std::vector<uint32_t>{100, 200, 400, 500, 600, 700, 800, 900, 1000, 1100}));
    EXPECT_EQ(t.AjouterPossible(25), 0); // the larger of 25 and 10
    EXPECT_EQ(t.GetCapacity(), 45u);

    Table copy;
    ASSERT_EQ(t.TClone(&copy), 0);
    EXPECT_EQ(copy.GetNbElem(), 10u);
    EXPECT_EQ(*static_cast<uint32_t*>(copy.GetElement(10)), 1100u);
    copy.Unlock();
    // A locked block cannot grow: the append fails and the capacity stays.
    t.SetCapacity(t.GetNbElem());
    t.GetElement(1);
    uint32_t x = 7;
    EXPECT_EQ(t.Ajouter(&x), 0u);
    EXPECT_EQ(t.GetCapacity(), 10u);
    t.UnlockAll();
    t.Vider();
    EXPECT_EQ(t.GetNbElem(), 0u);
    EXPECT_EQ(t.GetCapacity(), 0u);
    EXPECT_EQ(t.Ajouter(&x), 1u);
}

// ---- Adding, access and locks

TEST(Liste, RecordsTakeTheIdsOneToNInAlignedSlotsUnderTheLockProtocol) {
    PieceListe l;
    EXPECT_EQ(l.GetNbElem(), 0u);
    EXPECT_EQ(Add(l, "one"), 1u);
    EXPECT_EQ(Add(l, "two"), 2u);
    // Built in place: room, construction, registration.
    Piece* p = l.Nouveau<Piece>("three");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetID(), 0u);
    EXPECT_EQ(l.AjouterNouveau(), 3u);
    EXPECT_EQ(l.AjouterNouveau(), 0u); // nothing more was built
    // A record whose size is not a multiple of 8 still leaves the next one aligned.
    Bloc* b = l.NouveauAvecQueue<Bloc>(3, 3);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetTaille(), sizeof(Bloc) + 3);
    EXPECT_EQ(l.AjouterNouveau(), 4u);
    EXPECT_EQ(Add(l, "five"), 5u);
    l.Unlock();
    EXPECT_EQ(l.GetTailleData(), 4 * sizeof(Piece) + sizeof(Bloc) + 8);
    EXPECT_TRUE(l.IsModified());

    EXPECT_FALSE(l.IsLocked());
    EXPECT_EQ(l.GetElement(0), nullptr);
    EXPECT_EQ(l.GetElement(6), nullptr);
    for (uint32_t id = 1; id <= 5; ++id) {
        ElemListe* rec = l.GetElement(id);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->GetID(), id);
        EXPECT_TRUE(Aligned(rec));
    }
    EXPECT_EQ(l.GetLockCount(), 5); // one lock per address handed out
    EXPECT_EQ(NameOf(l.GetElementFast(2)), "two");
    l.Unlock();
    EXPECT_FALSE(l.IsLocked());
    uint32_t n = 0;
    for (ElemListe* rec = l.GetPremier(); rec; rec = l.GetSuivant())
        EXPECT_EQ(rec->GetID(), ++n);
    EXPECT_EQ(n, 5u);
    l.Unlock();

    // SupprimeLastElement drops the last record only.
    l.SupprimeLastElement(4);
    EXPECT_EQ(l.GetNbElem(), 5u);
    l.SupprimeLastElement(5);
    l.Unlock();
    EXPECT_EQ(l.GetNbElem(), 4u);
    EXPECT_EQ(l.GetTailleData(), 3 * sizeof(Piece) + sizeof(Bloc) + 8);
    EXPECT_EQ(Add(l, "again"), 5u);
}

TEST(Liste, AddingWhatWasBuiltReleasesOnlyTheLockItsRoomTook) {
    PieceListe l;
    Add(l, "one");
    ASSERT_TRUE(l.Reserver(4 * sizeof(Piece))); // room, so that the block need not grow
    l.Unlock();
    // The caller holds an address: it still holds it once the record built is added.
    ASSERT_NE(l.GetElement(1), nullptr);
    ASSERT_NE(l.Nouveau<Piece>("two"), nullptr);
    EXPECT_EQ(l.GetLockCount(), 2);
    EXPECT_EQ(l.AjouterNouveau(), 2u);
    EXPECT_EQ(l.GetLockCount(), 1);
    EXPECT_EQ(NameOf(l.GetElement(1)), "one");
    l.Unlock();
    // The list unlocked between the room and the adding: the record is added all the same and
    // the list is left unlocked.
    ASSERT_NE(l.Nouveau<Piece>("three"), nullptr);
    l.Unlock();
    EXPECT_EQ(l.AjouterNouveau(), 3u);
    EXPECT_FALSE(l.IsLocked());
    EXPECT_EQ(NameOf(l.GetElement(3)), "three");
    l.Unlock();
}

TEST(Liste, RoomIsMadeOnlyWhenTheCallerHoldsNoAddressInTheBlock) {
    PieceListe l;
    for (int i = 0; i < 10; ++i)
        Add(l, "x");
    // The index is full and locked: GetNouveau releases every lock of the list and retries.
    l.GetElement(1);
    ASSERT_NE(l.GetNouveau(sizeof(Piece)), nullptr);
    l.Unlock();
    // The index has room but the caller holds a record: the block cannot grow.
    PieceListe m;
    Add(m, "a");
    m.GetElement(1);
    EXPECT_EQ(m.GetNouveau(100000), nullptr);
    m.Unlock();
    EXPECT_NE(m.GetNouveau(100000), nullptr);
    m.Unlock();
}

TEST(Liste, AFailedAppendLeavesTheListAsItWas) {
    LimitGuard guard;
    PieceListe l;
    Add(l, "kept");
    mem::SetAllocationLimit(mem::BytesInUse());
    EXPECT_EQ(Add(l, "refused"), 0u);
    EXPECT_EQ(l.GetNouveau(sizeof(Piece)), nullptr);
    mem::SetAllocationLimit(0);
    EXPECT_EQ(l.GetNbElem(), 1u);
    EXPECT_EQ(l.GetTailleData(), sizeof(Piece));
    EXPECT_EQ(Names(l), "kept");
}

TEST(Liste, VidingAndDestructionRunEachRecordsDestructorInPlace) {
    auto* l = new PieceListe;
    Add(*l, "a");
    Add(*l, "b");
    l->Nouveau<Piece>("c");
    l->AjouterNouveau();
    Piece::gDestroyed = 0;
    l->Vider();
    EXPECT_EQ(Piece::gDestroyed, 3);
    EXPECT_EQ(l->GetNbElem(), 0u);
    EXPECT_EQ(l->GetTailleData(), 0u);
    Add(*l, "d");
    Piece::gDestroyed = 0;
    delete l;
    EXPECT_EQ(Piece::gDestroyed, 1);
}

TEST(Liste, GrowingARecordInPlaceKeepsItsTailAndItsNeighbours) {
    Liste l;
    l.IListe(FourCC("BLOC"), nullptr, 0);
    for (uint32_t i = 1; i <= 3; ++i) {
        Bloc* b = l.NouveauAvecQueue<Bloc>(10, 10);
        b->fMark = i;
        for (uint32_t k = 0; k < 10; ++k)
            b->Tail()[k] = uint8_t(i * 16 + k);
        ASSERT_EQ(l.AjouterNouveau(), i);
    }
    l.Unlock();
    uint32_t used = l.GetTailleData(); // three slots of sizeof(Bloc) + 10 rounded to 8
    auto check = [&](uint32_t id, uint32_t tailSize, uint32_t kept) {
        auto* b = l.GetElement<Bloc>(id);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(Aligned(b));
        EXPECT_EQ(b->fMark, id);
        EXPECT_EQ(b->GetTaille(), sizeof(Bloc) + tailSize);
        EXPECT_EQ(b->GetTailleMax(), b->GetTaille());
        for (uint32_t k = 0; k < kept; ++k) // the first bytes and the last `kept` stay
            EXPECT_EQ(b->Tail()[tailSize - kept + k], uint8_t(id * 16 + 10 - kept + k)) << id;
        EXPECT_EQ(b->Tail()[0], uint8_t(id * 16));
        l.Unlock();
    };
    // Record 2 grows by 13 bytes, its last 4 bytes staying at its end.
    ASSERT_EQ(l.AgrandirElement(2, 13, 4), 0);
    EXPECT_FALSE(l.IsLocked());
    check(1, 10, 10);
    check(2, 23, 4);
    check(3, 10, 10);
    EXPECT_EQ(l.GetTailleData(), used + 8); // slots of 48 and 56 bytes
    // It shrinks back; the last record grows too.
    ASSERT_EQ(l.AgrandirElement(2, -13, 4), 0);
    check(2, 10, 4);
    EXPECT_EQ(l.GetTailleData(), used);
    ASSERT_EQ(l.AgrandirElement(3, 5, 10), 0);
    check(3, 15, 10);
    // Sizes that make no sense are refused.
    EXPECT_EQ(l.AgrandirElement(4, 8, 0), -1);
    EXPECT_EQ(l.AgrandirElement(1, 0, 100), -1);
    EXPECT_EQ(l.AgrandirElement(1, -1000, 0), -1);
}

// Memory a list takes again is not cleared as the block is made or grows; each record's room is
// cleared as it is handed out, whatever left bytes there: an earlier list on the same pages, a
// removed record, a record that shrank, records packed down.
TEST(Liste, ARecordsRoomIsZeroWhateverTheBlockHeldBefore) {
    static constexpr uint32_t kQueue = 4000;
    constexpr uint32_t kMo = 1u << 20;
    auto batir = [](Liste& l, unsigned char motif) {
        Bloc* b = l.NouveauAvecQueue<Bloc>(kQueue, kQueue);
        if (!b) return 0u;
        b->fMark = motif;
        std::memset(b->Tail(), motif, kQueue);
        return l.AjouterNouveau();
    };
    auto zero = [](const void* p, size_t n) {
        const auto* c = static_cast<const unsigned char*>(p);
        return std::all_of(c, c + n, [](unsigned char x) { return x == 0; });
    };
    struct Cas {
        const char* nom;
        void (*salir)(Liste& l);
    };
    const Cas cas[] = {
        {"removed", [](Liste& l) { l.SupprimeLastElement(l.GetNbElem()); }},
        {"shrunk", [](Liste& l) { ASSERT_EQ(l.AgrandirElement(l.GetNbElem(), -3000, 0), 0); }},
        {"packed",
         [](Liste& l) {
             l.GetElement<Bloc>(1)->fErased = true;
             l.Unlock();
             l.Compacter();
         }},
        {"emptied", [](Liste& l) { l.Vider(); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Liste l;
        l.IListe(FourCC("BLOC"), nullptr, 0);
        for (int i = 0; i < 3; ++i)
            ASSERT_NE(batir(l, 0xAB), 0u);
        l.Unlock();
        c.salir(l);
        l.Unlock();
        void* place = l.GetNouveau(sizeof(Bloc) + kQueue);
        ASSERT_NE(place, nullptr);
        EXPECT_TRUE(zero(place, sizeof(Bloc) + kQueue));
        l.Unlock();
    }
    // A list of a few megabytes released, its pages kept by the process; the next list taking
    // room for as much (a document read again) is built on them.
    {
        Liste avant;
        avant.IListe(FourCC("BLOC"), nullptr, 0);
        ASSERT_TRUE(avant.Reserver(3 * kMo));
        for (uint32_t i = 0; i < 3 * kMo / (kQueue + 64); ++i)
            ASSERT_NE(batir(avant, 0xCD), 0u);
        avant.Unlock();
    }
    Liste l;
    l.IListe(FourCC("BLOC"), nullptr, 0);
    ASSERT_TRUE(l.Reserver(3 * kMo));
    for (uint32_t i = 0; i < 3 * kMo / (kQueue + 64); ++i) {
        void* place = l.GetNouveau(sizeof(Bloc) + kQueue);
        ASSERT_NE(place, nullptr);
        ASSERT_TRUE(zero(place, sizeof(Bloc) + kQueue)) << i;
        ::new (place) Bloc(kQueue / 2);
        ASSERT_EQ(l.AjouterNouveau(), i + 1);
    }
    // More room asked around a record begun keeps what it holds (a reader whose record turns out
    // larger than the room it took); the room beyond is zero.
    auto* b = static_cast<Bloc*>(l.GetNouveau(sizeof(Bloc) + 16));
    ASSERT_NE(b, nullptr);
    ::new (b) Bloc(16);
    std::memset(b->Tail(), 0x11, 16);
    l.Unlock();
    b = static_cast<Bloc*>(l.GetNouveau(sizeof(Bloc) + kQueue));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetTaille(), sizeof(Bloc) + 16);
    EXPECT_EQ(b->Tail()[15], 0x11);
    EXPECT_TRUE(zero(b->Tail() + 16, kQueue - 16));
    b->SetTaille(sizeof(Bloc) + kQueue);
    EXPECT_NE(l.AjouterNouveau(), 0u);
    l.Unlock();
}

// ---- Names, whole list, hooks

TEST(Liste, NameLookupsSkipErasedRecords) {
    PieceListe l;
    Add(l, "door");
    Add(l, "wall");
    Add(l, "door");
    Add(l, "wall");
    l.GetElement(1)->Effacer();
    l.Unlock();
    EXPECT_EQ(l.GetNamedElementIndex("door", 0), 3u);
    EXPECT_EQ(l.GetNamedElementIndex("wall", 3), 4u);
    EXPECT_EQ(l.GetNamedElementIndex("roof", 1), 0u);
    EXPECT_FALSE(l.IsLocked()); // it was not locked on entry
    l.GetElement(1);
    EXPECT_EQ(l.GetNamedElementIndex("wall", 1), 2u);
    EXPECT_EQ(l.GetLockCount(), 3); // locked on entry: the caller's Unlock releases all
    Piece probe("door");
    EXPECT_EQ(l.ExisteElem(&probe), 3u);
    EXPECT_TRUE(l.IsLocked()); // the caller unlocks
    l.Unlock();
    EXPECT_EQ(l.GetNbElemTrier(), 3u);
    // DoToAll visits every record in ID order and keeps the caller's locks.
    std::string seen;
    l.DoToAll([](ElemListe* rec, void* p) { *static_cast<std::string*>(p) += NameOf(rec)[0]; },
              &seen);
    EXPECT_EQ(seen, "dwdw");
    EXPECT_FALSE(l.IsLocked());
    // A byte copy of one record, the caller's.
    TMemo* copy = l.GetCopyElement(2);
    ASSERT_NE(copy, nullptr);
    uint32_t size = 0;
    copy->GetSize(&size);
    EXPECT_EQ(size, sizeof(Piece));
    delete copy;
    EXPECT_EQ(l.GetCopyElement(9), nullptr);
}

TEST(Liste, ForceInListeKeepsARecordNumberValid) {
    PieceListe five;
    for (int i = 0; i < 5; ++i)
        Add(five, "p");
    PieceListe empty;
    struct Case {
        Liste* list;
        uint32_t before;
        uint32_t after;
    };
    for (Case c : {Case{&five, 7, 1}, Case{&five, 5, 5}, Case{&five, 0, 0}, Case{&empty, 3, 0},
                   Case{&empty, 0, 0}}) {
        EULong n(c.before);
        n.SetLimits(2, 9);
        c.list->ForceInListe(&n);
        EXPECT_EQ(uint32_t(n), c.after) << c.before;
        EUShort s(uint16_t(c.before));
        c.list->ForceInListe(&s);
        EXPECT_EQ(uint16_t(s), c.after) << c.before;
    }
    EULong replaced(7);
    replaced.SetLimits(5, 9);
    five.ForceInListe(&replaced);
    EXPECT_EQ(replaced.Min(), 0); // the replaced value has the default limits
}

TEST(Liste, TheNameDialogAnswersCancelUntilTheDialogsInstallIt) {
    DialogGuard guard;
    Piece p("old");
    ElemListe::ResetNameDialog();
    EXPECT_EQ(p.Edit(nullptr), 0);
    EXPECT_EQ(p.EditPlus(nullptr, nullptr), 0);
    EXPECT_EQ(NameOf(&p), "old");
    ElemListe::gNameDialog = [](TKorDoc*, std::string& name) {
        EXPECT_EQ(name, "old");
        name = "a name longer than thirty-one characters";
        return true;
    };
    EXPECT_EQ(p.Edit(nullptr), 1);
    EXPECT_EQ(NameOf(&p), "a name longer t"); // cut to 31 by the dialog, to 15 by the record
    ElemListe::gNameDialog = [](TKorDoc*, std::string& name) {
        name = "ignored";
        return false;
    };
    EXPECT_EQ(p.Edit(nullptr), 0);
    EXPECT_EQ(NameOf(&p), "a name longer t");
}

// ---- Sorting

TEST(ListeTrier, SortsByNameAndUseCountLeavingErasedRecordsOut) {
    PieceListe l;
    Add(l, "b", 0, 10);
    Add(l, "A", 0, 9);
    Add(l, "c", 0, 100);
    Add(l, "gone", 0, 1);
    l.GetElement(4)->Effacer();
    l.Unlock();
    EXPECT_FALSE(l.HasDisplayOrder());
    EXPECT_EQ(SortedNames(l), "b A c"); // the first use sorts with the stored key, 0
    struct Case {
        int16_t key;
        const char* order;
    };
    for (Case c : {Case{1, "A b c"}, Case{2, "c b A"}, Case{0, "b A c"}, Case{4, "A b c"},
                   Case{5, "c b A"}}) {
        l.Trier(c.key);
        EXPECT_FALSE(l.IsLocked());
        EXPECT_EQ(SortedNames(l), c.order) << c.key;
        EXPECT_EQ(l.GetOrdre(), c.key);
    }
    // Key 3 sorts again with the stored key (5), here after a use count changed.
    l.GetElement<Piece>(2)->SetNbUsed(1000);
    l.Unlock();
    l.Trier(3);
    EXPECT_EQ(l.GetOrdre(), 5);
    EXPECT_EQ(SortedNames(l), "A c b");
    EXPECT_EQ(l.GetIDRef(1), 2u);
    EXPECT_EQ(l.GetIDRef(3), 1u);
    EXPECT_EQ(l.GetIDRef(4), 4u); // beyond the order: the position itself
    EXPECT_EQ(NameOf(l.GetElementTrier(4)), "gone");
    l.Unlock();
}

TEST(ListeTrier, LowerCaseLettersSortAsUpperCase) {
    PieceListe l;
    for (const char* name : {"beta", "Alpha", "BETA", "alpha", "_x"})
        Add(l, name);
    l.Trier(1);
    // Compared as "BETA", "ALPHA", "BETA", "ALPHA", "_X": '_' (0x5F) comes after the letters.
    // The exchange sort never exchanges equal texts, but it is not stable: worked by hand, its
    // exchanges (1,2) and (2,4) leave the IDs 2, 4, 3, 1, 5.
    EXPECT_EQ(SortedNames(l), "Alpha alpha BETA beta _x");
    const uint32_t ids[] = {2, 4, 3, 1, 5};
    for (uint32_t i = 1; i <= 5; ++i)
        EXPECT_EQ(l.GetIDRef(i), ids[i - 1]) << i;
}

// ---- Compaction

TEST(Liste, CompactingRemovesErasedRecordsAndRenumbersHeldReferences) {
    Liste l;
    l.IListe(FourCC("PIEC"), nullptr, 0);
    // Each record refers to another: 1 -> 5, 2 -> 3, 3 -> 4, 4 -> 1, 5 -> 2.
    const uint32_t refs[] = {5, 3, 4, 1, 2};
    const char* names[] = {"p1", "p2", "p3", "p4", "p5"};
    for (int i = 0; i < 5; ++i)
        Add(l, names[i], refs[i]);
    l.GetElement(2)->Effacer();
    l.GetElement(4)->Effacer();
    l.Unlock();
    uint32_t used = l.GetTailleData();
    EXPECT_EQ(l.Compacter(), 2 * sizeof(Piece));
    EXPECT_FALSE(l.IsLocked());
    EXPECT_EQ(l.GetNbElem(), 3u);
    EXPECT_EQ(l.GetTailleData(), used - 2 * sizeof(Piece));
    EXPECT_EQ(Names(l), "p1 p3 p5");
    struct Case {
        uint32_t id;
        uint32_t ref;
    };
    // p1 -> p5 (now 3); p3 -> p4 (erased: 0); p5 -> p2 (erased: 0).
    for (Case c : {Case{1, 3}, Case{2, 0}, Case{3, 0}}) {
        auto* p = l.GetElement<Piece>(c.id);
        EXPECT_EQ(p->GetID(), c.id);
        EXPECT_EQ(p->fRef, c.ref) << c.id;
        EXPECT_TRUE(Aligned(p));
    }
    l.Unlock();
    EXPECT_EQ(Add(l, "p6"), 4u);
    // Nothing erased: nothing moves.
    EXPECT_EQ(l.Compacter(), 0u);
    EXPECT_EQ(Names(l), "p1 p3 p5 p6");
}

// A record may give up the end of its room in place (an element whose history is dropped cuts its
// size to its object): the bytes it gave up are freed by the next compaction with those of the
// erased records, and what follows is packed after what it kept.
TEST(Liste, CompactingFreesTheBytesARecordGaveUpInPlace) {
    Liste l;
    l.IListe(FourCC("BLOC"), nullptr, 0);
    const uint32_t queues[] = {40, 64, 64, 16};
    for (uint32_t i = 1; i <= 4; ++i) {
        Bloc* b = l.NouveauAvecQueue<Bloc>(queues[i - 1], queues[i - 1]);
        b->fMark = i;
        for (uint32_t k = 0; k < queues[i - 1]; ++k)
            b->Tail()[k] = uint8_t(i * 16 + k);
        ASSERT_EQ(l.AjouterNouveau(), i);
    }
    const auto slot = [](uint32_t tail) { return (uint32_t(sizeof(Bloc)) + tail + 7) & ~7u; };
    l.GetElement<Bloc>(2)->fErased = true;
    l.GetElement(3)->SetTaille(uint32_t(sizeof(Bloc)) + 8); // keeps 8 bytes of its tail
    l.Unlock();

    EXPECT_EQ(l.Compacter(), slot(64) + slot(64) - slot(8));
    EXPECT_EQ(l.GetNbElem(), 3u);
    EXPECT_EQ(l.GetTailleData(), slot(40) + slot(8) + slot(16));
    const uint32_t marques[] = {1, 3, 4};
    const uint32_t tailles[] = {40, 8, 16};
    const auto* debut = reinterpret_cast<unsigned char*>(l.GetElement(1));
    uint32_t offset = 0;
    for (uint32_t id = 1; id <= 3; ++id) {
        auto* b = l.GetElement<Bloc>(id);
        EXPECT_EQ(reinterpret_cast<unsigned char*>(b) - debut, offset) << id;
        EXPECT_EQ(b->GetID(), id);
        EXPECT_EQ(b->fMark, marques[id - 1]);
        EXPECT_EQ(b->GetTaille(), sizeof(Bloc) + tailles[id - 1]);
        for (uint32_t k = 0; k < tailles[id - 1]; ++k)
            EXPECT_EQ(b->Tail()[k], uint8_t(marques[id - 1] * 16 + k)) << id;
        offset += slot(tailles[id - 1]);
    }
    l.Unlock();
    // The next record goes right after the last one (the block may move as it grows).
    ASSERT_NE(l.NouveauAvecQueue<Bloc>(0, 0), nullptr);
    ASSERT_EQ(l.AjouterNouveau(), 4u);
    EXPECT_EQ(reinterpret_cast<unsigned char*>(l.GetElement(4)) -
                  reinterpret_cast<unsigned char*>(l.GetElement(1)),
              offset);
    l.Unlock();
}

TEST(ListeTrier, CompactingDropsOnlyTheErasedRecordsAtTheEnd) {
    PieceListe l;
    for (const char* name : {"a", "b", "c", "d", "e"})
        Add(l, name);
    l.GetElement(2)->Effacer();
    l.GetElement(5)->Effacer();
    l.Unlock();
    EXPECT_EQ(l.Compacter(), 0u);
    EXPECT_FALSE(l.IsLocked());
    EXPECT_EQ(l.GetNbElem(), 4u);
    EXPECT_EQ(l.GetTailleData(), 4 * sizeof(Piece));
    ElemListe* b = l.GetElement(2);
    EXPECT_TRUE(b->EstEffacable());
    EXPECT_EQ(b->GetID(), 2u);
    l.Unlock();
    EXPECT_EQ(Add(l, "f"), 5u);
    EXPECT_EQ(Names(l), "a b c d f");
}

// ---- Cloning

TEST(Liste, CloningCopiesTheRecordsAndRunsEveryRecordsHook) {
    PieceListe source;
    Add(source, "a", 2);
    Add(source, "b", 1);
    source.GetElement(2)->Effacer();
    source.Unlock();
    PieceListe dest;
    Add(dest, "old1");
    Add(dest, "old2");
    Add(dest, "old3");
    dest.Modified(0);
    ASSERT_EQ(source.LClone(&dest), 0);
    dest.Unlock();
    EXPECT_EQ(dest.GetNbElem(), 2u);
    EXPECT_EQ(dest.GetTailleData(), source.GetTailleData());
    EXPECT_EQ(Names(dest), "a b");
    EXPECT_FALSE(dest.IsModified()); // flags and counters of dest are not touched
    for (uint32_t id = 1; id <= 2; ++id) {
        auto* s = source.GetElement<Piece>(id);
        auto* d = dest.GetElement<Piece>(id);
        EXPECT_EQ(d->GetID(), id);
        EXPECT_EQ(d->fRef, s->fRef);
        EXPECT_EQ(d->fErased, s->fErased);
        EXPECT_EQ(d->fCloned, 1); // the hook repaired the copy in dest
        EXPECT_EQ(s->fCloned, 0);
    }
    source.Unlock();
    dest.Unlock();
    // The copy is independent and grows on its own.
    EXPECT_EQ(Add(dest, "c"), 3u);
    EXPECT_EQ(source.GetNbElem(), 2u);
    // An empty list clones into an empty list.
    PieceListe nothing;
    ASSERT_EQ(nothing.LClone(&dest), 0);
    EXPECT_EQ(dest.GetNbElem(), 0u);
    EXPECT_EQ(Add(dest, "d"), 1u);
}

// ---- The list chunk

TEST_F(ChunkTest, TheChunkMatchesTheHandWrittenFixtureAndReadsBackEqual) {
    PieceListe empty;
    EXPECT_EQ(Written(empty, FourCC("PIE1")), LoadHexFixture("foundation/Liste-empty.hex"));
    int32_t size = 0;
    empty.DoNeedDiskSpace(size);
    EXPECT_EQ(size, 12);

    PieceListe l;
    Add(l, "b", 0, 10);
    Add(l, "A", 3, 9);
    Add(l, "c");
    l.GetElement(3)->Effacer();
    l.Unlock();
    std::string expected = LoadHexFixture("foundation/Liste-three-pieces.hex");
    std::string bytes = Written(l, FourCC("PIE1"));
    EXPECT_EQ(bytes, expected) << HexDump(bytes);
    EXPECT_FALSE(l.IsLocked());

    PieceListe back;
    Add(back, "replaced");
    back.Trier(1);
    back.Modified(0);
    TKorFile f(0, 0);
    OpenWith(f, expected + "END!");
    int32_t tag = 0;
    ASSERT_EQ(f.Read(&tag), 0); // the document reader consumes the tag
    EXPECT_EQ(tag, FourCC("PIE1"));
    ASSERT_EQ(back.ReadListe(&f), 0);
    EXPECT_FALSE(back.IsLocked());
    EXPECT_TRUE(back.IsModified());
    EXPECT_FALSE(back.HasDisplayOrder()); // the order of the replaced records is gone
    EXPECT_EQ(Names(back), "b A c");
    for (uint32_t id = 1; id <= 3; ++id) {
        auto* a = l.GetElement<Piece>(id);
        auto* b = back.GetElement<Piece>(id);
        EXPECT_EQ(b->GetID(), id);
        EXPECT_EQ(b->fRef, a->fRef);
        EXPECT_EQ(b->GetNbUsed(), a->GetNbUsed());
        EXPECT_EQ(b->fErased, a->fErased);
    }
    l.Unlock();
    back.Unlock();
    int32_t after = 0;
    EXPECT_EQ(f.Read(&after), 0);
    EXPECT_EQ(after, FourCC("!DNE")); // the stream stands right after the chunk
    EXPECT_EQ(Written(back, FourCC("PIE1")), expected);
}

TEST_F(ChunkTest, ADamagedChunkFailsAtItsEndAndTheListKeepsItsRecords) {
    const std::string good = LoadHexFixture("foundation/Liste-three-pieces.hex").substr(4);
    const std::string records = good.substr(8); // the 75 bytes of the three records
    const std::string sentinel = Le32(0x12345678);
    auto corrupt = [&](size_t at, char byte) {
        std::string s = good;
        s[at] = byte;
        return s;
    };
    struct Case {
        const char* what;
        std::string bytes;
        uint32_t minStored;
        OSErr err;
        int32_t end; // where the stream is left
    };
    const int32_t size = int32_t(good.size());
    const Case cases[] = {
        {"truncated", good.substr(0, 40), 25, kErrEndOfFile, 40},
        {"length beyond the file", Le32(500) + Le32(3) + records + sentinel, 25, kErrEndOfFile,
         size + 4},
        {"length below the count", Le32(2) + Le32(0) + sentinel, 25, Liste::kErrChunk, 6},
        {"count the bytes cannot hold", Le32(79) + Le32(4) + records + sentinel, 25,
         Liste::kErrChunk, size},
        {"huge count", Le32(79) + Le32(0xFFFFFFFF) + records + sentinel, 1, Liste::kErrChunk, size},
        {"records read past the chunk", Le32(78) + Le32(3) + records + sentinel, 1,
         Liste::kErrChunk, size - 1},
        {"records read less than the chunk", Le32(80) + Le32(3) + records + "X" + sentinel, 1,
         Liste::kErrChunk, size + 1},
        {"record that fails to read", corrupt(8 + 25 + 24, 7) + sentinel, 25, -1, size},
    };
    for (const Case& c : cases) {
        PieceListe l;
        Add(l, "keep1", 2);
        Add(l, "keep2");
        l.fMinStored = c.minStored;
        uint32_t used = l.GetTailleData();
        TKorFile f(0, 0);
        OpenWith(f, c.bytes);
        EXPECT_EQ(l.ReadListe(&f), c.err) << c.what;
        EXPECT_FALSE(l.IsLocked()) << c.what;
        EXPECT_EQ(Names(l), "keep1 keep2") << c.what;
        EXPECT_EQ(l.GetTailleData(), used) << c.what;
        EXPECT_EQ(l.GetElement<Piece>(1)->fRef, 2u) << c.what;
        l.Unlock();
        int32_t mark = -1;
        EXPECT_EQ(f.GetDataMark(mark), 0);
        EXPECT_EQ(mark, c.end) << c.what;
    }
}

TEST_F(ChunkTest, ARecordThatWritesOtherThanItDeclaresFailsTheWrite) {
    PieceListe l;
    Add(l, "honest");
    Add(l, "liar");
    l.GetElement<Piece>(2)->fLie = 1;
    l.Unlock();
    OSErr err = 0;
    Written(l, FourCC("PIE1"), &err);
    EXPECT_EQ(err, Liste::kErrChunk);
}
