/*
 * Holds a text style's values, derives its name and carries it to and from the list chunk. Numeric
 * values enter through IStyleTexte, the setters or Read without a range check, so code that
 * indexes by them does its own. SetName stores the text given or builds a name from the current
 * values, which is why values have to be set before the name. The dialog and the count of uses
 * come through two static hooks, and a null hook leads to the cancel or zero answer.
 */
#include "model/lists/StyleTexte.h"

#include "model/lists/ChampTexte.h"
#include "model/lists/NomAutomatique.h"

#include "foundation/Liste.h"
#include "foundation/TKorFile.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

static_assert(ListeRecord<StyleTexte>);

StyleTexte::EditDialog StyleTexte::gEditDialog = nullptr;
StyleTexte::CompteurUsages StyleTexte::gCompteurUsages = nullptr;

void StyleTexte::ResetHooks() {
    gEditDialog = nullptr;
    gCompteurUsages = nullptr;
}

namespace {

// Labels of the automatic name, by attachment point (0 to 9) and frame type (0 to 3); a value
// outside its range shows the empty text.
constexpr const char* kAttachLabels[10] = {"",   "TL", "T ", "TR", "L ",
                                           "C ", "R ", "BL", "B ", "BR"};
constexpr const char* kFrameLabels[4] = {"", "  ", "[]", "()"};

// Both ends are tested because the attachment point and frame type are signed and arrive unchecked
// from a setter or a file.
const char* Label(const char* const* labels, int count, int16_t value) {
    return value >= 0 && value < count ? labels[value] : "";
}

} // namespace

StyleTexte::StyleTexte() {
    SetTaille(sizeof(StyleTexte));
    // Written straight to the field rather than through SetName, so a new style has this fixed
    // name and not an automatic one.
    SetChampTexte(fName, sizeof fName, "New Text Style");
    SetChampTexte(fMacPolice, sizeof fMacPolice, "Times");
    SetChampTexte(fDosPolice, sizeof fDosPolice, "Times New Roman");
}

OSErr StyleTexte::IStyleTexte(const char* name, double height, double lineSpacing, double ratio,
                              int16_t face, int16_t attach, int16_t frame, const char* macFont,
                              const char* dosFont) {
    fHauteur = height;
    fInterligne = lineSpacing;
    fLargeurSurHauteur = ratio;
    fFace = face;
    fAttachPt = attach;
    fTypeEncadrement = frame;
    SetChampTexte(fMacPolice, sizeof fMacPolice, macFont ? macFont : "");
    SetChampTexte(fDosPolice, sizeof fDosPolice, dosFont ? dosFont : "");
    // Comes last: an empty or bracketed name is built from the fields set above. The platform is
    // not a parameter, so the automatic name shows the font of the platform the style already had.
    SetName(name ? name : "");
    return 0;
}

OSErr StyleTexte::IStyleTexte(const StyleTexte& other) {
    // A plain copy of the bytes, not SetName, so an automatic name is carried over as it stands.
    std::memcpy(fName, other.fName, sizeof fName);
    fPlateForme = other.fPlateForme;
    fHauteur = other.fHauteur;
    fInterligne = other.fInterligne;
    fLargeurSurHauteur = other.fLargeurSurHauteur;
    fFace = other.fFace;
    fAttachPt = other.fAttachPt;
    fTypeEncadrement = other.fTypeEncadrement;
    std::memcpy(fMacPolice, other.fMacPolice, sizeof fMacPolice);
    std::memcpy(fDosPolice, other.fDosPolice, sizeof fDosPolice);
    return 0;
}

// The name and fonts are compared as text through ChampTexte, not as raw arrays. Platform, version
// and erased mark do not count: two styles that differ only by 'M' and 'D' compare as equal.
bool StyleTexte::operator!=(const StyleTexte& other) const {
    auto text = [](const char* field, size_t size) { return ChampTexte(field, size); };
    return text(fName, sizeof fName) != text(other.fName, sizeof other.fName) ||
           fHauteur != other.fHauteur || fInterligne != other.fInterligne ||
           fLargeurSurHauteur != other.fLargeurSurHauteur || fFace != other.fFace ||
           fAttachPt != other.fAttachPt || fTypeEncadrement != other.fTypeEncadrement ||
           text(fMacPolice, sizeof fMacPolice) != text(other.fMacPolice, sizeof fMacPolice) ||
           text(fDosPolice, sizeof fDosPolice) != text(other.fDosPolice, sizeof fDosPolice);
}

int16_t StyleTexte::SetPlateForme(char platform) {
    if (platform != 'M' && platform != 'D') return -1;
    fPlateForme = platform;
    return 0;
}

// Like the numeric setters below, stores the value unchecked and leaves the name alone; an
// automatic name shows the old values until SetName is called again.
int16_t StyleTexte::SetHauteurTexte(double v) {
    fHauteur = v;
    return 0;
}

int16_t StyleTexte::SetInterligne(double v) {
    fInterligne = v;
    return 0;
}

int16_t StyleTexte::SetLargeurSurHauteur(double v) {
    fLargeurSurHauteur = v;
    return 0;
}

int16_t StyleTexte::SetFace(int16_t v) {
    fFace = v;
    return 0;
}

int16_t StyleTexte::SetAttachPt(int16_t v) {
    fAttachPt = v;
    return 0;
}

int16_t StyleTexte::SetTypeEncadrement(int16_t v) {
    fTypeEncadrement = v;
    return 0;
}

