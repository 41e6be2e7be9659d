#pragma once
// The library lists of a document as the program keeps them: each entry names a library document
// (a native document whose elements accessories show) by one of three path kinds, and the list
// reads that document into a database of its own when it is first needed.
//
// Path kinds: 0 relative to the application's folder (shown "{Kor}" and the name), 1 relative to
// the document's file ("{File}" and the name), 2 the full path text as stored. Path texts are
// those of TFileName (':' separated); a text from a document becomes a file-system path only
// through PathTextToPosix, which refuses "..", '/' and empty components.
//
// Entry record (260 bytes, little-endian):
//   offset 0   4  path kind in the top byte, use count in the low 24 bits (0xFFFFFF: erased)
//   offset 4 256  the name relative to the kind ("Unused" for an erased entry), byte 255 always
//                 0, padded with 0 bytes
// A name is read back cut at 251 characters.
//
// Reading an entry resolves its name, stopping at the first attempt that names an existing file:
// kind 1 relative to the document; relative to the application (kind 0, or after a failure); the
// text as stored (kind 2, or after a failure); relative to the document (the entry becomes kind
// 1); relative to the application. Then the library is read. An entry whose name does not resolve
// or whose library cannot be read stays in the list and, unless erased, is counted as not found
// for the level being read.
//
// The loaded databases are kept by the list object, by entry ID (records own nothing); a library
// that could not be read is not tried again until it is reloaded. Libraries are read through the
// native reader, which refuses a document already being read (a cycle) and more than four levels
// of libraries below a document.

#include "model/lists/BddListe.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

class BaseDD;
class ElemBase;

class ElemBddListe : public ElemListe {
public:
    static constexpr int32_t kNomTaille = 256;
    // The longest name a record gives back.
    static constexpr int32_t kNomMax = 251;
    static constexpr int32_t kErase = -1;

    ElemBddListe() { SetTaille(sizeof(ElemBddListe)); }

    // "{Kor}" or "{File}" and the relative name, or the full name; "Unused" when erased.
    void GetName(std::string& name) const override;
    // The name relative to the entry's kind; "Unused" when erased.
    std::string GetRelatifName() const;
    // The library's full path text ("Unused" when erased).
    std::string GetFullName() const;
    // The file-system path of the library; empty when its name is refused.
    std::filesystem::path GetChemin() const;
    // From the last ':' of the full name on, that ':' made a blank.
    std::string GetShortName() const;
    // The library's preview picture: the 'PICT' resource of the library file's resources whose
    // id the first 'pnot' resource gives (big-endian, at its byte 10). Empty when the file, its
    // resources, a 'pnot' long enough to hold the id, or the picture are missing.
    std::string GetPictHandle() const;

    bool EstEffacable() const override { return fCompteur == kErase; }
    // Refused (0) while uses are counted; otherwise the entry is erased: count -1, the name
    // "zzzzzzzzzzzz" so that it sorts last; answers 1. The list releases its database.
    int16_t Effacer() override;
    void SetCompteur(int32_t n) { fCompteur = n; }
    int32_t GetCompteur() const { return fCompteur; }
    int16_t GetTypeChemin() const { return fTypeChemin; }
    // The path kind the entry records its library by from now on (0, 1 or 2; kind 1 only when
    // the entry knows the document's file); another kind changes nothing.
    void SetTypeChemin(int16_t kind);
    // The entry knows the file of its document (the document was saved or read from a file).
    bool ConnaitDocument() const { return fFichierDoc[0] != 0; }
    // The folder that holds the library file; the entry's name when its path is refused.
    std::string GetPathName() const;

    // The entry named by a full path text of that kind; kind 1 takes the document's full path
    // text too.
    void SetFichier(const std::string& fullText, int16_t kind, const std::string& docText);

    // The record; Read also resolves the name against the file being read (Resolue tells
    // whether it named an existing file). A record cut short answers the stream's code.
    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override { total += 260; }
    bool Resolue() const { return fResolue != 0; }

private:
    // The full text of a name taken against a base path text (the application when empty).
    static std::string Absolu(const std::string& name, const std::string& baseText);
    static bool Existe(const std::string& fullText);

    int32_t fCompteur = 0;
    int16_t fTypeChemin = 0;
    uint8_t fResolue = 0;
    char fFichierDoc[kNomTaille] = {}; // full path text of the document a kind-1 name is under
    char fFichier[kNomTaille] = {};    // full path text of the library
};

class BddListeKor : public BddListe {
public:
    // The library document read into a database. Not found: -43; a library too deep or already
    // being read: the reader's kErrImbrication; a damaged file: the reader's code.
    static OSErr LireBibliotheque(const std::filesystem::path& path, std::unique_ptr<BaseDD>* out);

    BddListeKor() = default;
    ~BddListeKor() override;

    // Installs the factory that gives every database lists of this class.
    static void Installer();
    static void Desinstaller();

    BaseDD* GetAccBase(uint32_t id) override;
    // Chooses a library document through the file chooser and adds it; the entry's ID, 0 when
    // nothing was added (cancelled, unreadable), -1 when no record is available.
    OSErr SetAccBase(TKorDoc* doc) override;
    uint32_t DialAdd(TKorDoc* doc) override;
    // The same for a document saved at `document` (empty: not saved yet). The entry's kind comes
    // from the application preferences (one setting for the 3D accessory and door-frame lists,
    // another for the 2D list); a kind relative to a document that has no file is refused with
    // message 442, answering 0.
    uint32_t Choisir(const std::filesystem::path& document);

    // The ID of the entry naming that library file (an existing entry of the same name, else a
    // new one of that kind, kind 1 relative to docText); 0 when no record is available or the
    // path has no path text.
    uint32_t AjouterBibliotheque(const std::filesystem::path& library, int16_t kind,
                                 const std::string& docText);
    // The ID of an entry of the same name as `from` (of another list), else of a copy of it.
    uint32_t AddElem(const ElemBddListe* from);
    uint32_t AjouterDepuis(BddListe& source, uint32_t id) override;
    std::filesystem::path GetChemin(uint32_t id) override;
    // Entry "{Kor}" and the file's name relative to the application, made kind 0 when absent.
    uint32_t AddAcc(const std::filesystem::path& library);

    // Erases entry id (refused while it has uses) and releases its database; 1 when erased.
    int16_t EffacerEntree(uint32_t id);
    // Reads entry id's library again; its code.
    OSErr Recharger(uint32_t id);

    // The missing libraries asked about once a document is open: every entry not erased whose
    // library is not loaded is read again; for each not found the window of template 1060 asks
    // message 26 with the full name: 'remo' removes its users (after confirmation 1054 / 27 when
    // there are some) and erases the entry, 'repl' lets the user choose another file, 'stop' asks
    // no more. base is the database whose elements use the list. Answers whether something
    // changed.
    bool UpdateAll(BaseDD& base);

    OSErr ReadListe(TKorFile* file) override;

private:
    static OSErr LireEntree(Liste& into, TKorFile* file, void* context);
    OSErr Charger(uint32_t id);
    // The users of entry id in base, by the list's kind.
    uint32_t Utilisateurs(BaseDD& base, uint32_t id);
    bool EstUtilisateur(ElemBase& e, uint32_t id);

    std::map<uint32_t, std::unique_ptr<BaseDD>> fBases;
    std::set<uint32_t> fEchecs; // entries whose library could not be read
};
