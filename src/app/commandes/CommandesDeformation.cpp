// The reshaping commands: a wall's or a slab's faces, edges and width changed in place, every
// element stretched by a lasso, and the mesh drawn by two points.

#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "tools/FoncCrMultiFace.h"
#include "tools/FoncDeformerBloc.h"
#include "tools/FoncDeformerBlocLasso.h"

#include <memory>

namespace {

constexpr Commande kDeformation[] = {
    {cmd::kDeplacerFaceBloc, "Move a Face of a Block", peut::Document},
    {cmd::kElargirBloc, "Widen a Block", peut::Document},
    {cmd::kRetrecirBloc, "Narrow a Block", peut::Document},
    {cmd::kLargeurBloc, "Give a Block the Width", peut::Document},
    {cmd::kLargeurBlocSym, "Give a Block the Width about Its Middle", peut::Document},
    {cmd::kDeplacerAreteBloc, "Move an Edge of a Block", peut::Document},
    {cmd::kTournerFaceBloc, "Turn a Face of a Block to a Point", peut::Document},
    {cmd::kTournerFaceAngle, "Turn a Face of a Block by the Angle", peut::Document},
    {cmd::kPenteFaces, "Slope a Face and Its Opposite", peut::Document},
    {cmd::kPenteFace, "Slope a Face of a Block", peut::Document},
    {cmd::kEtirerLasso, "Stretch by a Lasso", peut::Document},
    {cmd::kMaillage, "Mesh by Two Points", peut::Document},
};

} // namespace

// The dispatcher of the reshaping commands: the tool of the number made the document's active
// tool.
int16_t DoCmdDeformation(TKorDoc& document, CommandNumber command) {
    std::unique_ptr<Fonction> tool;
    const auto n = int16_t(command);
    switch (command) {
    case cmd::kDeplacerFaceBloc:
    case cmd::kElargirBloc:
    case cmd::kRetrecirBloc:
    case cmd::kLargeurBloc:
    case cmd::kLargeurBlocSym:
    case cmd::kDeplacerAreteBloc:
    case cmd::kTournerFaceBloc:
    case cmd::kTournerFaceAngle:
    case cmd::kPenteFaces:
    case cmd::kPenteFace:
        tool = std::make_unique<FoncDeformerBloc>(n);
        break;
    case cmd::kEtirerLasso:
        tool = std::make_unique<FoncDeformerBlocLasso>(n);
        break;
    case cmd::kMaillage:
        tool = std::make_unique<FoncCrMultiFace>();
        break;
    default:
        return TKorDoc::kCmdPasAMoi;
    }
    return document.Outils().Activer(std::move(tool), uint32_t(command));
}

extern const FamilleCommandes kFamilleDeformation = {
    FamilleCommande::kDeformation, "Reshaping", DoCmdDeformation, nullptr, true, kDeformation};
