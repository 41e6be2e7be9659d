#pragma once
// The perspective construction's launch: installs the element services that give every element
// the root's answers to the perspective protocol (ServicesPers.h). ResetPerspective (tests) puts
// the default services back.

void LaunchPerspective();
void ResetPerspective();
