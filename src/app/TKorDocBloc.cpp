// The block dispatcher of the document: the wall and block tools, the taking over of a block's
// parameters, the wall joins, the contour-line mesh of the selection and the cuts of walls and
// segments.

#include "app/TKorDoc.h"

#include "tools/FoncCouperBloc.h"
#include "drawing/ProcCourbeNiveau.h"
#include "elements/building/MultiFace.h"
#include "model/database/BaseDD.h"
#include "model/settings/BlocParam.h"
#include "model/settings/PreferenceDoc.h"

#include "tools/FoncBloc2Pt.h"
#include "tools/FoncBloc3Pt.h"
#include "tools/FoncBloc4Pt.h"
#include "tools/FoncCrBloc.h"
#include "tools/FoncRaccord.h"
#include "tools/FoncReprendBloc.h"

#include <memory>
#include <new>

namespace {

// An element that is selected, pickable, displayed (but for the clip-volume bit) and selectable
// sends its family's cut by the working plane to the contour-line visitor.
void CalculCourbeNiveau(ElemListe* element, void* visitor) {
    auto* e = static_cast<ElemBase*>(element);
    if (e->Is(ElemBase::kOperable)) e->DoExplosionGreenFamille(*static_cast<ProcDessin*>(visitor));
}

} // namespace

void TKorDoc::CrCourbeNiveau() {
    BaseDD* base = GetBase();
    TDessin* dessin = GetDessin();
    if (!base || !dessin) return;
    ProcCourbeNiveau visitor(dessin, 1);
    base->DoToAll(&CalculCourbeNiveau, &visitor);
    base->Unlock();
    const uint32_t n = visitor.points.GetNbElem();
    const uint32_t m = visitor.segments.GetNbElem();
    const uint32_t taille = MultiFace::EvalueTaille(n, m, 0, 0);
    void* place = taille ? base->GetNouveau(taille) : nullptr;
    if (!place) {
        base->Unlock();
        return;
    }
    BlocParam* reglages = GetPreferences()->GetBlocParam();
    auto* mesh = ::new (place) MultiFace;
    mesh->SetTaille(taille);
    // The record was sized for these counts: the arrays always fit.
    mesh->IMultiFace(base, reglages, n, m, 0, 0);
    mesh->FlagON(ElemBase::kPickable);
    mesh->SetCouleur(uint32_t(reglages->fCouleur));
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
    base->AjouterElement(mesh, 1, 0);
    base->Unlock();
}

int16_t TKorDoc::DoCmdBloc(int16_t command) {
    std::unique_ptr<Fonction> tool;
    switch (command) {
    case 1025:
        CrCourbeNiveau();
        return kCmdFait;
    case 330:
    case 23008:
        tool = std::make_unique<FoncRaccordL>(command);
        break;
    case 331:
    case 23009:
        tool = std::make_unique<FoncRaccordT>(command);
        break;
    case 332:
        tool = std::make_unique<FoncRaccord0>(command);
        break;
    case 1000:
    case 1001:
        tool = std::make_unique<FoncCrBloc>(command);
        break;
    case 1002:
        tool = std::make_unique<FoncReprendBloc>(command);
        break;
    case 1003:
    case 1024:
        tool = std::make_unique<FoncBloc4Pt>(command);
        break;
    case 1004:
    case 1012:
        tool = std::make_unique<FoncBloc2Pt>(command);
        break;
    case 1005:
        tool = std::make_unique<FoncBlocCentre>(command);
        break;
    case 1020:
    case 1021:
    case 1022:
    case 1023:
        tool = std::make_unique<FoncBloc3Pt>(command);
        break;
    case 23000:
    case 23001:
    case 23002:
    case 23010:
        tool = std::make_unique<FoncCouperBloc>(command);
        break;
    default:
        return kCmdPasAMoi;
    }
    const int16_t err = tool->IFonction(this, 0);
    if (err != 0) return err;
    SetNewActiveFonction(std::move(tool));
    return kCmdFait;
}
