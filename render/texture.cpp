/*
 * Decodes an image file with DevIL and uploads it as a mipmapped GL texture. loadImage leaves its
 * image bound in the library and returns a pointer into it; the Texture constructor scans and
 * uploads those bytes, then deletes the image. A caller of loadImage takes on that same clean-up.
 */
#include "render/texture.h"

#include <IL/il.h>
#include <IL/ilu.h>
#include <filesystem>
#include <iostream>

#include "platform/assets.h"
#include "platform/fatal.h"
#include "platform/read_file.h"
#include "render/gl_names.h"

unsigned char* loadImage(const std::string& name, int& width, int& height)
{
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);

    const std::string path = textureFolder + name;
    // A FIFO or a device would hang the image library's read.
    if (std::filesystem::exists(path) && !isRegularFile(path))
        fatalExit(std::cerr, "Failed to load texture " + name + ": it is not a regular file");
    if (!ilLoadImage(path.c_str())) {
        const ILenum code = ilGetError();
        fatalExit(std::cerr, "Failed to load texture " + name + ": " + std::to_string(static_cast<unsigned>(code)) +
                                 " - " + iluErrorString(code));
    }
    width = ilGetInteger(IL_IMAGE_WIDTH);
    height = ilGetInteger(IL_IMAGE_HEIGHT);

    // Whatever the file's layout, the data becomes four bytes per texel, which the alpha scan and
    // the upload both count on.
    if (!ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE))
        fatalExit(std::cerr, "Failed to load texture (while converting data) " + name);

    unsigned char* data = ilGetData();
    if (data == nullptr) {
        ilBindImage(0);
        ilDeleteImages(1, &image);
        fatalExit(std::cerr, "Failed to load texture (while getting data) " + name);
    }
    return data;
}

Texture::Texture(const std::string& name)
{
    int width = 0;
    int height = 0;
    unsigned char* data = loadImage(name, width, height);
    opaque = true;
    // Alpha is the fourth byte of each texel: a 2 × 2 image is checked at bytes 3, 7, 11 and 15.
    // The cast comes first so that the product is computed in size_t, not int.
    for (size_t i = 3; i < static_cast<size_t>(width) * height * 4; i += 4)
        opaque = opaque && data[i] == 255;

    id = glNames::makeTexture();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    glGenerateMipmap(GL_TEXTURE_2D);
    // The pixels live on the GPU now; free the decoded copy.
    ILuint image = static_cast<ILuint>(ilGetInteger(IL_CUR_IMAGE));
    // The bound image is the one loadImage left. It may go only after glTexImage2D has copied the
    // pixels, since data points into it.
    ilBindImage(0);
    ilDeleteImages(1, &image);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

Texture::~Texture()
{
    glNames::deleteTexture(id);
}
