/*
 * Gives the search tests a database filled with elements whose answers are chosen by hand, so that
 * no real geometry takes part. A test passes flags and a lambda to Ajoute, which builds a Faux in
 * memory obtained from the base, lets the lambda set its fields, adds it and returns its ID. The
 * searches then reach those fields through the overridden ElemBase methods. The base and its lock
 * are shared by a whole test: Ajoute and Elem unlock it when they finish, so a test that needs a
 * lock takes it afterwards.
 */
#pragma once
// A stand-in element whose distances, boxes, numbered points, nearest point, intersections and
// sight answers are fields set by hand, and a fixture with a base of them.

#include "tools/commun/Chercher.h"

#include "hidden/Viseur.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"

#include <gtest/gtest.h>

#include <new>

namespace tools_tests {

// A stand-in element: everything the searches ask is a field.
class Faux : public ElemBase {
public:
    uint32_t type = BaseDD::kTypeSegment;
    double dist = 0;
    bool avecBoite = true;
    XPoint3 bas{0, 0, 0};
    XPoint3 haut{0, 0, 0};
    int nbPts = 0;
    XPoint3 pts[3];
    int nbInter = 0;
    double inter[2] = {0, 0};
    bool enVue = false;
    double oeil = 0;
    double lat = 0;
    XPoint3 proche{0, 0, 0};
    uint32_t coin = 0;
    int32_t seg = 0;
    int32_t face = 0;

    uint32_t GetType() const override { return type; }
    int16_t GetEncombrement(XPoint3* a, XPoint3* b) override {
        if (!avecBoite) return 0;
        *a = bas;
        *b = haut;
        return 1;
    }
    double DistPtElem(XPoint3*) override { return dist; }
    int16_t GetPt(XPoint3* out, uint32_t n) override {
        // -1 means there is no such point and 0 means success, so a caller must not read the
        // answer as a yes or no.
        if (int(n) >= nbPts) return -1;
        *out = pts[n];
        return 0;
    }
    int32_t InterDroite(XPoint3&, XPoint3&, double* out, int32_t max) override {
        // inter has two places, so nbInter must not exceed 2; max protects only the caller's
        // array.
        int32_t k = 0;
        for (; k < nbInter && k < max; ++k)
            out[k] = inter[k];
        return k;
    }
    bool IsInSight(Viseur&) override { return enVue; }
    XPoint3 GetPointProche(Viseur&) override { return pts[0]; }
    void PointProche(XPoint3* p) override { *p = proche; }
    uint32_t CoinProche(XPoint3*) override { return coin; }
    int32_t SegProche(XPoint3*, TDessin*) override { return seg; }
    int32_t FaceProche(XPoint3*, TDessin*, uint32_t) override { return face; }
    double DistanceOeil(Viseur&) override { return oeil; }
    double DistanceLat(Viseur&) override { return lat; }
};

constexpr uint32_t kVu = chercher::kTrace | chercher::kSelectionnable;

class AvecFaux : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0); }
    void TearDown() override { base.Unlock(); }

    // A stand-in added to the base, with the given flags; answers its ID.
    template <class Init> uint32_t Ajoute(uint32_t flags, Init init) {
        void* place = base.GetNouveau(sizeof(Faux));
        EXPECT_NE(place, nullptr);
        Faux* e = ::new (place) Faux;
        e->SetTaille(sizeof(Faux));
        e->SetTailleMax(sizeof(Faux));
        e->SetBase(&base);
        e->FlagON(flags);
        // Runs after the defaults and flags are set, so the lambda can override both, and before
        // the element is added.
        init(*e);
        EXPECT_EQ(base.AjouterElement(e, 1, 0), 0);
        base.Unlock();
        // An added element takes the next number, so the count after adding is its ID.
        return base.GetNbElem();
    }
    uint32_t AjouteADistance(double d, uint32_t flags = kVu) {
        return Ajoute(flags, [&](Faux& e) {
            e.dist = d;
            e.bas = XPoint3(-10, -10, -10);
            e.haut = XPoint3(10, 10, 10);
        });
    }
    Faux* Elem(uint32_t id) {
        auto* e = static_cast<Faux*>(base.GetElem(id));
        // The pointer is returned with the base unlocked: use it at once, before anything is added
        // to the base.
        base.Unlock();
        return e;
    }
    uint32_t Id(ElemBase* e) const { return e ? e->GetID() : 0; }

    BaseDD base;
    XPoint3 origine{0, 0, 0};
};

} // namespace tools_tests
