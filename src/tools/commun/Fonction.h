#pragma once
// The tools: every interactive tool is a Fonction. A tool is made for a command number, bound to
// its document (IFonction), made the document's active tool, and then receives each press (and,
// when it asks, each release) of the drawing view as a click step: the current snapped point is
// stored as click n, and when the tool holds the clicks it needs, Do runs. What Do leaves in the
// click count says what comes next: 0 ends the sequence, 1 chains (the last click starts the next
// element), another value lets the next click replace a later one.
//
//   Fonction      the root: click counting, the click table, the current snapped point
//   FonctionT     the multi-click base: five constrained-point slots filled click by click
//   FonctionEtat  a temporary tool: the active tool reverts to the main tool when it is done
//
// The tools reach their document through FonctionHote, which the document implements: its
// database, its drawing and its message line.

#include "tools/commun/PntS.h"

#include "foundation/Commandes.h"
#include "foundation/XPoint2.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"
#include "model/elements/PntC.h"
#include "model/services/HoteOperation.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class BaseDD;
class ElemBase;
class PreferenceDoc;
class Projection;
class TDessin;
class TKorDoc;
class TKorView;
class Trame;
struct CoordTextes;

// What a tool asks of its document: what the element operations ask (its database, drawing,
// settings and message line), and more.
class FonctionHote : public HoteOperation {
public:
    // Redraws the document's views by level (TKorDoc::Tracer): 3 after a change of view, 4 after
    // a change of the work plane; 0 redraws the main drawing view alone, now.
    virtual void RedessinerVue(int16_t) {}
    // Sets the scroll bars of the main drawing view from its drawing.
    virtual void UpdateScrolls() {}
    // Posts a command number to the document, run after the event under way.
    virtual void PosterCommande(int16_t) {}
    // The Option key as the application reads it (its meaning may be swapped by a preference).
    virtual bool IsOptionDown() { return false; }
    // ---- The tool's feedback (nothing by default)
    // The texts of the coordinates display for the point under the cursor.
    virtual void AfficheCoord(const CoordTextes&) {}
    // Whether the coordinates display shows absolute model coordinates (else the offsets from
    // the tool's last click).
    virtual bool GetCoordAbsolues() { return false; }
    // A page-layout document: the work-plane fields of the coordinates display stay blank.
    virtual bool IsLayout() { return false; }
    // The grid of the document (null without one).
    virtual Trame* GetTrameHote() { return nullptr; }
    // Takes the cross-hair and the rubber band away from the views.
    virtual void EffaceReticule() {}
    // The document itself, for the database operations that redraw through it.
    virtual TKorDoc* GetDoc() { return nullptr; }
    // The drawing view posts a mouse-moved event, so that the feedback follows a change.
    virtual void SendMouseMoved() {}
    // Whether the press under way is a double click; a sound of a kind.
    virtual bool IsDoubleClick() { return false; }
    virtual void Son(uint32_t) {}
    // The menu name of a command (the name of the undo step a tool opens); empty by default.
    virtual std::string NomCommande(int16_t) { return {}; }
    // ---- The document's file, palettes and printing (nothing by default)
    // The path of the document's file on disk; empty for a document never saved.
    virtual std::filesystem::path GetCheminDocument() { return {}; }
    // Opens the document of that file in a window of its own, as the open command does.
    virtual void OuvrirDocument(const std::filesystem::path&) {}
    // The palette of that template id refreshes its controls from the settings.
    virtual void UpdatePalKor(int16_t) {}
    // The preference windows refresh the control of that identifier (0: all of them).
    virtual void UpdatePalPref(uint32_t) {}
    // Whether the palette of that template id is open; its opening posted, placed below the tool
    // palette; the page the first preference window shows (0 while it is closed).
    virtual bool PaletteOuverte(int16_t) { return false; }
    virtual void OuvrirPaletteParametres(int16_t) {}
    virtual int16_t PageFenetrePref1() { return 0; }
    // Whether the document draws the outlines of its printed pages (it has its print handler),
    // and those outlines around origin (null: the print origin) on the drawing, when the print
    // settings show them and a printer is there.
    virtual bool HasCadreImpression() { return false; }
    virtual void DrawCadreImpression(TDessin*, const XPoint2*) {}
    // ---- Texts
    // The text a text tool is about to place at the model point, typed by the user there: text
    // (Mac Roman) comes in as the text offered and goes out as the text typed. False when the
    // user gave the text up. By default nobody is asked: the text offered stays, true.
    virtual bool SaisirTexte(const XPoint3&, std::string&) { return true; }
    // The document's name as its window shows it (Mac Roman); empty by default.
    virtual std::string GetNomDocument() { return {}; }
};

