#pragma once

#include "topology/ClrHSV.h"
#include "topology/ClrRGB.h"

#include <boost/shared_ptr.hpp>

namespace gsk {
class GSurface;
class Image;
class UVLayerMesh;
} // namespace gsk

namespace Morvik::Topology {

// Colour functions for colour-based segmentation: pixel reads of the
// sculpting library's images, triangle texture colours, HSV conversion and
// comparison, quantisation and adjustments. Stateless.
class ColorUtility
{
public:
    static ClrHSV RGB2HSV(ClrRGB c);
    // Tolerances in percent; hue differences wrap around the full turn.
    static bool compareHSV(ClrHSV a, ClrHSV b, float fHueTolerance, float fSaturationTolerance,
                           float fValueTolerance);
    // The first three bytes of pixel (x, y), as stored; (0, 0, 0) outside the
    // image.
    static ClrRGB getPixel(gsk::Image* pImage, int x, int y);
    // Weighted mean of the 5 x 5 neighbourhood inside the image.
    static ClrRGB getAvgBlurPixel(gsk::Image* pImage, int x, int y);
    static ClrRGB getClrFromKey(long nKey);
    static ClrRGB getCombineClr(ClrRGB& a, float wa, ClrRGB& b, float wb);
    static ClrRGB getTriangleColor(boost::shared_ptr<gsk::GSurface> pSurface, gsk::UVLayerMesh* pLayer,
                                   unsigned int tID);
    static ClrRGB& performColorContrast(ClrRGB& c, float fFactor);
    static ClrRGB performColorReduction(ClrRGB& c, int nBins);
    static ClrRGB& performColorSaturation(ClrRGB& c, double fFactor);
};

class ImageUtils
{
public:
    static ClrRGB getPixel(gsk::Image* pImage, int x, int y) { return ColorUtility::getPixel(pImage, x, y); }
    static float getHuefromRGB(ClrRGB c);
    static void reduceBinSize(ClrRGB& c);
};

} // namespace Morvik::Topology
