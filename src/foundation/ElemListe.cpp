/*
 * Gives list records neutral default behaviour that a derived class overrides where it needs more.
 * The defaults call one another through virtual methods, so overriding GetName also changes the
 * sort text and what Edit shows. Constructors record the object's size in the header.
 */
#include "foundation/ElemListe.h"

#include "foundation/Table.h"

#include <cinttypes>
#include <cstdio>

ElemListe::NameDialog ElemListe::gNameDialog = nullptr;

static_assert(sizeof(ElemListe) == 24, "the header leaves no padding for derived data to reuse");

ElemListe::ElemListe() : fTaille(sizeof(ElemListe)), fTailleMax(sizeof(ElemListe)) {}

ElemListe::~ElemListe() = default;

// The ID is copied out before Unlock, so the entry pointer isn't used afterwards; a null entry
// returns without unlocking.
uint32_t ElemListe::NewID(Table* index, uint32_t oldId) {
    if (!index) return 0;
    auto* entry = static_cast<const uint32_t*>(index->GetElement(oldId));
    if (!entry) return 0;
    uint32_t id = *entry;
    index->Unlock();
    return id;
}

void ElemListe::CorrigeID(Table* index) {
    fID = NewID(index, fID);
}

OSErr ElemListe::EClone(Liste*) {
    return 0;
}

uint32_t ElemListe::GetType() const {
    return 0;
}

void ElemListe::GetName(std::string& name) const {
    name.clear();
}

void ElemListe::GetNameForTri(std::string& text, int16_t) const {
    GetName(text);
}

void ElemListe::SetName(std::string_view) {}

bool ElemListe::EstEffacable() const {
    return false;
}

bool ElemListe::EstAffichable() const {
    return !EstEffacable();
}

void ElemListe::Affichable(uint8_t) {}

int16_t ElemListe::Effacer() {
    return 0;
}

bool ElemListe::IsNotUsed(void*) {
    return false;
}

void ElemListe::MAJNbUsed(void*) {}

uint8_t ElemListe::Edit(TKorDoc* doc) {
    if (!gNameDialog) return 0;
    std::string name;
    GetName(name);
    if (name.size() > size_t(kNameDialogMax)) name.resize(size_t(kNameDialogMax));
    if (!gNameDialog(doc, name)) return 0;
    // Cut again because the dialog may return a longer text: SetName gets at most 31 bytes.
    if (name.size() > size_t(kNameDialogMax)) name.resize(size_t(kNameDialogMax));
    SetName(name);
    return 1;
}

uint8_t ElemListe::EditPlus(TKorDoc* doc, Liste*) {
    return Edit(doc);
}

void* ElemListe::GetDataPtr() {
    return reinterpret_cast<unsigned char*>(this) + sizeof(ElemListe);
}

OSErr ElemListe::Read(TKorFile*) {
    return 0;
}

OSErr ElemListe::Write(TKorFile*) {
    return 0;
}

void ElemListe::DoNeedDiskSpace(int32_t&) const {}

SElemListe::SElemListe() {
    // Replaces the 24 bytes set by the base constructor; a larger derived class must set its own
    // size likewise.
    SetTaille(sizeof(SElemListe));
}

void SElemListe::GetNameForTri(std::string& text, int16_t key) const {
    if (key == 4 || key == 5) {
        char buffer[16];
        // 9 and 10 are padded with eleven and ten spaces, so 9 sorts first; even the lowest
        // int32_t takes 11 characters and fits.
        int n = std::snprintf(buffer, sizeof buffer, "%12" PRId32, fNbUsed);
        text.assign(buffer, n > 0 ? size_t(n) : 0);
        return;
    }
    GetName(text);
}
