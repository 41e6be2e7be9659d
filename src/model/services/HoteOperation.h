#pragma once
// What an element operation run for a document asks of it (the cuts of walls and segments, the
// wall joins): its database, the drawing of its main view, its settings, a message in its
// message line, and a redraw of its current view after a change that the drawing device does
// not draw at once (an OpenGL device redraws from its display lists). The document implements
// it; the tools' host (FonctionHote) extends it, so that a tool hands its document to the
// operations it runs.

#include <cstdint>

class BaseDD;
class PreferenceDoc;
class TDessin;

class HoteOperation {
public:
    HoteOperation() = default;
    virtual ~HoteOperation() = default;
    HoteOperation(const HoteOperation&) = delete;
    HoteOperation& operator=(const HoteOperation&) = delete;

    virtual BaseDD* GetBase() = 0;
    // The document's drawing; null when it has none.
    virtual TDessin* GetDessin() = 0;
    // The document's preferences; null when it has none.
    virtual PreferenceDoc* GetPreferences() { return nullptr; }
    // Message n of the general message list in the message line, with the sound of that kind
    // (0: none).
    virtual void AfficheMessageSon(int16_t message, uint32_t sound) = 0;
    // The current drawing view redrawn (nothing by default).
    virtual void RetracerVueCourante() {}
};
