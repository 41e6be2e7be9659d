#pragma once
// Shared helpers of the drafting tests: comparisons of points, a primitive visitor that writes
// down what it is sent, records read and written through the database, elements built in a
// base with the drafting launch, and histories made from their constrained points.

#include "elements/drafting/Drafting.h"
#include "foundation/TKorFile.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/settings/ElemParam.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"
#include "model/elements/ProcAction.h"

#include "platform/system/Locale.h"
#include "support/ElemRecord.h"
#include "support/HexFixture.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

// The helpers live in a namespace of their own: the building's test support, which some drafting
// tests use too, has helpers of the same names with other tolerances.
namespace drafting_tests {

// ---- Points

inline ::testing::AssertionResult PointsProches(const char* ea, const char* eb, const XPoint3& a,
                                                const XPoint3& b) {
    if (std::fabs(a.x - b.x) <= 1e-6 && std::fabs(a.y - b.y) <= 1e-6 &&
        std::fabs(a.z - b.z) <= 1e-6)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ea << " = (" << a.x << ", " << a.y << ", " << a.z << "), " << eb << " = (" << b.x
           << ", " << b.y << ", " << b.z << ")";
}
#define EXPECT_POINT(a, b) EXPECT_PRED_FORMAT2(PointsProches, a, b)

inline XPoint3 P(double x, double y, double z) {
    return XPoint3(x, y, z);
}

inline XPoint3 AsPoint(const XVecteur3& v) {
    return XPoint3(v.x, v.y, v.z);
}

// ---- A visitor that writes down its calls, the points rounded to 1e-6

inline std::string Texte(const XPoint3& p) {
    auto n = [](double v) {
        v = std::round(v * 1e6) / 1e6;
        // In the "C" locale: the suite also runs with a comma-decimal process locale.
        char texte[64];
        platform::system::SnprintfC(texte, sizeof texte, "%f", v);
        std::string s = texte;
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s == "-0" ? std::string("0") : s;
    };
    return "(" + n(p.x) + " " + n(p.y) + " " + n(p.z) + ")";
}

class Enregistreur : public ProcAction {
public:
    void ActionPlume(uint32_t type, uint32_t width, uint32_t colour, uint32_t pattern) override {
        journal.push_back("plume " + std::to_string(type) + " " + std::to_string(width) + " " +
                          std::to_string(colour) + " " + std::to_string(pattern));
    }
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override {
        journal.push_back("seg " + Texte(a) + " " + Texte(b));
        return 0;
    }
    int16_t ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) override {
        journal.push_back("cer " + Texte(a) + " " + Texte(b) + " " + Texte(c));
        return 0;
    }
    int16_t ActionArc(const XPoint3& a, const XPoint3& b, const XPoint3& c) override {
        journal.push_back("arc " + Texte(a) + " " + Texte(b) + " " + Texte(c));
        return 0;
    }
    std::vector<std::string> journal;
};

// ---- The drafting launch with a database for the length of a test

class AvecDrafting : public ::testing::Test {
protected:
    void SetUp() override {
        ElemTypeTable::Reset();
        ASSERT_EQ(LaunchDrafting(), 0);
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
    }
    void TearDown() override {
        base.Unlock();
        ElemTypeTable::Reset();
        ResetDrafting();
    }

    // A new element of kind K in a record with room for a history of n points and m
    // parameters (none when n and m are 0), set up by init and added; answers its ID.
    template <class K, class Init>
    uint32_t Ajoute(Init init, uint32_t n = 0, uint32_t m = 0, uint32_t function = 0,
                    std::vector<PntC> points = {}, std::vector<double> params = {}) {
        const bool histo = n || m || function;
        const uint32_t size = uint32_t(sizeof(K) + (histo ? Historique::Taille(n, m) : 0));
        void* place = base.GetNouveau(size);
        EXPECT_NE(place, nullptr);
        if (!place) return 0;
        K* e = ::new (place) K;
        e->SetTaille(size);
        e->SetTailleMax(size);
        init(*e);
        if (histo) {
            Historique* h = nullptr;
            EXPECT_EQ(e->GetNewHistorique(&h, function, n, m), 0);
            for (size_t i = 0; i < points.size(); ++i)
                h->SetPntC(points[i], uint32_t(i + 1));
            for (size_t i = 0; i < params.size(); ++i)
                h->SetParam(params[i], uint32_t(i + 1));
        }
        EXPECT_EQ(base.AjouterElement(e, 1, 0), 0);
        base.Unlock();
        return base.GetNbElem();
    }
    template <class K> K* Elem(uint32_t id) {
        K* e = dynamic_cast<K*>(base.GetElem(id));
        base.Unlock();
        return e;
    }

    BaseDD base;
};

// ---- Constrained points and histories

inline PntC Libre(double x, double y, double z) {
    PntC p;
    XPoint3 at(x, y, z);
    p.Init(&at);
    return p;
}

// A click on element id at (x, y, z).
inline PntC Sur(uint32_t id, double x, double y, double z) {
    PntC p;
    XPoint3 at(x, y, z);
    p.Init(eReference, &at, id, 0, 0, 0, nullptr, 0, 0);
    return p;
}

// A history of its own storage, outside any record.
class Histo {
public:
    Histo(uint32_t function, const std::vector<PntC>& points, const std::vector<double>& params)
        : fOctets(size_t(Historique::Taille(uint32_t(points.size()), uint32_t(params.size())) / 8 +
                         1)) {
        Get()->Init(function, uint32_t(points.size()), uint32_t(params.size()));
        for (size_t i = 0; i < points.size(); ++i)
            Get()->SetPntC(points[i], uint32_t(i + 1));
        for (size_t i = 0; i < params.size(); ++i)
            Get()->SetParam(params[i], uint32_t(i + 1));
    }
    Historique* Get() { return reinterpret_cast<Historique*>(fOctets.data()); }

private:
    std::vector<uint64_t> fOctets;
};

// ---- Records

using test_records::Fixture;
using test_records::Lire;
using test_records::RecordOf;
using test_records::Reglages;

} // namespace drafting_tests

using namespace drafting_tests;
