/*
 * Draws a frame with OpenGL: instanced meshes under one shadowed directional light, then sprites,
 * then the interface. Init builds the programs, buffers and shadow map; DrawFrame sorts the
 * cameras, has a render list built for each, passes it to DrawRenderList and ends with DrawUi.
 * Both draw through the helpers of Impl, which copy meshes and textures to the GPU on first use
 * and again when their version changes. Depth mask, blending and culling carry over from step to
 * step, so a step relies on what the one before restored. The context Init ran in must also be
 * current for drawing and destruction.
 */
#include "platform/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiDrawList.h"

namespace platform {

namespace {

// The model matrix is an instance attribute and takes locations 4 to 7, one per column, so Upload
// has to set up all four.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec4 vColor;
out vec4 vLightPos;
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    vNormal = mat3(aModel) * aNormal;
    vColor = aColor;
    vLightPos = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// uLightDir points the way the light travels, hence the minus sign in the dot product. Points
// outside the shadow map or beyond its far plane stay lit. Each tap returns a value from 0 to 1:
// with uShadowStrength 0.6, taps summing to 2 give mix(1.0, 0.5, 0.6) = 0.7, and taps summing to 0
// give 0.4. Taking 0.002 off z helps to keep a surface from shadowing itself.
const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec4 vLightPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform int uShadows;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    float lit = 1.0;
    // A surface turned away from the light gets no diffuse light to shadow: no lookup.
    if (uShadows != 0 && diffuse > 0.0) {
        vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
        if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0) {
            // Four filtered comparisons a texel off each way cover the same 4 x 4 texels as nine
            // taps a texel apart, with even weights: the same soft edge for less than half the work.
            vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
            float z = p.z - 0.002;
            float sum = texture(uShadowMap, vec3(p.xy + vec2(-1.0, -1.0) * texel, z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(1.0, -1.0) * texel, z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(-1.0, 1.0) * texel, z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(1.0, 1.0) * texel, z));
            lit = mix(1.0, sum * 0.25, uShadowStrength);
        }
    }
    vec3 light = vec3(uAmbient) + uLightColor * diffuse * lit;
    fragColor = vec4(vColor.rgb * light, vColor.a);
}
)";

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPos, 1.0); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

constexpr int kShadowSize = 2048;
// The winding of a front face on screen, for the meshes that Primitives builds.
constexpr GLenum kFrontFace = GL_CW;

// Returns 0 on failure, which GL never uses as a shader name, with the log in error if the caller
// passed one.
GLuint Compile(GLenum type, const char* source, std::string* error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error)
            *error = std::string("shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const char* vs, const char* fs, std::string* error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (v == 0 || f == 0)
        return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        if (error)
            *error = std::string("program: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// GPU copy of one mesh. The vertex array starts at 0, so a fresh entry never passes for current in
// Upload. The weak pointer does not keep the mesh alive: it tells Prune when the mesh is gone, and
// Upload whether its address now belongs to another mesh.
struct GpuMesh {
    std::weak_ptr<Mesh> source;
    std::uint64_t version = ~0ull;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    // Every edge is shared by exactly two triangles: the back faces are never seen and can be culled.
    bool closed = false;
};

// Decides whether back faces can be culled. Vertices are merged by position, then directed edges
// are counted: each must occur once, and so must its reverse. A single triangle fails, as its
// edges have no reverse; a consistently wound tetrahedron has 12 directed edges in 6 pairs and
// passes. Bad indices give false, which merely means drawing without culling.
bool IsClosed(const Mesh& mesh) {
    std::unordered_map<std::uint64_t, int> edges;
    const auto& t = mesh.triangles;
    if (t.empty() || t.size() % 3 != 0)
        return false;
    // Vertices at the same position count as one (a box's faces have vertices of their own).
    std::unordered_map<std::uint64_t, std::uint32_t> byPosition;
    std::vector<std::uint32_t> welded(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3& v = mesh.vertices[i];
        // Rounds to steps of 0.00001 and keeps 21 bits, so that three coordinates fit one 64-bit
        // key: 0.5 becomes 50000, and -0.5 becomes 2097152 - 50000 = 2047152. Positions a hair
        // apart can then share a key.
        auto q = [](float f) {
            return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(f * 1e5f)) & 0x1FFFFF);
        };
        std::uint64_t key = q(v.x) << 42 | q(v.y) << 21 | q(v.z);
        welded[i] = byPosition.try_emplace(key, static_cast<std::uint32_t>(i)).first->second;
    }
    for (std::size_t i = 0; i < t.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            std::uint32_t a = t[i + k], b = t[i + (k + 1) % 3];
            if (a >= welded.size() || b >= welded.size())
                return false;
            a = welded[a];
            b = welded[b];
            // A directed edge: a closed, consistently wound mesh runs each edge once each way.
            ++edges[static_cast<std::uint64_t>(a) << 32 | b];
        }
    }
    for (const auto& [edge, count] : edges) {
        std::uint64_t reverse = (edge << 32) | (edge >> 32);
        auto it = edges.find(reverse);
        if (count != 1 || it == edges.end() || it->second != 1)
            return false;
    }
    return true;
}

