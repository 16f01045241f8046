#include "platform/kpx/KpxGL/GLVirtualDevice.h"

#include "platform/kpx/Kpx/Devices/ADrawContext.h"
#include "platform/kpx/Kpx/Devices/ATarget.h"
#include "platform/kpx/Kpx/Devices/SimpleMesh.h"
#include "platform/kpx/Kpx/Devices/Sys.h"
#include "platform/kpx/Kpx/Objects/UString.h"
#include "platform/kpx/KpxGL/GLShaders.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLShaderProgram>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace KpxGL {

using namespace Kpx;
using namespace Kpx::Devices;
using namespace Kpx::Objects;

namespace {

// A colour target: a framebuffer object with depth and stencil, plus a
// single-sampled one to resolve into when it is multisampled.
class GLTarget : public ATarget {
public:
    GLTarget(GLVirtualDevice::Impl* device, int width, int height, int format, int samples);
    ~GLTarget() override;
    bool IsValid() const { return mFbo && mFbo->isValid(); }
    QOpenGLFramebufferObject* Fbo() const { return mFbo.get(); }
    bool Map(const std::uint8_t*& pixels, int& rowPitch) override;
    void Detach() { mDevice = nullptr; }

private:
    GLVirtualDevice::Impl* mDevice;
    std::unique_ptr<QOpenGLFramebufferObject> mFbo;
    std::unique_ptr<QOpenGLFramebufferObject> mResolve;
    std::vector<std::uint8_t> mPixels;
};

struct BufferEntry {
    AutoPtr<ARefCounted> owner;
    GLuint name = 0;
    std::uint64_t revision = 0;
};

struct TextureEntry {
    AutoPtr<TextureInstance> owner;
    GLuint name = 0;
    std::uint64_t revision = 0;
    int filter = -1, address = -1;
};

enum EProgram { eSolidProgram = 0, eBasicProgram = 1 };

} // namespace

struct GLVirtualDevice::Impl {
    QOpenGLContext context;
    QOffscreenSurface surface;
    QOpenGLFunctions_3_3_Core* gl = nullptr;
    QThread* thread = nullptr;
    std::recursive_mutex lock;
    GLuint vao = 0;
    std::unique_ptr<QOpenGLShaderProgram> programs[2];
    QOpenGLShaderProgram* current = nullptr;
    bool transparentDraw = false;
    std::unordered_map<const void*, BufferEntry> vertexBuffers, indexBuffers;
    std::unordered_map<const TextureInstance*, TextureEntry> textures;
    std::vector<GLTarget*> targets;
    AutoPtr<ATarget> target;
    const UString* blendState = nullptr;

    bool makeCurrent()
    {
        if (QThread::currentThread() != thread) return false;
        if (QOpenGLContext::currentContext() == &context) return true;
        return context.makeCurrent(&surface);
    }

    QOpenGLShaderProgram* program(int which);
    GLuint upload(const AVertexBuffer& vb);
    GLuint upload(AIndexBuffer& ib);
    GLuint upload(TextureInstance& texture);
    void bindTexture(TextureInstance* texture, QOpenGLShaderProgram& p);
    void applyBlend(bool transparent);
    void releaseUnused();
};

namespace {

GLTarget::GLTarget(GLVirtualDevice::Impl* device, int width, int height, int format, int samples)
    : ATarget(width, height, format, samples), mDevice(device)
{
    QOpenGLFramebufferObjectFormat f;
    f.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    f.setInternalTextureFormat(format == eFormatHDR ? GL_RGBA16F : GL_RGBA8);
    f.setSamples(samples > 1 ? samples : 0);
    mFbo = std::make_unique<QOpenGLFramebufferObject>(width, height, f);
}

GLTarget::~GLTarget()
{
    if (!mDevice) return; // the device is gone, and its context with it
    std::lock_guard<std::recursive_mutex> guard(mDevice->lock);
    mDevice->targets.erase(std::remove(mDevice->targets.begin(), mDevice->targets.end(), this), mDevice->targets.end());
    if (!mDevice->makeCurrent()) {
        // Objects of a context cannot be deleted from another thread; leak
        // them rather than delete them under the wrong context.
        (void)mFbo.release();
        (void)mResolve.release();
    }
}

bool GLTarget::Map(const std::uint8_t*& pixels, int& rowPitch)
{
    if (!mDevice || !IsCopyableFormat(Format()) || !IsValid()) return false;
    std::lock_guard<std::recursive_mutex> guard(mDevice->lock);
    if (!mDevice->makeCurrent()) return false;
    QOpenGLFunctions_3_3_Core* gl = mDevice->gl;
    QOpenGLFramebufferObject* source = mFbo.get();
    if (Samples() > 1) {
        // A multisampled target is resolved before it can be read.
        if (!mResolve) mResolve = std::make_unique<QOpenGLFramebufferObject>(Width(), Height());
        QOpenGLFramebufferObject::blitFramebuffer(mResolve.get(), mFbo.get());
        source = mResolve.get();
    }
    const int pitch = Width() * 4;
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(Height()));
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, source->handle());
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl->glReadPixels(0, 0, Width(), Height(), IsRGBAOrder(Format()) ? GL_RGBA : GL_BGRA, GL_UNSIGNED_BYTE,
                     bottomUp.data());
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run from the bottom; callers get the picture from the top.
    mPixels.resize(bottomUp.size());
    for (int row = 0; row < Height(); ++row)
        std::memcpy(mPixels.data() + static_cast<std::size_t>(row) * pitch,
                    bottomUp.data() + static_cast<std::size_t>(Height() - 1 - row) * pitch, pitch);
    pixels = mPixels.data();
    rowPitch = pitch;
    return true;
}

