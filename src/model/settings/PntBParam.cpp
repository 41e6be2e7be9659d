/*
 * Stores and restores a record of tool settings, base part first and its own five fields after it.
 * The braced lists run left to right, which fixes the stored order, and a failed transfer does not
 * stop the later ones.
 */
#include "model/settings/PntBParam.h"

#include "foundation/ClutColors.h"
#include "foundation/TKorFile.h"

PntBParam::PntBParam()
    : ElemParam(kPntBParam), fForce(20000), fCouleur(ColorFromClut(0)), fPosition(100000),
      fProportion(50), fNombre(4) {
    fPosition.SetLimits(EValue::gMinAbsReel, EValue::gMaxAbsReel);
    fNombre.SetLimits(2, 100);
}

OSErr PntBParam::Write(TKorFile* file) const {
    return OrErr({ElemParam::Write(file), fForce.Write(file), fCouleur.Write(file),
                  fPosition.Write(file), fProportion.Write(file), fNombre.Write(file)});
}

OSErr PntBParam::Read(TKorFile* file) {
    return OrErr({ElemParam::Read(file), fForce.Read(file), fCouleur.Read(file),
                  fPosition.Read(file), fProportion.Read(file), fNombre.Read(file)});
}

// Adds to the caller's total instead of setting it.
void PntBParam::DoNeedDiskSpace(int32_t& size) const {
    size += kDiskSize;
}
