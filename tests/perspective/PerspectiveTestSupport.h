#pragma once
// Shared fixture of the perspective tests: a database of test element kinds, a run's parameters
// with an object group, a volume group and a mask list laid out in a test-owned arena, the
// engine's scratch areas, and the perspective construction launched.

#include "hidden/VolumeTestSupport.h"
#include "model/ElemTestKinds.h"

#include "foundation/BilanPers.h"
#include "hidden/EqFixe.h"
#include "hidden/EqListe.h"
#include "hidden/PersGroupe.h"
#include "hidden/PrmPers.h"
#include "hidden/VolGroupe.h"
#include "perspective/Perspective.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace perspective_tests {

// What the elements' hooks were asked, in order: a letter for the hook, then the element's ID.
inline std::vector<std::string> gJournal;

inline std::string Journal() {
    std::string s;
    for (const std::string& e : gJournal)
        s += (s.empty() ? "" : " ") + e;
    return s;
}

// A test element with a box from (0, 0, 0) to (x, 10, 10) and the sizes the test gives. Its
// segment hook builds one segment along its box's lower edge; a mask switch makes its masks a
// constant '__CA' entry, which hides everything.
class KindPers : public Element3D {
public:
    static constexpr uint32_t kType = 0xFB;
    KindPers() {
        SetTaille(sizeof(KindPers));
        SetEncombrement(XPoint3(0, 0, 0), XPoint3(100, 10, 10));
    }
    uint32_t GetType() const override { return kType; }
    void* GetHistoriquePos() override { return ApresObjet(this); }
    int16_t CalculEncombrement() override { return 1; }
    int16_t GetEncombrement(XPoint3* min, XPoint3* max) override {
        if (sansBoite) return 0;
        return Element3D::GetEncombrement(min, max);
    }

    uint32_t GetTailleSeg() const override { return seg; }
    uint32_t GetTailleFac() const override { return fac; }
    uint32_t GetTailleCer() const override { return cer; }
    uint32_t GetTaillePnt() const override { return pnt; }
    uint32_t GetTailleVolume() const override { return volume; }
    uint32_t GetTailleMasque() const override { return masque; }
    uint32_t GetTailleMasqueCoupe(PrmPers&) const override { return masqueCoupe; }
    int32_t ExactVisibleGlobal(EqListe&) override { return exacte; }

    void CreeSeg(PrmPers& prm) const override {
        Note("S");
        PersGroupe* g = prm.GetObjet();
        XPoint3 min, max;
        const_cast<KindPers*>(this)->GetEncombrement(&min, &max);
        new (g->GetSuivant()) SegTemoin(min, XPoint3(max.x, min.y, min.z));
        g->AjouteLeSuivant();
    }
    void CreeFac(PrmPers&) const override { Note("F"); }
    void CreeCer(PrmPers&) const override { Note("C"); }
    void CreePnt(PrmPers&) const override { Note("P"); }
    void CreeVolume(PrmPers& prm) const override {
        if (prm.GetVolume() == VolPers::fAuxil) return; // the root's masks at work
        Note("V");
        if (volumeFacette) {
            XPoint3 coins[4] = {XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(10, 10, 0),
                                XPoint3(0, 10, 0)};
            prm.GetVolume()->AjouteFac4(coins);
        }
    }
    void CreeMasque(PrmPers& prm) const override {
        Note("M");
        if (masqueTotal && prm.GetMasque()) prm.GetMasque()->AjouteFixe(kCA);
        if (masqueNul && prm.GetMasque()) prm.GetMasque()->AjouteFixe(kVI);
        if (pierre) prm.SetObsInStone();
    }

    // The box from (x0, 0, 0) to (x1, 10, 10).
    void Boite(double x0, double x1) { SetEncombrement(XPoint3(x0, 0, 0), XPoint3(x1, 10, 10)); }
    void Note(const char* hook) const { gJournal.push_back(hook + std::to_string(GetID())); }

    uint32_t seg = 0, fac = 0, cer = 0, pnt = 0;
    uint32_t volume = 0, masque = 0, masqueCoupe = 0;
    int32_t exacte = kPA;
    bool sansBoite = false;
    bool masqueTotal = false; // its mask hides everything
    bool masqueNul = false;   // its mask hides nothing
    bool volumeFacette = false;
    bool pierre = false;
};

