#pragma once
// The one place OpenGL comes in. Only calls of the OpenGL ES 3.0 subset of GL 3.3 are used,
// so a phone build swaps this include for <GLES3/gl3.h> and nothing else.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
