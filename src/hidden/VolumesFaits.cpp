#include "hidden/VolumesFaits.h"

bool VolumesFaits::fActif = true;
std::atomic<uint32_t> VolumesFaits::fNbReprises{0};

void VolumesFaits::Noter(const ElemBase& elem, const VolPers& volume, uint32_t place,
                         const EqPers* clip, bool tous) {
    if (!fOuvert) return;
    fVolumes.push_back(Entree{&elem, clip, tous, Volume{&volume, place}});
}

VolumesFaits::Volume VolumesFaits::Chercher(const ElemBase& elem, const EqPers* clip, bool tous) {
    // The masks and the objects walk the family in the order its volumes were made, and an
    // element asks once or twice in a row: the entry found last, then the next one, come first.
    const size_t n = fVolumes.size();
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (fIndice + k) % n;
        const Entree& e = fVolumes[i];
        if (e.elem != &elem) continue;
        fIndice = i;
        if (e.clip != clip || e.tous != tous) return {};
        return e.volume;
    }
    return {};
}
