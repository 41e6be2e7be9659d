#pragma once
// The application's answer to what the controls ask of a document
// (ui/controles/DocumentControle.h), installed by the library's launch.

void InstallerServicesControles();
