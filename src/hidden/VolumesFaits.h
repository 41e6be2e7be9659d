#pragma once
// The volumes the elements of one turn of the creation pass (one element and its family) made in
// the run's volume group. The same element then derives masks from its volume twice: the run's
// masks, and the masks of its own volume that cut its edges where its openings pass. Each used
// to make the volume again in the scratch volume group first; with the volume noted here, the
// masks are derived from the one already made.
//
// A volume is noted only while the turn's volumes are made (Ouvrir, Fermer), in the run's group,
// by the kinds whose volume depends on nothing but the element, the clip mask and the selection
// switch, without a hiding section. The run's action (ActionBDD) binds the record to the run's
// parameters for one turn; the parameters' copies carry it along.

#include <atomic>
#include <cstdint>
#include <vector>

class ElemBase;
class EqPers;
class VolPers;

class VolumesFaits {
public:
    // Off: every mask makes its volume again (for comparisons; on unless told).
    static bool fActif;
    // Volumes taken again instead of made once more, over the process (tests).
    static std::atomic<uint32_t> fNbReprises;

    struct Volume {
        const VolPers* volume = nullptr;
        // The free bytes of the group the volume was begun in, which bound its holes.
        uint32_t place = 0;
    };

    // Forgets the volumes noted; notes nothing until Ouvrir.
    void Vider() {
        fVolumes.clear();
        fIndice = 0;
        fOuvert = false;
    }
    void Ouvrir() { fOuvert = fActif; }
    void Fermer() { fOuvert = false; }

    // The volume the element made for the clip mask and selection switch given, begun in a
    // group with `place` bytes free (ignored unless open).
    void Noter(const ElemBase& elem, const VolPers& volume, uint32_t place, const EqPers* clip,
               bool tous);
    // The volume the element made with that clip mask and selection switch; a null volume when
    // none was noted.
    Volume Chercher(const ElemBase& elem, const EqPers* clip, bool tous);

private:
    struct Entree {
        const ElemBase* elem;
        const EqPers* clip;
        bool tous;
        Volume volume;
    };
    std::vector<Entree> fVolumes;
    size_t fIndice = 0; // where the last search found its element: the next one is near
    bool fOuvert = false;
};
