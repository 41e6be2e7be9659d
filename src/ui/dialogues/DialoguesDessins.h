#pragma once
// The dialogs of the document's saved drawings and section definitions, installed at launch
// (LaunchDialoguesDessins, called by LaunchDialogues):
// - the full drawing dialog (template 1009): name, mode (plain view, hidden-line perspective,
//   section), work environment and section definition of a section, and six buttons that move
//   the view and the perspective settings between the drawing and the document at once;
// - the short drawing dialog (template 1063): name and mode, used when the current view is
//   stored as a new drawing (Camera > New Drawing of This View);
// - the section definition dialog (template 1075): name, the three cutting planes and the four
//   line kinds of a section.
// Each edits a copy; the entry takes the copy only on OK. None takes an undo snapshot: the
// drawings and section definitions are settings of the document, not elements.

#include "ui/controles/TKorCalqueList.h"

#include <cstdint>

class ElemD;
class PersParam;
class TDessin;

extern EmplacementFenetre gElemDEditLocation;
extern EmplacementFenetre gElemCoupeEditLocation;

inline constexpr int32_t kDialogueDessin = 1009;
inline constexpr int32_t kDialogueDessinCourt = 1063;
inline constexpr int32_t kDialogueCoupe = 1075;

// Messages: no section definition yet (240); the first two items of the environment pop-up,
// no environment (294) and a new one (295).
inline constexpr int16_t kMessagePasDeCoupe = 240;
inline constexpr int16_t kMessageSansEnvironnement = 294;
inline constexpr int16_t kMessageNouvelEnvironnement = 295;

// The transfers of the drawing dialog's buttons, on the drawing being edited:
// the device's current stored-view index, camera and work plane into the drawing;
void PrendreProjection(ElemD& dessin, TDessin& device);
// the drawing's view selected on the device with its camera, the device's work plane the
// drawing's; the perspective settings' section switch cleared for a perspective drawing and set
// for a section drawing;
void PoserProjection(const ElemD& dessin, TDessin& device, PersParam* reglages);
// the perspective settings block from the settings into the drawing, and back.
void PrendrePersParam(ElemD& dessin, PersParam& reglages);
void PoserPersParam(const ElemD& dessin, PersParam& reglages);

void LaunchDialoguesDessins();