struct GpuTexture {
    std::weak_ptr<Texture> source;
    std::uint64_t version = ~0ull;
    GLuint id = 0;
};

// One instance as the vertex shaders read it: 80 bytes, the colour at offset 0 and the matrix
// columns at 16, 32, 48 and 64. Upload describes this layout to GL, so a change here needs one
// there.
struct InstanceData {
    float color[4];
    float model[16];
};

// The uniform locations of the three programs, looked up once when they are linked.
struct LitUniforms {
    GLint viewProj = -1, lightViewProj = -1, lightDir = -1, lightColor = -1, ambient = -1, shadows = -1,
          shadowStrength = -1, shadowMap = -1;
};
struct DepthUniforms {
    GLint lightViewProj = -1;
};
struct SpriteUniforms {
    GLint viewProj = -1, texture = -1;
};

}  // namespace

// Owns the GL names and the upload caches. Names start at 0, which the glDelete functions ignore,
// so an Impl that Init gives up halfway can be destroyed like a complete one.
struct GlRenderer::Impl {
    GLuint lit = 0, depth = 0, sprite = 0;
    LitUniforms litUniforms;
    DepthUniforms depthUniforms;
    SpriteUniforms spriteUniforms;
    GLuint instanceVbo = 0;
    GLuint spriteVao = 0, spriteVbo = 0, spriteIbo = 0;
    GLuint shadowFbo = 0, shadowTexture = 0;
    GLuint white = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture*, GpuTexture> textures;
    int frame = 0;
    // Kept from frame to frame, so that drawing a scene that has been drawn before allocates nothing.
    std::vector<InstanceData> instanceData;
    std::vector<float> vertexData;
    std::vector<Vector3> smoothNormals;
    std::vector<std::uint32_t> indexData;
    std::vector<Camera*> cameras;
    std::vector<std::unique_ptr<RenderListBuilder>> renderLists;  // one per camera, in drawing order
    UiDrawListBuilder uiList;

    // The strings have to match the uniform names in the shaders: an unknown name gives -1, and GL
    // silently drops values set there.
    void LookUpUniforms() {
        litUniforms.viewProj = glGetUniformLocation(lit, "uViewProj");
        litUniforms.lightViewProj = glGetUniformLocation(lit, "uLightViewProj");
        litUniforms.lightDir = glGetUniformLocation(lit, "uLightDir");
        litUniforms.lightColor = glGetUniformLocation(lit, "uLightColor");
        litUniforms.ambient = glGetUniformLocation(lit, "uAmbient");
        litUniforms.shadows = glGetUniformLocation(lit, "uShadows");
        litUniforms.shadowStrength = glGetUniformLocation(lit, "uShadowStrength");
        litUniforms.shadowMap = glGetUniformLocation(lit, "uShadowMap");
        depthUniforms.lightViewProj = glGetUniformLocation(depth, "uLightViewProj");
        spriteUniforms.viewProj = glGetUniformLocation(sprite, "uViewProj");
        spriteUniforms.texture = glGetUniformLocation(sprite, "uTexture");
    }

