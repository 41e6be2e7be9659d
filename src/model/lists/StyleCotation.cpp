/*
 * Holds the values of one dimension style, names it, counts its uses and moves it to and from its
 * 48-byte stored form. Editing and counting go through two static hooks shared by all styles;
 * while a hook is null, Edit answers 0 and the use count is 0. Automatic names are built from the
 * current values and begin with '[', which is also how SetName recognises a name it must rebuild.
 * Write and Read must handle the same fields in the same order.
 */
#include "model/lists/StyleCotation.h"

#include "model/lists/ChampTexte.h"
#include "model/lists/NomAutomatique.h"

#include "foundation/Liste.h"
#include "foundation/TKorFile.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

static_assert(ListeRecord<StyleCotation>);

StyleCotation::EditDialog StyleCotation::gEditDialog = nullptr;
StyleCotation::CompteurUsages StyleCotation::gCompteurUsages = nullptr;

void StyleCotation::ResetHooks() {
    gEditDialog = nullptr;
    gCompteurUsages = nullptr;
}

namespace {

// Labels of the end symbols 0 to 8 in automatic names; a symbol outside the range shows the
// empty text.
constexpr const char* kExt1Labels[9] = {"-",  "60<-", "60>-", "45<-", "45>-",
                                        "l-", "(l)-", "/l-",  "\\l-"};
// Mirror images of the first-end labels, index by index: symbol 1 is "60<-" at the first end and
// "->60" at the second.
constexpr const char* kExt2Labels[9] = {"-",  "->60", "-<60", "->45", "-<45",
                                        "-l", "-(l)", "-l/",  "-l\\"};

const char* Label(const char* const* labels, int16_t symbol) {
    return symbol >= 0 && symbol < 9 ? labels[symbol] : "";
}

} // namespace

StyleCotation::StyleCotation() {
    SetTaille(sizeof(StyleCotation));
    SetChampTexte(fName, sizeof fName, "New Dimension Style");
}

void StyleCotation::SetFlag(uint16_t bits, uint8_t on) {
    fOptions = on ? uint16_t(fOptions | bits) : uint16_t(fOptions & ~bits);
}

XVecteur2 StyleCotation::GetDirTexte() const {
    // An extension value of 0 would give a null vector without a direction, so 1 stands in for it.
    // The default 15000 gives (15000, 0), or (0, -15000) for text across the line.
    double k = fExtVal == 0 ? 1 : fExtVal;
    return Is(kTextePerpendiculaire) ? XVecteur2(0, -k) : XVecteur2(k, 0);
}

int16_t StyleCotation::GetAttachPt() const {
    return Is(kTextePerpendiculaire) ? 7 : 8;
}

void StyleCotation::GetName(std::string& name) const {
    name = ChampTexte(fName, sizeof fName);
}

void StyleCotation::SetName(std::string_view name) {
    // A leading '[' marks an automatic name, so the given text is dropped and the name rebuilt
    // from the present values. A typed name such as "[A" is therefore replaced too.
    if (name.empty() || name.front() == '[')
        SetChampTexte(fName, sizeof fName, NomAutomatique());
    else
        SetChampTexte(fName, sizeof fName, name);
}

std::string StyleCotation::NomAutomatique() const {
    char buffer[96];
    // A new style has symbols 1 and 1, options 0 and text style 1: its name begins with "[60<-,",
    // has "->60" in third place and ends with ",0,1]".
    int n = std::snprintf(buffer, sizeof buffer, "[%s,%" PRId32 ",%s,%d,%" PRIu32 "]",
                          Label(kExt1Labels, fExt1), CentiemeTronque(fExtVal),
                          Label(kExt2Labels, fExt2), int(fOptions), uint32_t(fStyleTexte));
    // snprintf answers the length it would have needed, which can exceed the buffer, or a negative
    // number on failure; the length is held to 0 to 95.
    return CouperNom(std::string(buffer, n > 0 ? std::min(size_t(n), sizeof buffer - 1) : 0));
}

int16_t StyleCotation::Effacer() {
    fEfface = 1;
    return 1;
}

int32_t StyleCotation::CompterUsages(void* base) const {
    // Without a hook or a base the count is 0, which makes IsNotUsed answer true.
    return gCompteurUsages && base ? gCompteurUsages(base, GetID()) : 0;
}

bool StyleCotation::IsNotUsed(void* base) {
    return CompterUsages(base) == 0;
}

void StyleCotation::MAJNbUsed(void* base) {
    fNbUsed = CompterUsages(base);
}

uint8_t StyleCotation::Edit(TKorDoc* doc) {
    return gEditDialog && gEditDialog(doc, *this) ? 1 : 0;
}

OSErr StyleCotation::Write(TKorFile* file) {
    int32_t nameSize = sizeof fName;
    // The braces make the calls run from left to right, which fixes the field order, and later
    // fields are still written after one fails.
    return OrErr({file->Write(fName, &nameSize), file->Write(&fExt1), file->Write(&fExt2),
                  file->Write(&fExtVal), file->Write(&fStyleTexte), file->Write(&fOptions)});
}

OSErr StyleCotation::Read(TKorFile* file) {
    int32_t nameSize = sizeof fName;
    OSErr err = OrErr({file->Read(fName, &nameSize), file->Read(&fExt1), file->Read(&fExt2),
                       file->Read(&fExtVal), file->Read(&fStyleTexte), file->Read(&fOptions)});
    // The stored name may fill all 32 bytes, so the last one is forced to 0 to end the text.
    fName[sizeof fName - 1] = 0;
    fUnite = 0;
    return err;
}

void CompterStyleTexteCotation(ElemListe* rec, void* p) {
    auto* compte = static_cast<CompteStyle*>(p);
    // The cast is unchecked: run this only over a list of StyleCotation records. The count is
    // added to fNombre, which has to start at 0 for a plain total.
    auto* style = static_cast<StyleCotation*>(rec);
    if (style->GetStyleTexteIndex() == compte->fID) ++compte->fNombre;
}
