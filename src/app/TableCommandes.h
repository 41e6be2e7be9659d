#pragma once
// The command table: every command the program carries out, one entry each, with its name as the
// menus show it, its family, the test that says whether it can run now, its key equivalents and,
// for the commands that switch something on or off, the state its menu item shows. Each family
// names the handler that carries out its commands (the family dispatchers of the document, or the
// application's own). The menu bar is built from this table (resources/menus.txt only says which
// command goes where), and the menus are enabled and checked from it; the document's command road
// asks it who serves a number.
//
// The entries of a family live in the family's file under src/app/commandes/.

#include "foundation/Commandes.h"
#include "platform/framework/TEventHandler.h"

#include <cstdint>
#include <span>
#include <string>

class TApplicationKor;
class TKorDoc;

enum class FamilleCommande : uint8_t {
    kApplication,
    kFichier,
    kImpression,
    kImpressionEtat,
    kExport,
    kTexte,
    kOutilsTexte,
    kEdition,
    kManipulation,
    kBloc,
    kOuverture,
    kEditionElement,
    kSegment,
    kCercle,
    kPoint,
    kCotation,
    kContour,
    kPiece,
    kAccessoire,
    kAccessoire2D,
    kClipAccessoire2D,
    kPerspective,
    kVue,
    kPlanTravail,
    kZoom,
    kOpenGL,
    kEtat,
    kOutil,
    kDeformation,
};

// Whether a command can run now; the document is the front document, null when none is open.
using TestCommande = bool (*)(TKorDoc* document);
// Whether the switch a command turns is on (the menu item shows a check mark).
using CocheCommande = bool (*)(TKorDoc* document, CommandNumber command);

struct Commande {
    CommandNumber numero = 0;
    // The menu text (UTF-8), and the name the message line gives a command that has no prompt.
    const char* nom = "";
    TestCommande peut = nullptr;
    // Key equivalents, the first one shown in the menu: "Ctrl+S", or "Ctrl+Shift+Z,Ctrl+Alt+Z".
    const char* touches = "";
    CocheCommande coche = nullptr;
};

struct FamilleCommandes {
    FamilleCommande famille;
    const char* nom;
    // The document's handler: a result code of the command road (TKorDoc::kCmdFait...); null for
    // the application's commands.
    int16_t (*document)(TKorDoc& document, CommandNumber command) = nullptr;
    // The application's handler: true when it carried the command out.
    bool (*application)(TApplicationKor& application, CommandNumber command) = nullptr;
    // True for the tool and state commands, which go through the command road (the hidden-line
    // result is let go, the prompt or the command's name is written in the message line); false
    // for the framework's file, print and export commands, carried out as they come.
    bool parLaRoute = true;
    std::span<const Commande> commandes;
};

namespace table_commandes {

// Every family, in the order the table is searched.
std::span<const FamilleCommandes* const> Familles();
// The entry of a command and its family; null when the program has no such command.
const Commande* Trouve(CommandNumber command, const FamilleCommandes** famille = nullptr);
// The menu text of a command; empty when it has none.
std::string Nom(CommandNumber command);
// What the message line says of a command that made no tool: the first prompt of its number
// in the prompt list, or else its menu text (Mac Roman, as the message line takes it).
std::string InviteSansOutil(CommandNumber command);

// The menus' enabled and checked states for the document's commands (those the document's
// families serve) and for the application's (the front document, or none). Only enables: the
// framework disabled every item before.
void ActiverDocument(TKorDoc& document);
void ActiverApplication(TKorDoc* frontDocument);

// The menu bar takes its item texts, key equivalents and check boxes from the table.
void InstallerDansMenus();

} // namespace table_commandes

// The tests of the table's entries.
namespace peut {
bool Toujours(TKorDoc*);
// No modal dialog is up.
bool PasModal(TKorDoc*);
// A document with its model.
bool Document(TKorDoc*);
// A document whose model has selected elements.
bool Selection(TKorDoc*);
// Something to paste.
bool Coller(TKorDoc*);
bool Annuler(TKorDoc*);
bool Refaire(TKorDoc*);
// A document with a drawing view.
bool Dessin(TKorDoc*);
// A drawing document (not a page layout) with a drawing view.
bool Plan(TKorDoc*);
// The document was read from a file and has changed since.
bool Revenir(TKorDoc*);
// A printer or a print-to-file output.
bool Imprimante(TKorDoc*);
bool StylesTexte(TKorDoc*);
// The library lists of 3D accessories, door frames (drawing documents) and 2D accessories
// (page layouts).
bool Acc3(TKorDoc*);
bool Hui(TKorDoc*);
bool Acc2(TKorDoc*);
// A drawing view that can draw through OpenGL.
bool OpenGL(TKorDoc*);
} // namespace peut