GLenum primitiveMode(EPrimitiveType type)
{
    switch (type) {
    case ePointList: return GL_POINTS;
    case eLineList: return GL_LINES;
    case eLineStrip: return GL_LINE_STRIP;
    case eTriangleList: return GL_TRIANGLES;
    case eTriangleStrip: return GL_TRIANGLE_STRIP;
    }
    return GL_TRIANGLES;
}

int verticesOf(EPrimitiveType type, int primitives)
{
    switch (type) {
    case ePointList: return primitives;
    case eLineList: return primitives * 2;
    case eLineStrip: return primitives + 1;
    case eTriangleList: return primitives * 3;
    case eTriangleStrip: return primitives + 2;
    }
    return 0;
}

QVector3D toQt(const vec3<float>& v) { return {v.x, v.y, v.z}; }

} // namespace

QOpenGLShaderProgram* GLVirtualDevice::Impl::program(int which)
{
    std::unique_ptr<QOpenGLShaderProgram>& slot = programs[which];
    if (slot) return slot->isLinked() ? slot.get() : nullptr;
    slot = std::make_unique<QOpenGLShaderProgram>();
    const char* fragment = which == eSolidProgram ? Shaders::kSolidFragment : Shaders::kBasicMaterialFragment;
    if (!slot->addShaderFromSourceCode(QOpenGLShader::Vertex, Shaders::kVertex) ||
        !slot->addShaderFromSourceCode(QOpenGLShader::Fragment, fragment) || !slot->link()) {
        qWarning("Kpx GL device: stock effect program %d failed: %s", which, qPrintable(slot->log()));
        return nullptr;
    }
    return slot.get();
}

GLuint GLVirtualDevice::Impl::upload(const AVertexBuffer& vb)
{
    BufferEntry& e = vertexBuffers[&vb];
    if (!e.owner) e.owner = const_cast<AVertexBuffer*>(&vb);
    if (!e.name) gl->glGenBuffers(1, &e.name);
    gl->glBindBuffer(GL_ARRAY_BUFFER, e.name);
    if (e.revision != vb.Revision() + 1) {
        auto& buffer = const_cast<AVertexBuffer&>(vb);
        const float* data = buffer.Lock(eAccessRead);
        gl->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vb.MinimumHardwareFloats()) * 4, data,
                         GL_STATIC_DRAW);
        buffer.Unlock();
        e.revision = vb.Revision() + 1;
    }
    return e.name;
}

GLuint GLVirtualDevice::Impl::upload(AIndexBuffer& ib)
{
    BufferEntry& e = indexBuffers[&ib];
    if (!e.owner) e.owner = &ib;
    if (!e.name) gl->glGenBuffers(1, &e.name);
    gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.name);
    if (e.revision != ib.Revision() + 1) {
        const void* data = ib.Lock(eAccessRead);
        gl->glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(ib.IndexCount()) * (ib.HasShortIndex() ? 2 : 4), data,
                         GL_STATIC_DRAW);
        ib.Unlock();
        e.revision = ib.Revision() + 1;
    }
    return e.name;
}

