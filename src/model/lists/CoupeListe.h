#pragma once
// The section definitions of a document (list type 'COUP', chunk 'CUT2'). A new document holds
// one definition, "Standard", with the default parameters (AjouterCoupeDefaut).

#include "foundation/FourCC.h"
#include "foundation/ListeTrier.h"

#include <cstdint>

class CoupeParam;

class CoupeListe : public ListeTrier {
public:
    static constexpr uint32_t kType = FourCC("COUP");
    static constexpr uint32_t kTag = FourCC("CUT2");
    // Question asked when a new definition's name is already taken (OK replaces its parameters).
    static constexpr int16_t kQuestionNomPris = 220;

    CoupeListe() = default;

    // A new definition with this name and a copy of the parameters. Answers 0, or -1 when no
    // room could be had.
    int16_t AddCoupeListe(const char* name, const CoupeParam* param);
    // "Standard" with the default parameters.
    int16_t AjouterCoupeDefaut();

    // A new definition named through the name dialog, with the parameters of the document's
    // current definition (or its section parameters); a name already taken asks question 220,
    // whose OK gives that definition the new parameters. Answers the definition's ID, 0 when
    // cancelled or refused.
    uint32_t DialAdd(TKorDoc* doc) override;
    // The list chunk: the definitions read replace those held.
    OSErr ReadListe(TKorFile* file) override;
};
