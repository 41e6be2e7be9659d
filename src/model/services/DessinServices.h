#pragma once
// What the saved drawings and the work environments ask of a drawing device (the drawing of a
// document view): its working plane, its camera slots, its scale, its projection and its clip
// volume. The drawing devices derive from DessinServices, override every operation and install
// the result at launch (gDessinServices.Install).
//
// Until something is installed the services do the least the callers expect: the readers leave
// what they are given untouched and answer kinds 0, and the setters change nothing.

#include "foundation/FourCC.h"
#include "foundation/Hooks.h"

#include <cstdint>

class PhotoBase;
class TDessin;
struct XPoint2;
struct XPoint3;
struct XVecteur3;

class DessinServices {
public:
    DessinServices() = default;
    virtual ~DessinServices();
    DessinServices(const DessinServices&) = delete;
    DessinServices& operator=(const DessinServices&) = delete;

    // The working plane of the current projection (origin, normal), and setting it.
    virtual void GetPlanTravail(TDessin* dessin, XPoint3& origine, XVecteur3& normale);
    virtual void SetPlanTravail(TDessin* dessin, const XPoint3& origine, const XVecteur3& normale);
    // The observer point used for picking.
    virtual void GetObsClic(TDessin* dessin, XPoint3& observateur);
    // The projection plane's origin (the view's target) and normal.
    virtual void GetPlanProj(TDessin* dessin, XPoint3& origine, XVecteur3& normale);
    // The projection type (0 none, 1 conic base, 2 parallel base, 3 conic perspective, 6 parallel
    // from observer, 10 plan) and the clip type (0 none, 2 section cut, 3 section).
    virtual int32_t GetTypeProj(TDessin* dessin);
    virtual int16_t GetTypeClip(TDessin* dessin);
    // The view's scale offset and its pair numerator / denominator; setting them.
    virtual void GetScale(TDessin* dessin, XPoint2& decalage, int32_t& numerateur,
                          int32_t& denominateur);
    virtual void SetScale(TDessin* dessin, const XPoint2& centre, int32_t numerateur,
                          int32_t denominateur, uint8_t option);
    // Selects a camera into camera slot `slot` (its projection, scale, centre, observer and
    // target).
    virtual void SelectPhoto(TDessin* dessin, uint32_t slot, const PhotoBase& photo);
    // The camera of the view the drawing shows, and that view's type (0 to 6).
    virtual void GetCurrentPhoto(TDessin* dessin, PhotoBase& photo);
    virtual int32_t GetIndexPhoto(TDessin* dessin);
    // Makes the camera current with the projection of that view type and the current working
    // plane.
    virtual void InitProjectionPhoto(TDessin* dessin, uint32_t typeVue, const PhotoBase& photo);
    // The clip volume of the view is to be rebuilt.
    virtual void MiseAJourClipVol(TDessin* dessin);
};

extern HookTable<DessinServices, Hook::kDessinServices> gDessinServices;
