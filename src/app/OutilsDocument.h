#pragma once
// The tools of a document (its action handler): which tool is active, the main tool and the
// temporary tool, the road by which the mouse reaches the active tool (the tracked phases, the
// clicks, the point input and the typed point entry) and the tool's feedback in the coordinates
// display. The document keeps its model and its commands; it does not hold the tools itself but
// hands them to this part, as a drawing program separates its document from the handler of its
// actions.
//
// A tool is made for a command number, bound to the document (FonctionHote, which the document
// implements) and made active here: a repetitive tool replaces the main tool, another one the
// temporary tool, which hands back to the main tool once finished.

#include "tools/commun/Fonction.h"
#include "tools/commun/KbdPnt3.h"

#include "foundation/XPoint3.h"
#include "platform/framework/TTracker.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BaseDD;
class Unite;
class TKorDoc;
class TKorView;

class OutilsDocument {
public:
    explicit OutilsDocument(TKorDoc& document);
    ~OutilsDocument();
    OutilsDocument(const OutilsDocument&) = delete;
    OutilsDocument& operator=(const OutilsDocument&) = delete;

    Fonction* FonctionActive() const { return fFonctionActive; }
    Fonction* FonctionPrincipale() const { return fFonctionPrincipale.get(); }
    Fonction* FonctionTemporaire() const { return fFonctionTemporaire.get(); }
    // Makes an initialised tool active: a repetitive tool replaces the main tool, another one
    // the temporary tool; the tool it replaces is told (DoBeforeDelete) and destroyed, after the
    // event under way when a tool is on the call stack.
    void SetNewActiveFonction(std::unique_ptr<Fonction> tool);
    // The tool bound to the document (IFonction with number, 0: the tool's own) and made active;
    // the document's result code (TKorDoc::kCmdFait), or the tool's initialisation error.
    int16_t Activer(std::unique_ptr<Fonction> tool, uint32_t number = 0);
    // The tool the tool libraries registered for the command (FabriqueFonction.h), made active;
    // TKorDoc::kCmdPasAMoi when none is registered.
    int16_t ActiverFabrique(int16_t command, uint32_t number = 0);
    // The database was replaced: every tool held (active, main, temporary or waiting to be
    // freed) starts again on the new one.
    void ChangerBase(BaseDD* base);
    // The temporary tool ends: the main tool is active again. False when no temporary tool is
    // active.
    bool FinTemporaire();
    // The document closes: each tool is told (DoBeforeDelete(0)) and destroyed.
    void Fermer();

    // A call into a tool: while one is under way, a tool that is replaced is kept until the
    // outermost call ends, so that a tool never dies while its own code runs.
    class AppelFonction {
    public:
        explicit AppelFonction(OutilsDocument& outils);
        ~AppelFonction();
        AppelFonction(const AppelFonction&) = delete;
        AppelFonction& operator=(const AppelFonction&) = delete;

    private:
        OutilsDocument& fOutils;
    };
    // A press (release false) or a release at the model point with the view point, given to the
    // active tool: the last point, the clicks and the view points move on, then the tool's click
    // step; after a release, a finished temporary tool hands back to the main tool. Answers what
    // the tool answered, -1 without a tool or when the release was not a click step. saisi: the
    // press's point was typed in the point entry (it is never the second click of a double click).
    int16_t ClicFonction(const XPoint3& point, const FonctionViewPoint& viewPoint, bool release,
                         bool saisi = false);

    // ---- The mouse road
    // One tracked phase at a snapped model point: the press and the release reach the active
    // tool; every phase then has the current view send a mouse move, so that the cross-hair and
    // the rubber band follow the tool's new state.
    void DoTrackMouse(const XPoint3& point, TrackPhase phase);
    // The press: the tool's points move on (NoteClic), then its DoMouseDown; with Control held
    // the typed point entry opens on the point first.
    void DoTrackMouseBegin(const XPoint3& point);
    // The release: a tool that uses releases gets it (NoteRelache, DoMouseUp); a finished
    // temporary tool then hands back to the main tool.
    void DoTrackMouseEnd(const XPoint3& point);
    // The model point at which a drag of this document's elements started.
    const XPoint3& GetDropPoint() const { return fDropPoint; }
    void SetDropPoint(const XPoint3& p) { fDropPoint = p; }

    // ---- Point input (OutilsDocumentSaisie.cpp, OutilsDocumentKbdPnt.cpp)
    // The model point of a view position for the active tool: lifted onto the work plane,
    // snapped to an element's point or else to the grid, constrained to 15-degree steps when
    // asked, and recorded in the tool as its current snapped point and last point. moving: a
    // move without click or a drag in progress (element snapping then follows the switch "snap
    // on moves"); false for a press, a release or a drop. The origin without a tool or drawing.
    XPoint3 Saisie(TKorView* view, const FonctionViewPoint& position, bool moving);
    // The typed point entry (dialog 1028) on a clicked point, relative to the last click:
    // answers the dialog's code; on 'okok' the point is replaced by the typed one and recorded
    // in the active tool.
    uint32_t EditClickPt(XPoint3& point, XPoint3& lastClick);
    // The point-entry records: the one the dialog edits and the copy its revert brings back.
    KbdPnt3& GetKbdPnt() { return fKbdPnt; }
    KbdPnt3& GetKbdPntCopie() { return fKbdPntCopie; }

    // ---- The tool's feedback
    // The coordinates display: the texts go to the coordinates palette (1002) when it is shown,
    // else to the message line; the texts as last shown.
    void AfficheCoord(const CoordTextes& textes);
    // The scale field of the coordinates palette after a command changed the view's scale
    // (the other fields wait for the mouse).
    void AfficheEchelle();
    // The unit as a user names it next to the numbers it writes: the pattern's last word when it
    // is made of letters ("cm" of "X,X cm"), else the whole pattern (the feet and inches patterns
    // carry their own marks); empty without a unit.
    static std::string NomUnite(const Unite* unite);
    const CoordTextes& GetCoordTextes() const { return fCoordTextes; }
    // The coordinates palette's check box 'abs-' when the palette exists, else the switch kept.
    bool GetCoordAbsolues();
    void SetCoordAbsolues(bool on) { fCoordAbsolues = on; }
    // Takes the cross-hair and the rubber band away from the current view.
    void EffaceReticule();

private:
    void Retire(std::unique_ptr<Fonction> tool);

    TKorDoc& fDoc;
    // The active tool is the main one, the temporary one or none.
    std::unique_ptr<Fonction> fFonctionPrincipale;
    std::unique_ptr<Fonction> fFonctionTemporaire;
    Fonction* fFonctionActive = nullptr;
    // Replaced tools waiting for the calls into tools under way to end.
    std::vector<std::unique_ptr<Fonction>> fFonctionsRetirees;
    int32_t fAppelsFonction = 0;
    XPoint3 fDropPoint{0, 0, 0};
    KbdPnt3 fKbdPnt;
    KbdPnt3 fKbdPntCopie;
    CoordTextes fCoordTextes;
    bool fCoordAbsolues = false;
};