// The texts of the coordinates display, one per field, in the order they are set.
struct CoordTextes {
    std::string x, y, z; // '3xxx', '3yyy', '3zzz': model coordinates or offsets
    std::string zoom;    // the drawing's scale "num / den"
    std::string u, v, h; // '2xxx', '2yyy', '2zzz': work-plane coordinates and height
    std::string dist;    // 'dddd'
    std::string angle;   // 'aaaa', degrees
};

// A view point: two signed 32-bit coordinates.
struct FonctionViewPoint {
    int32_t h = 0;
    int32_t v = 0;
};

class Fonction {
public:
    // The message of a failing action, and its sound.
    static constexpr int16_t kMessageEchec = 5;
    static constexpr uint32_t kSonEchec = 0x40000;

    Fonction() = default;
    virtual ~Fonction() = default;
    Fonction(const Fonction&) = delete;
    Fonction& operator=(const Fonction&) = delete;

    // Binds the tool to the document and its database; a non-zero number replaces the tool's
    // function number. Answers 0 (the click table cannot fail to start).
    virtual int16_t IFonction(FonctionHote* document, uint32_t number);
    virtual bool AvecContrainte(XPoint2&) { return true; }
    virtual bool ForceContrainte() { return false; }
    virtual bool AvecCalage() { return true; }
    virtual bool AvecSnapSpecial(uint32_t*) { return false; }
    // Called just before the tool is replaced, with the number of the tool that replaces it (0
    // when the document closes).
    virtual void DoBeforeDelete(int16_t) {}
    // The document's database was replaced (a revert, a file read into the open document): the
    // tool works on the new one from its first click step, keeping nothing that named an element
    // of the old one. A tool holding more of the old database's elements clears them too.
    virtual void ChangerBase(BaseDD* base);
    // The feedback at the point the point input computed: the default cross-hair (Reticule),
    // a tool's rubber band after it, and what is drawn outside the feedback context (Reticule2).
    virtual void Reticule(XPoint3& point);
    virtual void Reticule2(XPoint3&) {}
    // The tool works in a plane of its own: it may change the point g and fills the normal n.
    virtual bool UseAutreGreen(XPoint3& /*g*/, XVecteur3& /*n*/) { return false; }
    virtual bool AutoFlush() { return true; }
    virtual bool HasPntC() { return false; }
    // The click step: answers -1 when nothing was stored, else 0 or what Do answered.
    virtual int16_t DoMouseUpDown();
    virtual int16_t DoMouseDown();
    virtual int16_t DoMouseUp();
    // The action, when the clicks needed are stored; 0 is success.
    virtual int16_t Do() { return -1; }
    // After each stored click: the click marker.
    virtual int16_t Do0();
    virtual bool EstFini() { return fNbClick == 0; }
    virtual bool EstRepetitive() { return true; }
    virtual void ChangeLastClickPt() {}
    virtual void SwapParam1() {}
    virtual void SwapParam2() { SwapParam1(); }
    // The palette that shows the settings the swap keys step (0 when they step none kept in a
    // settings record): the document refreshes it after each swap.
    virtual int16_t GetPaletteReglages() const { return 0; }
    virtual bool EqualViewPoint(const FonctionViewPoint& a, const FonctionViewPoint& b) {
        return a.h == b.h && a.v == b.v;
    }
    virtual XPoint3 LastPt() { return fLastPt; }
    virtual XPoint3 PreviousClickPt() { return fPreviousClick; }
    virtual XPoint3 LastClickPt() { return fLastClick; }
    virtual bool UseFiltreElem(uint32_t, uint32_t*) { return false; }
    virtual void DoAfterClear() {}

