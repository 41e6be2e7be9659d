#pragma once
// A work environment: a named snapshot of how the user looks at and works in the model (the
// view's scale offset and pair, the camera's target and observer, the projection and clip kinds
// and the working plane), kept in the document's environment list (EnvListe.h) and applied to a
// drawing device on demand.
//
// An environment is erased by naming it "zzzzzzzzzzzz" (twelve z) and marking it; a record read
// with that name is erased. Erased environments keep their place and are reused by the next
// addition.
//
// Stored form (198 bytes, inside the list chunk 'ENV1'):
//   offset 0    16  view scale offset (XPoint2)
//   offset 16    4  first value of the scale pair (numerator)
//   offset 20    4  second value of the scale pair (denominator)
//   offset 24   24  working-plane point
//   offset 48   24  working-plane normal
//   offset 72   24  camera target
//   offset 96   24  observer
//   offset 120   2  clip kind
//   offset 122   4  projection kind
//   offset 126   8  a real, stored, read and copied with the record and set by nothing here
//   offset 134  64  name, its 64th character forced to 0 and the rest of the field zero-padded

#include "foundation/ElemListe.h"
#include "foundation/XPoint2.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

#include <cstdint>
#include <string>
#include <string_view>

class TDessin;

class EnvironnementTrv : public SElemListe {
public:
    static constexpr int32_t kDiskSize = 198;
    static constexpr int kNameSize = 64;
    static constexpr const char* kNomEfface = "zzzzzzzzzzzz";
    // Name of an environment made without one.
    static constexpr int16_t kMessageNom = 404;

    // Empty (every value 0, no name), not erased.
    EnvironnementTrv();
    EnvironnementTrv(const EnvironnementTrv&) = default;
    // Copies the whole record, its header (size, ID, use count) included.
    EnvironnementTrv& operator=(const EnvironnementTrv&) = default;

    // Not erased; with a device, its scale offset and pair, working plane, picking observer,
    // projection-plane point (as the camera target), projection kind and clip kind; the name
    // given, or message 404 without one. Answers 0.
    OSErr IEnvironnementTrv(TDessin* device, const char* name);

    // Applies the environment to a device (nothing without one):
    // 1. the camera slot comes from the projection kind (SlotPhoto);
    // 2. with scale on, the device takes the scale offset and pair; otherwise the device's own
    //    are used below;
    // 3. with camera on, a camera of the target and observer with that pair and offset is
    //    selected into the slot;
    // 4. with workPlane on, the device's working plane becomes the environment's;
    // 5. the device's clip volume is updated.
    void Reset(TDessin* device, uint8_t camera, uint8_t workPlane, uint8_t scale) const;
    // The camera slot of a projection kind: 3 and 5 give 2; 6 gives 3 for clip kind 2, 4 for
    // clip kind 3, else 1; 8 gives 5; 9 gives 6; any other kind 0.
    static uint32_t SlotPhoto(int32_t typeProj, int16_t typeClip);

    // The name up to its terminator (at most 64 characters).
    void GetName(std::string& name) const override;
    // At most 64 characters, the rest of the field zero-filled.
    void SetName(std::string_view name) override;
    bool EstEffacable() const override { return fEfface != 0; }
    // Named "zzzzzzzzzzzz" and marked erased; answers 1.
    int16_t Effacer() override;
    // An environment can always be deleted; nothing counts its uses.
    bool IsNotUsed(void*) override { return true; }
    void MAJNbUsed(void*) override {}

    // The name's 64th character is forced to 0 before writing; a record read with the erased
    // name is erased.
    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override { total += kDiskSize; }

    const XPoint2& GetDecalage() const { return fDecalage; }
    int32_t GetNumerateur() const { return fNumerateur; }
    int32_t GetDenominateur() const { return fDenominateur; }
    void SetEchelle(const XPoint2& decalage, int32_t numerateur, int32_t denominateur) {
        fDecalage = decalage;
        fNumerateur = numerateur;
        fDenominateur = denominateur;
    }
    const XPoint3& GetPlanPoint() const { return fPlanPoint; }
    const XVecteur3& GetPlanNormale() const { return fPlanNormale; }
    void SetPlan(const XPoint3& point, const XVecteur3& normale) {
        fPlanPoint = point;
        fPlanNormale = normale;
    }
    const XPoint3& GetCible() const { return fCible; }
    const XPoint3& GetObs() const { return fObs; }
    void SetCamera(const XPoint3& cible, const XPoint3& observateur) {
        fCible = cible;
        fObs = observateur;
    }
    int32_t GetTypeProj() const { return fTypeProj; }
    int16_t GetTypeClip() const { return fTypeClip; }
    void SetTypes(int32_t typeProj, int16_t typeClip) {
        fTypeProj = typeProj;
        fTypeClip = typeClip;
    }
    double GetReel() const { return fReel; }
    void SetReel(double value) { fReel = value; }

private:
    uint8_t fEfface = 0;
    char fName[kNameSize] = {};
    XPoint2 fDecalage;
    int32_t fNumerateur = 0;
    int32_t fDenominateur = 0;
    XPoint3 fPlanPoint;
    XVecteur3 fPlanNormale;
    XPoint3 fCible;
    XPoint3 fObs;
    int32_t fTypeProj = 0;
    int16_t fTypeClip = 0;
    double fReel = 0;
};
