#pragma once
// A saved drawing: a named view of the document (a camera, a projection kind, a working plane
// or the work environment that gives it, the section definition and direction used for
// sections) with a copy of the perspective settings its hidden-line result uses. Every element
// belongs to a set of drawings through its 128 drawing flags; a drawing's ID is its bit number,
// so a document holds at most 128 drawings (DListe.h). Applying a drawing (Reset) sets the view
// and the perspective settings of the document from it.
//
// Stored record, current layout (version 3, 225 bytes; list chunk 'DLS5'):
//   offset 0    1  erased
//   offset 1    1  version (3)
//   offset 2   32  name
//   offset 34  72  camera (PhotoBase.h)
//   offset 106 24  working-plane origin
//   offset 130 24  working-plane normal
//   offset 154  4  view type
//   offset 158  2  work environment
//   offset 160  1  direction
//   offset 161  2  section
//   offset 163  4  mode
//   offset 167  4  result kind
//   offset 171  1  segments switch
//   offset 172  1  monochrome switch
//   offset 173  4  line colour
//   offset 177  4  second colour
//   offset 181  1  faces switch
//   offset 182  1  shadow mode
//   offset 183  2  the two switches
//   offset 185 10  day, month, year, hour, minute (16-bit each)
//   offset 195  8  latitude
//   offset 203  2  shadow attenuation
//   offset 205  2  spare percentage
//   offset 207  8  north
//   offset 215  8  view angle
//   offset 223  1  result-shown switch
//   offset 224  1  last switch
// Version 1 records end after the section (163 bytes) and version 2 records after the mode (167
// bytes); the chunk 'DLS4' holds records of versions 1 and 2. The chunk 'DLS3' holds records of
// an earlier 264-byte layout of which only the erased byte and the name are kept: erased (1),
// version (1), name (32), then 230 bytes (a 2D point, two 32-bit values, four 3D points, a
// 16-bit value, a 32-bit value, four 3D points, a double). Every drawing is written as version 3.

#include "model/lists/PhotoBase.h"

#include "foundation/ElemListe.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

#include <cstdint>
#include <string>
#include <string_view>

class PersParam;
class TDessin;

class ElemD : public ElemListe {
public:
    static constexpr int32_t kDiskSize = 225;
    static constexpr int32_t kDiskSizeV1 = 163;
    static constexpr int32_t kDiskSizeV2 = 167;
    static constexpr int32_t kDiskSize260300 = 264;
    static constexpr uint8_t kVersion = 3;
    static constexpr int kNameSize = 32;
    // A read of a record version that no reader knows.
    static constexpr OSErr kErrVersion = -1;
    // Modes.
    enum : int32_t { kVue = 0, kPerspective = 1, kCoupe = 2 };

    // The drawing dialogs, installed by the dialogs: they edit the drawing given (a copy of the
    // record) and answer true on OK. Null until installed: Edit and Edit2 answer "cancel".
    using EditDialog = bool (*)(TKorDoc* doc, ElemD& dessin);
    static EditDialog gEditDialog;  // the full dialog
    static EditDialog gEditDialog2; // the short dialog
    // Tests: back to no dialog (both hooks marked not installed).
    static void ResetHooks();

    // Not erased, version 3, no name; target (0, 0, 0), observer (0, 0, 1), scale 1 / 1, centre
    // (0, 0); plane through the origin with normal (0, 0, 1); the view and perspective values of
    // their declarations.
    ElemD();
    ElemD(const ElemD&) = default;
    // Every field, the list header included.
    ElemD& operator=(const ElemD&) = default;

    // Takes the current view: with a drawing device for the document, its current camera and
    // view type; otherwise target (0, 0, 0), observer (0, 0, 1000), the scale pair of the
    // document preferences (1 : 5000 without them), centre (0, 0) and view type 0. Then
    // occupancy 0, and from the document's perspective settings the work environment, the
    // direction switch and, when it is not 0, the section. Answers 0.
    OSErr IElemD(TKorDoc* doc);
    // Every field of another drawing except the list header and the occupancy.
    void SetElemD(const ElemD* other);
    // The drawing's stored perspective settings into a settings record: the work environment,
    // direction and section, the result's switches and colours, the shading and the sun; the
    // section run (fModeVuePers 1) for a section drawing.
    void GetPersParam(PersParam& reglages) const;

