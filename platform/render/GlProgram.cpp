/*
 * Turns two GLSL sources into a linked program and reports the driver's log by exception when a
 * stage or the link fails. The vertex stage is compiled first, then the fragment stage, then both
 * are linked. Each failure deletes the GL objects made so far before it throws, because a
 * constructor that throws never reaches the destructor.
 */
#include "platform/render/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace engine {

namespace {
constexpr const char* kHeader =
    "#version 330 core\nprecision highp float;\nprecision highp sampler2DShadow;\n";

GLuint compile(const std::string& name, GLenum stage, const char* defines, const char* source) {
    const GLuint shader = glCreateShader(stage);
    // GLSL wants #version ahead of other code, so the defines can only follow the header. The null
    // length array makes GL read each part up to its terminator.
    const char* parts[] = {kHeader, defines, source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra byte keeps data() a terminated string even when the driver reports a length of 0.
    std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    throw std::runtime_error(name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                             " shader does not compile: " + log.data());
}
}

GlProgram::GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource,
                     const char* defines) {
    const GLuint vs = compile(name, GL_VERTEX_SHADER, defines, vertexSource);
    GLuint fs = 0;
    try {
        fs = compile(name, GL_FRAGMENT_SHADER, defines, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only flagged here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return;
    GLint length = 0;
    glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
    glGetProgramInfoLog(id_, length, nullptr, log.data());
    glDeleteProgram(id_);
    throw std::runtime_error(name + " program does not link: " + log.data());
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

}
