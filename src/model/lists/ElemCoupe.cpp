/*
 * Holds one section definition and moves it to and from a file. Write and Read handle the same
 * fields in the same order, and DoNeedDiskSpace must agree with what Write puts out. Editing goes
 * through an installable dialog.
 */
#include "model/lists/ElemCoupe.h"

#include "model/lists/ChampTexte.h"

#include "foundation/Hooks.h"
#include "foundation/Liste.h"
#include "foundation/TKorFile.h"

static_assert(ListeRecord<ElemCoupe>);

ElemCoupe::EditDialog ElemCoupe::gEditDialog = nullptr;

void ElemCoupe::ResetHooks() {
    gEditDialog = nullptr;
    MarkHook(Hook::kElemCoupeDialogue, false);
}

ElemCoupe::ElemCoupe() {
    SetTaille(sizeof(ElemCoupe));
}

OSErr ElemCoupe::IElemCoupe(const char* name, const CoupeParam* param) {
    SetName(name ? name : "");
    // A null param leaves the current parameters as they are.
    if (param) fParam = *param;
    return 0;
}

void ElemCoupe::GetName(std::string& name) const {
    name = ChampTexte(fName, sizeof fName);
}

void ElemCoupe::SetName(std::string_view name) {
    SetChampTexte(fName, sizeof fName, name);
}

int16_t ElemCoupe::Effacer() {
    fEfface = 1;
    return 1;
}

uint8_t ElemCoupe::Edit(TKorDoc* doc) {
    // With no dialog installed the answer is 0, the same as a refusal.
    return gEditDialog && gEditDialog(doc, *this) ? 1 : 0;
}

void ElemCoupe::DoNeedDiskSpace(int32_t& total) const {
    total += kDiskSizeTete;
    fParam.DoNeedDiskSpace(total);
}

OSErr ElemCoupe::Write(TKorFile* file) {
    int32_t nameSize = sizeof fName;
    return OrErr({file->Write(&fEfface), file->Write(&fMarque2), file->Write(fName, &nameSize),
                  fParam.Write(file)});
}

OSErr ElemCoupe::Read(TKorFile* file) {
    int32_t nameSize = sizeof fName;
    OSErr err = OrErr({file->Read(&fEfface), file->Read(&fMarque2), file->Read(fName, &nameSize),
                       fParam.Read(file)});
    // A stored name may fill the whole field, so the last byte is forced to zero.
    fName[sizeof fName - 1] = 0;
    return err;
}
