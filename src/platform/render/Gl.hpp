#pragma once

#ifdef __EMSCRIPTEN__
// WebGL 2: the ES 3.0 entry points.
#include <GLES3/gl3.h>
// Named by the desktop's picture layout, which an ES context never takes.
#define GL_BGRA 0x80E1
#else
// Core-profile entry points straight from the system's GL library (GLVND exports all of them).
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif
