// The segment commands: the segment drawing tools, the segment joins and the segment edits.

#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "tools/FoncCrSeg.h"
#include "tools/FoncCrSegCh.h"
#include "tools/FoncCrSegPerPar.h"
#include "tools/FoncCrSegTang.h"
#include "tools/FoncDeformerSeg.h"
#include "tools/FoncRaccordSeg.h"
#include "tools/FoncTrimT.h"

#include <memory>

namespace {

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

} // namespace

int16_t DoCmdSegment(TKorDoc& document, CommandNumber command) {
    std::unique_ptr<Fonction> tool;
    const auto n = int16_t(command);
    switch (command) {
    case cmd::kSegment:
    case cmd::kSegmentLongueur:
    case cmd::kSegmentLongueurCentre:
    case cmd::kSegmentDecale:
        tool = std::make_unique<FoncCrSeg>(n);
        break;
    case cmd::kChaineSegments:
        tool = std::make_unique<FoncCrSegCh>(n);
        break;
    case cmd::kSegmentPerpendiculaire:
    case cmd::kSegmentParallele:
        tool = std::make_unique<FoncCrSegPerPar>(n);
        break;
    case cmd::kSegmentTangent:
        tool = std::make_unique<FoncCrSegTang>(n);
        break;
    case cmd::kRaccordTSegment:
    case cmd::kRaccordLSegment:
        tool = std::make_unique<FoncRaccordSeg>(n);
        break;
    case cmd::kAllongerSegment:
    case cmd::kDeplacerBoutSegment:
    case cmd::kDeplacerBoutCommun:
        tool = std::make_unique<FoncDeformerSeg>(n);
        break;
    case cmd::kCouperEntreSegments:
        tool = std::make_unique<FoncTrimT>(n);
        break;
    default:
        return TKorDoc::kCmdPasAMoi;
    }
    return document.Outils().Activer(std::move(tool));
}

extern const FamilleCommandes kFamilleSegment = {
    FamilleCommande::kSegment, "Segments", DoCmdSegment, nullptr, true, kSegments};
