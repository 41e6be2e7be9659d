#pragma once
// The 2D accessory (type 0x20000011, named "Accessoire2D"): a page of a PDF document or a JPEG or
// PNG image, named by an entry of the document's 2D accessory library list ('ACC2'), placed at
// an origin, a uniform scale and an angle (radians about the vertical), and limited by an
// optional clip quadrilateral. An entry naming a library document shows the library's saved
// drawing numDessin with the layer setting calque from a database of the accessory's own: for a
// plain drawing (a plan view, no perspective or section) a copy of the library's elements and
// lists, only that drawing and layer setting shown; for a perspective or section drawing the
// hidden-line run on the library with the drawing's camera, projection and settings, its result
// flattened. That database is made at the first use, kept in the record and read back with it,
// and made again only by RecalculPers: the accessory shows what it keeps, whatever became of its
// library since. It is placed by T(origine) R(angle) S(echelle) and clipped by the clip.
//
// The element's base keeps that database for it (BaseDD::GarderBaseElement) and the record names
// it by a number, never by its address: records are copied as bytes (undo snapshots, clones), and
// a copy must not own what the original owns. A copy made by the database gets a copy of the
// drawing. A killed accessory keeps its drawing, kept by the base until the base goes: undo
// brings the accessory back, and it shows what it showed.
//
// Flags of this kind: 0x80000000 the clip outline is drawn; 0x40000000 a PDF page's media box
// (else its crop box), or a computed drawing in lines of colour 0 without shading; 0x20000000 a
// PDF page blended by multiplying, or a computed drawing without the library's texts and
// dimensions; 0x10000000 recomputed with the document's 2D accessories; 0x4000000 has a clip;
// 0x1000000 a transform leaves the clip in place; 0x2000 a preview: the box alone is drawn.
//
// Record, version 2 (after the Element3D part, little-endian): bibID (4), origine (24), echelle
// (8), angle (8), numDessin (2), a reserved short (2), optionDessin (2), calque (2), texture (2),
// epaisseur (2), a reserved double (8): 64 bytes; with flag 0x4000000 the clip: its count, which
// must be 4, and four points (100 bytes); the date of the last computation (7 bytes); the tag
// 'DRAR' and a length L, then L bytes: the drawing's database as lists, as a document keeps its
// own (the list chunks but that of 3D accessories, the element chunk 'DATA', then 'FINI'), L = 0
// when none is kept. Read, those lists replace what the accessory's database holds (for a plain
// drawing it is first made from its library when that can be had, which gives it the library of
// 3D accessories the record does not keep). Versions 1 (type 0x10000011: up to the clip) and 0
// (type 0x11: up to optionDessin, then the clip) are read too.

#include "elements/building/Accessoire3D.h"

#include "foundation/BDate.h"

#include <filesystem>
#include <memory>

class ElemD;

class Accessoire2D : public Accessoire {
public:
    static constexpr uint32_t kType = 0x20000011;
    static constexpr uint32_t kType1 = 0x10000011;
    static constexpr uint32_t kType0 = 0x11;
    static constexpr int32_t kNbClip = 4;
    static constexpr uint32_t kTraceContour = 0x80000000;
    static constexpr uint32_t kMediaBox = 0x40000000;
    // A PDF page blended by multiplying; a computed drawing without the library's texts and
    // dimensions.
    static constexpr uint32_t kMultiplier = 0x20000000;
    static constexpr uint32_t kSansTextes = 0x20000000;
    // A computed drawing recomputed by the document's recomputation of its 2D accessories.
    static constexpr uint32_t kRecalcul = 0x10000000;
    static constexpr uint32_t kClip = 0x4000000;
    static constexpr uint32_t kClipFixe = 0x1000000;
    static constexpr uint32_t kTagDessin = FourCC("DRAR");
    // A record whose clip count is not four, or an image that cannot be read for fitting.
    static constexpr OSErr kErrClip = -2;
    // Message of the general list: a drawing could not be computed for want of memory.
    static constexpr int16_t kMessageMemoire = 239;

