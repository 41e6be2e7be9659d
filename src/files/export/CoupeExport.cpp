/*
 * Sends a block's cut segments to an export visitor, remembering those already sent for as long as
 * the CoupeExport object lives. One object must therefore serve all the elements of an export.
 */
#include "files/export/CoupeExport.h"

#include "elements/building/Bloc.h"
#include "model/elements/ProcAction.h"
#include "model/elements/Section.h"

#include <iterator>

void CoupeExport::Exporter(ElemBase& element, ProcAction& visiteur) {
    auto* bloc = dynamic_cast<Bloc*>(&element);
    if (!bloc) return;
    ElemSec pieces[Section::kNbFacesBloc + Bloc::kMaxTouchants];
    const int32_t n =
        bloc->CoupeFacesMaillees(fPlan.point, fPlan.normale, pieces, int32_t(std::size(pieces)));
    bool plume = false;
    for (int32_t k = 0; k < n; ++k) {
        const XPoint3& a = pieces[k].debut;
        const XPoint3& b = pieces[k].fin;
        bool deja = false;
        // Ends are compared both ways round, since a neighbouring block may give the same segment
        // from b to a.
        for (const auto& [c, d] : fEnvoyees)
            deja = deja || (a.EstProcheDe(c) && b.EstProcheDe(d)) ||
                   (a.EstProcheDe(d) && b.EstProcheDe(c));
        if (deja) continue;
        // The pen goes out once per call, before the first new piece; a block with nothing new
        // leaves the visitor's pen alone.
        if (!plume) {
            visiteur.ActionPlume(uint32_t(int32_t(bloc->GetTexture())),
                                 uint32_t(int32_t(bloc->GetEpaisseur())),
                                 bloc->GetCouleur(visiteur.couleurReelle), bloc->GetPattern());
            plume = true;
        }
        visiteur.ActionSeg(a, b);
        fEnvoyees.emplace_back(a, b);
    }
}
