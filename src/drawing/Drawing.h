#pragma once
// The launch of the drawing library: what the earlier libraries ask of it installed where they
// call it. The application's launch calls it once, after the model's and before the building's;
// nothing here runs from a static initialiser.
//
// Installs: the axonometric projection of the foundation's 3D angles (InitUProjection), the
// drawing visitor as the element root sees it (VisiteurServices: the visitor as the primitive
// visitor it is, its pen, and an element's drawing through it as the element's explosion), and
// the 3D drawing device (TDessin) as the elements' drawing, the saved drawings and the snapping
// see it (TraceServices, DessinServices, the scale hook of the selection settings).

void LaunchDrawing();
// Tests: all back to their placeholders.
void ResetDrawing();
