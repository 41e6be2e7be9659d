#pragma once
// A small model for the tests of the database operations: a base of test elements built by the
// test, a document whose drawing records what the operations draw, and the helpers that read the
// families back.

#include "ElemTestKinds.h"

#include "model/services/DocHooks.h"
#include "model/services/TraceServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An element that writes its drawing into a journal: "+id" drawn, "-id" erased.
class KindTrace : public Element3D {
public:
    static constexpr uint32_t kType = 0xF9;
    KindTrace() { SetTaille(sizeof(KindTrace)); }
    uint32_t GetType() const override { return kType; }
    void GetName(std::string& name) const override { name = "Trace"; }
    void* GetHistoriquePos() override { return ApresObjet(this); }
    void Trace(TDessin* drawing) override;
};

// The drawing services: the write mode, the passes opened and closed, what is drawn.
class EcranServices : public TraceServices {
public:
    int16_t SetWrMode(TDessin*, int16_t m) override {
        int16_t old = mode;
        mode = m;
        return old;
    }
    void BeginDrawing(TDessin*) override { journal.push_back("begin"); }
    void EndDrawing(TDessin*, BaseDD*) override { journal.push_back("end"); }
    bool UseOpenGL(TDessin*) override { return openGL; }

    int16_t mode = 1;
    bool openGL = false;
    std::vector<std::string> journal;
};

inline EcranServices gEcran;

inline void KindTrace::Trace(TDessin*) {
    gEcran.journal.push_back((gEcran.mode == 2 ? "-" : "+") + std::to_string(GetID()));
}

// A document no one looks into, whose drawing is a token, and its regeneration switch.
inline unsigned char gDocument[8];
inline unsigned char gDessin[8];
inline bool gRegenerationAuto = false;

inline TKorDoc* Document() {
    return reinterpret_cast<TKorDoc*>(gDocument);
}

class OperationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ElemBase::AtLaunch(), 0);
        ASSERT_EQ(base.IBaseDD(Document(), keepUndo, 0), 0);
        gEcran.journal.clear();
        gEcran.mode = 1;
        gEcran.openGL = false;
        gRegenerationAuto = false;
        gTraceServices.Install(&gEcran);
        gDocDessin = [](TKorDoc* doc) {
            return doc == Document() ? reinterpret_cast<TDessin*>(gDessin) : nullptr;
        };
        gDocRegenerationAuto = [](TKorDoc*) { return gRegenerationAuto; };
    }
    void TearDown() override {
        base.Unlock();
        gTraceServices.Reset();
        ResetDocHooks();
        EXPECT_EQ(ElemBase::AtExit(), 0);
    }

    // An element of kind K added as the first of a new operation, with its parents; its ID.
    template <class K = KindTrace> uint32_t Add(uint32_t father = 0, uint32_t mother = 0) {
        base.Unlock();
        K* e = NouvelElement<K>(base);
        e->SetIDPere(father);
        e->SetIDMere(mother);
        uint32_t id = Ajoute(base, e);
        base.Unlock();
        RelinkParents(id);
        return id;
    }
    // A segment from (x, 0, 0) to (x + 1, 0, 0) whose history holds the points.
    uint32_t AddHisto(std::vector<PntC> points, double x = 0) {
        base.Unlock();
        Historique* h = nullptr;
        KindSeg* s = NouvelElement<KindSeg>(base, true, 5, uint32_t(points.size()), 0, &h);
        for (uint32_t i = 0; i < points.size(); ++i)
            h->SetPntC(points[i], i + 1);
        s->a = XPoint3(x, 0, 0);
        s->b = XPoint3(x + 1, 0, 0);
        uint32_t id = Ajoute(base, s);
        base.Unlock();
        return id;
    }
    void RelinkParents(uint32_t id) {
        ElemBase* e = E(id);
        uint32_t father = e->GetIDPere();
        uint32_t mother = e->GetIDMere();
        if (father) E(father)->MiseAJourFamille(0);
        if (mother) E(mother)->MiseAJourFamille(0);
        base.Unlock();
    }
    ElemBase* E(uint32_t id) { return base.GetElem(id); }
    uint32_t Flags(uint32_t id) {
        uint32_t f = E(id)->GetFlags();
        base.Unlock();
        return f;
    }
    bool Selected(uint32_t id) {
        bool s = E(id)->Is(ElemBase::kOperable);
        base.Unlock();
        return s;
    }
    void Select(uint32_t id) {
        E(id)->FlagON(ElemBase::kSelection);
        base.Unlock();
    }
    std::vector<uint32_t> SelectedIds() {
        std::vector<uint32_t> ids;
        for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
            if (E(id)->Is(ElemBase::kOperable)) ids.push_back(id);
        base.Unlock();
        return ids;
    }
    std::vector<uint32_t> Chain(uint32_t parent) {
        std::vector<uint32_t> ids;
        ElemBase* p = E(parent);
        for (ElemBase* e = p->GetFirstEnfant(); e && ids.size() < 20; e = p->GetNextEnfant(e))
            ids.push_back(e->GetID());
        base.Unlock();
        return ids;
    }

    uint8_t keepUndo = 0; // a test of the snapshots sets it in its constructor
    BaseDD base;
};
