/*
 * Turns a pair of GLSL sources into a linked program and fills its matrix uniforms. Both stages
 * get the same version prefix, are compiled separately and then linked; a failure at either step
 * throws RenderError with the driver's log. The object owns the GL program, so it has to be made
 * and destroyed while its context is current.
 */
#include "platform/render/GlProgram.hpp"

#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace drovix {

namespace {

std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // Holds at least one zero character, so a reported length of 0 still gives a valid empty
    // string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint compile(const char* name, GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Deleting the shader discards its log, so the text is copied out first.
        const std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        throw RenderError(std::string("shader ") + name +
                          (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                          " does not compile: " + log);
    }
    return shader;
}

} // namespace

std::string shaderPrefix(bool es) {
    return es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

GlProgram::GlProgram(const char* name, const std::string& vertex, const std::string& fragment, bool es) {
    // Pictures are drawn with their top row first (the presenter copies them to the window as they are
    // in memory): every vertex shader hands its clip position through topDown.
    const GLuint vs =
        compile(name, GL_VERTEX_SHADER,
                shaderPrefix(es) + "vec4 topDown(vec4 p) { return vec4(p.x, -p.y, p.z, p.w); }\n" + vertex);
    const GLuint fs = compile(name, GL_FRAGMENT_SHADER, shaderPrefix(es) + fragment);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Deletion only flags an attached shader; it lives on until the program itself goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = infoLog(id_, true);
        // The destructor does not run when the constructor throws, so the program is freed here.
        glDeleteProgram(id_);
        throw RenderError(std::string("shader ") + name + " does not link: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

// Writes to the program in use, so call use() first. glm stores columns first, as GL expects,
// hence no transpose.
void GlProgram::set(const char* name, const Mat4& m) const {
    glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

} // namespace drovix
