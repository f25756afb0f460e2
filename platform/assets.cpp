/*
 * Keeps the asset paths as globals, which useAssetRoot rewrites together.
 */
#include "platform/assets.h"

// Must stay first: the folders below are initialised from it in order.
std::string assetRoot = "Assets/";
std::string shaderFolder = assetRoot + "Shader/";
std::string modelFolder = assetRoot + "Models/";
std::string textureFolder = assetRoot + "Textures/";
std::string soundFolder = assetRoot + "Sounds/";

void useAssetRoot(const std::string& root)
{
    assetRoot = root;
    shaderFolder = root + "Shader/";
    modelFolder = root + "Models/";
    textureFolder = root + "Textures/";
    soundFolder = root + "Sounds/";
}