    // Applies the drawing to a device and the document:
    // 1. with a work environment, the plane becomes that environment's when the document's
    //    environment list holds it (not erased), and is emptied (null normal) otherwise;
    // 2. the device's working plane, 3. its scale (the camera's pair around its centre), 4. its
    //    projection from the view type and the camera;
    // 5. the document's perspective settings take the work environment and the section (fresh
    //    values with default limits) and the direction switch;
    // 6. the device's clip volume is updated and the document's current drawing becomes this
    //    drawing's ID.
    void Reset(TDessin* device, TKorDoc* doc);

    // The name up to its terminator (at most 32 characters).
    void GetName(std::string& name) const override;
    // At most 32 characters, the rest of the field zero-filled.
    void SetName(std::string_view name) override;
    bool EstEffacable() const override { return fEfface != 0; }
    // Marks it erased (its ID stays reserved); answers 1.
    int16_t Effacer() override;
    // True when no element of the base (the owner given) belongs to this drawing.
    bool IsNotUsed(void* base) override;
    // The full dialog (Edit) and the short one (Edit2) on a copy; the edited fields are taken
    // on OK (answer 1).
    uint8_t Edit(TKorDoc* doc) override;
    uint8_t Edit2(TKorDoc* doc);

    // Versions 1, 2 and 3; any other version reads nothing more and answers kErrVersion. A
    // record read becomes version 3. Version 3 colours are converted from palette indexes when
    // the file's colour level is 2 or lower.
    OSErr Read(TKorFile* file) override;
    // Versions 1 and 2 only ('DLS4').
    OSErr Read220405(TKorFile* file);
    // The earlier 264-byte layout ('DLS3'): the erased byte and the name kept, version 3, mode
    // 0; the other fields stay as they were.
    OSErr Read260300(TKorFile* file);
    // Version 3, 225 bytes.
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override { total += kDiskSize; }

    uint8_t GetVersion() const { return fVersion; }
    void SetEfface(uint8_t on) { fEfface = on; }
    // The working plane: origin and normal.
    void GetPlanTravail(XPoint3& origine, XVecteur3& normale) const {
        origine = fPlanOrigine;
        normale = fPlanNormale;
    }
    void SetPlanTravail(const XPoint3& origine, const XVecteur3& normale) {
        fPlanOrigine = origine;
        fPlanNormale = normale;
    }
    // The total record size of the elements of this drawing, kept by the database; not stored.
    int32_t GetOccupation() const { return fOccupation; }
    void SetOccupation(int32_t size) { fOccupation = size; }

    // ---- The view and the perspective settings (the dialogs bind their controls to them)

    PhotoBase fPhoto;            // the camera
    int32_t fTypeVue = 0;        // 0 plan, 2 conic perspective, 1 and 3 to 6 parallel views
    uint16_t fEnvironnement = 0; // 1-based work environment giving the plane; 0: its own plane
    uint8_t fSens = 0;           // the direction switch of the perspective settings
    uint16_t fCoupe = 1;         // 1-based section definition
    int32_t fMode = kVue;        // kVue, kPerspective, kCoupe
    int32_t fTypeResultat = 1;   // perspective settings: result kind
    uint8_t fSegments = 1;
    uint8_t fMono = 0;
    uint32_t fCouleur;  // line colour, palette entry 0
    uint32_t fCouleur2; // second colour, palette entry 4
    uint8_t fFaces = 0;
    uint8_t fOmbre = 0;
    uint8_t fDessin1 = 1;
    uint8_t fDessin2 = 1;
    int16_t fJour = 14; // the sun's date and time
    int16_t fMois = 7;
    int16_t fAn = 2000;
    int16_t fHeure = 15;
    int16_t fMinute = 1;
    double fLatitude = 45;
    int16_t fAttenuation = 75; // percentage
    int16_t fPourcentage = 0;  // spare percentage
    double fNord = 0;
    double fVisee = 1.5707963267948966; // view angle, pi / 2
    uint8_t fResultatAffiche = 0;       // the settings' result-shown switch
    uint8_t fDernier = 0;               // the second of the settings' three stored option switches

private:
    // Name, camera, plane (rebuilt with a normal of length 1000), view type, work environment,
    // direction and section: the part versions 1 and 2 share.
    OSErr ReadDebutAncien(TKorFile* file);
    // The erased byte and the version, then the record of that version: 1 and 2, and 3 when
    // courante is set; kErrVersion for any other.
    OSErr ReadVersion(TKorFile* file, bool courante);

    uint8_t fEfface = 0;
    uint8_t fVersion = kVersion;
    char fName[kNameSize] = {};
    XPoint3 fPlanOrigine;
    XVecteur3 fPlanNormale;
    int32_t fOccupation = 0;
};
