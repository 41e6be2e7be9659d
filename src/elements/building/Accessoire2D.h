#pragma once
// The 2D accessory (type 0x20000011, named "Accessoire2D"): a page of a PDF document or a JPEG or
// PNG image, named by an entry of the document's 2D accessory library list ('ACC2'), placed at
// an origin, a uniform scale and an angle (radians about the vertical), and limited by an
// optional clip quadrilateral. An entry naming a library document shows the library's saved
// drawing numDessin with the layer setting calque: a plain drawing (a plan view, no perspective
// or section) is drawn from the library itself, placed by T(origine) R(angle) S(echelle) and
// clipped by the clip; a perspective or section drawing is computed: the hidden-line run on the
// library with the drawing's camera, projection and settings, its result flattened into a private
// database that is placed and clipped the same way. Computed drawings are kept per library file
// (its location and time of change), drawing, layer setting and flags, and shared by every
// accessory that shows the same one; they are stored in the accessory's record and read back
// with it; RecalculPers computes one again.
//
// Flags of this kind: 0x80000000 the clip outline is drawn; 0x40000000 a PDF page's media box
// (else its crop box); 0x20000000 multiply blend; 0x4000000 has a clip; 0x1000000 a transform
// leaves the clip in place.
//
// Record, version 2 (after the Element3D part, little-endian): bibID (4), origine (24), echelle
// (8), angle (8), numDessin (2), a reserved short (2), optionDessin (2), calque (2), texture (2),
// epaisseur (2), a reserved double (8): 64 bytes; with flag 0x4000000 the clip: its count, which
// must be 4, and four points (100 bytes); the date of the computation (7 bytes); the tag 'DRAR'
// and a length L, then L bytes: the computed drawing's lists as a document keeps its own (the
// list chunks but that of 3D accessories, the element chunk 'DATA', then 'FINI'), L = 0 when no
// drawing is kept. Read, those lists are the accessory's computed drawing until it is computed
// again; the lists of a plain drawing, which its library draws, are passed over. Versions 1
// (type 0x10000011: up to the clip) and 0 (type 0x11: up to optionDessin, then the clip) are
// read too.

#include "elements/building/Accessoire3D.h"

#include "foundation/BDate.h"

#include <filesystem>

class ElemD;

class Accessoire2D : public Accessoire {
public:
    static constexpr uint32_t kType = 0x20000011;
    static constexpr uint32_t kType1 = 0x10000011;
    static constexpr uint32_t kType0 = 0x11;
    static constexpr int32_t kNbClip = 4;
    static constexpr uint32_t kTraceContour = 0x80000000;
    static constexpr uint32_t kMediaBox = 0x40000000;
    static constexpr uint32_t kMultiplier = 0x20000000;
    // A computed drawing recomputed by the document's recomputation of its 2D accessories.
    static constexpr uint32_t kRecalcul = 0x10000000;
    static constexpr uint32_t kClip = 0x4000000;
    static constexpr uint32_t kClipFixe = 0x1000000;
    static constexpr uint32_t kTagDessin = FourCC("DRAR");
    // A record whose clip count is not four, or an image that cannot be read for fitting.
    static constexpr OSErr kErrClip = -2;

    // Scale 1, angle 0, drawing 1, the outline flag.
    Accessoire2D();

    // The element, its library entry, and a clip of nbClip (0 or 4) points at the origin.
    void IAccessoire2D(BaseDD* base, ElemParam* p, uint32_t bib, uint32_t nbClip);

    uint32_t GetType() const override { return kType; }
    void GetName(std::string& name) const override { name = "Accessoire2D"; }
    // The computed drawing (a perspective or section drawing of a library document), computed at
    // its first use; null for a plain drawing, an image, or a drawing that cannot be computed.
    BaseDD* GetAccBase() override;
    // The computed drawing when one is kept (computed, or read with the record), without
    // computing it.
    BaseDD* GetDessinCalcule();
    // The shown drawing is a perspective or a section (its projection kind or mode is not 0).
    bool UsePers();
    // Computes the perspective or section drawing again: 0 done, 1 interrupted, 2 no memory
    // (the previous result kept in both), -1 nothing to compute.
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
    bool HasClip() const { return Is(kClip); }
    // The clip's point i (0-3); the origin without a clip.
    XPoint3 GetClipPt(int32_t i) const;
    void SetClipPt(const XPoint3& p, int32_t i);
    // The rectangle of corners a and c in the plane z = a.z as the clip.
    void SetClipRectangle(const XPoint3& a, const XPoint3& c);

    // The library entry's file when it is a ".pdf", ".jpg" or ".png" file (the suffix as
    // written); empty otherwise.
    std::filesystem::path GetURLFromImageExt();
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

    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override;
    void* GetHistoriquePos() override { return ApresObjet(this); }
    // The earlier records: version 1 (up to the clip) and version 0.
    static OSErr Read040600(ElemBase* e, TKorFile* file);
    static OSErr Read030300(ElemBase* e, TKorFile* file);

    // 2100 by a point, 2105 fitted between two corners.
    int16_t ExecuteHisto(Historique* history) override;

    // The library document showing the plain saved drawing numDessin with the layer setting
    // calque; null for an image, a missing library or drawing, or a perspective or section
    // drawing.
    BaseDD* GetDessinBibliotheque();
    // The placement of the library's drawing: T(origine) R(angle about z) S(echelle), after the
    // element database's own transform when it has one.
    void GetMatriceTrans(TMatrice4* m);

private:
    // FitToClip for a library drawing, the clip's box being W by H centred on K.
    int16_t FitDessinToClip(double W, double H, const XPoint3& K);
    // The library and a copy of its saved drawing numDessin when that exists (not erased).
    BaseDD* GetDessinListe(ElemD* drawing);
    // The library and its saved drawing numDessin when it is a perspective or a section.
    BaseDD* GetBibliothequePers(ElemD* drawing);
    // fn(drawing) with the shown drawing (the library's plain drawing or the computed one)
    // placed by GetMatriceTrans; false without either.
    template <class Fn> bool AvecDessinPlace(Fn fn);
    // The bytes of the computed drawing's lists the record keeps (0 without a kept drawing, or
    // when the document files are not there to write lists), and that drawing.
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
};

OSErr EnregistrerAccessoires2D();
