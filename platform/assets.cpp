#include "platform/assets.h"

const std::string assetRoot = "Assets/";
const std::string shaderFolder = assetRoot + "Shader/";
const std::string modelFolder = assetRoot + "Models/";
const std::string textureFolder = assetRoot + "Textures/";
const std::string soundFolder = assetRoot + "Sounds/";
