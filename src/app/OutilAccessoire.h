#pragma once
// The tool that places a 3D accessory at one click (command 1700): the accessory of the library
// chosen last in the document's 3D accessory settings, or, when there is none or it cannot be
// read, of a library document the user chooses now (added to the document's library list). The
// accessory gets the settings' scales along the model's axes, their rotation and their insertion
// point, and a history 1700 so that it follows its point.

#include "tools/Fonction.h"

class OutilPoseAccessoire : public FonctionT {
public:
    static constexpr int16_t kCommande = 1700;

    OutilPoseAccessoire();
    // Finds or lets the user choose the library; -1 when there is none.
    int16_t IFonction(FonctionHote* document, uint32_t number) override;
    // Places the accessory at the click; 0, or -1 when it could not be made.
    int16_t Do() override;

    uint32_t GetBibliotheque() const { return fBib; }
    // The ID of the last accessory placed (0 before the first).
    uint32_t GetDernier() const { return fDernier; }

private:
    uint32_t fBib = 0;
    uint32_t fDernier = 0;
};

// The tool that places a 2D accessory at one click (command 2100, in page layouts): the image or
// PDF page of the 2D library entry chosen last in the document's settings, or of a file the user
// chooses now; the settings' scale, angle (degrees) and page; a history 2100.
class OutilPoseAccessoire2D : public FonctionT {
public:
    static constexpr int16_t kCommande = 2100;

    OutilPoseAccessoire2D();
    int16_t IFonction(FonctionHote* document, uint32_t number) override;
    int16_t Do() override;

    uint32_t GetDernier() const { return fDernier; }

private:
    uint32_t fBib = 0;
    uint32_t fDernier = 0;
};

// The tool that fits a door frame into an opening (command 1750): the click picks the opening
// whose box holds the point; the frame of the door-frame library chosen last (or chosen now) is
// made its child with the settings' insertion point, fit switches, wall colour switch, angle and
// scale, and a history 1750 so that it follows the opening.
class OutilPoseHuisserie : public FonctionT {
public:
    static constexpr int16_t kCommande = 1750;

    OutilPoseHuisserie();
    int16_t IFonction(FonctionHote* document, uint32_t number) override;
    // -1 when the click is in no opening or the frame cannot be made.
    int16_t Do() override;

    uint32_t GetDernier() const { return fDernier; }

private:
    uint32_t fBib = 0;
    uint32_t fDernier = 0;
};

// Registers the tools' makers under its command (EnregistreFonction); Oublier removes it.
void EnregistrerOutilsAccessoires();
void OublierOutilsAccessoires();