GLuint GLVirtualDevice::Impl::upload(TextureInstance& texture)
{
    TextureEntry& e = textures[&texture];
    if (!e.owner) e.owner = &texture;
    if (!e.name) gl->glGenTextures(1, &e.name);
    gl->glBindTexture(GL_TEXTURE_2D, e.name);
    if (e.revision != texture.Revision()) {
        gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, texture.Pixels());
        gl->glGenerateMipmap(GL_TEXTURE_2D);
        e.revision = texture.Revision();
        texture.ClearDirty();
        e.filter = e.address = -1;
    }
    const SamplerState& s = texture.Sampler();
    if (e.filter != s.filter) {
        const bool point = s.filter == SamplerState::eFilterPoint;
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
        e.filter = s.filter;
    }
    if (e.address != s.address) {
        const GLint mode = s.address == SamplerState::eAddressClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
        e.address = s.address;
    }
    return e.name;
}

void GLVirtualDevice::Impl::bindTexture(TextureInstance* texture, QOpenGLShaderProgram& p)
{
    const bool usable = texture && texture->Width() > 0;
    p.setUniformValue("uTextured", usable ? 1 : 0);
    if (!usable) return;
    gl->glActiveTexture(GL_TEXTURE0);
    upload(*texture);
    p.setUniformValue("uTexture", 0);
    p.setUniformValue("uInvert", texture->Invert() ? 1 : 0);
    p.setUniformValue("uBrightness", texture->Brightness());
    p.setUniformValue("uTextureTransform", QMatrix4x4(texture->Transform().Matrix().data()).transposed());
}

void GLVirtualDevice::Impl::applyBlend(bool transparent)
{
    static const UString* const over = Intern(L"BlendOver");
    static const UString* const multOver = Intern(L"BlendMultOver");
    const UString* state = blendState;
    if (transparent && state != over && state != multOver) state = over;
    if (state == over) {
        gl->glEnable(GL_BLEND);
        gl->glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else if (state == multOver) {
        gl->glEnable(GL_BLEND);
        gl->glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        gl->glDisable(GL_BLEND);
    }
}

void GLVirtualDevice::Impl::releaseUnused()
{
    // Only the device holds these any more: their owners let them go.
    for (auto* map : {&vertexBuffers, &indexBuffers})
        for (auto it = map->begin(); it != map->end();) {
            if (it->second.owner->RefCount() == 1) {
                gl->glDeleteBuffers(1, &it->second.name);
                it = map->erase(it);
            } else {
                ++it;
            }
        }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.owner->RefCount() == 1) {
            gl->glDeleteTextures(1, &it->second.name);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

const UString* GLVirtualDevice::ApiName()
{
    static UString* const name = Intern(L"VirtualDeviceGLCore");
    return name;
}

GLVirtualDevice::GLVirtualDevice() : AVirtualDevice(ApiName()), d(std::make_unique<Impl>()) {}

GLVirtualDevice* GLVirtualDevice::Create()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread()) return nullptr;
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    AutoPtr<GLVirtualDevice> device(new GLVirtualDevice);
    Impl& d = *device->d;
    d.thread = QThread::currentThread();
    d.context.setFormat(format);
    if (!d.context.create()) return nullptr;
    const QSurfaceFormat made = d.context.format();
    if (made.version() < qMakePair(3, 3) || made.profile() != QSurfaceFormat::CoreProfile) return nullptr;
    d.surface.setFormat(made);
    d.surface.create();
    if (!d.surface.isValid() || !d.makeCurrent()) return nullptr;
    d.gl = d.context.versionFunctions<QOpenGLFunctions_3_3_Core>();
    if (!d.gl || !d.gl->initializeOpenGLFunctions()) return nullptr;
    d.gl->glGenVertexArrays(1, &d.vao);
    GLint samples = 1;
    d.gl->glGetIntegerv(GL_MAX_SAMPLES, &samples);
    device->mCaps.FeatureLevel(ADeviceCaps::eRequiredFeatureLevel);
    device->mCaps.MaxSamples(std::max(1, static_cast<int>(samples)));
    const QString adapter = QString::fromLatin1(reinterpret_cast<const char*>(d.gl->glGetString(GL_VENDOR))) +
                            QLatin1Char(' ') +
                            QString::fromLatin1(reinterpret_cast<const char*>(d.gl->glGetString(GL_RENDERER)));
    device->mCaps.AdapterDescription(adapter.toStdWString());
    // Device memory where the driver tells it (kilobytes); software
    // renderers leave the memory query's fixed figure.
    GLint kib = 0;
    if (d.context.hasExtension("GL_NVX_gpu_memory_info")) d.gl->glGetIntegerv(0x9048, &kib);
    if (kib > 0) Win32MemoryQuery::SetDeviceMemory(static_cast<std::int64_t>(kib) * 1024);
    return device.Detach();
}

