#pragma once
// A named section definition of a document: a name and a complete set of section parameters
// (CoupeParam). The user keeps several and picks the current one by number (the hidden-line
// settings hold it).
//
// Stored form (inside the list chunk): erased mark (1), second mark (1), name (32), then the
// parameters as CoupeParam stores itself (421): 455 bytes.

#include "model/settings/CoupeParam.h"

#include "foundation/ElemListe.h"

#include <cstdint>
#include <string>
#include <string_view>

class ElemCoupe : public ElemListe {
public:
    static constexpr int32_t kDiskSizeTete = 34; // before the parameters
    static constexpr int kNameSize = 32;

    // The definition's own dialog with all its parameters, installed by the dialogs: answers
    // true on OK. Null until installed: Edit then answers "cancel".
    using EditDialog = bool (*)(TKorDoc* doc, ElemCoupe& coupe);
    static EditDialog gEditDialog;
    static void ResetHooks();

    // Both marks 0, no name, default parameters.
    ElemCoupe();
    ElemCoupe(const ElemCoupe&) = default;
    ElemCoupe& operator=(const ElemCoupe&) = default;

    // The name and a copy of the parameters (the defaults stay when param is null). Answers 0.
    OSErr IElemCoupe(const char* name, const CoupeParam* param);

    void GetName(std::string& name) const override;
    // The text cut to 31 characters.
    void SetName(std::string_view name) override;
    bool EstEffacable() const override { return fEfface != 0; }
    int16_t Effacer() override;
    // A definition can always be erased: the perspective settings that name it as the current
    // section are reset by the page that erases it, and no element refers to it.
    bool IsNotUsed(void*) override { return true; }
    uint8_t Edit(TKorDoc* doc) override;

    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override;

    uint8_t GetMarque2() const { return fMarque2; }
    void SetMarque2(uint8_t mark) { fMarque2 = mark; }
    CoupeParam& GetParam() { return fParam; }
    const CoupeParam& GetParam() const { return fParam; }

private:
    uint8_t fEfface = 0;
    uint8_t fMarque2 = 0; // travels with the definition; nothing here changes it
    char fName[kNameSize] = {};
    CoupeParam fParam;
};
