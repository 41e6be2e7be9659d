#pragma once
// What the drafting kinds give the database's dimension and text operations (model/CotationHooks.h)
// and the flattening visitor (drawing/ProcExploseElem.h): a text or a dimension seen through a
// projection exploded into plain elements of another base with the source's text style. The
// drafting launch installs them.

void InstallerElementsProjetes();
// Tests: uninstalled.
void ResetElementsProjetes();
