#pragma once
// Asset folders: the game's own data (shaders, models, textures, sounds, the
// font, the catalogue and the shipped tracks). From a checkout they are
// relative to the working directory (the folder holding Assets/); an
// installed game finds them beside its executable (platform/data_folders.h).
// File names are appended to them unchanged, without normalisation.
#include <string>

extern std::string assetRoot;     // "Assets/"
extern std::string shaderFolder;  // "Assets/Shader/"
extern std::string modelFolder;   // "Assets/Models/"
extern std::string textureFolder; // "Assets/Textures/"
extern std::string soundFolder;   // "Assets/Sounds/"

// Points every asset folder into root, which ends in "/".
void useAssetRoot(const std::string& root);