    // ---- The current snapped point
    void SetLastPntS(const XPoint2& pnt2, const PntC& pntC, BaseDD* base, const Projection* proj);
    void SetLastPntS(const XPoint2& pnt2, const XPoint3& pnt3, BaseDD* base,
                     const Projection* proj);
    // Only the parts given.
    void SetLastPntS(const XPoint2* pnt2, const PntC* pntC, const XPoint3* pnt3,
                     const XPoint2* pntP);
    PntS GetLastPntS() const { return fLastPntS; }
    PntC GetLastPntC() const { return fLastPntS.pntC; }
    XPoint3 GetLastPnt3() const { return fLastPntS.pnt3; }
    XPoint2 GetLastPntP() const { return fLastPntS.pntP; }
    XPoint2 GetLastPnt2() const { return fLastPntS.pnt2; }

    // Click n (1-based) of the click table; out is left as it was when there is no click n.
    XPoint2* GetPntP(XPoint2* out, uint32_t n) const;
    XPoint3* GetPnt3(XPoint3* out, uint32_t n) const;
    XPoint2* GetPnt2(XPoint2* out, uint32_t n) const;

    // The second click of a double click: the last two presses at the same view point. A point
    // typed in the point entry is never one, wherever the mouse stood.
    bool IsSameClick() const {
        return !fClicSaisi && EqualViewPointConst(fLastClickView, fPreviousClickView);
    }
    bool UseMouseUp() const { return fWantsMouseUp && fNbClick != 0; }
    // The tool's drawing: the document's (views will offer theirs).
    TDessin* GetDessin() const;

    // The selection lasso between two opposite corners a and b: a rectangle in the work plane
    // whose sides follow the grid direction and its perpendicular, lifted along the work-plane
    // normal from the lasso base to base + height (SelectParam): lower and upper receive four
    // corners each. Without a drawing the corners stay as they were.
    void InitLasso(const XPoint3& a, const XPoint3& b, XPoint3* lower, XPoint3* upper) const;
    // After the selection was cleared: the last click no longer refers to an element (a free
    // point at the same place), then DoAfterClear.
    void LastClickALaVole();

    // Clears the feedback (the cursor left the view).
    void RAZReticule();
    // Fills the coordinates display for a model point.
    void ShowCoord(XPoint3* point);
    // The texts of the coordinates display for a point: the offsets from origin (the model
    // origin in absolute mode, else the last click), the work-plane coordinates in the grid's
    // turned axes, the height over the work plane, the distance and the direction.
    CoordTextes TextesCoord(const XPoint3& point, bool absolu);

    // The prompt of a function number at a click step (the number of clicks stored) from the
    // tool prompt list: lines "<number> : <step> : <text>"; "?" when none matches.
    static std::string GetTexte(uint32_t number, int32_t step);

    // ---- Fields the mouse road and the point input write
    // A press at p: the last point and the last click become p, the last click becomes the
    // previous one, and the view points move on the same way (the current view point becomes
    // the last click's).
    void NoteClic(const XPoint3& p);
    // A release at p: the last point becomes p; when p is not the last click, the clicks and the
    // view points move on as for a press.
    void NoteRelache(const XPoint3& p);
    // The last press's point was typed in the point entry (NoteClic clears it).
    void NoteClicSaisi() { fClicSaisi = true; }
    bool ClicSaisi() const { return fClicSaisi; }
    void SetLastPt(const XPoint3& p) { fLastPt = p; }
    void SetLastClick(const XPoint3& p) { fLastClick = p; }
    void SetPreviousClick(const XPoint3& p) { fPreviousClick = p; }
    void SetViewPoint(const FonctionViewPoint& p) { fViewPoint = p; }
    const FonctionViewPoint& GetViewPoint() const { return fViewPoint; }
    void SetLastClickView(const FonctionViewPoint& p) { fLastClickView = p; }
    const FonctionViewPoint& GetLastClickView() const { return fLastClickView; }
    void SetPreviousClickView(const FonctionViewPoint& p) { fPreviousClickView = p; }

    uint32_t GetNumero() const { return fNumero; }
    int32_t GetNbClick() const { return fNbClick; }
    int32_t GetNbClickMax() const { return fNbClickMax; }
    FonctionHote* GetDoc() const { return fDoc; }
    BaseDD* GetBase() const { return fBase; }
    bool GetPointIdemAutorise() const { return fPointIdem != 0; }
    void SetPointIdemAutorise(bool on) { fPointIdem = on ? 1 : 0; }
    size_t GetNbClickRecords() const { return fClicks.size(); }

protected:
    // The name of the undo step the tool opens: its command's menu name.
    std::string NomEtape() const;
    static bool EqualViewPointConst(const FonctionViewPoint& a, const FonctionViewPoint& b) {
        return a.h == b.h && a.v == b.v;
    }
    // Chaining: record 1 goes, the last click becomes record 1.
    void RetireClick1();
    // The base was compacted (numeros[id] the new ID of id, 0 for an element gone): the points
    // the tool keeps name the elements by their new IDs.
    virtual void RenumeroterPoints(std::span<const uint32_t> numeros);