// A kind whose every creation hook only notes itself, to follow a strategy over a family.
class KindTrace : public KindPers {
public:
    static constexpr uint32_t kType = 0xFC;
    KindTrace() { SetTaille(sizeof(KindTrace)); }
    uint32_t GetType() const override { return kType; }
    void* GetHistoriquePos() override { return ApresObjet(this); }
    void CreeObj(PrmPers&) const override { Note("O"); }
    void CreeObjOrient(PrmPers&) override { Note("Z"); }
    void CreeVolume(PrmPers&) const override { Note("V"); }
    void CreeMasque(PrmPers&) const override { Note("M"); }
    void CreeObjMasque(PrmPers&) override { Note("Y"); }
    void CreeObjMasqueCoupe(PrmPers& prm) override {
        Note("X");
        Masque(prm);
    }
    void CreeMasqueCoupe(PrmPers&) const override { Note("C"); }
    void CreeMasqueSansCoupe(PrmPers& prm) const override {
        Note("R");
        Masque(prm);
    }
    void CreeMasqueInterCoupe(PrmPers& prm, int32_t slab) const override {
        Note(("Q" + std::to_string(slab) + ":").c_str());
        Masque(prm);
    }
    void CreeObjCoupe(PrmPers&) const override { Note("K"); }
    void CreeObjSansCoupe(PrmPers&) const override { Note("N"); }
    void CreeFaceCoupe(PrmPers&, int32_t plane) const override {
        Note(("F" + std::to_string(plane) + ":").c_str());
    }
    void CreeFaceCoupeSeule(PrmPers&, int32_t plane) const override {
        Note(("G" + std::to_string(plane) + ":").c_str());
    }
    void CreeObjInterCoupe(PrmPers&, int32_t slab) const override {
        Note(("I" + std::to_string(slab) + ":").c_str());
    }
    // With the switch on, the section mask hooks add a constant '__CA' entry.
    void Masque(PrmPers& prm) const {
        if (masqueSection && prm.GetMasque()) prm.GetMasque()->AjouteFixe(kCA);
    }
    bool masqueSection = false;
};

// A mask that answers code (hidden by default) for every box reaching beyond x = limit and
// sees the others, in its quick and its exact answers.
class MasqueAuDela : public EqFixe {
public:
    explicit MasqueAuDela(double limit, int32_t code = kCA) : fLimite(limit), fCode(code) {
        Init(kVI);
        SetTaille(Aligne(sizeof(MasqueAuDela)));
    }
    int32_t Voir(const Envelope& boite) const override { return ExactVoir(boite); }
    int32_t ExactVoir(const Envelope& boite) const override {
        return boite.GetMax().x > fLimite ? fCode : kVI;
    }
    uint32_t CalculTaille() const override { return StockeTaille(sizeof(MasqueAuDela)); }
    EqPers* Copie(void* place, uint32_t capacite) const override {
        auto* copie = new (place) MasqueAuDela(fLimite, fCode);
        copie->SetTaille(capacite);
        return copie;
    }
    double fLimite;
    int32_t fCode;
};

class PersTest : public ::testing::Test {
protected:
    void SetUp() override {
        gJournal.clear();
        gBilanPers.Init();
        ScopedTestKinds::Add<KindPers>(KindPers::kType);
        ScopedTestKinds::Add<KindTrace>(KindTrace::kType);
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
        LaunchPerspective();
        prm.SetCumulVolumes(1);
        prm.SetPlace(arene.Debut(), 40000, 20000, 40000);
        EqPers::InitAuxil(auxMasques.Debut(), auxMasques.Octets());
        PersObj::InitAuxil(auxObjets.Debut(), auxObjets.Octets());
        VolPers::InitAuxil(auxVolumes.Debut(), auxVolumes.Octets());
    }
    void TearDown() override {
        base.Unlock();
        EqPers::ResetAuxil();
        PersObj::ResetAuxil();
        VolPers::ResetAuxil();
        ResetPerspective();
        gBilanPers.Init();
    }

    // A new element of kind K, shown, pickable, selectable, selected, with the given father.
    template <class K = KindPers> K* Add(uint32_t father = 0) {
        base.Unlock();
        K* e = NouvelElement<K>(base);
        uint32_t id = Ajoute(base, e);
        base.Unlock();
        K* k = static_cast<K*>(base.GetElem(id));
        k->FlagON(ElemBase::kTrace | ElemBase::kSelection | ElemBase::kPickable |
                  ElemBase::kSelectionnable);
        k->FlagOFF(ElemBase::kMort);
        if (father) {
            k->SetIDPere(father);
            base.GetElem(father)->MiseAJourFamille(0);
        }
        return static_cast<K*>(base.GetElem(id));
    }
    template <class K = KindPers> K* E(uint32_t id) { return static_cast<K*>(base.GetElem(id)); }

    // The number of anomalies recorded with that code and class text.
    int32_t Anomalies(int32_t code, const std::string& classe) const {
        int32_t n = 0;
        for (int32_t i = 0; i < gBilanPers.GetNbKinds(); ++i) {
            const BilanPers::Kind& k = gBilanPers.GetKind(i);
            if (k.code == code && classe == k.className.data()) n += k.count;
        }
        return n;
    }

    ScopedTolerances tolerances{kApresMiseEnPlace};
    ScopedTestKinds kinds;
    BaseDD base;
    Arene arene{100000};
    Arene auxMasques{20000};
    Arene auxObjets{20000};
    Arene auxVolumes{20000};
    PrmPers prm;
};

} // namespace perspective_tests
