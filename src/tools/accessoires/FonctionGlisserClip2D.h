#pragma once
// What the drag tools of a 2D accessory's clip share: while the mouse moves, the accessory under
// the cursor becomes the target (it stays the target when the cursor leaves it) and a handle of
// its clip nearest to the cursor is chosen (a corner or a side, by the tool); the press starts
// the drag and the release stores the clip the tool makes of the drag, when it stays a clip.
// One undo step per change; the tool stays.

#include "tools/accessoires/OutilsClipAccessoire2D.h"
#include "tools/commun/Fonction.h"

#include <cstdint>

class FonctionGlisserClip2D : public FonctionT {
public:
    static constexpr int16_t kMessageSansCible = 158;

    // The press: without a target (none under the cursor so far, nor at the press) message 158
    // and the press is forgotten.
    int16_t Do1() override;
    // The release: the clip changed; -1 (message 5) when the target is gone or has no clip.
    int16_t Do() override;
    void Reticule(XPoint3& point) override;

    uint32_t GetCible() const { return fCible; }

protected:
    FonctionGlisserClip2D();

    // The target and its handle nearest to p, from the accessory under p; whether it has a clip.
    bool Viser(const XPoint3& p);
    // The handle of the target's clip nearest to p, chosen when the target is aimed at.
    virtual int32_t ChoisirPoignee(const outils_clip2d::Coins& coins, const XPoint3& p) = 0;
    // The clip the drag from a to b makes of coins; false when it would no longer be a clip.
    virtual bool Glisser(const outils_clip2d::Coins& coins, const XPoint3& a, const XPoint3& b,
                         outils_clip2d::Coins& nouveaux) const = 0;
    // Whether the target's clip is shown with the selection colour before the press.
    virtual bool SurligneCible() const { return true; }
    // Whether the clip as it was is drawn too during the drag.
    virtual bool TraceOriginal() const { return false; }

    uint32_t fCible = 0;
    int32_t fPoignee = 0;
};
