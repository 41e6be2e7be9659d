#pragma once
// What the database operations ask of the document that owns a base (the application's
// documents, built later): the drawing of its main view, through which the selection operations
// update the screen at once, and its automatic-regeneration switch (switch 13 of its snapping
// settings), which decides whether a deletion or a transformation regenerates the histories.
// The documents install the hooks; until they do, no document has a drawing and the switch is
// off.

class TDessin;
class TKorDoc;

using DocDessinHook = TDessin* (*)(TKorDoc* doc);
using DocRegenerationHook = bool (*)(TKorDoc* doc);
extern DocDessinHook gDocDessin;
extern DocRegenerationHook gDocRegenerationAuto;
// Installs both (the application's launch); null leaves one uninstalled.
void SetDocHooks(DocDessinHook dessin, DocRegenerationHook regeneration);
// No hook installed (the application's exit, tests).
void ResetDocHooks();

// The drawing of the document's main view; null for no document or without the hook.
TDessin* GetDocDessin(TKorDoc* doc);
// The document's automatic-regeneration switch; false for no document or without the hook.
bool IsRegenerationAuto(TKorDoc* doc);
