#pragma once
// The dialog of one library entry of a document (template 1058): the library's file name and
// folder, and how the document records where it is (relative to the application's folder, to
// the document's own file, or by its full path). Its buttons tell the caller what to do with
// the entry: 'okok' keep it, 'open' open the library as a document, 'remo' remove it, 'repl'
// point it to another file, 'upda' read it again; any other answer leaves it as it was.

#include "ui/controles/TKorCalqueList.h"

#include <cstdint>

class ElemBddListe;
class TKorDoc;

extern EmplacementFenetre gElemBddListeEditLocation;

inline constexpr int32_t kDialogueBibliotheque = 1058;
// Its static text.
inline constexpr int16_t kMessageCheminBibliotheque = 200;

// The button that closed the dialog. With 'okok', 'open', 'repl' and 'upda' the entry records
// its library by the path kind chosen.
uint32_t QuestionElemBddListe(ElemBddListe& entry, TKorDoc* doc);

// Installs the dialog as the question of the library pop-ups.
void LaunchDialogueBibliotheque();
