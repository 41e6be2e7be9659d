#pragma once
// Accessories: the whole content of a library document (furniture, fittings, a tree...) placed in
// the model. The element stores no geometry of the object: it names its library by the 1-based
// ID of an entry of the document's library list of its kind (BddListe.h) and stores where and how
// the library is placed. Drawing, exploding and measuring give the library's database a placement
// transform for the time of the operation and let it draw or measure itself, once per copy.
//
// Accessoire (base of the 3D and 2D accessories; Element3D part first): the library ID and the
// insertion origin. Accessoire3D (type 5, named "Accessoire3D"): three axis vectors, images of the
// library's x, y and z axes, whose lengths / 1000 are the scales along them; an orientation in
// degrees about the vertical through the library box's insertion point; an array of copies,
// nbRepX along repX and nbRepY along repY (repZ and nbRepZ are stored and copied, nothing places
// by them); the insertion point type: the characteristic point (0-26, numbered as a block's) of
// the library box placed on the origin, or the library's own origin for a negative type.
//
// A door frame (flag kHuisserie) is an accessory of the door-frame list living in an opening.
//
// Record (little-endian, after the Element3D part; points and vectors three doubles):
//   0 bibID (4), 4 origine (24), 28 vecteurX (24), 52 vecteurY (24), 76 vecteurZ (24),
//   100 orientation (8), 108 repX (24), 132 repY (24), 156 repZ (24), 180 nbRepX (4),
//   184 nbRepY (4), 188 nbRepZ (4), 192 insertPtType (2): 194 bytes, 278 with the Element3D
// part; then the history when there is one. The library box is not stored.
//
// Placement of copy (i, j): a library point is turned by the orientation about the vertical
// through the insertion point P, moved by -P, then mapped by the axes (/ 1000) onto the model at
// origine + i repX + j repY.

#include "model/elements/Element3D.h"

#include "foundation/TMatrice4.h"

#include <cstdint>

class BddListe;
class BlocGeo;
class PersAcc;
class Historique;

class Accessoire : public Element3D {
public:
    static constexpr int32_t kDiskSize = Element3D::kDiskSize + 28;

    Accessoire() { SetTaille(sizeof(Accessoire)); }

    void IAccessoire(BaseDD* base, ElemParam* p, uint32_t bib);
    uint32_t GetBibID() const { return fBibID; }
    void SetBibID(uint32_t id) { fBibID = id; }
    void SetOrigine(const XPoint3& p) { fOrigine = p; }
    const XPoint3& GetOrigineStockee() const { return fOrigine; }
    // The origin, through the element database's own placement when it has one.
    void GetOrigine(XPoint3* p) override;
    // The library's database: the door-frame list for a door frame, else the accessory list;
    // null when unavailable.
    virtual BaseDD* GetAccBase();

    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override; // adds 112

protected:
    // The characteristic point 0 to last nearest to p (the first on ties), for CoinProche.
    uint32_t PointLePlusProche(const XPoint3& p, uint32_t last);
    // p lies in the element's box, bounds included.
    bool DansBoite(const XPoint3& p);
    // After a copy from source: the library entry of the list of this kind added to this
    // database's list, the accessory naming it (1 when it cannot be added).
    void MajBibliotheque(BaseDD* source, BddListe* (BaseDD::*liste)() const);

    uint32_t fBibID = 0;
    XPoint3 fOrigine;
};

class Accessoire3D : public Accessoire {
public:
    static constexpr uint32_t kType = 5;
    static constexpr int32_t kDiskSize = Element3D::kDiskSize + 194;

    // The kind's own flags.
    static constexpr uint32_t kHuisserie = 0x80000000;  // a door frame ('HUI3')
    static constexpr uint32_t kMiroir = 0x40000000;     // door frame mirrored
    static constexpr uint32_t kAjusteZ = 0x20000000;    // door frame fitted to the height
    static constexpr uint32_t kAjusteY = 0x10000000;    // ... to the thickness
    static constexpr uint32_t kAjusteX = 0x8000000;     // ... to the width
    static constexpr uint32_t kCouleurMur = 0x2000000;  // door frame in the wall's colour
    static constexpr uint32_t kEchelleHoteZ = 0x200000; // z axis divided by the host's scale
    static constexpr uint32_t kEchelleHoteY = 0x100000; // y likewise
    static constexpr uint32_t kEchelleHoteX = 0x80000;  // x likewise
    static constexpr int32_t kMaxCopies = 100;

    // Constructions of the history (function numbers).
    static constexpr uint32_t kHistoAcces = 1700;
    static constexpr uint32_t kHistoLigne = 1701;
    static constexpr uint32_t kHistoPlan = 1702;
    static constexpr uint32_t kHisto2Pt = 1703;
    static constexpr uint32_t kHisto3Pt = 1704;
    static constexpr uint32_t kHisto3PtLibre = 1705;
    static constexpr uint32_t kHistoLigneRepartie = 1709;
    static constexpr uint32_t kHistoHuisserie = 1750;

