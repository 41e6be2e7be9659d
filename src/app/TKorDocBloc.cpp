// The block dispatcher of the document: the wall and block tools, the taking over of a block's
// parameters, the wall joins, the contour-line mesh of the selection and the cut tools.

#include "app/TKorDoc.h"

#include "app/OutilsDocument.h"

#include "tools/FoncCouperBloc.h"
#include "elements/building/CourbeNiveau.h"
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

int16_t TKorDoc::DoCmdBloc(int16_t command) {
    std::unique_ptr<Fonction> tool;
    switch (command) {
    case 1025: {
        BaseDD* base = GetBase();
        TDessin* dessin = GetDessin();
        BlocParam* reglages = fPrefs ? fPrefs->GetBlocParam() : nullptr;
        if (base && dessin && reglages) CrCourbeNiveau(*base, *dessin, *reglages);
        return kCmdFait;
    }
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
    return Outils().Activer(std::move(tool));
}
