// The reshaping commands: a wall's or a slab's faces, edges and width changed in place, every
// element stretched by a lasso, and the mesh drawn by two points.

#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "app/commandes/FabriquesOutils.h"
#include "tools/remodelage/FoncCrMultiFace.h"
#include "tools/remodelage/FoncDeformerBloc.h"
#include "tools/remodelage/FoncDeformerBlocLasso.h"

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

// The tool of each command.
constexpr FabriqueOutil kOutilsDeformation[] = {
    {cmd::kDeplacerFaceBloc, Fabrique<FoncDeformerBloc>},
    {cmd::kElargirBloc, Fabrique<FoncDeformerBloc>},
    {cmd::kRetrecirBloc, Fabrique<FoncDeformerBloc>},
    {cmd::kLargeurBloc, Fabrique<FoncDeformerBloc>},
    {cmd::kLargeurBlocSym, Fabrique<FoncDeformerBloc>},
    {cmd::kDeplacerAreteBloc, Fabrique<FoncDeformerBloc>},
    {cmd::kTournerFaceBloc, Fabrique<FoncDeformerBloc>},
    {cmd::kTournerFaceAngle, Fabrique<FoncDeformerBloc>},
    {cmd::kPenteFaces, Fabrique<FoncDeformerBloc>},
    {cmd::kPenteFace, Fabrique<FoncDeformerBloc>},
    {cmd::kEtirerLasso, Fabrique<FoncDeformerBlocLasso>},
    {cmd::kMaillage,
     [](int16_t) -> std::unique_ptr<Fonction> { return std::make_unique<FoncCrMultiFace>(); }},
};

} // namespace

// The dispatcher of the reshaping commands: the tool of the number made the document's active
// tool.
int16_t DoCmdDeformation(TKorDoc& document, CommandNumber command) {
    return ActiverOutilDeFamille(document, command, kOutilsDeformation, uint32_t(command));
}

extern const FamilleCommandes kFamilleDeformation = {
    FamilleCommande::kDeformation, "Reshaping", DoCmdDeformation, nullptr, true, kDeformation};
