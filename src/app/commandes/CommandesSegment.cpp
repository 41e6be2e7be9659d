// The segment commands: the segment drawing tools, the segment joins and the segment edits.

#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "app/commandes/FabriquesOutils.h"
#include "tools/dessin/FoncCrSeg.h"
#include "tools/dessin/FoncCrSegCh.h"
#include "tools/dessin/FoncCrSegPerPar.h"
#include "tools/dessin/FoncCrSegTang.h"
#include "tools/dessin/FoncDeformerSeg.h"
#include "tools/dessin/FoncRaccordSeg.h"
#include "tools/dessin/FoncTrimT.h"

namespace {

// The order here differs from that of kOutilsSegment, which groups the rows by tool class:
// kSegmentLongueur is sixth here and second there. The two tables are therefore matched by command
// number, never by position, and either can be reordered without touching the other. The set of
// fourteen numbers must stay the same in both.
constexpr Commande kSegments[] = {
    {cmd::kSegment, "Segment", peut::Document},
    {cmd::kChaineSegments, "Chain of Segments", peut::Document},
    {cmd::kSegmentPerpendiculaire, "Segment Perpendicular to a Segment", peut::Document},
    {cmd::kSegmentParallele, "Segment Parallel to a Segment", peut::Document},
    {cmd::kSegmentTangent, "Segment Tangent to a Circle", peut::Document},
    {cmd::kSegmentLongueur, "Segment of Given Length", peut::Document},
    {cmd::kSegmentLongueurCentre, "Segment of Given Length (Centred)", peut::Document},
    {cmd::kSegmentDecale, "Segment One Step Aside", peut::Document},
    {cmd::kRaccordTSegment, "T Join of Segments", peut::Document},
    {cmd::kRaccordLSegment, "L Join of Segments", peut::Document},
    {cmd::kAllongerSegment, "Lengthen a Segment", peut::Document},
    {cmd::kDeplacerBoutSegment, "Move a Segment's End", peut::Document},
    {cmd::kDeplacerBoutCommun, "Move a Shared Segment End", peut::Document},
    {cmd::kCouperEntreSegments, "Trim between Two Segments", peut::Document},
};

// The tool of each command.
constexpr FabriqueOutil kOutilsSegment[] = {
    {cmd::kSegment, Fabrique<FoncCrSeg>},
    {cmd::kSegmentLongueur, Fabrique<FoncCrSeg>},
    {cmd::kSegmentLongueurCentre, Fabrique<FoncCrSeg>},
    {cmd::kSegmentDecale, Fabrique<FoncCrSeg>},
    {cmd::kChaineSegments, Fabrique<FoncCrSegCh>},
    {cmd::kSegmentPerpendiculaire, Fabrique<FoncCrSegPerPar>},
    {cmd::kSegmentParallele, Fabrique<FoncCrSegPerPar>},
    {cmd::kSegmentTangent, Fabrique<FoncCrSegTang>},
    {cmd::kRaccordTSegment, Fabrique<FoncRaccordSeg>},
    {cmd::kRaccordLSegment, Fabrique<FoncRaccordSeg>},
    {cmd::kAllongerSegment, Fabrique<FoncDeformerSeg>},
    {cmd::kDeplacerBoutSegment, Fabrique<FoncDeformerSeg>},
    {cmd::kDeplacerBoutCommun, Fabrique<FoncDeformerSeg>},
    {cmd::kCouperEntreSegments, Fabrique<FoncTrimT>},
};

} // namespace

// Seven tool classes serve the fourteen commands. FoncCrSeg alone answers for four of them and
// FoncDeformerSeg for three, so changing one of these classes affects several commands at once.
int16_t DoCmdSegment(TKorDoc& document, CommandNumber command) {
    // The result of the activation is returned untouched, so the caller sees whether the command
    // was taken.
    return ActiverOutilDeFamille(document, command, kOutilsSegment);
}

// Drawing tools, joins and edits share this one family, since all of them are started the same
// way, by making a tool active.
extern const FamilleCommandes kFamilleSegment = {
    FamilleCommande::kSegment, "Segments", DoCmdSegment, nullptr, true, kSegments};
