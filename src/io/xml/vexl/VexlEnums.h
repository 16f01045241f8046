#pragma once
// Enumerations of the scene-description format. Each is a plain integer in the
// elements (setters store any value); the text forms live in VexlEnumTable.

struct ELensType { enum Value : int { Recti = 1, Feff, Fefs, Fec, Fecs, Sunex }; };
struct EParameterStatus { enum Value : int { K = 1, C, V, I, U, S }; };
struct EFilmBackUnit { enum Value : int { Mm = 1, In }; };
struct EDistortionType {
    enum Value : int { Disto3d = 1, Disto234d, Disto35d, Disto3i, Disto234i, Disto35i, Disto357i, Disto357d, Disto357dTg2 };
};
struct EShotRotation { enum Value : int { N = 1, R90cw, R180, R90ccw }; };
struct EImagePlaneKind { enum Value : int { Pln = 1, Cube, Cyl, Ccyl, Sph, Nadir }; };
struct EImageMode { enum Value : int { N = 1, E, O }; };
struct EXrefType {
    enum Value : int { Refproject = 1, Markers2D, Locators, LColors, Mesh, Proxymesh, Project, ProjectThumbnail };
};
struct ELocatorMode { enum Value : int { N = 1, K, P, A }; };
struct EAxis { enum Value : int { X = 1, Y, Z }; };
struct EPointRelationType { enum Value : int { X = 1, Y, Z, C, A, P, D }; };
struct EConstraintStatus { enum Value : int { U = 1, E, K }; };
struct ECameraConstraintKind { enum Value : int { F = 1, Pan, Pln, D, Fix, Pos }; };
struct EMaskChannel { enum Value : int { A = 1, R, G, B }; };
struct EImageFrameStatus { enum Value : int { Na = 1, F, R, B, L, U, D }; };
struct EMarkerKind { enum Value : int { B = 1, I, A, E, P, S, M, F }; };
struct EMarkerDimension { enum Value : int { Dim2d = 1, Dim3d }; };
struct EMarkerTm { enum Value : int { N = 1, Fw, Bw, Bd }; };
struct EMarkerTracking { enum Value : int { Pattern = 0, Area, None }; };
struct EContourMaskType { enum Value : int { None = 0, P2d, P3d }; };
struct ELookupTableChannel { enum Value : int { L = 1, R, G, B }; };
struct EHotSpotTg { enum Value : int { Same = 1, New, Name, Plug, Play }; };
struct EURLAddressType { enum Value : int { None = 0, Http, Mail, Ftp, Other }; };
struct ERenderAreaKind { enum Value : int { Pln = 1, Cyl, Sph }; };
struct EMaterialKind { enum Value : int { Color = 0, TextureMap, None }; };
struct ELinearUnit { enum Value : int { Millimeter = 1, Centimeter, Meter, Kilometer, Inch, Foot, Yard, Mile }; };
struct EAngularUnit { enum Value : int { Degree = 1, Radian }; };
struct EUpAxis { enum Value : int { X = 1, Y, Z, MinusX, MinusY, MinusZ }; };
struct EPanoramaFormat {
    enum Value : int { Qt4 = 1, Qt5, Sw3d, Vrml, Cube, Cyl, Ccyl, Sph, Pln, IvpSph, IvpCyl, IvpCube };
};
struct EPanoramaImageFormat {
    enum Value : int { Jpg = 1, Psd, Iff, Pic, Png, Ppm, Sgi, Tga, Tif, Ivp, Spiv, Exr, Hdr };
};
struct EPanoramaSfLevel { enum Value : int { None = 1, Normal, More, Most }; };
struct EPanoramaRenderMode { enum Value : int { Smart = 1, Blend, Warp, Ext }; };
struct EPanoramaInterpolation {
    enum Value : int { Nearest = 1, Bilinear, Bicubic, Mitchell, Lanczos3, Lanczos4, Lanczos5 };
};
struct EPanoramaCx { enum Value : int { Num = 1, Rz }; };
struct EKeyPointType { enum Value : int { TwoD = 1, ThreeD }; };
struct EGisDatum { enum Value : int { None = 0, Wgs84 }; };
