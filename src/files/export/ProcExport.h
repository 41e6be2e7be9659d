#pragma once
// The VRML 2.0 scene of a database: a fixed background, one rotation that turns the model's
// z-up space into the y-up space of VRML, and inside it one shape per face, segment, arc or
// circle that the shown elements produce when they explode. Coordinates in metres (model units
// of 0.01 mm divided by 100000) with six decimals, colours as channels from 0 to 1 with four;
// the decimal separator is always a point. Texts are not exported.

#include "model/elements/ProcAction.h"

#include "foundation/TKorFile.h"

#include <cstdint>
#include <string>
#include <vector>

class BaseDD;

class ProcExport : public ProcAction {
public:
    // A visitor on the base, writing to the open file. It asks for the edges as well as the
    // faces (mode 1): blocks give their edges only.
    ProcExport(BaseDD* base, TKorFile* file);

    // 1 for an element that heads its family (no father, no mother), is not a face built from
    // its father's face and is shown (alive, its kind and layer shown, not hidden by the user, in
    // the current drawing).
    int32_t ActionOnElem(ElemBase* elem) override;
    // Keeps the pen; only its colour is written.
    void ActionPlume(uint32_t lineType, uint32_t width, uint32_t colour, uint32_t pattern) override;
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override;
    int16_t ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) override;
    int16_t ActionArc(const XPoint3& start, const XPoint3& end, const XPoint3& middle) override;
    int16_t ActionFac3(const XPoint3& a, const XPoint3& b, const XPoint3& c) override;
    int16_t ActionFac4(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                       const XPoint3& d) override;
    // Texts are not exported: the style is not looked for and the document's text styles stay
    // as they are.
    int16_t ActionStyleTxt(StyleTexte& style) override;
    int16_t ActionTxt(const XPoint3& origin, const XVecteur3& height, const XVecteur3& width,
                      double lineSpacing, double second, const char* text) override;

    // Writes a text; the first failure is kept.
    void Ecrit(const std::string& text);
    OSErr GetErreur() const { return erreur; }

    uint32_t typeTrait = 0;
    uint32_t epaisseur = 0;
    uint32_t couleur;
    uint32_t brosse = 0;
    uint32_t styleTexte = 0;
    BaseDD* base;
    TKorFile* fichier;

private:
    // The appearance that begins every shape line.
    std::string Apparence() const;
    // A line set through the points, numbered from 0, closing on `fermeture` when given.
    int16_t LignePoints(const std::vector<XPoint3>& points, bool ferme);

    OSErr erreur = 0;
};

// The whole scene of the base written to the file (through a temporary file that replaces the
// target only when every write succeeded). 0, or the first error of the writes and the save.
int16_t WriteZorvantFile(BaseDD& base, TKorFile& file);
