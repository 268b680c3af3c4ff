/*
 * Builds a GL program in steps: compile both stages, link, then let go of the shader objects. A
 * failure at any step is logged with the driver's text and leaves _program at 0, which is the
 * value IsUsable and the destructor test.
 */
#include "platform/render/gl/GlProgram.h"

#include <vector>

#include "platform/services/Log.h"

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte is allocated, so a log of length 0 still ends in a terminator and
    // comes back as an empty string.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum stage, std::string_view body, std::string_view name, Log& log) {
    // The header goes in front because GLSL accepts a version line only at the start of the
    // source.
    const std::string source = std::string(gl::kShaderHeader) + std::string(body);
    const char* text = source.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log.Write("render: shader " + std::string(name) + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                  " does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody, Log& log) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexBody, name, log);
    // Compiled even if the vertex stage failed, so errors in both stages reach the log in one run.
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentBody, name, log);
    if (vertex && fragment) {
        _program = glCreateProgram();
        glAttachShader(_program, vertex);
        glAttachShader(_program, fragment);
        glLinkProgram(_program);
        GLint ok = 0;
        glGetProgramiv(_program, GL_LINK_STATUS, &ok);
        if (!ok) {
            log.Write("render: shader " + std::string(name) + " does not link: " + InfoLog(_program, true));
            glDeleteProgram(_program);
            _program = 0;
        }
    }
    // A shader still attached to a program is merely marked and goes away with that program, so
    // this suits both a good link and a failed one.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
}

GlProgram::~GlProgram() {
    if (_program) glDeleteProgram(_program);
}