    // Scale 1, angle 0, drawing 1, the outline flag.
    Accessoire2D();

    // The element, its library entry, and a clip of nbClip (0 or 4) points at the origin.
    void IAccessoire2D(BaseDD* base, ElemParam* p, uint32_t bib, uint32_t nbClip);

    uint32_t GetType() const override { return kType; }
    void GetName(std::string& name) const override { name = "Accessoire2D"; }
    // The accessory's database of what it shows: made and computed (RecalculPers) at its first
    // use; null for an image, or when there is none and the library or its saved drawing cannot
    // be had.
    BaseDD* GetAccBase() override;
    // That database when the accessory has one, without making it.
    BaseDD* GetBaseDessin() const;
    // The number under which the element's base keeps it (0: none). A tool hands the database
    // of its preview over to the accessory it places.
    uint32_t GetNoBaseDessin() const { return fBaseDessin; }
    void SetNoBaseDessin(uint32_t n) { fBaseDessin = n; }
    // Forgets the database without releasing it.
    void SetAccBaseToNull() { fBaseDessin = 0; }
    // The shown drawing is a perspective or a section (its projection kind or mode is not 0).
    bool UsePers();
    // Makes the database again from the library: a copy of a plain drawing, or the hidden-line
    // run of a perspective or section drawing. 0 done, 1 interrupted, 2 no memory (message 239
    // posted); in both the database keeps what it held. -1 nothing to compute: no database, no
    // library, or no saved drawing.
    int16_t RecalculPers();
    const BDate& GetDate() const { return fDate; }

    double GetEchelle() const { return fEchelle; }
    void SetEchelle(double e) { fEchelle = e; }
    double GetAngle() const { return fAngle; }
    void SetAngle(double radians) { fAngle = radians; }
    int16_t GetNumDessin() const { return fNumDessin; }
    void SetNumDessin(int16_t n) { fNumDessin = n; }
    int16_t GetCalqueDessin() const { return fCalqueDessin; }
    void SetCalqueDessin(int16_t c) { fCalqueDessin = c; }
    int16_t GetOptionDessin() const { return fOptionDessin; }
    bool HasClip() const { return Is(kClip); }
    // The clip's point i (0-3); the origin without a clip.
    XPoint3 GetClipPt(int32_t i) const;
    void SetClipPt(const XPoint3& p, int32_t i);
    // The rectangle of corners a and c in the plane z = a.z as the clip.
    void SetClipRectangle(const XPoint3& a, const XPoint3& c);

    // The file of entry bib of base's 2D library list when it is a ".pdf", ".jpg" or ".png" file
    // (the suffix as written); empty otherwise.
    static std::filesystem::path CheminImage(BaseDD* base, uint32_t bib);
    // That of the accessory's library entry.
    std::filesystem::path GetURLFromImageExt() { return CheminImage(GetBase(), fBibID); }
    bool IsImageExt() { return !GetURLFromImageExt().empty(); }
    bool IsImagePDF();

    // The image or drawing fitted into the clip, turned by the angle, as large as the clip
    // holds it and centred in it. An image: scale from the image's size (PDF points or image
    // pixels, x 90 / 2.54), origin at the clip's centre; kErrClip when the image cannot be read
    // (the scale is left). A library drawing: scale from its box turned by the angle, origin
    // placing that box's centre at the clip's. -1 without a clip, or without a drawing or with
    // one of no width or no height.
    int16_t FitToClip();