std::string_view StyleTexte::GetPoliceName(char platform) const {
    if (platform == 0) platform = fPlateForme;
    return platform == 'D' ? ChampTexte(fDosPolice, sizeof fDosPolice)
                           : ChampTexte(fMacPolice, sizeof fMacPolice);
}

int16_t StyleTexte::SetPoliceName(std::string_view name, char platform) {
    // Tested before any write, and leaves room for the final zero: 63 characters pass, 64 are
    // refused.
    if (name.size() > size_t(kPoliceSize - 1)) return -1;
    if (platform == 0) platform = fPlateForme;
    if (platform == 'D')
        SetChampTexte(fDosPolice, sizeof fDosPolice, name);
    else
        SetChampTexte(fMacPolice, sizeof fMacPolice, name);
    return 0;
}

void StyleTexte::GetName(std::string& name) const {
    name = ChampTexte(fName, sizeof fName);
}

void StyleTexte::SetName(std::string_view name) {
    // A leading bracket marks an automatic name, so setting such a name again rebuilds it from the
    // present values instead of keeping an outdated text.
    if (name.empty() || name.front() == '[')
        SetChampTexte(fName, sizeof fName, NomAutomatique());
    else
        SetChampTexte(fName, sizeof fName, name);
}

// Joins font, face letters, attachment label, frame label, height and line spacing between
// brackets. The font is that of the style's platform, cut to ten characters: "Times New Roman"
// gives "Times New " with its last space.
std::string StyleTexte::NomAutomatique() const {
    std::string police(GetPoliceName().substr(0, 10));
    static constexpr char kFaceLetters[] = "BIUOSCE";
    std::string face;
    // Bit n selects letter n, so face 5 (bits 0 and 2) gives "BU"; bits above 6 are ignored, and
    // no letter at all gives "-".
    for (int bit = 0; bit < 7; ++bit)
        if (fFace & (1 << bit)) face += kFaceLetters[bit];
    if (face.empty()) face = "-";
    char buffer[160];
    int n = std::snprintf(buffer, sizeof buffer, "[%s,%s,%s,%s,%" PRId32 ",%" PRId32 "]",
                          police.c_str(), face.c_str(), Label(kAttachLabels, 10, fAttachPt),
                          Label(kFrameLabels, 4, fTypeEncadrement), CentiemeTronque(fHauteur),
                          CentiemeTronque(fInterligne));
    // The result of snprintf is negative on error and can exceed the buffer when text is cut, so
    // it is bounded before it serves as a length.
    return CouperNom(std::string(buffer, n > 0 ? std::min(size_t(n), sizeof buffer - 1) : 0));
}

// Only sets the mark; height and line spacing keep their values in memory, and Write turns the
// mark into zeros.
int16_t StyleTexte::Effacer() {
    fEfface = 1;
    return 1;
}

// A null base counts as no use, just as a missing counter does, so IsNotUsed then answers true.
int32_t StyleTexte::CompterUsages(void* base) const {
    return gCompteurUsages && base ? gCompteurUsages(base, GetID()) : 0;
}

bool StyleTexte::IsNotUsed(void* base) {
    return CompterUsages(base) == 0;
}

// Keeps the count as of this call; later changes in the database do not update it.
void StyleTexte::MAJNbUsed(void* base) {
    fNbUsed = CompterUsages(base);
}

uint8_t StyleTexte::Edit(TKorDoc* doc) {
    return gEditDialog && gEditDialog(doc, *this) ? 1 : 0;
}

OSErr StyleTexte::Write(TKorFile* file) {
    // The record has no byte for the erased mark, so zeros stand in for the two values while the
    // fields themselves stay untouched.
    const double zero = 0;
    const double* height = fEfface ? &zero : &fHauteur;
    const double* spacing = fEfface ? &zero : &fInterligne;
    int32_t nameSize = sizeof fName;
    int32_t macSize = sizeof fMacPolice;
    int32_t dosSize = sizeof fDosPolice;
    // A braced list is evaluated left to right, which fixes the field order that Read must follow.
    // Each write is attempted even if an earlier one failed.
    return OrErr({file->Write(fName, &nameSize), file->Write(height), file->Write(spacing),
                  file->Write(&fLargeurSurHauteur), file->Write(&fFace), file->Write(&fAttachPt),
                  file->Write(&fTypeEncadrement), file->Write(fMacPolice, &macSize),
                  file->Write(fDosPolice, &dosSize)});
}

OSErr StyleTexte::Read(TKorFile* file) {
    int32_t nameSize = sizeof fName;
    int32_t macSize = sizeof fMacPolice;
    int32_t dosSize = sizeof fDosPolice;
    OSErr err = OrErr({file->Read(fName, &nameSize), file->Read(&fHauteur),
                       file->Read(&fInterligne), file->Read(&fLargeurSurHauteur),
                       file->Read(&fFace), file->Read(&fAttachPt), file->Read(&fTypeEncadrement),
                       file->Read(fMacPolice, &macSize), file->Read(fDosPolice, &dosSize)});
    // A stored text may fill its field to the last byte, so the final zero is forced, even after a
    // failed read.
    fName[sizeof fName - 1] = 0;
    fMacPolice[sizeof fMacPolice - 1] = 0;
    fDosPolice[sizeof fDosPolice - 1] = 0;
    // Both values must be zero: height 0 with line spacing 5000 is still a living style.
    fEfface = fHauteur == 0 && fInterligne == 0 ? 1 : 0;
    fPlateForme = 'M';
    fVersion = kVersion;
    return err;
}
