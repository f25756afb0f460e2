#pragma once
// Asset folders, relative to the working directory (the folder holding Assets/).
// File names are appended to them unchanged, without normalisation.
#include <string>

extern const std::string assetRoot;     // "Assets/"
extern const std::string shaderFolder;  // "Assets/Shader/"
extern const std::string modelFolder;   // "Assets/Models/"
extern const std::string textureFolder; // "Assets/Textures/"
extern const std::string soundFolder;   // "Assets/Sounds/"
