/*
 * Turns two source files into a linked GL program. The constructor runs each stage through
 * compileStage, which reads the file, expands its includes, inserts the defines and compiles, and
 * then link joins the two shader objects. Errors do not travel back to the caller: the helpers
 * return false to compileStage, and it and link end the process with a message.
 */
#include "render/shader.h"

#include <iostream>
#include <vector>

#include "platform/assets.h"
#include "platform/fatal.h"
#include "platform/read_file.h"
#include "render/scene_constants.h"

Shader::Shader(const std::string& vertexFile, const std::string& fragmentFile,
               const std::vector<std::string>& fragmentDefines)
{
    program = glCreateProgram();
    if (program == 0)
        fatalExit(std::cerr, "Failed to create shader program with " + shaderFolder + vertexFile + " and " +
                                 shaderFolder + fragmentFile);
    std::vector<std::string> defines = sceneConstants::shaderDefines();
    // The vertex stage compiles before fragmentDefines join the list, so those names stay unknown
    // to it.
    compileStage(shaderFolder + vertexFile, GL_VERTEX_SHADER, vertexShader, defines);
    defines.insert(defines.end(), fragmentDefines.begin(), fragmentDefines.end());
    compileStage(shaderFolder + fragmentFile, GL_FRAGMENT_SHADER, fragmentShader, defines);
    link(shaderFolder + vertexFile, shaderFolder + fragmentFile);
}

Shader::~Shader()
{
    // The program goes first: a shader still attached to a program is only marked for deletion and
    // lives on until it is detached.
    glDeleteProgram(program);
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
}

// The whole source: a regular file of a sensible size (a FIFO or a device
// would hang the start or never end).
static bool readFile(const std::string& path, std::string& source)
{
    std::string cause;
    return readWholeFile(path, shaderFileLimit, source, cause) == ReadResult::Read;
}

// A line `#include "name"` is replaced by the file of that name beside the
// source: one level, for the pieces shaders share. False when one cannot be read.
static bool expandIncludes(const std::string& folder, std::string& source, std::string& missing)
{
    const std::string directive = "#include \"";
    // Each search resumes at the position left by the last replacement, so the loop ends when no
    // directive remains in the unread rest of the source.
    for (size_t at = source.find(directive); at != std::string::npos; at = source.find(directive, at)) {
        const size_t nameStart = at + directive.size();
        const size_t nameEnd = source.find('"', nameStart);
        const size_t lineEnd = source.find('\n', at);
        // The closing quote must be on the directive's own line, otherwise a quote further down
        // would be taken as the end of the name. The faulty line itself is then reported as
        // missing.
        if (nameEnd == std::string::npos || (lineEnd != std::string::npos && nameEnd > lineEnd)) {
            missing = source.substr(at, lineEnd == std::string::npos ? std::string::npos : lineEnd - at);
            return false;
        }
        std::string piece;
        const std::string path = folder + source.substr(nameStart, nameEnd - nameStart);
        if (!readFile(path, piece)) {
            missing = path;
            return false;
        }
        // The newline after the directive is kept, so the piece's last line cannot run into the
        // next line of the source.
        source.replace(at, (lineEnd == std::string::npos ? source.size() : lineEnd) - at, piece);
        // Stepping past the inserted text leaves directives inside a piece unexpanded, so a piece
        // that names itself cannot loop for ever.
        at += piece.size();
    }
    return true;
}

// The defines go after the first line, where every source has its #version.
static void insertDefines(std::string& source, const std::vector<std::string>& defines)
{
    if (defines.empty())
        return;
    // {"A 1", "B"} becomes "#define A 1" and "#define B", each on its own line. GLSL wants
    // #version before them. Line numbers in a compile log count these lines and the included
    // pieces too.
    std::string lines;
    for (const std::string& name : defines)
        lines += "#define " + name + "\n";
    const size_t firstLineEnd = source.find('\n');
    source.insert(firstLineEnd == std::string::npos ? source.size() : firstLineEnd + 1, lines);
}

void Shader::compileStage(const std::string& path, GLenum stageType, GLuint& objectName,
                          const std::vector<std::string>& defines)
{
    std::string source;
    if (!readFile(path, source))
        fatalExit(std::cerr, "Failed to read shader file " + path);
    std::string missing;
    // The folder keeps its slash: "a/b.vert" gives "a/". A path without a slash gives an empty
    // folder, because npos + 1 wraps to 0.
    if (!expandIncludes(path.substr(0, path.find_last_of('/') + 1), source, missing))
        fatalExit(std::cerr, "Failed to read shader file " + missing);
    insertDefines(source, defines);

    objectName = glCreateShader(stageType);
    if (objectName == 0)
        fatalExit(std::cerr, "Failed to create shader: " + path);
    const char* text = source.c_str();
    // GL copies the text here, so source may go out of scope afterwards.
    glShaderSource(objectName, 1, &text, nullptr);
    glCompileShader(objectName);

    GLint status = GL_FALSE;
    glGetShaderiv(objectName, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE && glIsShader(objectName))
        return;

    GLint length = 0;
    glGetShaderiv(objectName, GL_INFO_LOG_LENGTH, &length);
    // One extra zero keeps the buffer a terminated string even for an empty log.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    // length counts the terminating zero and is 0 when there is no log; the buffer then holds a
    // single zero and the message ends with an empty log.
    glGetShaderInfoLog(objectName, length, nullptr, log.data());
    fatalExit(std::cerr, "Failed to compile shader: " + path + ": " + oneLine(log.data()));
}

void Shader::link(const std::string& vertexPath, const std::string& fragmentPath)
{
    // Both stages must have compiled by now, since their object names are filled in by
    // compileStage.
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);

    GLint status = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status == GL_TRUE && glIsProgram(program))
        return;

    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    fatalExit(std::cerr, "Failed to link shader " + vertexPath + " with " + fragmentPath + ": " + oneLine(log.data()));
}
