#pragma once
// One linked shader program made from a vertex and a fragment body (the
// version header is added here). Vertex inputs are bound by their layout
// locations in the source. A program that fails to build logs its error
// once and stays unusable: drawing with it draws nothing.
#include <string>
#include <string_view>

#include "platform/render/gl/GlApi.h"

class Log;

class GlProgram {
public:
    GlProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody, Log& log);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool IsUsable() const { return _program != 0; }
    void Use() const { glUseProgram(_program); }
    // -1 for a uniform the program does not have (GL then ignores sets).
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

private:
    GLuint _program = 0;
};
