#pragma once
// The parameter pick tool: a click on an element makes its parameters those of the new elements.
// Command 31054 copies every parameter of the element into the parameter record of its kind and
// opens (or refreshes) the palette of that kind; for a group it opens the element defaults page.
// Command 31055 copies only the common attributes (layer, reference, drawing flags) into the
// records of every kind, refreshing their open palettes and the element defaults page when the
// first preference window shows it. The element is the one the snapped point names, else the
// nearest shown element within the snap radius. Kinds without a record (openings, meshes) change
// nothing.

#include "tools/commun/Fonction.h"

#include <cstdint>

class ElemBase;
class ElemParam;
class PreferenceDoc;

class FoncPipette : public FonctionT {
public:
    static constexpr int16_t kTout = 31054;
    static constexpr int16_t kAttributs = 31055;
    // The element defaults page, opened for a group.
    static constexpr int16_t kPageDefauts = 32103;

    explicit FoncPipette(int16_t number);
    bool EstRepetitive() override { return true; }
    // The snap masks 514 and 1.
    bool AvecSnapSpecial(uint32_t* mask) override;
    // The cross-hair; the element the snapped point names, else the nearest shown element within
    // the snap radius, becomes the element under the cursor and is drawn over the view.
    void Reticule(XPoint3& point) override;
    // Copies the parameters; the element under the cursor forgotten and the count back to 0.
    int16_t Do() override;

    // The parameter record of an element type and the palette that shows it (palette 0 for the
    // element defaults of a group); null for a type without one.
    static ElemParam* RecordOf(PreferenceDoc& prefs, uint32_t type, int16_t* palette);

    uint32_t GetElementSousCurseur() const { return fElement; }

private:
    // The nearest shown element within the snap radius of p; null when none.
    ElemBase* ElementPres(const XPoint3& p);
    // The palette refreshed when it is open; opened below the tool palette otherwise.
    void OpenOrSelectPal(int16_t palette);
    // The palette refreshed when it is open; nothing otherwise.
    void UpdatePal(int16_t palette);

    uint32_t fElement = 0;
};

// Registers the tool's maker for its two commands.
void EnregistrerOutilPipette();
