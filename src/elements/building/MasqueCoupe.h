#pragma once
// The masks of a building element in a section run, chosen by where its box lies against the
// section's opaque slabs: none when it lies outside them all, its plain masks (the section
// ignored) when it lies inside one, else its masks for each opaque slab.

class ElemBase;
class PrmPers;

void CreeMasqueParTranches(const ElemBase& element, PrmPers& prm);
