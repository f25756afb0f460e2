#pragma once
// One linked GL program built from a vertex and a fragment source file in
// Assets/Shader/. Construction returns only with a linked program; any failure
// prints its one-line message on standard error and ends the process (status
// 1): "Failed to compile shader: <file>: <log>", "Failed to link shader
// <vertex file> with <fragment file>: <log>", "Failed to read shader file <file>".
//
// Attribute locations every source obeys: 0 position (or x, y, u, v for the
// screen and glyph quads), 1 normal, 2 texture coordinate. Uniforms are set by
// fixed location numbers declared in the sources (see Assets/Shader/).
#include <string>
#include <vector>

#include "render/gl.h"

class Shader {
public:
    GLuint program = 0;
    GLuint vertexShader = 0;   // stays attached to program for its lifetime
    GLuint fragmentShader = 0; // likewise

    // File names relative to shaderFolder, appended unchanged. Both stages
    // get the scene's shared facts as defines (render/scene_constants.h), the
    // fragment stage also each of fragmentDefines ("NAME" or "NAME value"),
    // after the #version line. A line `#include "file"` takes in a shared
    // piece from the source's folder.
    Shader(const std::string& vertexFile, const std::string& fragmentFile,
           const std::vector<std::string>& fragmentDefines = {});
    ~Shader();

    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

private:
    void compileStage(const std::string& path, GLenum stageType, GLuint& objectName,
                      const std::vector<std::string>& defines = {});
    void link(const std::string& vertexPath, const std::string& fragmentPath);
};
