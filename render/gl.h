#pragma once
// The GL entry points, loaded by GLEW after the context is made current.
#include <GL/glew.h>
