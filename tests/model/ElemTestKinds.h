#pragma once
// Element kinds for the tests of the element root, histories and constrained points: one plain
// kind below each intermediate class (no fields of their own), and a segment kind with two end
// points that answers the picking geometry the constrained points resolve against.

#include "model/database/BaseDD.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/Element3D.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"

#include "foundation/TMatrice4.h"
#include "foundation/XDroite.h"
#include "foundation/XPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>

// Type codes no real kind uses.
constexpr uint32_t kTypeTestBase = 0xF1;
constexpr uint32_t kTypeTest3D = 0xF2;
constexpr uint32_t kTypeTestPlat = 0xF3;
constexpr uint32_t kTypeTestTE = 0xF4;
constexpr uint32_t kTypeTestTEB = 0xF5;
constexpr uint32_t kTypeTestTx = 0xF6;
constexpr uint32_t kTypeTestSeg = 0xF7;
constexpr uint32_t kTypeTestAction = ElemBase::kTypeAction;

template <class Base, uint32_t Code> class KindOf : public Base {
public:
    KindOf() { this->SetTaille(sizeof(KindOf)); }
    uint32_t GetType() const override { return Code; }
    void GetName(std::string& name) const override { name = "Test"; }
    void* GetHistoriquePos() override { return ElemBase::ApresObjet(this); }
};

using KindBase = KindOf<ElemBase, kTypeTestBase>;
using Kind3D = KindOf<Element3D, kTypeTest3D>;
using KindPlat = KindOf<ElementPlat, kTypeTestPlat>;
using KindTE = KindOf<ElementTE, kTypeTestTE>;
using KindTEB = KindOf<ElementTEB, kTypeTestTEB>;
using KindTx = KindOf<ElementTx, kTypeTestTx>;
using KindAction = KindOf<ElemBase, kTypeTestAction>;

// A segment from a to b: characteristic points 0 (a) and 1 (b), one segment, the nearest point
// on the segment, the nearest end, and a face plane given by the test. Its construction takes
// the two ends from its first two constrained points; the answer to give and a change of its
// first parameter are the test's to set.
class KindSeg : public ElementTE {
public:
    KindSeg() { SetTaille(sizeof(KindSeg)); }
    uint32_t GetType() const override { return kTypeTestSeg; }
    void GetName(std::string& name) const override { name = "Seg"; }
    void* GetHistoriquePos() override { return ApresObjet(this); }

    int16_t GetPt(XPoint3* out, uint32_t n) override {
        if (n > 1) return -1;
        *out = n == 0 ? a : b;
        return 0;
    }
    uint32_t CoinProche(XPoint3* p) override { return Distance(*p, a) <= Distance(*p, b) ? 0 : 1; }
    uint32_t GetNbSegment() override { return 1; }
    void GetSegment(uint32_t, XPoint3& p, XPoint3& q) override {
        p = a;
        q = b;
    }
    void PointProche(XPoint3* p) override {
        XDroite d;
        d.InitFini(a, b);
        *p = d.PlusProche(*p);
    }
    void GetPlan(XPlan& plan, uint32_t n) override { plan = n == 0 ? face : XPlan(); }
    int16_t CalculEncombrement() override {
        SetEncombrement(XPoint3(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)),
                        XPoint3(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)));
        return 1;
    }
    int16_t ModifierElem(TMatrice4* m, uint8_t only) override {
        if (m) {
            a = m->Transforme(a);
            b = m->Transforme(b);
        }
        return ElementTE::ModifierElem(m, only);
    }
    int16_t ExecuteHisto(Historique* h) override {
        ++executions;
        if (reponse != 0) return reponse;
        h->GetPt(&a, 1, GetBase());
        h->GetPt(&b, 2, GetBase());
        if (nouveauParam1) h->SetParam(nouveauParam1, 1);
        if (comptesApres) h->Init(h->GetNumFonction(), comptesApres, h->GetNbParam());
        return 0;
    }

    XPoint3 a;
    XPoint3 b;
    XPlan face;
    int16_t reponse = 0;
    double nouveauParam1 = 0;
    uint32_t comptesApres = 0; // the constrained-point count the construction leaves
    int executions = 0;
};

// An element whose type code the test chooses (the kinds the database tests by code: blocks,
// openings, accessories, meshes, dimensions, contours...), with a history position. A kind
// derived from it with fields of its own answers its own history position.
class KindCode : public Element3D {
public:
    KindCode() { SetTaille(sizeof(KindCode)); }
    uint32_t GetType() const override { return type; }
    void* GetHistoriquePos() override { return ApresObjet(this); }

    uint32_t type = 0;
};

// Room for K and a history of n points and m parameters at the end of the base, K built there
// with the base's attributes (IElemBase), size and room the full size, and the history made when
// withHistory. Not registered yet: AjouterElement does it.
template <class K>
K* NouvelElement(BaseDD& base, bool withHistory = false, uint32_t function = 0, uint32_t n = 0,
                 uint32_t m = 0, Historique** history = nullptr) {
    uint32_t size = uint32_t(sizeof(K)) + (withHistory ? uint32_t(Historique::Taille(n, m)) : 0);
    void* place = base.GetNouveau(size);
    if (!place) return nullptr;
    K* e = ::new (place) K;
    e->SetTaille(size);
    e->IElemBase(&base, nullptr);
    if (withHistory) {
        Historique* h = nullptr;
        EXPECT_EQ(e->GetNewHistorique(&h, function, n, m), 0);
        if (history) *history = h;
    }
    return e;
}

// Registers the element just built; answers its ID.
inline uint32_t Ajoute(BaseDD& base, ElemBase* e, uint8_t first = 1) {
    EXPECT_EQ(base.AjouterElement(e, first, 0), 0);
    uint32_t id = base.GetNbElem();
    return id;
}

// A free point at (x, y, z).
inline PntC Libre(double x, double y, double z) {
    PntC p;
    XPoint3 at(x, y, z);
    p.Init(&at);
    return p;
}

// Characteristic point n of element ref, stored at (-1, -1, -1).
inline PntC Sur(uint32_t ref, int32_t n) {
    PntC p;
    XPoint3 at(-1, -1, -1);
    p.Init(eExtremite, &at, ref, n, 0, 0, nullptr, 0, 0);
    return p;
}

// Registers the test kinds in the type-code table (and forgets them at the end of the test).
class ScopedTestKinds {
public:
    ScopedTestKinds() {
        ElemTypeTable::Reset();
        Add<KindBase>(kTypeTestBase);
        Add<Kind3D>(kTypeTest3D);
        Add<KindPlat>(kTypeTestPlat);
        Add<KindTE>(kTypeTestTE);
        Add<KindTEB>(kTypeTestTEB);
        Add<KindTx>(kTypeTestTx);
        Add<KindSeg>(kTypeTestSeg);
    }
    ~ScopedTestKinds() { ElemTypeTable::Reset(); }
    ScopedTestKinds(const ScopedTestKinds&) = delete;
    ScopedTestKinds& operator=(const ScopedTestKinds&) = delete;

    template <class K> static void Add(uint32_t code) {
        EXPECT_EQ(ElemTypeTable::Enregistrer(ElemTypeTable::GenreDe<K>(code)), 0);
    }
};
