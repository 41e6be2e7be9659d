#pragma once
// A typed point: one point kept in every form the point-entry dialog offers at once, converted
// between them whenever one is edited:
//   model coordinates x, y, z (absolute, or offsets from the reference point, the tool's last
//   click, in relative mode), with their horizontal distance, azimuth, distance in space and
//   inclination from the vertical;
//   work-plane coordinates (in the work plane's frame turned by the grid's rotation angle, and
//   the height over the plane; offsets from the reference's work-plane position in relative
//   mode), with their polar radius and angle.
// Components that come out of a conversion below 0.001 model units in magnitude are made 0.

#include "foundation/EAngle.h"
#include "foundation/ELBDD.h"
#include "foundation/PlanProj.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

#include <cstdint>

class KbdPnt3 {
public:
    static constexpr uint8_t kRelatif = 0;
    static constexpr uint8_t kAbsolu = 1;

    KbdPnt3();

    // x, y, z := point (absolute), reference := reference, the work plane, SetMode(mode), the
    // rotation angle, then the derived forms (RectToOther's answer).
    int16_t Init(const XPoint3& point, const XPoint3& reference, uint8_t mode,
                 const PlanProj& plane, double angle);
    // Converts x, y, z to the mode (0: minus the reference, 1: plus it; whatever they held; any
    // other mode changes nothing), clears tiny components, takes the mode and refreshes the
    // derived forms. Answers 1.
    int16_t SetMode(uint8_t mode);
    uint8_t GetMode() const { return fMode; }

    // From the model coordinates: distance, horizontal distance, azimuth, inclination, the
    // work-plane forms. 0, or -1 when a direction could not be set (it keeps its value).
    int16_t RectToOther();
    // From the work-plane coordinates: polar radius and angle, model coordinates, distance,
    // inclination (the azimuth and horizontal distance stay). 0.
    int16_t TrvRectToOther();
    // From the polar radius and angle: the work-plane coordinates, then as TrvRectToOther. 0.
    int16_t TrvPolToOther();
    // From the distance, keeping the azimuth and inclination: the model coordinates, horizontal
    // distance, work-plane forms. 0.
    int16_t SphToOther();
    // Model coordinates (absolute or offsets, by the mode) to work-plane ones in the grid's
    // turned axes, and back.
    void BDD2TRV(XPoint3& p) const;
    void TRV2BDD(XPoint3& p) const;

    // The model point the fields give (the reference added in relative mode).
    XPoint3 GetPointAbsolu() const;

    double fAngleRotation = 0;
    ELBDD fX, fY, fZ;
    uint8_t fMode = kRelatif;
    PlanProj fPlan;
    XVecteur3 fReference{0, 0, 0};
    ELBDD fDistanceH;
    EAngle fAzimut;
    ELBDD fDistance;
    EAngle fInclinaison;
    ELBDD fXTrv, fYTrv, fHTrv;
    ELBDD fRayon;
    EAngle fAnglePolaire;

private:
    // The work-plane coordinates and height of an absolute model point (unturned).
    XPoint3 VersPlan(const XPoint3& p) const;
    // The model point of work-plane coordinates and height (unturned).
    XPoint3 DuPlan(const XPoint3& p) const;
    XVecteur3 NormaleUnitaire() const;
    // The work-plane forms from the model coordinates.
    void DeriveTravail();
    // The model coordinates from the work-plane ones, then the distance and the inclination.
    void DepuisTravail();
};

// Turns (x, y) by -a: (x cos a + y sin a, y cos a - x sin a); z untouched; nothing when a is 0.
void Tourne(XPoint3& p, double a);