    ~Impl() {
        for (auto& [k, m] : meshes)
            Release(m);
        for (auto& [k, t] : textures)
            glDeleteTextures(1, &t.id);
        GLuint buffers[] = {instanceVbo, spriteVbo, spriteIbo};
        glDeleteBuffers(3, buffers);
        glDeleteVertexArrays(1, &spriteVao);
        glDeleteFramebuffers(1, &shadowFbo);
        glDeleteTextures(1, &shadowTexture);
        glDeleteTextures(1, &white);
        glDeleteProgram(lit);
        glDeleteProgram(depth);
        glDeleteProgram(sprite);
    }

    static void Release(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        m.vao = m.vbo = m.ibo = 0;
    }

    // Called once a frame, but works only on every 120th call. Until then an entry may outlive its
    // mesh or texture, so the address used as its key must not be followed.
    void Prune() {
        if (++frame % 120 != 0)
            return;
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.source.expired()) {
                Release(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.source.expired()) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Returns the GPU copy, refreshing it when the address now holds another mesh or the version
    // has changed; an edited mesh therefore shows only after its version changes. A refresh keeps
    // the GL names and replaces the contents.
    GpuMesh& Upload(const MeshPtr& mesh) {
        GpuMesh& g = meshes[mesh.get()];
        if (g.source.lock() == mesh && g.version == mesh->version && g.vao != 0)
            return g;
        if (g.vao == 0) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        g.source = mesh;
        g.version = mesh->version;
        const std::size_t n = mesh->vertices.size();
        std::vector<Vector3>& normals = smoothNormals;
        normals.assign(mesh->normals.begin(), mesh->normals.end());
        if (normals.size() != n) {
            // Smooth normals from the triangles when the mesh brings none.
            normals.assign(n, Vector3(0.0f));
            for (std::size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
                auto a = mesh->triangles[i], b = mesh->triangles[i + 1], c = mesh->triangles[i + 2];
                if (a >= n || b >= n || c >= n)
                    continue;
                // The cross product is as long as twice the triangle's area, so large triangles
                // weigh more in a shared normal: a right angle with legs of 2 adds a vector of
                // length 4, one with legs of 1 a vector of length 1.
                Vector3 f =
                    glm::cross(mesh->vertices[b] - mesh->vertices[a], mesh->vertices[c] - mesh->vertices[a]);
                normals[a] += f;
                normals[b] += f;
                normals[c] += f;
            }
            for (auto& v : normals)
                v = SafeNormalize(v);
        }
        std::vector<float>& data = vertexData;
        data.clear();
        data.reserve(n * 8);
        for (std::size_t i = 0; i < n; ++i) {
            const Vector3& p = mesh->vertices[i];
            Vector2 uv = i < mesh->uv.size() ? mesh->uv[i] : Vector2(0.0f);
            data.insert(data.end(), {p.x, p.y, p.z, normals[i].x, normals[i].y, normals[i].z, uv.x, uv.y});
        }
        std::vector<std::uint32_t>& indices = indexData;
        indices.clear();
        indices.reserve(mesh->triangles.size());
        // An index past the last vertex becomes 0 instead of being dropped, so the triangles after
        // it keep their grouping in threes.
        for (std::uint32_t i : mesh->triangles)
            indices.push_back(i < n ? i : 0);
        g.indexCount = static_cast<GLsizei>(indices.size());
        g.closed = IsClosed(*mesh);
        // The vertex array has to be bound first: it records the element buffer binding and the
        // attribute pointers that follow.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
        // Per-instance colour and model matrix from the shared instance buffer.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glEnableVertexAttribArray(3);
        // A pointer remembers the buffer bound when it was set, so the vertex arrays of all meshes
        // refer to this one instance buffer. UploadInstances may replace its contents but must
        // keep its name.
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(0));
        glVertexAttribDivisor(3, 1);
        for (int c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(4 + c);
            glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  reinterpret_cast<void*>(16 + c * 16));
            glVertexAttribDivisor(4 + c, 1);
        }
        glBindVertexArray(0);
        return g;
    }

    // Returns the GL name to bind. An absent texture, an empty size or fewer than width * height *
    // 4 bytes gives the white pixel, which leaves the vertex colour as it is; a 2 x 2 texture
    // needs 16 bytes. An upload binds to the active texture unit, so the caller selects the unit
    // first.
    GLuint TextureId(const TexturePtr& texture) {
        if (!texture || texture->width <= 0 || texture->height <= 0 ||
            texture->pixels.size() < static_cast<std::size_t>(texture->width) * texture->height * 4)
            return white;
        GpuTexture& g = textures[texture.get()];
        if (g.source.lock() == texture && g.version == texture->version && g.id != 0)
            return g.id;
        if (g.id == 0)
            glGenTextures(1, &g.id);
        g.source = texture;
        g.version = texture->version;
        glBindTexture(GL_TEXTURE_2D, g.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->pixels.data());
        // The filter is read only here, so a change of linearFilter needs a new version to show.
        // No mipmaps are made, and GL's default minifying filter would leave the texture
        // incomplete without them.
        GLint filter = texture->linearFilter ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return g.id;
    }

    // Replaces the whole contents of the shared instance buffer for the next draw; draws already
    // issued still use the data they were given.
    void UploadInstances(const std::vector<MeshInstance>& instances) {
        std::vector<InstanceData>& data = instanceData;
        data.resize(instances.size());
        for (std::size_t i = 0; i < instances.size(); ++i) {
            const Color& c = instances[i].color;
            data[i].color[0] = c.r;
            data[i].color[1] = c.g;
            data[i].color[2] = c.b;
            data[i].color[3] = c.a;
            std::memcpy(data[i].model, glm::value_ptr(instances[i].model), sizeof(float) * 16);
        }
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(InstanceData)),
                     data.data(), GL_STREAM_DRAW);
    }

    // Draws with the program the caller has made current. castersOnly marks the shadow pass, which
    // counts its draw call but not its instances; those are left to the colour pass.
    void DrawBatch(const MeshBatch& b, bool castersOnly, FrameStats& stats) {
        if ((castersOnly && !b.castShadows) || b.instances.empty())
            return;
        GpuMesh& g = Upload(b.mesh);
        if (g.indexCount == 0)
            return;
        UploadInstances(b.instances);
        // The shadow pass draws both sides. In the other passes a mirrored batch has its winding
        // reversed on screen, so the front face flips with it; otherwise the near side would be
        // culled and the far side shown.
        if (!castersOnly && g.closed) {
            glEnable(GL_CULL_FACE);
            glFrontFace(b.mirrored ? kFrontFace == GL_CCW ? GL_CW : GL_CCW : kFrontFace);
        } else {
            glDisable(GL_CULL_FACE);
        }
        glBindVertexArray(g.vao);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instances.size()));
        glBindVertexArray(0);
        ++stats.drawCalls;
        if (!castersOnly)
            stats.meshInstances += static_cast<int>(b.instances.size());
    }

    void DrawSprites(const std::vector<SpriteVertex>& vertices, const std::vector<std::uint32_t>& indices,
                     const TexturePtr& texture, const Matrix4x4& viewProj, FrameStats& stats) {
        if (indices.empty())
            return;
        glUseProgram(sprite);
        glUniformMatrix4fv(spriteUniforms.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        // Unit 0 is selected before TextureId runs, because an upload in there binds to the active
        // unit, and unit 1 holds the shadow map.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureId(texture));
        glUniform1i(spriteUniforms.texture, 0);
        glBindVertexArray(spriteVao);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SpriteVertex)),
                     vertices.data(), GL_STREAM_DRAW);
        // spriteVao records this binding, so it has to be bound by now.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
        ++stats.drawCalls;
    }
};

