#pragma once
// The explosions of the Edit menu, on a database: each selected element replaced by the plain
// elements it draws, and the selected dimension chains and 3D accessories replaced by their
// parts. They take no undo snapshot (the caller opens the undo step) and draw nothing.

class BaseDD;

// Every selected element that is not a plain element already (a segment or a circle), an opening
// or a group, and is not regenerated late (a dependent face), is replaced by the segments,
// circles and texts it draws; the groups are then dissolved and the base compacted. The base is
// grown once for all the new elements first: false, nothing changed, when it could not be. Each
// element is measured again just before it explodes, and room made for its pieces.
bool ExploseSelection(BaseDD& base);
// Every selected chained linear dimension becomes single dimensions, and every selected 3D
// accessory copies of its library's elements (one set per copy of its array); the base is then
// compacted.
void ExploseCotationsAccessoires(BaseDD& base);
