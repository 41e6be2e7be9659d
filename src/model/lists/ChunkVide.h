#pragma once
// Some style lists keep what they hold when they read a chunk without records (a document that
// stored no styles keeps the default ones).

class TKorFile;

// When the list chunk at the stream's position (after its tag) holds no record (length 4,
// count 0), moves past it and answers true; otherwise leaves the stream where it was and answers
// false.
bool PasserChunkVide(TKorFile* file);
