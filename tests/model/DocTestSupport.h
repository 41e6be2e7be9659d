#pragma once
// Stand-ins for a document and the drawing of its view, for the tests of the document
// preferences, the saved drawings and the work environments: documents are opaque handles
// (never dereferenced) that the installed document services map to a database, a kind,
// preferences and a drawing; the drawing services keep what a test gives the device and note
// every call made to it.

#include "model/services/DessinServices.h"
#include "model/services/DocServices.h"
#include "model/lists/PhotoBase.h"

#include "foundation/XPoint2.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

#include <cstdint>
#include <string>
#include <vector>

// Opaque handles for up to four documents and four drawings.
inline TKorDoc* DocNo(int i) {
    static char docs[4];
    return reinterpret_cast<TKorDoc*>(&docs[i]);
}
inline TDessin* DessinNo(int i) {
    static char dessins[4];
    return reinterpret_cast<TDessin*>(&dessins[i]);
}

// One document, installed for the life of the object.
class FakeDoc : public DocServices {
public:
    FakeDoc() { gDocServices.Install(this); }
    ~FakeDoc() override { gDocServices.Reset(); }

    BaseDD* GetBase(TKorDoc* doc) override { return doc == fDoc ? fBase : nullptr; }
    bool IsLayout(TKorDoc* doc) override { return doc == fDoc && fLayout; }
    PreferenceDoc* GetPreferences(TKorDoc* doc) override { return doc == fDoc ? fPrefs : nullptr; }
    TDessin* GetDessin(TKorDoc* doc) override { return doc == fDoc ? fDessin : nullptr; }
    void SetDessinCourant(TKorDoc* doc, int32_t id) override {
        if (doc == fDoc) fDessinCourant = id;
    }

    TKorDoc* fDoc = DocNo(0);
    BaseDD* fBase = nullptr;
    bool fLayout = false;
    PreferenceDoc* fPrefs = nullptr;
    TDessin* fDessin = nullptr;
    int32_t fDessinCourant = -1;
};

// One drawing device, installed for the life of the object.
class FakeDessin : public DessinServices {
public:
    FakeDessin() { gDessinServices.Install(this); }
    ~FakeDessin() override { gDessinServices.Reset(); }

    void GetPlanTravail(TDessin*, XPoint3& o, XVecteur3& n) override {
        o = fPlanPoint;
        n = fPlanNormale;
    }
    void SetPlanTravail(TDessin*, const XPoint3& o, const XVecteur3& n) override {
        fAppels.push_back("SetPlanTravail");
        fPlanPoint = o;
        fPlanNormale = n;
    }
    void GetObsClic(TDessin*, XPoint3& obs) override { obs = fObs; }
    void GetPlanProj(TDessin*, XPoint3& o, XVecteur3& n) override {
        o = fCible;
        n = XVecteur3(0, 0, 1000);
    }
    int32_t GetTypeProj(TDessin*) override { return fTypeProj; }
    int16_t GetTypeClip(TDessin*) override { return fTypeClip; }
    void GetScale(TDessin*, XPoint2& d, int32_t& n, int32_t& den) override {
        d = fDecalage;
        n = fNumerateur;
        den = fDenominateur;
    }
    void SetScale(TDessin*, const XPoint2& c, int32_t n, int32_t den, uint8_t) override {
        fAppels.push_back("SetScale");
        fDecalage = c;
        fNumerateur = n;
        fDenominateur = den;
    }
    void SelectPhoto(TDessin*, uint32_t slot, const PhotoBase& photo) override {
        fAppels.push_back("SelectPhoto");
        fSlot = slot;
        fPhoto = photo;
    }
    void GetCurrentPhoto(TDessin*, PhotoBase& photo) override { photo = fPhoto; }
    int32_t GetIndexPhoto(TDessin*) override { return fIndexPhoto; }
    void InitProjectionPhoto(TDessin*, uint32_t type, const PhotoBase& photo) override {
        fAppels.push_back("InitProjectionPhoto");
        fIndexPhoto = int32_t(type);
        fPhoto = photo;
    }
    void MiseAJourClipVol(TDessin*) override { fAppels.push_back("MiseAJourClipVol"); }

    XPoint3 fPlanPoint;
    XVecteur3 fPlanNormale;
    XPoint3 fObs;
    XPoint3 fCible;
    int32_t fTypeProj = 0;
    int16_t fTypeClip = 0;
    XPoint2 fDecalage;
    int32_t fNumerateur = 1;
    int32_t fDenominateur = 100;
    uint32_t fSlot = 99;
    PhotoBase fPhoto;
    int32_t fIndexPhoto = 0;
    std::vector<std::string> fAppels;
};
