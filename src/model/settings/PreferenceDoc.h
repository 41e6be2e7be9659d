#pragma once
// The document preferences: the settings records of all the tools, palettes and printing of one
// document (the record classes named below), with the document's default view scale and three
// values of the layer and drawing palettes. Every document owns one set, made with the defaults
// and then replaced by the user's document preference file when that file reads whole; the user
// saves the current set to that file and restores it later. The record block (without the
// file's header and lists) is also stored in every document file, so that a document reopens
// with the settings it was saved with.
//
// Two preference files, in the "Kor" folder of the user's preferences: ":Kor:KorUserDoc.prf"
// for drawing documents and ":Kor:KorUserDocLY.prf" for page-layout documents. "tempPref",
// directly in the preferences folder, carries a document's preferences into the document made
// from a hidden-line result.
//
// The record block, 6221 bytes, the 29 stored records one after the other in this order (each
// in its own stored form): ElemParam 48, BlocParam 229, OuvParam 178, PntBParam 144, Acc3Param
// 214, Acc2Param 114, HuiParam 118, MltFaceParam 48, SegParam 164, CercleParam 144,
// ContourParam 2224, TexteParam 175, CotaParam 169, RaccordParam 73, Trame 252, ProjParam 52,
// GreenParam 55, PrefSnap 10, PrefAff 62, ElargirBlocParam 48, SelectParam 187, PersParam 184,
// CoupeParam 421, PrintingParam 207, RotParam 84, DepParam 108, BaseParam 1, WindowParam 502,
// TriParam 6. OpenGLParam, the scale pair, the find text and the two switches are not stored.
//
// The document preference file (type 'pref', creator 'KOR1'), little-endian:
//   header       32  gPrefUserDocHead: 'pref' 'KOR1' 'USRD' '0001' '2001' '0007' '0018' 0
//   record block 6221
//   list marker   4  'LSTP'
//   style lists      the owner's text, dimension and hatch styles as list chunks 'STX1',
//                    'SCO1', 'HAC1' (each when the list exists), then 'FINI'
//                    (BaseDD::WriteListePref, BaseDD::ReadListes)
//   end           4  'FINI'
//
// Reading is all or nothing: a file is read into a scratch set and scratch style lists, and
// taken (records copied into this set, lists exchanged with the owner's database) only when its
// header is this version's, the block, the marker, every list chunk and the end all read.
// Otherwise the set and the database keep what they held.

#include "foundation/EValue.h"
#include "foundation/FourCC.h"

#include <cstdint>
#include <memory>

class Acc2Param;
class Acc3Param;
class BaseDD;
class BaseParam;
class BlocParam;
class CercleParam;
class ContourParam;
class CotaParam;
class CoupeParam;
class DepParam;
class ElargirBlocParam;
class ElemParam;
class GreenParam;
class HuiParam;
class MltFaceParam;
class OpenGLParam;
class OuvParam;
class PersParam;
class PntBParam;
class PrefAff;
class PrefSnap;
class PrintingParam;
class ProjParam;
class RaccordParam;
class RotParam;
class SegParam;
class SelectParam;
class TexteParam;
class TKorDoc;
class TKorFile;
class Trame;
class TriParam;
class WindowParam;

class PreferenceDoc {
public:
    // PreferenceDocFile, PreferenceDocLayoutFile and the hidden-line result's carrier.
    static constexpr const char* kFichierDessin = ":Kor:KorUserDoc.prf";
    static constexpr const char* kFichierLayout = ":Kor:KorUserDocLY.prf";
    static constexpr const char* kFichierTemp = "tempPref";
    static constexpr uint32_t kFileType = FourCC("pref");
    static constexpr uint32_t kCreator = FourCC("KOR1");
    static constexpr uint32_t kTagListes = FourCC("LSTP");
    static constexpr uint32_t kTagFin = FourCC("FINI");
    static constexpr int32_t kTailleBloc = 6221;
    static constexpr int32_t kDenominateurDessin = 5000;
    static constexpr int32_t kDenominateurLayout = 50;
    // Grid spacing of layout documents: 1 cm.
    static constexpr double kPasTrameLayout = 1000;
    // Read answers: a header of another version; a damaged or truncated file.
    static constexpr OSErr kErrEntete = -1;
    static constexpr OSErr kErrFichier = 1;
    // Save and restore answers when no file could be had.
    static constexpr OSErr kErrOuverture = -1;

