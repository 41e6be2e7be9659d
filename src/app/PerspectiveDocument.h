#pragma once
// The hidden-line perspectives and sections of a document: the runs on the model of its current
// drawing view with their timing record and phase messages, the result kept in the document's
// result memory until the next command, and the result turned into a new document or a saved
// drawing.

#include "app/PrecTime.h"
#include "foundation/Commandes.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"
#include "hidden/BaseDDPers.h"
#include "hidden/Light.h"

#include <cstdint>
#include <memory>

class BaseDD;
class TMemo;
class PersParam;
class PrmPers;
class Projection;
class PVec3;
class TDessin;
class TKorDoc;
class TKorView;
class TKorWin;

// The five times of a run (microseconds), all set to the construction time; the phases of the
// run set them and show their messages (145, 146, 147, 297 and 174 for the phases 1 to 5, with
// the phase number) in the document's message line, in that of the given window (the front one
// without).
class RapportPers : public SuiviPers {
public:
    enum { kDebut, kCree, kCache, kTraceDe, kTraceA, kNbTemps };
    explicit RapportPers(TKorDoc* document = nullptr, TKorWin* window = nullptr);
    // The current time into one of the five.
    void Note(int32_t which);
    // The message of the phase; nothing for another number.
    void Affiche(long phase);
    // 1 the start, 2 the objects created, 3 the hidden-line pass done (and the tracing's start),
    // each with its message.
    void Phase(int32_t phase) override;

    UnsignedWide fTemps[kNbTemps];

private:
    TKorDoc* fDocument;
    TKorWin* fFenetre;
};

class PerspectiveDocument {
public:
    // The automatic run (every redraw of a plain view is a hidden-line run): the state commands
    // 31042 (on without section), 31041 (on with section) and 31057 (off).
    static constexpr int16_t kCmdPersAutoCoupe = cmd::kPersAutoCoupe;
    static constexpr int16_t kCmdPersAuto = cmd::kPersAuto;

    explicit PerspectiveDocument(TKorDoc& document);
    ~PerspectiveDocument();
    PerspectiveDocument(const PerspectiveDocument&) = delete;
    PerspectiveDocument& operator=(const PerspectiveDocument&) = delete;

    // The perspective commands 27000-27014: 0 when handled, 2 for another number, else the
    // error of a tool's initialisation.
    int16_t DoCmdPers(int16_t command);
    // One hidden-line run on the model in the main drawing view: its result traced in the view
    // and kept in the document's result memory; the times, an interruption (Escape, Cancel) or
    // a problem told to the user; the anomaly report written. The run keeps the view it started
    // in, and its window's message line, whichever window comes to the front meanwhile.
    void CalculPers();
    // The parameter block of the main drawing view (or of that device) initialised for this
    // document (settings, chosen section, camera, clip box); null without a drawing device.
    PrmPers* MakeNewPrmPers();
    PrmPers* MakeNewPrmPers(TDessin* dessin);
    // Draws the result of the last run in the main drawing view (or in that device, whose view,
    // when given, is invalidated).
    void TracerResultatPers();
    void TracerResultatPers(TDessin* dessin, TKorView* view);
    // Whether the main drawing view shows a hidden-line result rather than the model: a run's
    // result traced into it, or every redraw a run (automatic perspective). Never under OpenGL.
    bool MontreResultat() const;
    // Draws the result the view shows into it again, from the kept result, or from a new run
    // when a later command released it. false when no result could be had (the run was stopped
    // or failed).
    bool RetracerResultat();
    // The end-of-run line of message 165 from the five times of a run (in that window's message
    // line; the front one when null).
    void PrintMessageFinPers(const UnsignedWide* times, long count, TKorWin* window = nullptr);
    // The alert of message 148 for a run that answered code (nothing for 0). A run the user
    // stopped does not call it: its phase message told the stop.
    void ProblemeFinPers(int16_t code, uint64_t bytes, long count);
    // Releases the result memory (and the view's groups that lay in it).
    void LibereMemoirePers();
    // The result memory of the last run, null when none.
    TMemo* GetMemoirePers() const { return fMemoirePers.get(); }
    // The answer of the last run's computation (0 done, 1 interrupted, 2 no memory); -1 before.
    int16_t GetCodePers() const { return fCodePers; }
    // Command 27011: the result (computed first when the document holds none) becomes the
    // drawing of a new document, flattened onto the projection plane. The new document, or null.
    TKorDoc* CreateNewDocForPers();
    // Command 27014: the current view with the perspective settings becomes a new saved drawing
    // (named by the user), of which every element shown now is made a member. Its ID, 0 when
    // none was made.
    uint32_t CreateNewDrawing();
    // The saved drawing last applied to the view, 0 when none.
    int32_t GetDessinCourant() const { return fDessinCourant; }
    void SetDessinCourant(int32_t id) { fDessinCourant = id; }
    // The perspective display: 31042 on without section, 31041 on with section, 31057 off.
    void UpdatePersOnOff(int16_t command);
    // Runs the state after command in the cycle 31041, 31042, 31057; another number is answered.
    int16_t DoSelPers(int16_t command);

private:
    TKorDoc& fDoc;
    // The arena of the last hidden-line run (its parameter block's groups lie in it).
    std::unique_ptr<TMemo> fMemoirePers;
    // The device whose parameter block holds the groups laid in that arena (the view that ran).
    TDessin* fDessinPers = nullptr;
    int16_t fCodePers = -1;
    int32_t fDessinCourant = 0;
    // A run is under way.
    bool fEnCours = false;
};
