#pragma once
// The perspective construction's launch: installs the perspective services that give every
// element the root's answers to masks, the pick sight and the perspective protocol
// (ServicesPers.h). The application's launch calls it once, after the drafting's.
// ResetPerspective (tests) puts the placeholders back.

void LaunchPerspective();
void ResetPerspective();
