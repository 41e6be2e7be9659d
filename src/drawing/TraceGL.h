#pragma once
// The display-list side of a view that renders through OpenGL. Every element keeps its drawing
// (and the drawing of its part on the working plane) compiled in display lists; the database
// keeps the model list, which calls the element lists, and the grid, rubber-band and box lists.
// A redraw (FlushGL) sets the camera and the light, clears, recompiles what is stale and replays
// the lists into the view's framebuffer, then shows it.
//
// The database's lists: GetListeGL(0) the grid, (1) the rubber band the tools compile, (2) the
// box, (3) one more kept for the view; GetReconstruireGL(0) the grid list is stale; the model
// list is GetListeModele(), stale while GetReconstruireModele().

#include "foundation/XPoint3.h"

#include <cstdint>

class BaseDD;
class EqListe;
class TDessin;
class Trame;

// Brings the element lists up to date and compiles the model list: 0 when the device has no
// OpenGL target, else 1.
int16_t CreerGL(BaseDD& base, TDessin* device);
// What the model list holds: the section-cut clip plane, the light's line when shown, then the
// calls of the element lists of the displayed heads (none in a section view), then those of
// their working-plane lists. The clip list is not used.
void CreateGL(BaseDD& base, TDessin* device, EqListe* clip);
// Compiles the grid list from the grid's nodes, on an OpenGL device only.
void CreerTrameGL(BaseDD& base, Trame* grid, TDessin* device);
// The redraw: 1 when done, or at once while a tool draws its rubber band; 0 without an OpenGL
// target. The clip list is not used.
int16_t FlushGL(BaseDD& base, TDessin* device, EqListe* clip);
// The model's bounding box: compiled into the box list on an OpenGL device, else drawn with the
// box colour and a filled marker at each of the two corners.
void TraceEncombrement(BaseDD& base, TDessin* device);
// The same drawing for the box of corners min and max.
void TraceBoite(BaseDD& base, TDessin* device, const XPoint3& min, const XPoint3& max);
// The eight corners of the box of corners a and b in the order of the box edges: the face at
// a's x (0-3), then the one at b's x (4-7).
void CoinsBoite(const XPoint3& a, const XPoint3& b, XPoint3 c[8]);

// Element and model list compilations since the start of the process (the display-list
// bookkeeping; the tests count rebuilds with it).
uint32_t CompteCompilationsGL();

// Installs the OpenGL path's answers: the display lists of the elements, the loading of the
// camera matrices, and whether OpenGL is available (unless something answers it already).
void LaunchOpenGL();
void ResetOpenGL();