    void Trace(TDessin* drawing) override;
    // Under OpenGL: the element's display list made as every element's is (its explosion, which
    // loads the clip as clip planes 1 to 4 around the drawing and puts them back after it);
    // while it is made, when the shown drawing's database keeps a camera number of 1 to 6, the
    // device's camera of that number is that database's camera (the device's camera 0 with the
    // database's target and observer through its transform), and the device's cameras are
    // given back afterwards.
    void TraceGL(ProcDessin* visitor) override;
    // The shown drawing's primitives, placed; 0.
    int32_t DoExplosion(ProcAction& visitor) override;
    int16_t CalculEncombrement() override;
    int16_t GetPt(XPoint3* out, uint32_t n) override;
    uint32_t CoinProche(XPoint3* p) override;
    void PointProche(XPoint3* p) override { *p = fOrigine; }
    double DistPtElem(XPoint3* p) override;
    int16_t ModifierElem(TMatrice4* m, uint8_t only) override;
    void MajListeAnnexe(BaseDD* source) override;
    int16_t GetTexture() const override { return fTexture; }
    int16_t GetEpaisseur() const override { return fEpaisseur; }
    void SetTexture(int16_t t) override;
    void SetEpaisseur(int16_t e) override;
    // The copy gets a copy of the database (kept by this element's base until the copy is taken
    // into another, MajListeAnnexe); this element keeps its own.
    void MakeCln(ElemBase* to) override;
    // The copy in another database gets a copy of the database, kept by that one; a copy in a
    // plain list (an undo snapshot) names the same database.
    OSErr EClone(Liste* dest) override;

    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override;
    void* GetHistoriquePos() override { return ApresObjet(this); }
    // The earlier records: version 1 (up to the clip) and version 0.
    static OSErr Read040600(ElemBase* e, TKorFile* file);
    static OSErr Read030300(ElemBase* e, TKorFile* file);

    // 2100 by a point, 2105 fitted between two corners.
    int16_t ExecuteHisto(Historique* history) override;

    // The placement of the drawing: T(origine) R(angle about z) S(echelle), after the element
    // database's own transform when it has one.
    void GetMatriceTrans(TMatrice4* m);

private:
    // FitToClip for a library drawing, the clip's box being W by H centred on K.
    int16_t FitDessinToClip(double W, double H, const XPoint3& K);
    // The library and a copy of its saved drawing numDessin when that exists (not erased).
    BaseDD* GetDessinListe(ElemD* drawing);
    // The library and its saved drawing numDessin when it is a perspective or a section.
    BaseDD* GetBibliothequePers(ElemD* drawing);
    // A new empty database kept for the accessory by its base, in place of any it had.
    BaseDD* NouvelleBase();
    // The database replaced by db (the old one released).
    void RemplacerBase(std::unique_ptr<BaseDD> db);
    // A database holding a copy of a library with its plain saved drawing numDessin (a copy
    // read back shows every element) shows that drawing with the layer setting calque alone;
    // the result of a computation is left as it is.
    void MontrerDessin(BaseDD& dessin);
    // RecalculPers for a plain drawing and for a computed one of lib.
    int16_t CopierDessin(BaseDD& lib);
    int16_t CalculerDessin(BaseDD& lib, const ElemD& drawing);
    // fn(drawing) with the database placed by GetMatriceTrans; false without one.
    template <class Fn> bool AvecDessinPlace(Fn fn);
    // The box, in a path, with the pen of the selection colour when selected, else colour 0.
    void TracerBoite(TDessin* drawing);
    // The bytes of the database's lists the record keeps (0 without a database, or when the
    // document files are not there to write lists), and that database.
    int32_t TailleDessin(BaseDD** dessin) const;
    OSErr LireFixe(TKorFile* file, int version);
    OSErr LireClip(TKorFile* file);

    double fEchelle = 1;
    double fAngle = 0;
    int16_t fNumDessin = 1;
    int16_t fReserve = 0;
    int16_t fOptionDessin = 0;
    int16_t fCalqueDessin = 0;
    int16_t fTexture = 0;
    int16_t fEpaisseur = 0;
    double fReserveD = 0;
    XPoint3 fClip[kNbClip];
    BDate fDate;
    // The number of the accessory's database in its base (not stored).
    uint32_t fBaseDessin = 0;
};

OSErr EnregistrerAccessoires2D();