GlRenderer::GlRenderer() = default;
GlRenderer::~GlRenderer() = default;

// Once it has succeeded, further calls do nothing and return true. _impl is set only at the very
// end, so after a failure it stays null and DrawFrame draws nothing.
bool GlRenderer::Init(std::string* error) {
    if (_impl)
        return true;
    // epoxy gives ten times the major version plus the minor: 3.3 is 33, while 3.2 gives 32 and
    // stops here.
    if (epoxy_gl_version() < 33) {
        if (error)
            *error = "OpenGL 3.3 is needed, the context has " + std::to_string(epoxy_gl_version());
        return false;
    }
    auto impl = std::make_unique<Impl>();
    impl->lit = Link(kLitVertex, kLitFragment, error);
    impl->depth = Link(kDepthVertex, kDepthFragment, error);
    impl->sprite = Link(kSpriteVertex, kSpriteFragment, error);
    if (impl->lit == 0 || impl->depth == 0 || impl->sprite == 0)
        return false;
    impl->LookUpUniforms();
    glGenBuffers(1, &impl->instanceVbo);

    glGenVertexArrays(1, &impl->spriteVao);
    glGenBuffers(1, &impl->spriteVbo);
    glGenBuffers(1, &impl->spriteIbo);
    glBindVertexArray(impl->spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, impl->spriteVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);

    glGenTextures(1, &impl->shadowTexture);
    glBindTexture(GL_TEXTURE_2D, impl->shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a lookup compare instead of returning depth, as sampler2DShadow requires: 1, meaning
    // lit, where the given depth is at most the stored one. Linear filtering blends the results of
    // neighbouring texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &impl->shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, impl->shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, impl->shadowTexture, 0);
    // With no colour attachment, the colour buffers have to be turned off for the framebuffer to
    // count as complete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &impl->white);
    glBindTexture(GL_TEXTURE_2D, impl->white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    _impl = std::move(impl);
    return true;
}

// Draws one camera's list in the order shadow map, opaque, transparent, sprites, into the
// framebuffer and viewport set by the caller. Needs a successful Init, as _impl is used unchecked.
void GlRenderer::DrawRenderList(const RenderList& list, bool clear, FrameStats& stats) {
    Impl& d = *_impl;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

    const DirectionalLightInfo& light = list.light;
    const bool shadows = light.present && light.shadows && light.intensity > 0.0f && list.boundsRadius > 0.0f;
    Matrix4x4 lightViewProj(1.0f);
    if (shadows) {
        // The light's eye sits 2r back from the centre and the box is 4r deep, so the bounding
        // sphere lies between r and 3r. For r = 10 and a unit direction, the eye is 20 away and
        // the scene fills 10 to 30 of a range from 0.01 to 40.
        float r = list.boundsRadius;
        // A light pointing almost straight up or down is nearly parallel to the y axis, and lookAt
        // cannot build its axes from parallel vectors, so z serves as up.
        Vector3 up = std::fabs(light.direction.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
        Matrix4x4 lightView =
            glm::lookAtLH(list.boundsCenter - light.direction * (r * 2.0f), list.boundsCenter, up);
        lightViewProj = glm::orthoLH_NO(-r, r, -r, r, 0.01f, r * 4.0f) * lightView;
        glBindFramebuffer(GL_FRAMEBUFFER, d.shadowFbo);
        glViewport(0, 0, kShadowSize, kShadowSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depths away from the light, more on steep surfaces, so that lit faces
        // do not shadow themselves.
        glPolygonOffset(1.5f, 4.0f);
        glUseProgram(d.depth);
        glUniformMatrix4fv(d.depthUniforms.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
        for (const MeshBatch& b : list.opaque)
            if (b.lit)
                d.DrawBatch(b, true, stats);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }

    // A later camera clears depth only, and so draws over the picture of those before it.
    if (clear) {
        glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    // Equal depths have to pass: the second draw of a transparent batch lands exactly on the depth
    // its first draw wrote.
    glDepthFunc(GL_LEQUAL);
    Matrix4x4 viewProj = list.projection * list.view;

    glUseProgram(d.lit);
    const LitUniforms& u = d.litUniforms;
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(u.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    Vector3 lightColor = light.present
                             ? Vector3(light.color.r, light.color.g, light.color.b) * light.intensity
                             : Vector3(0.0f);
    glUniform3fv(u.lightDir, 1, glm::value_ptr(light.direction));
    // Without a light, ambient is 1 and the light colour 0, so surfaces show their plain colour.
    // With white light of intensity 1, a surface of 0.8 at diffuse 0.5 gets 0.8 * (0.45 + 0.5) =
    // 0.76.
    glUniform1f(u.ambient, light.present ? 0.45f : 1.0f);
    glUniform1f(u.shadowStrength, light.shadowStrength);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, d.shadowTexture);
    glUniform1i(u.shadowMap, 1);

    // A batch the light does not reach gets the ambient light alone.
    const Vector3 noLight(0.0f);
    auto setLighting = [&](const MeshBatch& b) {
        glUniform3fv(u.lightColor, 1, glm::value_ptr(b.lit ? lightColor : noLight));
        glUniform1i(u.shadows, shadows && b.lit && b.receiveShadows ? 1 : 0);
    };
    auto drawLit = [&](const std::vector<MeshBatch>& batches) {
        for (const MeshBatch& b : batches) {
            setLighting(b);
            d.DrawBatch(b, false, stats);
        }
    };
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawLit(list.opaque);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that an opaque target stays opaque: alpha 0.5 over 1 gives
    // 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA for both would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // A fading object shows only its nearest surface: depth first, then colour where it won.
    for (const MeshBatch& b : list.transparent) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_TRUE);
        // The depth draw counts into a scratch object and hands on only its draw calls, so a batch
        // of 5 instances adds two calls but 5 instances, not 10.
        FrameStats prepass;
        d.DrawBatch(b, false, prepass);
        stats.drawCalls += prepass.drawCalls;
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_FALSE);
        setLighting(b);
        d.DrawBatch(b, false, stats);
    }
    // Sprites are tested against depth but do not write it, so overlapping sprites blend in list
    // order instead of cutting each other out.
    glDepthMask(GL_FALSE);
    for (const SpriteBatch& s : list.sprites)
        d.DrawSprites(s.vertices, s.indices, s.texture, viewProj, stats);
    // glClear obeys the depth mask, so it has to be on again before the next camera or frame
    // clears depth. Culling goes off below because DrawUi does not set it.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

// With no depth test, a later batch covers an earlier one. Needs a successful Init, like
// DrawRenderList.
void GlRenderer::DrawUi(const UiDrawList& ui, FrameStats& stats) {
    Impl& d = *_impl;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Maps pixels to the screen with the origin at the bottom left: at 1920 x 1080, (960, 540)
    // lands in the centre. A size of 0 is raised to 1, since an empty range would divide by zero.
    Matrix4x4 pixels = glm::ortho(0.0f, static_cast<float>(std::max(ui.screenWidth, 1)), 0.0f,
                                  static_cast<float>(std::max(ui.screenHeight, 1)), -1000.0f, 1000.0f);
    for (const UiDrawBatch& b : ui.batches)
        d.DrawSprites(b.vertices, b.indices, b.texture, b.overlay ? pixels : b.viewProjection, stats);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Returns zero counts and draws nothing until Init has succeeded.
FrameStats GlRenderer::DrawFrame(const Engine& engine, int width, int height, unsigned targetFramebuffer) {
    FrameStats stats;
    if (!_impl)
        return stats;
    _impl->Prune();
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
    glViewport(0, 0, width, height);
    // This engine's active cameras by ascending depth (an insertion sort: few cameras, equal depths
    // keep their order, no scratch storage).
    std::vector<Camera*>& cameras = _impl->cameras;
    cameras.clear();
    for (Camera* c : Camera::AllCameras(engine)) {
        if (!c->IsActiveAndEnabled())
            continue;
        // Moves deeper cameras up one place until the new one fits: with depths 0 and 2 present, a
        // camera of depth 1 shifts the 2 to the end and takes its place.
        std::size_t j = cameras.size();
        cameras.push_back(c);
        for (; j > 0 && c->Depth() < cameras[j - 1]->Depth(); --j)
            cameras[j] = cameras[j - 1];
        cameras[j] = c;
    }
    if (cameras.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Grows to the largest number of cameras met so far and never shrinks, so the builders are
    // reused by place in the drawing order.
    while (_impl->renderLists.size() < cameras.size())
        _impl->renderLists.push_back(std::make_unique<RenderListBuilder>());
    for (std::size_t i = 0; i < cameras.size(); ++i)
        DrawRenderList(_impl->renderLists[i]->Build(engine, *cameras[i]), i == 0, stats);
    DrawUi(_impl->uiList.Build(engine), stats);
    return stats;
}

void GlRenderer::Finish() {
    glFinish();
}

// Four bytes per pixel, so 2 x 3 gives 24. A width or height of zero or less gives an empty vector
// without calling glReadPixels.
std::vector<std::uint8_t> GlRenderer::ReadPixels(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * 4);
    if (pixels.empty())
        return pixels;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace platform