    // Axes (1000, 0, 0), (0, 1000, 0), (0, 0, 1000), no repetition, one copy, type 0.
    Accessoire3D();

    uint32_t GetType() const override { return kType; }
    void GetName(std::string& name) const override { name = "Accessoire3D"; }
    bool IsHuisserie() const { return Is(kHuisserie); }
    BaseDD* GetAccBase() override;

    int16_t GetInsertPtType() const { return fInsertPtType; }
    void SetInsertPtType(int16_t t) { fInsertPtType = t; }
    double GetOrientation() const { return fOrientation; }
    void SetOrientation(double degrees) { fOrientation = degrees; }
    uint32_t GetNbRepX() const { return fNbRepX; }
    uint32_t GetNbRepY() const { return fNbRepY; }
    void SetLLH(double l, double w, double h);
    void SetAxes(const XVecteur3& x, const XVecteur3& y, const XVecteur3& z);
    void SetRepetition(const XVecteur3& repX, uint32_t nbX, const XVecteur3& repY, uint32_t nbY);
    const XVecteur3& GetVecteurX() const { return fVecteurX; }
    const XVecteur3& GetVecteurY() const { return fVecteurY; }
    const XVecteur3& GetVecteurZ() const { return fVecteurZ; }
    const XVecteur3& GetRepX() const { return fRepX; }
    const XVecteur3& GetRepY() const { return fRepY; }

    // The library box into box (its eight corners, bottom 0 (xmin, ymax), 1 (xmax, ymax),
    // 2 (xmax, ymin), 3 (xmin, ymin), top over them): computed without any placement, or the
    // library's reference box when its corners differ. 1 when it had to be computed and there is
    // no library (box left empty), else 0.
    int16_t GetBoiteAcc(BlocGeo& box);
    // The placement of copy (i, j); scale divides the axes carrying the host-scale flags.
    void GetMatriceTrans(TMatrice4* m, uint32_t i, uint32_t j, const XVecteur3& scale);

    // The walk over the copies: BeforeLoop gives the library (null: nothing to walk) after
    // saving its placement; InLoop places it for copy (i, j); AfterLoop gives its placement
    // back.
    BaseDD* BeforeLoop(uint8_t& savedUse, TMatrice4& savedMatrix, XVecteur3& savedScale,
                       uint8_t& savedColourUse, uint32_t& savedColour);
    void InLoop(BaseDD* lib, uint32_t i, uint32_t j);
    void AfterLoop(BaseDD* lib, uint8_t savedUse, const TMatrice4& savedMatrix,
                   const XVecteur3& savedScale, uint8_t savedColourUse, uint32_t savedColour);

    // ---- Element operations

    void Trace(TDessin* drawing) override;
    // The library's primitives, placed, once per copy; answers 0.
    int32_t DoExplosion(ProcAction& visitor) override;
    // The box of the extreme copies; the origin alone without library. 1 when found.
    int16_t CalculEncombrement() override;
    int16_t GetCentreRayonEncombrement(XPoint3* c, double* r) override;
    // 0 the origin; 1-27 the library box points 0-26 of the first copy; -1 beyond.
    int16_t GetPt(XPoint3* out, uint32_t n) override;
    uint32_t CoinProche(XPoint3* p) override;
    void PointProche(XPoint3* p) override;
    double DistPtElem(XPoint3* p) override;
    int16_t ModifierElem(TMatrice4* m, uint8_t only) override;
    void MajListeAnnexe(BaseDD* source) override;
    void EffaceHist(uint32_t death) override;

    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override; // adds 278
    void* GetHistoriquePos() override { return ApresObjet(this); }

    // ---- Hidden-line runs (Accessoire3DPers.cpp)
    //
    // The accessory has no geometry of its own: each hook walks the copies with the library
    // placed for each, hands every library element that takes part (IsGoodForPers) to an
    // accessory visitor (PersAcc.h) that calls the element's own hook, all into one sub-group of
    // the run's group, and gives the library back. The size estimates are the library's sums
    // with their group headers, once per copy; the section-mask estimate counts its header once.

    // The walk over the copies with the visitor: every library element that takes part, at
    // every copy, placed for it. Without a library: anomaly 873 (DoLoop) or 874 (DoLoopK).
    void DoLoop(PersAcc& visiteur);
    void DoLoopK(PersAcc& visiteur) const;

