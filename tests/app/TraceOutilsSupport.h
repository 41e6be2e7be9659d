#pragma once
// Shared helpers of the drafting tool tests (segments, circles and arcs, construction points): a
// document of the running application with a drawing of its own (the plan, one model unit per
// pixel, work plane z = 0), the history switch on, the clicks of the mouse road delivered to the
// active tool, and the elements read back.

#include "app/OutilsTestSupport.h"

#include "elements/building/Action.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/PntB.h"
#include "elements/drafting/Segment3.h"
#include "model/services/TraceServices.h"
#include "model/settings/PrefSnap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace trace_tests {

// A point of the plan z = 0; drafting_tests::P gives the others.
inline XPoint3 P(double x, double y) {
    return XPoint3(x, y, 0);
}
using drafting_tests::P;

#define EXPECT_PROCHE(a, b) EXPECT_PRED_FORMAT2(drafting_tests::PointsProches, a, b)

class OutilsDeTrace : public outils_tests::DocumentOutils {
protected:
    OutilsDeTrace() {
        dessin.SetPlanTravail(P(0, 0), XVecteur3(0, 0, 1));
        doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 1;
    }

    // The tool of a command made active through the command road.
    void Outil(int16_t command) { ASSERT_EQ(doc->DoMenuChoice(command), 0) << command; }

    // A click on element id's characteristic point n at p, as the numbered-point snap gives it.
    int16_t ClicSurPoint(const XPoint3& p, uint32_t id, int32_t n) {
        PntC c;
        c.Init(eExtremite, &p, id, n, 0, 0, nullptr, 0, 0);
        const int16_t r = clic_outil::Presser(*doc, p, &c);
        clic_outil::Relacher(*doc, p, &c);
        return r;
    }

    // A whole circle (no history) of centre o and radius r in the plane z = o.z; its ID.
    uint32_t Cercle(const XPoint3& o, double r) {
        void* place = base().GetNouveau(sizeof(::Cercle));
        EXPECT_NE(place, nullptr);
        auto* c = ::new (place)::Cercle;
        c->SetTaille(sizeof(::Cercle));
        const XPoint3 debut = o + XVecteur3(0, -r, 0);
        const XPoint3 fin = o + XVecteur3(0, r, 0);
        const XPoint3 inter = o + XVecteur3(r, 0, 0);
        c->ICercle(debut, fin, inter, &base(), param());
        c->FlagON(::Cercle::kPlein);
        EXPECT_EQ(base().AjouterElement(c, 1, 0), 0);
        base().Unlock();
        return base().GetNbElem();
    }

    ::Cercle* C(uint32_t id) { return dynamic_cast<::Cercle*>(E(id)); }
    PntB* Pt(uint32_t id) { return dynamic_cast<PntB*>(E(id)); }
    XPoint3 Centre(uint32_t id) {
        XPoint3 o;
        C(id)->GetCentre(&o);
        return o;
    }
    // The IDs of the living elements of a type, in ID order.
    std::vector<uint32_t> Vivants(uint32_t type) {
        std::vector<uint32_t> ids;
        for (uint32_t id = 1; id <= base().GetNbElem(); ++id) {
            ElemBase* e = base().GetElem(id);
            if (e->GetType() == type && !e->Is(ElemBase::kMort)) ids.push_back(id);
        }
        base().Unlock();
        return ids;
    }
    // The history's function number of an element, 0 without history.
    uint32_t FonctionHisto(uint32_t id) {
        ElemBase* e = E(id);
        Historique* h = nullptr;
        if (e->GetHistorique(&h) != 0 || !h) return 0;
        return h->GetNumFonction();
    }
    uint32_t NbUndo() { return uint32_t(base().GetNbUndo()); }
};

// Records what the drawing services are asked to draw: segments, circles and arcs (as the
// explosion visitor gives them) and construction points.
class Enregistreur : public TraceServices {
public:
    struct Trait {
        XPoint3 a, b;
    };
    void DrawSegment3(TDessin*, const XPoint3& a, const XPoint3& b) override {
        traits.push_back({a, b});
    }
    void AvecProcDessin(TDessin*, int32_t, const std::function<void(ProcAction&)>& fn) override {
        Visiteur v(*this);
        fn(v);
    }
    struct Cercles {
        int pleins = 0;
        int arcs = 0;
    } cercles;
    std::vector<Trait> traits;
    int points = 0;

private:
    class Visiteur : public ProcAction {
    public:
        explicit Visiteur(Enregistreur& e) : fE(e) {}
        int16_t ActionCer(const XPoint3&, const XPoint3&, const XPoint3&) override {
            ++fE.cercles.pleins;
            return 0;
        }
        int16_t ActionArc(const XPoint3&, const XPoint3&, const XPoint3&) override {
            ++fE.cercles.arcs;
            return 0;
        }

    private:
        Enregistreur& fE;
    };
};

// The drawing services replaced by a recorder for the life of the object; the construction
// points' mark counted too.
class Enregistrement {
public:
    Enregistrement() : fAvant(&*gTraceServices), fPntB(gDrawPntB) {
        gTraceServices.Install(&enregistreur);
        sCourant = &enregistreur;
        gDrawPntB = [](TDessin*, const PntB&) -> int16_t {
            ++sCourant->points;
            return 0;
        };
    }
    ~Enregistrement() {
        gTraceServices.Install(fAvant);
        gDrawPntB = fPntB;
        sCourant = nullptr;
    }
    Enregistrement(const Enregistrement&) = delete;
    Enregistrement& operator=(const Enregistrement&) = delete;
    Enregistreur enregistreur;

private:
    static inline Enregistreur* sCourant = nullptr;
    TraceServices* fAvant;
    DessinPntB fPntB;
};

} // namespace trace_tests
