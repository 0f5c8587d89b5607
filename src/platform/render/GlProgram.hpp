#pragma once

#include "platform/core/Math.hpp"
#include "platform/render/Gl.hpp"

#include <stdexcept>
#include <string>

namespace drovix {

class RenderError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A linked shader program. Sources are written once for both GLSL 3.30 core and GLSL ES 3.00: the
// version line (and the ES precision line) is prefixed at run time.
class GlProgram {
  public:
    GlProgram(const char* name, const std::string& vertex, const std::string& fragment, bool es);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    void set(const char* name, float v) const { glUniform1f(uniform(name), v); }
    void set(const char* name, int v) const { glUniform1i(uniform(name), v); }
    void set(const char* name, const Vec2& v) const { glUniform2f(uniform(name), v.x, v.y); }
    void set(const char* name, const Vec3& v) const { glUniform3f(uniform(name), v.x, v.y, v.z); }
    void set(const char* name, const Vec4& v) const { glUniform4f(uniform(name), v.x, v.y, v.z, v.w); }
    void set(const char* name, const Mat4& m) const;

  private:
    GLuint id_ = 0;
};

// The version line for the running context.
std::string shaderPrefix(bool es);

} // namespace drovix