namespace {
AVirtualDevice* makeGLDevice(void*) { return GLVirtualDevice::Create(); }
} // namespace

void GLVirtualDevice::RegisterBackend(bool preferred)
{
    Sys::RegisterDeviceBackend(ApiName(), &makeGLDevice, preferred);
}

GLVirtualDevice::~GLVirtualDevice()
{
    std::lock_guard<std::recursive_mutex> guard(d->lock);
    for (GLTarget* t : d->targets) t->Detach();
    d->target = nullptr;
    if (d->gl && d->makeCurrent()) {
        d->releaseUnused();
        for (auto* map : {&d->vertexBuffers, &d->indexBuffers})
            for (auto& [key, entry] : *map) d->gl->glDeleteBuffers(1, &entry.name);
        for (auto& [key, entry] : d->textures) d->gl->glDeleteTextures(1, &entry.name);
        for (auto& p : d->programs) p.reset();
        if (d->vao) d->gl->glDeleteVertexArrays(1, &d->vao);
        d->context.doneCurrent();
    }
}

int GLVirtualDevice::ResidentResourceCount() const
{
    std::lock_guard<std::recursive_mutex> guard(d->lock);
    return static_cast<int>(d->vertexBuffers.size() + d->indexBuffers.size() + d->textures.size());
}

void GLVirtualDevice::Finish()
{
    std::lock_guard<std::recursive_mutex> guard(d->lock);
    if (d->makeCurrent()) d->gl->glFinish();
}

void GLVirtualDevice::BeginFrame()
{
    std::lock_guard<std::recursive_mutex> guard(d->lock);
    AVirtualDevice::BeginFrame();
    if (!d->makeCurrent()) return;
    RenderStateSet defaults;
    defaults.raster = Intern(L"FillCullCCW");
    defaults.depth = Intern(L"ZLessEqual");
    defaults.blend = Intern(L"BlendOff");
    ApplyStates(defaults);
}

void GLVirtualDevice::EndFrame()
{
    std::lock_guard<std::recursive_mutex> guard(d->lock);
    if (!d->makeCurrent()) return;
    d->gl->glFlush();
    d->releaseUnused();
}

void GLVirtualDevice::SetViewport(int x, int y, int width, int height)
{
    std::lock_guard<std::recursive_mutex> guard(d->lock);
    if (d->makeCurrent()) d->gl->glViewport(x, y, width, height);
}

void GLVirtualDevice::Clear(std::uint32_t mask, const vec4<float>& rgba, float depth, int stencil)
{
    std::lock_guard<std::recursive_mutex> guard(d->lock);
    if (!d->target || !d->makeCurrent()) return;
    QOpenGLFunctions_3_3_Core* gl = d->gl;
    GLbitfield bits = 0;
    if (mask & eClearColor) {
        gl->glClearColor(rgba.x, rgba.y, rgba.z, rgba.w);
        gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    GLboolean depthWrites = GL_TRUE;
    gl->glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    if (mask & eClearDepth) {
        gl->glClearDepth(depth);
        gl->glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask & eClearStencil) {
        gl->glClearStencil(stencil);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    if (bits) gl->glClear(bits);
    gl->glDepthMask(depthWrites);
}

void GLVirtualDevice::DrawPrimitives(EPrimitiveType, int, bool)
{
    // Counts alone name no buffers; meshes draw through DrawMesh.
}

void GLVirtualDevice::DrawMesh(const SimpleMesh& mesh)
{
    std::lock_guard<std::recursive_mutex> guard(d->lock);
    AVertexBuffer* vb = mesh.VertexBuffer();
    if (!d->target || !d->current || !vb || vb->VertexCount() == 0 || !d->makeCurrent()) return;
    const int primitives = mesh.PrimitiveCount();
    if (primitives <= 0) return;
    QOpenGLFunctions_3_3_Core* gl = d->gl;
    gl->glBindVertexArray(d->vao);
    d->upload(*vb);
    const AVertexFormat& f = *vb->Format();
    const GLsizei stride = f.Stride() * 4;
    auto offset = [](int floats) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(floats) * 4u); };
    const int elements[4] = {f.PositionOffset(), f.NormalOffset(), f.ColorOffset(), f.TexCoordOffset(0)};
    for (GLuint location = 0; location < 4; ++location) {
        if (elements[location] < 0) {
            gl->glDisableVertexAttribArray(location);
            continue;
        }
        gl->glEnableVertexAttribArray(location);
        if (location == 2)
            gl->glVertexAttribPointer(location, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(elements[2]));
        else
            gl->glVertexAttribPointer(location, location == 3 ? 2 : 3, GL_FLOAT, GL_FALSE, stride,
                                      offset(elements[location]));
    }
    // Values of absent elements: a normal facing the viewer, white.
    if (elements[1] < 0) d->context.functions()->glVertexAttrib3f(1, 0.0f, 0.0f, 1.0f);
    if (elements[2] < 0) d->context.functions()->glVertexAttrib4f(2, 1.0f, 1.0f, 1.0f, 1.0f);
    if (elements[3] < 0) d->context.functions()->glVertexAttrib2f(3, 0.0f, 0.0f);

    const GLenum mode = primitiveMode(mesh.PrimitiveType());
    const int count = verticesOf(mesh.PrimitiveType(), primitives);
    if (AIndexBuffer* ib = mesh.IndexBuffer()) {
        d->upload(*ib);
        gl->glDrawElements(mode, count, ib->HasShortIndex() ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, nullptr);
    } else {
        gl->glDrawArrays(mode, 0, std::min(count, vb->VertexCount()));
    }
    gl->glBindVertexArray(0);
}