    // No owner, no record, scale 1 : 5000: InitPreference gives the defaults.
    PreferenceDoc();
    // Destroys every record that exists.
    ~PreferenceDoc();
    PreferenceDoc(const PreferenceDoc&) = delete;
    PreferenceDoc& operator=(const PreferenceDoc&) = delete;

    // A new set with the defaults (InitPreference), replaced by the named preference file when
    // it reads whole; otherwise the fresh defaults. Null only when memory is short. Installs the
    // hook through which list code reaches a document's settings (ReglagesDoc.h).
    static PreferenceDoc* InitDocumentPrefs(TKorDoc* owner, const char* file);
    // Destroys the set, if any.
    static void ReleaseDocumentPrefs(PreferenceDoc* prefs);

    // The owner, scale 1 : 5000, every record made anew with its defaults (in the order of the
    // fields); then for a layout document scale 1 : 50, the printing frame on and the grid
    // spacings along x and y and the length that follows them 1 cm; last the find text "M" and
    // both automatic switches on. Answers 0, or 1 when a record could not be allocated (the
    // records after it are not made).
    int16_t InitPreference(TKorDoc* owner);

    // The user's restore command: the named file (in the preferences folder) read into this
    // set. Answers Read's result; kErrOuverture, and nothing changed, when the file cannot be
    // opened.
    OSErr RestoreDocumentPrefs(const char* file);
    // The user's save command: the set written to the named file, made (type 'pref', creator
    // 'KOR1') when missing. A file that cannot be opened, made or written is reported in the
    // message line; answers the code.
    OSErr SaveDocumentPrefs(const char* file);

    // The whole file, header first. Answers the codes of the transfers combined; kErrFichier
    // when a stored record is missing (then nothing is written).
    OSErr Write(TKorFile* file);
    // The whole file, all or nothing (see above): 0, kErrEntete for a header of another version,
    // kErrFichier for a damaged or truncated file.
    OSErr Read(TKorFile* file);

    // The record block. WriteParam answers the codes combined (kErrFichier, nothing written,
    // when a stored record is missing). ReadParam reads the 29 records into copies of this
    // set's and takes them only when all read: it answers the first failing record's code (the
    // stream is then inside the block) and leaves the set as it was.
    OSErr WriteParam(TKorFile* file) const;
    OSErr ReadParam(TKorFile* file);
    // Adds the block's size, 6221 bytes (nothing when a stored record is missing, since no block
    // is written then).
    void DoNeedDiskSpaceParam(int32_t& size) const;

    // True for layer 1 and for the layer of any of the fourteen element records (ElemParam and
    // the thirteen kinds derived from it); such a layer cannot be deleted.
    bool UseCalque(uint16_t layer) const;

    TKorDoc* GetOwner() const { return fOwner; }
    int32_t GetEchelleNumerateur() const { return fEchelleNumerateur; }
    int32_t GetEchelleDenominateur() const { return fEchelleDenominateur; }
    void SetEchelle(int32_t numerateur, int32_t denominateur) {
        fEchelleNumerateur = numerateur;
        fEchelleDenominateur = denominateur;
    }

