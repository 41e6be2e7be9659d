// The block dispatcher of the document: the wall and block tools, the taking over of a block's
// parameters, the wall joins, the contour-line mesh of the selection and the cut tools.

#include "app/TKorDoc.h"

#include "app/OutilsDocument.h"

#include "elements/building/CourbeNiveau.h"
#include "model/database/BaseDD.h"
#include "model/settings/BlocParam.h"
#include "model/settings/PreferenceDoc.h"
#include "tools/murs/FoncCouperBloc.h"

#include "tools/murs/FoncBloc2Pt.h"
#include "tools/murs/FoncBloc3Pt.h"
#include "tools/murs/FoncBloc4Pt.h"
#include "tools/murs/FoncCrBloc.h"
#include "tools/murs/FoncRaccord.h"
#include "tools/murs/FoncReprendBloc.h"

#include <memory>

// Each tool case only picks a class; the shared last line activates it. One class may serve
// several commands, so the command number goes to its constructor to tell them apart. The contour
// lines need no tool and are made at once from the selection's database, drawing and block
// settings.
int16_t TKorDoc::DoCmdBloc(int16_t command) {
    std::unique_ptr<Fonction> tool;
    switch (command) {
    case cmd::kCourbesNiveau: {
        BaseDD* base = GetBase();
        TDessin* dessin = GetDessin();
        BlocParam* reglages = fPrefs ? fPrefs->GetBlocParam() : nullptr;
        // When the database, the drawing or the settings are absent nothing is made, yet the
        // answer stays kCmdFait, because the command belongs to this dispatcher all the same.
        if (base && dessin && reglages) CrCourbeNiveau(*base, *dessin, *reglages);
        return kCmdFait;
    }
    case cmd::kRaccordL:
    case cmd::kRaccordLFaces:
        tool = std::make_unique<FoncRaccordL>(command);
        break;
    case cmd::kRaccordT:
    case cmd::kRaccordTFace:
        tool = std::make_unique<FoncRaccordT>(command);
        break;
    case cmd::kRaccordSimple:
        tool = std::make_unique<FoncRaccord0>(command);
        break;
    case cmd::kMur:
    case cmd::kChaineMurs:
        tool = std::make_unique<FoncCrBloc>(command);
        break;
    case cmd::kReprendreBloc:
        tool = std::make_unique<FoncReprendBloc>(command);
        break;
    case cmd::kDalle4Points:
    case cmd::kBlocSous4Points:
        tool = std::make_unique<FoncBloc4Pt>(command);
        break;
    case cmd::kBloc2PointsCentre:
    case cmd::kBloc2Points:
        tool = std::make_unique<FoncBloc2Pt>(command);
        break;
    case cmd::kBlocInsertion:
        tool = std::make_unique<FoncBlocCentre>(command);
        break;
    case cmd::kDalleTriangulaire:
    case cmd::kBlocTriangulaire:
    case cmd::kBandeDalles:
    case cmd::kBandeBlocs:
        tool = std::make_unique<FoncBloc3Pt>(command);
        break;
    case cmd::kCouperClic:
    case cmd::kCouperTranche:
    case cmd::kCouperPlan:
    case cmd::kCouperLigne:
        tool = std::make_unique<FoncCouperBloc>(command);
        break;
    // Leaving here keeps an empty tool from reaching Activer. A new tool command therefore needs
    // its own case above, or it is answered as not handled.
    default:
        return kCmdPasAMoi;
    }
    // Ownership of the tool passes to the document's tools, and their answer becomes the
    // command's.
    return Outils().Activer(std::move(tool));
}