bool GLVirtualDevice::ApplyEffect(const ADrawContext& context, EffectInstance* effect, const ADevMatrix& world)
{
    std::lock_guard<std::recursive_mutex> guard(d->lock);
    d->current = nullptr;
    if (!effect || !d->makeCurrent()) return false;
    auto* solid = InterfaceCast<SolidEffectInstance>(effect);
    auto* basic = InterfaceCast<BasicMaterialEffectInstance>(effect);
    if (!solid && !basic) return false;
    QOpenGLShaderProgram* p = d->program(solid ? eSolidProgram : eBasicProgram);
    if (!p || !p->bind()) return false;

    const ADevMatrix worldView = ADevMatrix::Multiply(world, context.ViewMatrix());
    const ADevMatrix worldViewProj = ADevMatrix::Multiply(worldView, context.ProjectionMatrix());
    // QMatrix4x4 takes rows; ours are row-vector matrices, so the transpose
    // is the column-vector matrix GLSL multiplies with.
    p->setUniformValue("uWorldViewProj", QMatrix4x4(worldViewProj.Matrix().data()).transposed());
    p->setUniformValue("uWorldView", QMatrix4x4(worldView.Matrix().data()).transposed());
    p->setUniformValue("uTextureTransform", QMatrix4x4());

    if (solid) {
        const vec3<float>& c = solid->Color();
        p->setUniformValue("uColor", c.x, c.y, c.z, solid->Opacity());
        p->setUniformValue("uTextureAlpha", solid->TextureAlphaFlag() ? 1 : 0);
        d->bindTexture(solid->TextureMap(), *p);
    } else {
        p->setUniformValue("uAmbient", toQt(basic->AmbientColor()));
        p->setUniformValue("uDiffuse", toQt(basic->DiffuseColor()));
        p->setUniformValue("uSpecular", toQt(basic->SpecularColor()));
        p->setUniformValue("uOpacity", basic->Opacity());
        p->setUniformValue("uGlossiness", basic->Glossiness());
        p->setUniformValue("uDiffuseSource", basic->DiffuseColorSource());
        p->setUniformValue("uTextureAlpha", basic->BaseTextureAlphaFlag() ? 1 : 0);
        p->setUniformValue("uFlipBackFacing", context.FlipBackFacingNormals() ? 1 : 0);
        p->setUniformValue("uPerspective", context.ProjectionMatrix()[11] != 0.0f ? 1 : 0);
        d->bindTexture(basic->BaseTexture(), *p);
        // Lights in view space; without any, a white headlight.
        int n = 0;
        if (GraphicScheme* scheme = context.ActiveGraphicScheme())
            for (int i = 0; i < scheme->LightCount() && n < GraphicScheme::MaxLights; ++i) {
                const BasicLightProperties& l = scheme->Light(i)->Values();
                if (l.IsDegenerate() || l.Type != BasicLightProperties::eDirectional) continue;
                const vec3<float> dir = l.ViewSpace ? l.Direction : context.ViewMatrix().TransformVector(l.Direction);
                const std::string at = "[" + std::to_string(n) + "]";
                p->setUniformValue(("uLightDirection" + at).c_str(), toQt(dir));
                p->setUniformValue(("uLightAmbient" + at).c_str(), toQt(l.AmbientColor));
                p->setUniformValue(("uLightDiffuse" + at).c_str(), toQt(l.DiffuseColor));
                p->setUniformValue(("uLightSpecular" + at).c_str(), toQt(l.SpecularColor));
                ++n;
            }
        if (n == 0) {
            p->setUniformValue("uLightDirection[0]", QVector3D(0, 0, -1));
            p->setUniformValue("uLightAmbient[0]", QVector3D(0, 0, 0));
            p->setUniformValue("uLightDiffuse[0]", QVector3D(1, 1, 1));
            p->setUniformValue("uLightSpecular[0]", QVector3D(1, 1, 1));
            n = 1;
        }
        p->setUniformValue("uLightCount", n);
    }
    d->applyBlend(effect->IsTransparent(&context, 0));
    d->current = p;
    return true;
}

