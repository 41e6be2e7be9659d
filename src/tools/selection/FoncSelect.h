#pragma once
// The selection tool. A press stores click 1 and finds the element under it (the target), the
// release stores click 2 and Do acts on the pair:
//   - a click on an element selects it alone (a click on empty space clears the selection),
//     Shift-click toggles it, a double click on a selected element opens its edit dialog; an
//     opening goes with its wall (a click never selects it alone), but a double click inside
//     the outline of an opening, as the view shows it, opens the opening's dialog;
//   - a drag that starts on a selected element moves the selection (copies it with Option;
//     tool 9996 turns it about the centre of its box instead);
//   - any other drag is a lasso: the elements inside become the selection (with Shift they are
//     added, or removed when they were all selected). Dragged right to left the lasso takes the
//     elements whose box corners are both inside; left to right each element's own inclusion
//     test decides.
//
// The transformation machinery (InitTransformation, InitRotation, Transformer) serves the
// manipulation tools too: the function number chooses the transformation and the copies.

#include "tools/commun/Fonction.h"

#include "foundation/TMatrice4.h"

#include <cstdint>
#include <vector>

class EqListe;

class FoncSelect : public FonctionT {
public:
    // The selection tool; the turning selection tool.
    static constexpr uint32_t kSelect = cmd::kOutilSelectionRepos;
    static constexpr uint32_t kSelectTournant = cmd::kOutilSelectionTournant;
    // Sound of a selection change by a click (when the 'beep' preference is on).
    static constexpr uint32_t kSonSelection = 0x60000;
    // Elements a click can pick; lasso candidates; members of the selection.
    static constexpr uint32_t kPrenable = 0x87E2;
    static constexpr uint32_t kCandidatLasso = 0x83E2;
    static constexpr uint32_t kMembre = 0x83E3;
    // Ids kept for the drag preview.
    static constexpr uint32_t kNbIdsGardes = 5;

    // 9996 makes the turning tool, any other number the selection tool 9997.
    explicit FoncSelect(uint32_t number = kSelect);

    int16_t IFonction(FonctionHote* document, uint32_t number) override;
    // The Shift constraint applies only while the selection is dragged.
    bool AvecContrainte(XPoint2&) override;
    // Everything is deselected unless the next tool is a selection or manipulation tool.
    void DoBeforeDelete(int16_t number) override;
    void Reticule(XPoint3& point) override;
    int16_t Do() override;
    // The selection volume, then the step of the click without the click marker.
    int16_t Do0() override;
    // While the button is held, view points within 10 pixels are the same.
    bool EqualViewPoint(const FonctionViewPoint& a, const FonctionViewPoint& b) override;
    XPoint3 LastClickPt() override;
    void DoAfterClear() override;
    // The press: click 1 and the target element.
    int16_t Do1() override;

    // The lasso of clicks 1 and 2 selects (see the top of this file); replace makes the lasso's
    // elements the whole selection.
    void Selectionner(uint8_t replace);
    // The box of the selected elements and the ids of the first five.
    void CalculerSelectVolume();
    // Draws the kept elements transformed (and the selection's box when there are several).
    void DrawSelection();
    // The transformation of the tool's number for the points a, b and the centre c (see the
    // table in the .cpp); a number outside the table leaves the matrix as it is.
    void InitTransformation(const XPoint3* a, const XPoint3* b, const XPoint3* c);
    // Rotation by the angle (radians) about the work-plane normal through the centre.
    void InitRotation(const XPoint3& centre, double angle);
    // Transforms the selection for the tool's number (copies when copy is on, by the number's
    // rule); answers BaseDD::Transformer's code.
    int16_t Transformer(uint8_t copy, const XPoint3* a, const XPoint3* b, const XPoint3* c);

    const TMatrice4& GetTransformation() const { return fTransformation; }
    uint32_t GetIdCible() const { return fIdCible; }
    // The opening inside whose outline the press lay (its wall is the target); 0 for none.
    uint32_t GetIdOuverture() const { return fIdOuverture; }
    bool GetDeplacement() const { return fDeplacement != 0; }
    void GetSelectVolume(XPoint3* min, XPoint3* max) const {
        *min = fVolMin;
        *max = fVolMax;
    }
    const std::vector<uint32_t>& GetIdsGardes() const { return fIdsGardes; }

    // The arc point at angle t of the arc of centre c starting at a, turning toward b.
    static XPoint3 PointArc(const XPoint3& a, const XPoint3& b, const XPoint3& c, double t);

protected:
    // The tool's number changed for the span of a scope and put back on every way out (a step
    // built by the rule of another number).
    class NumeroProvisoire {
    public:
        NumeroProvisoire(uint32_t& numero, uint32_t provisoire) : fNumero(numero), fAvant(numero) {
            fNumero = provisoire;
        }
        ~NumeroProvisoire() { fNumero = fAvant; }
        NumeroProvisoire(const NumeroProvisoire&) = delete;
        NumeroProvisoire& operator=(const NumeroProvisoire&) = delete;

    private:
        uint32_t& fNumero;
        uint32_t fAvant;
    };

    // The snap radius in model units at the tool's drawing scale.
    double RayonCalage() const;
    // The work plane of the tool's drawing (the plane z = 0 without one).
    void PlanTravail(XPoint3* origine, XVecteur3* normale) const;
    // p projected perpendicularly onto the work plane when the projection byte is on.
    XPoint3 SurPlanTravail(const XPoint3& p) const;
    bool ProjectionActive() const;
    // The element carries all the bits.
    bool ElemEst(uint32_t id, uint32_t bits);
    void SonSelection();
    bool BoutonEnfonce() const { return fNbClick == 1; }

    std::vector<uint32_t> fIdsGardes;
    uint32_t fNbIdsMax = kNbIdsGardes;
    XPoint3 fVolMin{0, 0, 0};
    XPoint3 fVolMax{0, 0, 0};
    uint32_t fIdCible = 0;
    uint32_t fIdOuverture = 0;
    uint8_t fDeplacement = 0;
    TMatrice4 fTransformation;
};
