#pragma once
// The picture exports of a document: a bitmap PICT file of the view's image, a vector PICT file
// of the whole model as the view's projection shows it, and a JPEG image of the view (encoded by
// the platform's image writer). Every file goes through a temporary file that replaces the
// target only when every write succeeded. The 3D scene kinds have no writer.

#include <cstdint>
#include <string>

class BaseDD;
struct PlanDeCoupe;
class Projection;
class TDessin2D;
class TDessinDevice;
class TKorFile;

// The largest side of a bitmap export, in pixels.
constexpr int32_t kTailleMaxImageExport = 2048;
// The frame of a vector picture whose device has no off-screen image.
constexpr int32_t kCadreVectorielDefaut = 1024;
// No image of the view to export: nothing was written.
constexpr int16_t kErrPasDImage = -108;
// The hidden-line result the view shows could not be drawn again: nothing was written.
constexpr int16_t kErrResultatPerdu = -1660;

// The picture data (version 2, extended header at 72 dots per inch) of every shown element of
// the base: its segments, arcs, circles and faces through the projection onto the device's
// pixels, in the pen colours the elements send, on the frame of the device's off-screen image
// (0, 0, 1024, 1024 without one). With `toutes`, every element that heads its family is
// written, shown or not: the base is a drawing made for the picture (a hidden-line result
// written into a base of its own), whose elements no view marked as shown.
// With a working plane (coupe), the blocks' pieces of cut that only the cut draws go with them
// (CoupeExport.h), as on paper.
std::string CreatePictHandle(BaseDD& base, const Projection& projection, TDessin2D& device,
                             bool toutes = false, const PlanDeCoupe* coupe = nullptr);

// Output kind 4: the view's image at most 2048 pixels on its longer side as a PICT file.
// kErrPasDImage when the device has no image (the file is untouched), else the save's code.
int16_t WritePICTbmpFile(BaseDD& base, TKorFile& file, TDessinDevice& device);
// Output kind 6: the vector picture as a PICT file; the save's code. `toutes` as for
// CreatePictHandle.
int16_t WritePICTvecFile(BaseDD& base, TKorFile& file, const Projection& projection,
                         TDessin2D& device, bool toutes = false,
                         const PlanDeCoupe* coupe = nullptr);
// Output kind 5: the view's image as a JPEG file (best quality); kErrPasDImage when the device
// has no image or the encoder gives no bytes, else the save's code.
int16_t WriteJPGFile(BaseDD& base, TKorFile& file, TDessinDevice& device);
