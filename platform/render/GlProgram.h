#pragma once

#include <epoxy/gl.h>
#include <string>

namespace engine {

// A linked GLSL program. Sources are written for GLSL 3.30 core and GLSL ES 3.00 alike; the version
// line is added here, with `defines` (lines such as "#define NAME\n") after it. Throws
// std::runtime_error with the compiler's log when a stage fails.
class GlProgram {
public:
    GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource,
              const char* defines = "");
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(id_); }
    // -1 when the program has no such uniform (or the compiler dropped it).
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}
