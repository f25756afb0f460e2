#pragma once
// One GL 2D texture made from an image file in Assets/Textures/, converted to
// 8-bit RGBA and uploaded once with a full mipmap chain. A file that cannot be
// loaded prints its message (naming the file as given) and ends the process.
// The image library must be initialised (ilInit, iluInit) before the first load.
#include <string>

#include "render/gl.h"

class Texture {
public:
    GLuint id = 0;
    bool opaque = false; // every texel's alpha is 255: filtered reads give alpha 1 at every mipmap level

    // name is relative to textureFolder. Leaves the texture bound on unit 0.
    explicit Texture(const std::string& name);
    ~Texture();

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
};

// Decodes textureFolder + name into RGBA bytes owned by the image library;
// valid until the next image-library call that changes the bound image.
unsigned char* loadImage(const std::string& name, int& width, int& height);
