#pragma once
// The frame every element dialog follows: the window from its template opens where the same
// dialog was last left, shows copies of the element's values in its controls, runs modally and,
// only when confirmed with 'okok', takes one undo snapshot (Reserve) and writes the copies back
// through the element's setters. Cancel leaves the element as it was.

#include "foundation/DFlag.h"
#include "foundation/ELBDD.h"
#include "foundation/EValue.h"
#include "platform/framework/TView.h"
#include "ui/controles/TKorCalqueList.h"

#include <cstdint>
#include <memory>
#include <string>

class BaseDD;
class ElemBase;
class TKorDoc;
class TWindow;

namespace cadre {

// The window of a dialog's template, placed where the dialog was last left (the first time,
// centred across the front window, a third of the way down); null when the template could not
// be made (nothing is changed then).
std::unique_ptr<TWindow> OuvreDialogue(int32_t templateId, TKorDoc* doc,
                                       const EmplacementFenetre& location);

// Runs the window modally, keeps where it was left and closes it; true when 'okok' dismissed
// it. On 'okok' the text fields store what they show first (a field still being typed in).
// A text a field refuses (its message says why) keeps the dialog open.
bool PoseDialogue(TWindow& window, EmplacementFenetre& location);

// Hides the control of that identifier, when the template has it.
void Cache(TWindow& window, TView::ViewId id);

// The 'info' line of a dialog.
void AfficheInfo(TWindow& window, const std::string& text);

// "( a )" and "( a / b )" with the lengths in the document's length unit.
std::string UneLongueur(double a);
std::string DeuxLongueurs(double a, double b);
// The measurements followed by the name of the document's length unit when that name is a word
// ("( 30,0 / 1000,0 ) cm"); a unit whose numbers carry their own marks (feet and inches) adds
// nothing.
std::string AvecUnite(const std::string& mesures);

// The attribute block shared by the element dialogs: copies of the element's values, bound to
// the controls of the window by identifier (a control the template lacks is left unbound). The
// colour chooser 'coul' is bound to the element's colour when couleurAussi is set; otherwise the
// dialog binds it itself, or its template has none.
struct Attributs {
    EULong couleur;
    EULong calque;
    EULong reference;
    DFlag dessins;

    explicit Attributs(ElemBase& elem);
    void Lier(TWindow& window, BaseDD* base, bool couleurAussi);
};

BaseDD* BaseDe(TKorDoc* doc);

// The one undo snapshot of a confirmed dialog.
void Reserve(TKorDoc* doc);

} // namespace cadre
