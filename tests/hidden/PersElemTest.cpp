// The arena protocol on two small arena classes: a record with a variable tail of values, and a
// container that keeps such records in place after its header.

#include "hidden/PersElem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <vector>

namespace {

// A fixed part, then fNb 32-bit values in the object's capacity.
class Valeurs : public PersElem {
public:
    static constexpr uint32_t kFixe = 32; // vtable, block handle, size, capacity, count, padding

    uint32_t CalculTaille() const override {
        ++fCalculs;
        return StockeTaille(kFixe + 4 * uint32_t(fNb));
    }
    uint32_t GetTailleMini() const override { return Aligne(kFixe); }

    // Appends a value when the capacity has room for it.
    bool Ajoute(int32_t v) {
        if (kFixe + 4 * uint32_t(fNb + 1) > GetTailleMax()) return false;
        reinterpret_cast<int32_t*>(GetSuite(kFixe))[fNb++] = v;
        OublieTaille();
        return true;
    }
    int32_t Get(int32_t i) const { return reinterpret_cast<const int32_t*>(GetSuite(kFixe))[i]; }
    int32_t GetNb() const { return fNb; }

    mutable int32_t fCalculs = 0;

private:
    int32_t fNb = 0;
};
static_assert(sizeof(Valeurs) <= Valeurs::kFixe);

// A header, then its members in place.
class Groupe : public PersElem {
public:
    static constexpr uint32_t kEntete = 32;

    uint32_t CalculTaille() const override {
        uint32_t n = kEntete;
        char* p = GetSuite(kEntete);
        for (int32_t i = 0; i < fNb; ++i) {
            uint32_t t = reinterpret_cast<PersElem*>(p)->GetTaille();
            n += t;
            p += t;
        }
        return StockeTaille(n);
    }
    uint32_t GetTailleMini() const override { return kEntete; }

    // Opens a member at the end of the content with all the free space, or null.
    Valeurs* Ouvre() {
        if (IsNotTailleDispo(Valeurs::kFixe)) return nullptr;
        uint32_t libre = GetTailleDispo();
        auto* v = new (GetSuivant()) Valeurs();
        v->SetTaille(libre);
        return v;
    }
    // Accepts the member just built when it fits.
    bool Accepte() {
        auto* v = reinterpret_cast<PersElem*>(GetSuivant());
        uint32_t t = v->GetTaille();
        if (IsNotTailleDispo(t)) return false;
        v->SetVraieTaille();
        ++fNb;
        OublieTaille();
        return true;
    }
    Valeurs* Membre(int32_t i) const {
        char* p = GetSuite(kEntete);
        for (int32_t k = 0; k < i; ++k)
            p = reinterpret_cast<PersElem*>(p)->GetSuivant();
        return reinterpret_cast<Valeurs*>(p);
    }
    int32_t GetNb() const { return fNb; }

private:
    int32_t fNb = 0;
};
static_assert(sizeof(Groupe) <= Groupe::kEntete);

} // namespace

TEST(PersElemTest, SizeAndCapacity) {
    std::vector<uint64_t> zone(16);
    auto* v = new (zone.data()) Valeurs();
    EXPECT_EQ(v->GetObjectHandle(), nullptr); // built in place: no block of its own
    EXPECT_EQ(v->GetTailleMax(), 0u);
    // The size is computed on the first request, and by GetSuivant.
    EXPECT_EQ(v->fCalculs, 0);
    EXPECT_EQ(v->GetSuivant(), reinterpret_cast<char*>(zone.data()) + 32);
    EXPECT_EQ(v->fCalculs, 1);
    EXPECT_EQ(v->GetTaille(), 32u);
    EXPECT_EQ(v->fCalculs, 1);

    v->SetTaille(128);
    EXPECT_EQ(v->GetTailleDispo(), 96u);
    EXPECT_FALSE(v->IsNotTailleDispo(96));
    EXPECT_TRUE(v->IsNotTailleDispo(97));
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(v->Ajoute(10 * i));
    // 32 + 12 bytes, rounded up so that a following object stays aligned.
    EXPECT_EQ(v->GetTaille(), 48u);
    EXPECT_EQ(v->Get(2), 20);
    EXPECT_EQ(v->GetTailleCopie(), 48u);

    // A capacity at or above the size keeps it; below, the size is forgotten.
    int32_t calculs = v->fCalculs;
    v->SetTaille(48);
    EXPECT_EQ(v->GetTailleDispo(), 0u);
    EXPECT_FALSE(v->IsNotTailleDispo(0));
    EXPECT_EQ(v->fCalculs, calculs);
    v->SetTaille(40);
    EXPECT_EQ(v->GetTaille(), 48u);
    EXPECT_EQ(v->fCalculs, calculs + 1);
    // A size beyond the capacity leaves no free space (not a wrapped-around figure).
    EXPECT_EQ(v->GetTailleDispo(), 0u);
    EXPECT_TRUE(v->IsNotTailleDispo(1));
    v->SetVraieTaille();
    EXPECT_EQ(v->GetTailleMax(), 48u);
    v->SetTailleMini();
    EXPECT_EQ(v->GetTailleMax(), 32u);
    v->~Valeurs();
}

TEST(PersElemTest, MembersLaidEndToEnd) {
    std::vector<uint64_t> zone(32); // 256 bytes
    auto* g = new (zone.data()) Groupe();
    g->SetTaille(256);
    EXPECT_EQ(g->GetTaille(), 32u);
    const int32_t longueurs[] = {1, 0, 6};
    for (int32_t n : longueurs) {
        Valeurs* v = g->Ouvre();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->GetTailleMax(), 256u - g->GetTaille());
        for (int32_t i = 0; i < n; ++i)
            v->Ajoute(100 * n + i);
        EXPECT_TRUE(g->Accepte());
    }
    // Sizes 40, 32 and 56: the members follow each other at 32, 72 and 104.
    EXPECT_EQ(g->GetNb(), 3);
    EXPECT_EQ(g->GetTaille(), 32u + 40 + 32 + 56);
    const char* base = reinterpret_cast<const char*>(zone.data());
    EXPECT_EQ(reinterpret_cast<char*>(g->Membre(1)) - base, 72);
    EXPECT_EQ(reinterpret_cast<char*>(g->Membre(2)) - base, 104);
    EXPECT_EQ(g->Membre(2)->GetNb(), 6);
    EXPECT_EQ(g->Membre(2)->Get(5), 605);
    EXPECT_EQ(g->Membre(0)->Get(0), 100);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(reinterpret_cast<uintptr_t>(g->Membre(i)) % PersElem::kAlignement, 0u);

    // The remaining 96 bytes take a member of at most 16 values; one that grew beyond the free
    // space could not have been built, and an empty container refuses nothing it has room for.
    Valeurs* v = g->Ouvre();
    ASSERT_NE(v, nullptr);
    int32_t n = 0;
    while (v->Ajoute(n))
        ++n;
    EXPECT_EQ(n, 16);
    EXPECT_TRUE(g->Accepte());
    EXPECT_EQ(g->GetTailleDispo(), 0u);
    EXPECT_EQ(g->Ouvre(), nullptr);
}
