#include "elements/building/CourbeNiveau.h"

#include "drawing/ProcCourbeNiveau.h"
#include "elements/building/MultiFace.h"
#include "model/database/BaseDD.h"
#include "model/settings/BlocParam.h"

#include <new>

namespace {

// An element that is selected, pickable, displayed (but for the clip-volume bit) and selectable
// sends its family's cut by the working plane to the contour-line visitor.
void CalculCourbeNiveau(ElemListe* element, void* visitor) {
    auto* e = static_cast<ElemBase*>(element);
    if (e->Is(ElemBase::kOperable)) e->DoExplosionGreenFamille(*static_cast<ProcDessin*>(visitor));
}

} // namespace

void CrCourbeNiveau(BaseDD& base, TDessin& dessin, BlocParam& reglages) {
    ProcCourbeNiveau visitor(&dessin, 1);
    base.DoToAll(&CalculCourbeNiveau, &visitor);
    base.Unlock();
    const uint32_t n = visitor.points.GetNbElem();
    const uint32_t m = visitor.segments.GetNbElem();
    const uint32_t taille = MultiFace::EvalueTaille(n, m, 0, 0);
    void* place = taille ? base.GetNouveau(taille) : nullptr;
    if (!place) {
        base.Unlock();
        return;
    }
    auto* mesh = ::new (place) MultiFace;
    mesh->SetTaille(taille);
    // The record was sized for these counts: the arrays always fit.
    mesh->IMultiFace(&base, &reglages, n, m, 0, 0);
    mesh->FlagON(ElemBase::kPickable);
    mesh->SetCouleur(uint32_t(reglages.fCouleur));
    for (uint32_t i = 0; i < n; ++i) {
        mesh->SetPoint(i, *static_cast<const XPoint3*>(visitor.points.GetElement(i + 1)));
        visitor.points.Unlock();
    }
    for (uint32_t i = 0; i < m; ++i) {
        const auto paire =
            *static_cast<const ProcCourbeNiveau::Paire*>(visitor.segments.GetElement(i + 1));
        visitor.segments.Unlock();
        mesh->SetSegment(i, uint32_t(paire.debut - 1), uint32_t(paire.fin - 1));
    }
    visitor.points.Vider();
    visitor.segments.Vider();
    base.AjouterElement(mesh, 1, 0);
    base.Unlock();
}
