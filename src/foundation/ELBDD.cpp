/*
 * Reads and writes lengths as text by handing both directions to one unit object shared by all
 * lengths, while the stored value stays in model units. Replacing that unit through SetUnit
 * therefore changes how existing lengths are shown without touching their values.
 */
#include "foundation/ELBDD.h"

Unite ELBDD::gUniteLongueur;

int32_t ELBDD::SetUnit(const Unite* unit) {
    if (!unit) return -1;
    gUniteLongueur = *unit;
    return 0;
}

ELBDD::ELBDD() : ELBDD(0, kMinLongueur, kMaxLongueur) {}

ELBDD::ELBDD(double value) : ELBDD(value, kMinLongueur, kMaxLongueur) {}

ELBDD::ELBDD(double value, double lower, double upper) : EReel(kTagLength, value) {
    SetLimits(lower, upper);
}

uint32_t ELBDD::Init() {
    SetLimits(kMinLongueur, kMaxLongueur);
    fFlags = kTagLength;
    return 0;
}

uint8_t ELBDD::SetStr(std::string_view text) {
    double before = fValue;
    gUniteLongueur.PouceToNum(text, &fValue);
    return fValue != before;
}

uint32_t ELBDD::Get(std::string& text) const {
    if (GetTag() != kTagLength) return kWrongKind;
    gUniteLongueur.NumToPouce(fValue, text);
    return 0;
}

ELBDD::operator double() {
    return TypedRead(kTagLength) ? fValue : 0;
}

EULBDD::EULBDD() : ELBDD(0, 0, kMaxLongueur) {}

// The test is false for NaN too, so NaN gives 0 just as a negative value does.
EULBDD::EULBDD(double value) : ELBDD(value >= 0 ? value : 0, 0, kMaxLongueur) {}

uint32_t EULBDD::Init() {
    SetLimits(0, kMaxLongueur);
    fFlags = kTagLength;
    return 0;
}
