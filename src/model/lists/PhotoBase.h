#pragma once
// The camera of a stored view as the model keeps it: the point the view looks at (the target),
// the point it looks from (the observer), the drawing scale as numerator / denominator and the
// projection-plane point shown at the middle of the view. Saved drawings, work environments and
// the database's view parameters hold cameras as this value; the drawing devices' camera (Photo,
// in the drawing library) is this value with the projection and the OpenGL matrices of its view.
//
// Stored record, 72 bytes: target (3 doubles), observer (3 doubles), numerator, denominator
// (signed 32-bit), centre (2 doubles).

#include "foundation/FourCC.h"
#include "foundation/XPoint2.h"
#include "foundation/XPoint3.h"

#include <cstdint>

class TKorFile;

class PhotoBase {
public:
    // The size of the stored record.
    static constexpr int32_t kTailleDisque = 72;

    // Target and observer at (0, 0, 0), scale 1 / 5000, centre (0, 0).
    PhotoBase() = default;
    PhotoBase(const XPoint3& cible, const XPoint3& observateur, int32_t numerateur,
              int32_t denominateur, const XPoint2& centre)
        : fCible(cible), fObs(observateur), fNumerateur(numerateur), fDenominateur(denominateur),
          fCentre(centre) {}

    bool operator==(const PhotoBase&) const = default;

    const XPoint3& GetCible() const { return fCible; }
    const XPoint3& GetObs() const { return fObs; }
    int32_t GetNumerateur() const { return fNumerateur; }
    int32_t GetDenominateur() const { return fDenominateur; }
    const XPoint2& GetCentre() const { return fCentre; }
    void SetCible(const XPoint3& p) { fCible = p; }
    void SetObs(const XPoint3& p) { fObs = p; }
    void SetEchelle(int32_t numerateur, int32_t denominateur) {
        fNumerateur = numerateur;
        fDenominateur = denominateur;
    }
    void SetCentre(const XPoint2& p) { fCentre = p; }

    void DoNeedDiskSpace(int32_t& taille) const { taille += kTailleDisque; }
    // The combined codes of the field transfers (0: success). A failed read leaves in the fields
    // what the stream delivered; the owner decides what to do with the code.
    OSErr Write(TKorFile* file) const;
    OSErr Read(TKorFile* file);

protected:
    XPoint3 fCible;
    XPoint3 fObs;
    int32_t fNumerateur = 1;
    int32_t fDenominateur = 5000;
    XPoint2 fCentre;
};
