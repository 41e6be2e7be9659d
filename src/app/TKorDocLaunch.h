#pragma once
// The launch and the exit of the application's process-wide pieces, run once by the application
// object: the launch before the first event, the exit after the event loop has ended.
//
// Launch steps, in order (a step that fails ends the launch with -1, the later steps undone):
//    1 the journal line "Launch KOR" with the application's path
//    2 the general message list (gMess)         3 the tool-prompt list (gFoncMess)
//    4 the font table (gFontes)                 5 the application preferences (gPref)
//    6 the element classes: the clone table, then the element kinds and services of the model,
//      the building elements, the drafting elements and the perspective construction
//    7 the document header record (gFileEntete), the work buffers and the clipboard (when the
//      clipboard cannot be made, "KOR_ENV.txt" is written), the document files' hook
//    8 the key table
//    9 the first items of list pop-ups (messages 403 and 422)
//   10 the hidden-line engine                  11 the angle globals
//   12 the pressed look of picture buttons ('ispb': off on an 8-bit screen, on otherwise)
//   13 with OpenGL, the display-list table gBMPTable
// Steps 2 to 4 fail when memory is short, steps 5 to 7, 10, 11 and 13 on their operation's code.

#include <cstdint>

constexpr int kLaunchSteps = 13;

// Called before each step with its number (tests watch the order through it); null: none.
using LaunchObserver = void (*)(int step);
extern LaunchObserver gLaunchObserver;

// The step that failed in the last launch (0 when it went through) and the code it answered.
extern int gLaunchFailedStep;
extern int32_t gLaunchFailedCode;

// 0, or -1 when a step failed.
int16_t TKorDoc_AtLaunch();
// Releases what the launch made (the message lists, the element classes, the buffers and the
// clipboard, the engine zone with its anomaly report, the preferences written to their file,
// the font table, the display-list table, the key table emptied), then writes "Quit KOR" in the
// journal. Answers 0.
int16_t TKorDoc_AtExit();

// The document files' launch: the drawing device stores the resources of a saved file (its
// preview) in the file's sidecar, and the model reaches a document's database, kind and
// preferences through the document (DocServices). The exit takes both back.
void LaunchDocumentFiles();
void ResetDocumentFiles();