    uint32_t GetTailleSeg() const override;
    uint32_t GetTailleFac() const override;
    uint32_t GetTailleCer() const override;
    uint32_t GetTailleObj(PrmPers& prm) override;
    uint32_t GetTailleVolume() const override;
    uint32_t GetTailleMasque() const override;
    void CreeSeg(PrmPers& prm) const override;
    void CreeFac(PrmPers& prm) const override;
    void CreeCer(PrmPers& prm) const override;
    void CreeObj(PrmPers& prm) const override;
    void CreeVolume(PrmPers& prm) const override;
    void CreeMasque(PrmPers& prm) const override;
    void CreeObjMasque(PrmPers& prm) override;
    uint32_t GetTailleMasqueCoupe(PrmPers& prm) const override;
    void CreeMasqueCoupe(PrmPers& prm) const override;
    void CreeObjOrient(PrmPers& prm) override;
    void CreeMasqueSansCoupe(PrmPers& prm) const override;
    void CreeMasqueInterCoupe(PrmPers& prm, int32_t slab) const override;
    // The section objects of the library's elements (their cut faces and their objects in each
    // shown slab), all on the accessory's layer, as CreeObj puts its objects.
    void CreeObjCoupe(PrmPers& prm) const override;
    void CreeObjSansCoupe(PrmPers& prm) const override;
    void CreeFaceCoupe(PrmPers& prm, int32_t plane) const override;
    void CreeFaceCoupeSeule(PrmPers& prm, int32_t plane) const override;
    void CreeObjInterCoupe(PrmPers& prm, int32_t slab) const override;
    // Each copy in a sub-block of objects with masks of its own, its box mask first, then every
    // library element's masks and section objects (FCreeObjMasqueCoupe). A sub-block that
    // cannot be opened stops the walk (anomaly 875); the library is given back all the same.
    void CreeObjMasqueCoupe(PrmPers& prm) override;
    // From the library elements' answers: all alike gives that answer, any difference or a
    // partial answer '__PA'; no library element '__VI'.
    int32_t ExactVisibleGlobal(EqListe& masks) override;
    // A family head when it has a child, whatever its own parents (a door frame).
    bool IsChefDeFamille() const override;

    // ---- Constructions (Accessoire3DHisto.cpp)

    int16_t ExecuteHisto(Historique* history) override;

    // The door frame's own dialog (installed by the dialogs); 1 when confirmed.
    uint8_t HuiEdit(TKorDoc* doc);
    // Door frames: fits the axes carrying a fit flag to the parent opening.
    void CalculVecteurDirAuto();
    // Mirror (and half turn for an odd n); quarter turn of the opening's box.
    void RotHui(uint32_t n);
    void Rot2Hui(uint32_t n);

    // Explodes this accessory into its own database (BaseDD::ExploseAcc3D): plain copies of the
    // library's displayed and selectable elements, one set per copy placed by the copy's
    // transform (the library's scale vector dividing the host-scaled axes), on the accessory's
    // layer and in its drawings; room for every copy (identifiers and bytes) is reserved first.
    // The accessory alone is killed when the last copy was made. 0, or -1: nothing changed when
    // no room could be made or the accessory has no copy; the copies made before a failing one
    // stay. The library keeps its selection and transform state.
    int16_t ExploserDansBase();

private:
    // DoLoop and DoLoopK, with the anomaly of each.
    void Parcours(PersAcc& visiteur, int32_t anomalie, int line) const;
    // The sum of size(element) over the library's elements, with the header, once per copy.
    template <class Fn> uint32_t TailleParCopie(uint32_t entete, Fn size) const;

    int32_t FCreaAcces(Historique* h);
    int32_t FCreaAccesLigne(Historique* h, bool repartie);
    int32_t FCreaAccesPlan(Historique* h);
    int32_t FCreaAcces2Pt(Historique* h);
    int32_t FCreaAcces3Pt(Historique* h, bool signe);
    int32_t FCreaHuisserie(Historique* h);
    void OptionVerticale();
    void FinConstruction();
    // Width (corners 0-1) and depth (0-3) of the library box; false when either is not a
    // positive finite number.
    bool LargeurProfondeur(double* w, double* d);
    BaseDD* Bibliotheque();

    XVecteur3 fVecteurX;
    XVecteur3 fVecteurY;
    XVecteur3 fVecteurZ;
    double fOrientation = 0;
    XVecteur3 fRepX;
    XVecteur3 fRepY;
    XVecteur3 fRepZ;
    uint32_t fNbRepX = 1;
    uint32_t fNbRepY = 1;
    uint32_t fNbRepZ = 1;
    int16_t fInsertPtType = 0;
    XPoint3 fBoiteBas[4];
    XPoint3 fBoiteHaut[4];
};

// A library element drawn for an accessory: displayed (every display bit), alive and the head of
// its family.
bool TeteAffichee(const ElemBase& e);
// Draws those elements of a library, each with its family; whether any was drawn.
bool TracerBibliotheque(BaseDD& lib, TDessin* drawing);

// Registers kind 5 and installs the accessories' answers to the database (AccessoireServices).
OSErr EnregistrerAccessoires();
void ResetAccessoires();
