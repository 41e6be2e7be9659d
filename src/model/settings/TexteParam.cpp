/*
 * Keeps the settings of new texts as one record, the base part first. Write and Read name the same
 * items in the same order, so a field added to one has to be added to the other and counted in
 * kDiskSize.
 */
#include "model/settings/TexteParam.h"

#include "foundation/ClutColors.h"
#include "foundation/TKorFile.h"

EVStr gInputTexte("Text");

TexteParam::TexteParam()
    : ElemParam(kTexteParam), fCouleur(ColorFromClut(0)), fStyle(1),
      fHauteur(20000), fExtremites{EShort(1), EShort(0), EShort(0)}, fExtension(40000), fAttache(0),
      fEncadre(1), fDecalage(0) {}

OSErr TexteParam::Write(TKorFile* file) const {
    // A braced list is evaluated left to right, which fixes the stored order; later items are
    // still written after an error.
    return OrErr({ElemParam::Write(file), fCouleur.Write(file), fStyle.Write(file),
                  fHauteur.Write(file), file->Write(&fHauteurPropre), fExtremites[0].Write(file),
                  fExtremites[1].Write(file), fExtremites[2].Write(file), fExtension.Write(file),
                  fAttache.Write(file), fEncadre.Write(file), fDecalage.Write(file)});
}

OSErr TexteParam::Read(TKorFile* file) {
    return OrErr({ElemParam::Read(file), file->ReadEColor(&fCouleur), fStyle.Read(file),
                  fHauteur.Read(file), file->Read(&fHauteurPropre), fExtremites[0].Read(file),
                  fExtremites[1].Read(file), fExtremites[2].Read(file), fExtension.Read(file),
                  fAttache.Read(file), fEncadre.Read(file), fDecalage.Read(file)});
}

void TexteParam::DoNeedDiskSpace(int32_t& size) const {
    // The base class is not asked for its size, so the constant has to cover its part too.
    size += kDiskSize;
}