void GLVirtualDevice::ApplyDepthBias(float bias, float slopeScaledBias, bool depthEnable)
{
    std::lock_guard<std::recursive_mutex> guard(d->lock);
    if (!d->makeCurrent()) return;
    QOpenGLFunctions_3_3_Core* gl = d->gl;
    const bool offset = bias != 0.0f || slopeScaledBias != 0.0f;
    for (GLenum mode : {GL_POLYGON_OFFSET_FILL, GL_POLYGON_OFFSET_LINE}) offset ? gl->glEnable(mode) : gl->glDisable(mode);
    if (offset) gl->glPolygonOffset(slopeScaledBias, bias);
    if (!depthEnable)
        gl->glDisable(GL_DEPTH_TEST);
    else if (mStates.depth)
        ApplyRenderState(mStates.depth);
}

bool GLVirtualDevice::ApplyRenderState(const UString* name)
{
    if (!IsKnownRenderState(name)) return false;
    std::lock_guard<std::recursive_mutex> guard(d->lock);
    if (!d->makeCurrent()) return false;
    QOpenGLFunctions_3_3_Core* gl = d->gl;
    const std::wstring s = name->Buffer();
    if (s.rfind(L"Blend", 0) == 0) {
        d->blendState = name;
        d->applyBlend(false);
    } else if (s == L"FillCullCCW" || s == L"WireCullCCW") {
        gl->glPolygonMode(GL_FRONT_AND_BACK, s[0] == L'W' ? GL_LINE : GL_FILL);
        gl->glFrontFace(GL_CCW);
        gl->glEnable(GL_CULL_FACE);
        gl->glCullFace(GL_BACK);
    } else if (s == L"FillNoCull" || s == L"MSAAFillNoCull") {
        gl->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        gl->glDisable(GL_CULL_FACE);
    } else if (s == L"ZOff") {
        gl->glDisable(GL_DEPTH_TEST);
        gl->glDepthMask(GL_FALSE);
    } else {
        gl->glEnable(GL_DEPTH_TEST);
        gl->glDepthFunc(s == L"ZAlways" ? GL_ALWAYS : GL_LEQUAL);
        gl->glDepthMask(s == L"ZLessEqualNoW" ? GL_FALSE : GL_TRUE);
    }
    return true;
}

ATarget* GLVirtualDevice::AcquireTarget(int width, int height, int format, int samples, int quality)
{
    std::lock_guard<std::recursive_mutex> guard(d->lock);
    if (width <= 0 || height <= 0 || mCaps.GetCompatibleFormat(format, 4, samples, quality) == 0 ||
        !d->makeCurrent())
        return nullptr;
    auto* target = new GLTarget(d.get(), width, height, format, samples);
    AutoPtr<ATarget> hold(target);
    if (!target->IsValid()) return nullptr;
    d->targets.push_back(target);
    return hold.Detach();
}

bool GLVirtualDevice::SetTarget(ATarget* target)
{
    std::lock_guard<std::recursive_mutex> guard(d->lock);
    auto* gl = target ? dynamic_cast<GLTarget*>(target) : nullptr;
    if ((target && !gl) || !d->makeCurrent()) return false;
    d->target = target;
    if (gl) {
        gl->Fbo()->bind();
        d->gl->glViewport(0, 0, gl->Width(), gl->Height());
    } else {
        QOpenGLFramebufferObject::bindDefault();
    }
    return true;
}

} // namespace KpxGL