    uint32_t fNumero = 0;
    std::vector<PntS> fClicks;
    int32_t fNbClick = 0;
    int32_t fNbClickMax = 2;
    BaseDD* fBase = nullptr;
    TKorView* fView = nullptr;
    FonctionHote* fDoc = nullptr;
    uint8_t fPointIdem = 0;
    uint8_t fWantsMouseUp = 0;
    uint8_t fRelache = 1;
    XPoint3 fLastPt{0, 0, 0};
    XPoint3 fPreviousClick{0, 0, 0};
    XPoint3 fLastClick{0, 0, 0};
    PntC fLastClickPntC = PntS().pntC;
    PntS fLastPntS;
    FonctionViewPoint fViewPoint;
    FonctionViewPoint fLastClickView;
    FonctionViewPoint fPreviousClickView;
    bool fClicSaisi = false;
};

class FonctionT : public Fonction {
public:
    // Answers true to exclude an element from the snap search and the tool's picks.
    using FiltreElem = unsigned char (*)(ElemBase*);

    FonctionT();
    bool HasPntC() override { return true; }
    FiltreElem GetFiltre() const { return fFiltre; }
    int16_t Do0() override;
    void ChangeLastClickPt() override { fLastClickPntC = fLastPntS.pntC; }
    XPoint3 LastPt() override;
    XPoint3 LastClickPt() override;
    // Slot N takes the current snapped point's constrained point, as does the last click.
    virtual int16_t Do1() { return DoN(1); }
    virtual int16_t Do2() { return DoN(2); }
    virtual int16_t Do3() { return DoN(3); }
    virtual int16_t Do4() { return DoN(4); }
    virtual int16_t Do5() { return DoN(5); }

    // Slots 1 to 5; another n is ignored.
    void SetPntC(const PntC& p, int16_t n);
    // Slots 2 to 5; another n gives slot 1.
    PntC GetPntC(int16_t n) const;
    PntC GetLastClickPntC() const { return fLastClickPntC; }
    // Slot n takes slot n + 1 for n = 1 to 4; slot 5 stays.
    void DecalePntC();
    // The drawing's work-plane normal oriented by the drag from a to b: toward the projection
    // plane's normal when b - a has a sum of coordinates of 0 or more, away from it otherwise (a
    // normal lying in the projection plane is then reversed).
    static XVecteur3 CalculNewVecNormal(TDessin* dessin, const XPoint2& a, const XPoint2& b);

protected:
    int16_t DoN(int n);
    // DoN for the click count (1 to 5); 0 for another count.
    int16_t DoClicCourant();
    void RenumeroterPoints(std::span<const uint32_t> numeros) override;

    FiltreElem fFiltre = nullptr;
    int32_t fNbPntCHisto = 0;
    int32_t fNbParamHisto = 0;
    PntC fPntC[5];
};

class FonctionEtat : public FonctionT {
public:
    bool EstRepetitive() override { return false; }
};

// The idle tool a document starts with and comes back to: it notes and marks the clicks, and
// clicks that ask nothing of it are not failures (no failure message, no error sound).
class FonctionRepos : public FonctionT {
public:
    int16_t Do() override { return 0; }
};

// The base of the tools that deform one existing element.
class FoncDeformer : public FonctionT {
public:
    FoncDeformer();
    // The element being deformed is drawn again with its family (it was locked when taken).
    void DoBeforeDelete(int16_t number) override;
    int16_t Do() override { return -1; }

protected:
    uint32_t fIdElem = 0; // the element being deformed, 0 for none
};

// A rubber band's polyline through n points (closed back to the first when closed), drawn as one
// path that is begun and stroked here: on the live screen a path shows only once it is ended.
void TracerElastique(TDessin* dessin, const XPoint3* points, int32_t n, bool closed);