    ElemParam* GetElemParam() const { return fElem.get(); }
    BlocParam* GetBlocParam() const { return fBloc.get(); }
    OuvParam* GetOuvParam() const { return fOuv.get(); }
    PntBParam* GetPntBParam() const { return fPntB.get(); }
    Acc3Param* GetAcc3Param() const { return fAcc3.get(); }
    Acc2Param* GetAcc2Param() const { return fAcc2.get(); }
    HuiParam* GetHuiParam() const { return fHui.get(); }
    MltFaceParam* GetMltFaceParam() const { return fMltFace.get(); }
    SegParam* GetSegParam() const { return fSeg.get(); }
    CercleParam* GetCercleParam() const { return fCercle.get(); }
    ContourParam* GetContourParam() const { return fContour.get(); }
    TexteParam* GetTexteParam() const { return fTexte.get(); }
    CotaParam* GetCotaParam() const { return fCota.get(); }
    RaccordParam* GetRaccordParam() const { return fRaccord.get(); }
    Trame* GetTrame() const { return fTrame.get(); }
    ProjParam* GetProjParam() const { return fProj.get(); }
    GreenParam* GetGreenParam() const { return fGreen.get(); }
    PrefSnap* GetPrefSnap() const { return fSnap.get(); }
    PrefAff* GetPrefAff() const { return fAff.get(); }
    ElargirBlocParam* GetElargirBlocParam() const { return fElargir.get(); }
    SelectParam* GetSelectParam() const { return fSelect.get(); }
    RotParam* GetRotParam() const { return fRot.get(); }
    DepParam* GetDepParam() const { return fDep.get(); }
    BaseParam* GetBaseParam() const { return fBase.get(); }
    WindowParam* GetWindowParam() const { return fWindow.get(); }
    TriParam* GetTriParam() const { return fTri.get(); }
    PersParam* GetPersParam() const { return fPers.get(); }
    CoupeParam* GetCoupeParam() const { return fCoupe.get(); }
    PrintingParam* GetPrintingParam() const { return fPrinting.get(); }
    OpenGLParam* GetOpenGLParam() const { return fOpenGL.get(); }

    EVStr fCalqueRecherche;  // the layer palette's find text ("golt"), "M"; not stored
    uint8_t fCalqueAuto = 0; // the layer palette's "auto" switch, 1; not stored
    uint8_t fDessinAuto = 0; // the same switch of the drawing-flag list, 1; not stored

private:
    // f on a pointer to each record member: in the order of the fields, in block order (the 29
    // stored records).
    template <class F> static void PourChaqueChamp(F&& f);
    template <class F> static void PourChaqueBloc(F&& f);
    // Copies of every record this set has (the scratch of an all-or-nothing read); 1 when one
    // cannot be made.
    int16_t CopierDans(PreferenceDoc& copie) const;
    // The records of a scratch set copied into this set's records.
    void Prendre(const PreferenceDoc& lu);
    // The 29 records in block order, stopping at the first that fails (its code answered).
    OSErr LireBloc(TKorFile* file);
    // True when every stored record exists.
    bool BlocComplet() const;

    TKorDoc* fOwner = nullptr;
    int32_t fEchelleNumerateur = 1;
    int32_t fEchelleDenominateur = kDenominateurDessin;
    std::unique_ptr<ElemParam> fElem;
    std::unique_ptr<BlocParam> fBloc;
    std::unique_ptr<OuvParam> fOuv;
    std::unique_ptr<PntBParam> fPntB;
    std::unique_ptr<Acc3Param> fAcc3;
    std::unique_ptr<Acc2Param> fAcc2;
    std::unique_ptr<HuiParam> fHui;
    std::unique_ptr<MltFaceParam> fMltFace;
    std::unique_ptr<SegParam> fSeg;
    std::unique_ptr<CercleParam> fCercle;
    std::unique_ptr<ContourParam> fContour;
    std::unique_ptr<TexteParam> fTexte;
    std::unique_ptr<CotaParam> fCota;
    std::unique_ptr<RaccordParam> fRaccord;
    std::unique_ptr<Trame> fTrame;
    std::unique_ptr<ProjParam> fProj;
    std::unique_ptr<GreenParam> fGreen;
    std::unique_ptr<PrefSnap> fSnap;
    std::unique_ptr<PrefAff> fAff;
    std::unique_ptr<ElargirBlocParam> fElargir;
    std::unique_ptr<SelectParam> fSelect;
    std::unique_ptr<RotParam> fRot;
    std::unique_ptr<DepParam> fDep;
    std::unique_ptr<BaseParam> fBase;
    std::unique_ptr<WindowParam> fWindow;
    std::unique_ptr<TriParam> fTri;
    std::unique_ptr<PersParam> fPers;
    std::unique_ptr<CoupeParam> fCoupe;
    std::unique_ptr<PrintingParam> fPrinting;
    std::unique_ptr<OpenGLParam> fOpenGL;
};
