/*
 * Holds the dimensions of new openings and keeps sill, height and lintel consistent. The defaults
 * already agree: 80000 + 120000 = 200000. Read takes the three lengths as stored, without calling
 * RecomputeDimension.
 */
#include "model/settings/OuvParam.h"

#include "foundation/TKorFile.h"

OuvParam::OuvParam()
    : ElemParam(kOuvParam), fLargeur(140000), fHauteur(120000), fAllege(80000), fLinteau(200000),
      fLongueur5(200000), fCalcul(kCalculLinteau), fOctets{0, 0, 0, 1} {
    fLargeur.SetLimits(1, ELBDD::kMaxLongueur);
    fHauteur.SetLimits(1, ELBDD::kMaxLongueur);
}

OSErr OuvParam::Write(TKorFile* file) const {
    return OrErr({ElemParam::Write(file), fLargeur.Write(file), fHauteur.Write(file),
                  fAllege.Write(file), fLinteau.Write(file), fLongueur5.Write(file),
                  file->Write(&fCalcul), file->Write(&fOctets[0]), file->Write(&fOctets[1]),
                  file->Write(&fOctets[2]), file->Write(&fOctets[3]), file->Write(&fStab),
                  file->Write(&fDupl)});
}

OSErr OuvParam::Read(TKorFile* file) {
    return OrErr({ElemParam::Read(file), fLargeur.Read(file), fHauteur.Read(file),
                  fAllege.Read(file), fLinteau.Read(file), fLongueur5.Read(file),
                  file->Read(&fCalcul), file->Read(&fOctets[0]), file->Read(&fOctets[1]),
                  file->Read(&fOctets[2]), file->Read(&fOctets[3]), file->Read(&fStab),
                  file->Read(&fDupl)});
}

void OuvParam::DoNeedDiskSpace(int32_t& size) const {
    // Counts the 48 common bytes and the 130 of this class together.
    size += kDiskSize;
}

void OuvParam::RecomputeDimension() {
    double hauteur = fHauteur.Get();
    double allege = fAllege.Get();
    double linteau = fLinteau.Get();
    // With a height edited to 150000 and the other defaults, the lintel becomes 230000 or the sill
    // 50000, depending on fCalcul. An edit to the chosen dimension itself is overwritten. When a
    // limit changes the result, the sum no longer holds: sill 210000 under lintel 200000 asks for
    // height -10000 and gets 1.
    switch (fCalcul) {
    case kCalculAllege:
        fAllege.Set(linteau - hauteur);
        break;
    case kCalculHauteur:
        fHauteur.Set(linteau - allege);
        break;
    case kCalculLinteau:
        fLinteau.Set(allege + hauteur);
        break;
    default:
        break;
    }
}
