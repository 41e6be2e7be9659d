#pragma once
// The section definitions and the destination of new elements:
// - the section definition dialog (template 1075): the name and a copy of the definition's
//   section parameters, written back on OK (no undo snapshot: the definitions are settings of the
//   document, not elements);
// - the rows of a section's parameters, shared by that dialog and the section area of the camera
//   palette (1019, bound to the document's own section settings): the number of planes in use
//   ('nbpl'), three cutting planes and the lines of the four slabs around them. The section
//   settings hold a fourth plane and a fifth slab that no row shows: they are kept as they are;
// - the destination dialog (template 1049) that the first item of a palette's layer pop-up opens:
//   the reference number and the saved drawings of the elements a settings record makes;
// - the import of another document's section definitions (the perspective-and-section page's
//   'impo').
// Installed at launch by LaunchDialoguesCoupes (called by LaunchDialogues).

#include "ui/controles/TKorCalqueList.h"

#include <cstdint>
#include <memory>
#include <string>

class BaseDD;
class CoupeParam;
class ElemCoupe;
class ElemParam;
class TKorDoc;
class TView;

extern EmplacementFenetre gEditDestinationLocation;

inline constexpr int32_t kDialogueDestination = 1049;
// The question window asked before a definition takes the current section settings.
inline constexpr int16_t kQuestionRemplacerCoupe = 1069;
// The number of cutting planes and of slab lines the rows show.
inline constexpr int kPlansLignes = 3;
inline constexpr int kTranchesLignes = 4;

// Messages: the question before a definition takes the current section settings (238); the
// prompt of the file chooser of the import (313); a document that could not be read (1400).
inline constexpr int16_t kMessageRemplacerCoupe = 238;
inline constexpr int16_t kMessageChoisirDocument = 313;
inline constexpr int16_t kMessageDocumentIllisible = 1400;

// Binds the section rows found in the view to the parameters (the hatch pop-ups over the base's
// hatch styles, "No Fill" first), 'nbpl' with ActionPalPersUpdate, and shows the rows of the
// planes in use. The parameters must outlive the controls.
void LierCoupeParam(TView* view, CoupeParam& param, BaseDD* base);

// In the view's window: the rows of planes 2 and 3 (with the lines of the slabs beyond them) are
// shown when the number of planes in use reaches them, and hidden otherwise.
void ActionPalPersUpdate(void* view);

// The definition's dialog: true on OK, when the definition took the name (cut to 31 characters)
// and the parameters.
bool EditCoupe(TKorDoc* doc, ElemCoupe& coupe);

// The destination dialog of a settings record: 1 on OK, when the record took the reference and
// the drawings.
uint8_t EditDestination(ElemParam& record, TKorDoc* doc);

// The message that names a settings record by its kind (0 for the plain records).
int16_t MessageReglages(const ElemParam& record);

// Another native document chosen by the user (file type 'KF01'), read whole into a database of
// its own; null when the choice was cancelled. A file that is not a native document or could
// not be read is reported in *erreur (message 1400 with the code) and gives null.
std::unique_ptr<BaseDD> SelectOtherKorDoc(TKorDoc* doc, std::string* erreur);

// 'impo': the section definitions of another document replace this document's; the document is
// marked modified, the current section follows its definition by name (none when the other
// document has no definition of that name) and the preference windows show the list again. A cancelled choice, or a
// document that could not be read (reported in the message line), changes nothing.
void ActionImportPrefPersSection(void* button);

void LaunchDialoguesCoupes();
