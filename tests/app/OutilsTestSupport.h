#pragma once
// Shared helpers of the selection and manipulation tests: a document of the running application
// with a drawing of its own (the plan, work plane z = 0), elements added to its database,
// selections set and read, the element records as bytes, and the clicks of the mouse road
// delivered to the active tool.
//
// Clicks go through clic_outil (the mouse road's press and release); a move between them draws
// the tool's feedback at the cursor point. The snapped point is a free point, or a point on an
// element as the snap search would find it. In the plan a drag to smaller x goes right to left
// in the view.

#include "drafting/DraftingTestSupport.h"
#include "support/StreamBytes.h"
#include "support/app/ClicOutil.h"
#include "support/app/Harness.h"

#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/VuesDocument.h"
#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "elements/drafting/Segment3.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/elements/PntC.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/SelectParam.h"
#include "platform/events/KeyMap.h"
#include "tools/commun/Fonction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <new>
#include <set>
#include <string>

namespace outils_tests {

using drafting_tests::PointsProches;

// A key held for the span of a scope.
class Touche {
public:
    explicit Touche(int code) : fCode(code) { platform::events::SetKeyDown(fCode, true); }
    ~Touche() { platform::events::SetKeyDown(fCode, false); }
    Touche(const Touche&) = delete;
    Touche& operator=(const Touche&) = delete;

private:
    int fCode;
};

class DocumentOutils : public ::testing::Test {
protected:
    DocumentOutils() {
        doc = &h.newDocument();
        // The drawing shows one model unit per pixel: a snap radius of 100 pixels is 100 model
        // units (1 mm).
        doc->GetPreferences()->GetSelectParam()->fRayonCalage.Set(100);
        doc->Vues().SetDessin(&dessin);
    }
    ~DocumentOutils() override {
        platform::events::ReleaseAllKeys();
        if (doc) doc->Vues().SetDessin(nullptr);
    }

    BaseDD& base() { return *doc->GetBase(); }
    ElemParam* param() { return doc->GetPreferences()->GetElemParam(); }

    // A segment from a to b; its ID.
    uint32_t Segment(const XPoint3& a, const XPoint3& b) {
        void* place = base().GetNouveau(sizeof(Segment3));
        EXPECT_NE(place, nullptr);
        auto* s = ::new (place) Segment3;
        s->SetTaille(sizeof(Segment3));
        s->ISegment3(&a, &b, &base(), param());
        EXPECT_EQ(base().AjouterElement(s, 1, 0), 0);
        base().Unlock();
        return base().GetNbElem();
    }
    // A wall of the given bottom and top corners (a block without history); its ID.
    uint32_t Mur(const XPoint3 bas[4], const XPoint3 haut[4]) {
        void* place = base().GetNouveau(sizeof(Bloc));
        EXPECT_NE(place, nullptr);
        auto* b = ::new (place) Bloc;
        b->IBloc(bas, haut, &base(), param(), 0);
        EXPECT_EQ(base().AjouterElement(b, 1, 0), 0);
        base().Unlock();
        return base().GetNbElem();
    }
    // The wall from (x0, y0) to (x1, y1) along x or y, of width w (toward +y or -x of its
    // line... given by its corners) and height 3000.
    uint32_t MurBoite(double x0, double y0, double x1, double y1) {
        const XPoint3 bas[4] = {XPoint3(x0, y0, 0), XPoint3(x1, y0, 0), XPoint3(x1, y1, 0),
                                XPoint3(x0, y1, 0)};
        const XPoint3 haut[4] = {XPoint3(x0, y0, 3000), XPoint3(x1, y0, 3000),
                                 XPoint3(x1, y1, 3000), XPoint3(x0, y1, 3000)};
        return Mur(bas, haut);
    }

    ElemBase* E(uint32_t id) {
        ElemBase* e = base().GetElem(id);
        base().Unlock();
        return e;
    }
    Segment3* S(uint32_t id) { return dynamic_cast<Segment3*>(E(id)); }

    // Only these elements selected.
    void Selectionne(std::initializer_list<uint32_t> ids) {
        for (uint32_t id = 1; id <= base().GetNbElem(); ++id)
            base().GetElem(id)->FlagOFF(ElemBase::kSelection);
        for (uint32_t id : ids)
            base().GetElem(id)->FlagON(ElemBase::kSelection);
        base().Unlock();
    }
    // The selected elements (kOperable all set).
    std::set<uint32_t> Selection() {
        std::set<uint32_t> ids;
        for (uint32_t id = 1; id <= base().GetNbElem(); ++id)
            if (base().GetElem(id)->Is(ElemBase::kOperable)) ids.insert(id);
        base().Unlock();
        return ids;
    }
    // The element records as the document writes them.
    std::string Octets() {
        return BytesWrittenBy(
            [&](TKorFile* f) { return base().WriteListe(f, BaseDD::kTagElements); });
    }

    // ---- The mouse road (clic_outil), with the snapped point on an element when id is given

    // The constrained point the snap search gives for a point on element id.
    static PntC Sur(uint32_t id, const XPoint3& p) {
        PntC c;
        c.Init(eReference, &p, id, 0, 0, 0, nullptr, 0, 0);
        return c;
    }
    int16_t Presse(const XPoint3& p, uint32_t id = 0) {
        const PntC c = Sur(id, p);
        return clic_outil::Presser(*doc, p, id ? &c : nullptr);
    }
    // A move: the feedback at the cursor point.
    void Bouge(const XPoint3& p) {
        clic_outil::Placer(*doc, p);
        XPoint3 q = p;
        doc->Outils().FonctionActive()->Reticule(q);
    }
    int16_t Relache(const XPoint3& p, uint32_t id = 0) {
        const PntC c = Sur(id, p);
        return clic_outil::Relacher(*doc, p, id ? &c : nullptr);
    }
    // A click: press and release at one place.
    int16_t Clic(const XPoint3& p, uint32_t id = 0) {
        const int16_t r = Presse(p, id);
        Relache(p, id);
        return r;
    }
    // A drag from a to b, with a move at b.
    int16_t Glisse(const XPoint3& a, const XPoint3& b, uint32_t idA = 0) {
        Presse(a, idA);
        Bouge(b);
        return Relache(b);
    }

    Harness h;
    TDessin dessin;
    TKorDoc* doc = nullptr;
};

} // namespace outils_tests
