#pragma once
// The OpenGL drawing visitors of a view that renders through OpenGL: the primitives of the
// elements become fixed-function OpenGL calls in model coordinates, normally recorded into the
// elements' display lists; the camera matrices of the view do the projection.
//
// ProcDessinGL (the shaded render mode 2): pens are line width, colour and line stipple; plain
// faces are triangles and quadrilaterals lit by the view's light; hatched quadrilaterals carry the
// element's 8x8 fill pattern as a texture, repeating every 40 cm in the plane of the last normal;
// texts are drawn with the stroke font. ProcDessinGLS (the wireframe render mode 1) draws the same
// lines, leaves black black, and draws no plain faces.
//
// Every call is made with the shared OpenGL context current (gl::ContextScope).

#include "drawing/ProcDessin.h"

#include "foundation/XPoint3.h"

#include <cstdint>

class OpenGLParam;
class TDessin;

class ProcDessinGL : public ProcDessin {
public:
    // The 16-bit stipple of a line type: bit 0 is drawn first.
    static uint16_t GetGLTexture(uint32_t lineType);
    // The grey of a set pattern bit and of a clear one, and the texture's alpha.
    static constexpr uint8_t kGrisPlein = 17;
    static constexpr uint8_t kGrisVide = 238;
    static constexpr uint8_t kAlphaTexture = 127;
    // The pattern repeats every 8 x 5000 model units (40 cm).
    static constexpr double kPasTexture = 8.0 * 5000.0;
    // Pure black of the shaded mode drawn as this light grey (16-bit channels).
    static constexpr uint16_t kGrisNoir = 0xEFFF;
    // The height of the stroke font's capitals.
    static constexpr double kHauteurPolice = 119.05;

    ProcDessinGL(TDessin* d, int32_t m);

    int32_t ActionOnElem(ElemBase* elem) override;
    void ActionPlume(uint32_t lineType, uint32_t width, uint32_t colour, uint32_t brush) override;
    int16_t ActionPnt(const XPoint3& p) override;
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override;
    int16_t ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) override;
    int16_t ActionArc(const XPoint3& a, const XPoint3& b, const XPoint3& c) override;
    int16_t ActionFac3(const XPoint3& a, const XPoint3& b, const XPoint3& c) override;
    int16_t ActionFac4(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                       const XPoint3& d) override;
    int16_t ActionFac4T(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                        const XPoint3& d) override;
    int16_t ActionTxt(const XPoint3& origin, const XVecteur3& height, const XVecteur3& width,
                      double lineSpacing, double second, const char* text) override;
    int16_t ActionNormal(const XVecteur3& n) override;

    // The texture axes from the current normal and the texture state.
    void ResetBMP();
    // Builds textureRGBA from the entry of the pattern list.
    void ConstruireTexture(uint32_t brush);
    // The texture coordinates of p.
    double CoordS(const XPoint3& p) const { return (p - origineTexture) * axeTextureU; }
    double CoordT(const XPoint3& p) const { return (p - origineTexture) * axeTextureV; }

    uint8_t textureRGBA[256] = {};
    uint8_t texturePerimee = 1;
    XPoint3 origineTexture;
    XVecteur3 axeTextureU{1, 0, 0};
    XVecteur3 axeTextureV{0, 0, 0};
    const uint8_t* pixelsTexture = nullptr;
    int32_t largeurTexture = 8;
    int32_t hauteurTexture = 8;

protected:
    // Width, stipple and the line colour; black kept black or turned light grey.
    void Plume(uint32_t lineType, uint32_t width, uint32_t colour, bool noirGris);
};

class ProcDessinGLS : public ProcDessinGL {
public:
    ProcDessinGLS(TDessin* d, int32_t m) : ProcDessinGL(d, m) {}

    void ActionPlume(uint32_t lineType, uint32_t width, uint32_t colour, uint32_t brush) override;
    int16_t ActionFac3(const XPoint3&, const XPoint3&, const XPoint3&) override { return 0; }
    int16_t ActionFac4(const XPoint3&, const XPoint3&, const XPoint3&, const XPoint3&) override {
        return 0;
    }
};

// Light and material of the shaded mode from the document's OpenGL settings; f = 2 numerator /
// denominator of the device's current camera scales the diffuse and specular colours and the
// linear attenuation. The view's model-view matrix scales by f, which shortens the (unit) normals
// of the faces to 1 / f in the eye's space: the diffuse light comes out as the setting's own.
void SetLighting(const OpenGLParam* param, TDessin* device);

// The process-wide switch of the OpenGL path (on from the start): off, the views draw through
// the raster device only.
extern uint8_t gUseOpenGL;
// The answer the OpenGL path installs for HasOpenGL: the switch is on and a context can be made.
bool HasOpenGLReel();
