#pragma once
// Settings of new texts.

#include "model/settings/ElemParam.h"

#include "foundation/ELBDD.h"

class TexteParam : public ElemParam {
public:
    static constexpr int32_t kDiskSize = 175;

    TexteParam();

    // Stored in field order; the colour is read with the colour conversion of old files.
    OSErr Write(TKorFile* file) const override;
    OSErr Read(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& size) const override;

    EULong fCouleur;            // "coul"
    EULong fStyle;              // text style ("styl"), 1-based, 1
    ELBDD fHauteur;             // text height when fHauteurPropre is on ("hau1"), 20000
    uint8_t fHauteurPropre = 0; // own-height switch ("hau0")
    EShort fExtremites[3];      // the three end marks ("ext0"), 1, 0, 0
    ELBDD fExtension;           // "extv", 40000
    EShort fAttache;            // attachment point of the text ("atch"), 0
    EShort fEncadre;            // frame ("enca"), 1
    ELBDD fDecalage;            // offset ("deca"), 0
};

// The text of the text palette: the text the text tools place, offered again when the user types
// a text in place (Mac Roman, at most 2047 characters).
extern EVStr gInputTexte;
