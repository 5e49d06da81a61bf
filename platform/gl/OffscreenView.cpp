/*
 * Renders an engine into a framebuffer with no window, and hands back the pixels or saves them.
 * Create makes an EGL context without a surface, initialises the renderer in it and builds the
 * framebuffer; when a step fails it returns null, and destroying the half-built view releases the
 * EGL objects. Render draws into that framebuffer, and ReadPixels and SaveScreenshot read from it.
 */
#include "platform/gl/OffscreenView.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "platform/gl/GlDriver.h"
#include "platform/render/PngFile.h"
#include "platform/screen/Screen.h"

namespace platform {

// Owns the display connection and the context. The context is released before it is destroyed,
// since EGL puts off destroying one that is still current.
struct OffscreenView::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    ~Egl() {
        if (display == EGL_NO_DISPLAY)
            return;
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context != EGL_NO_CONTEXT)
            eglDestroyContext(display, context);
        eglTerminate(display);
    }
};

namespace {
bool Fail(std::string* error, const std::string& why) {
    if (error)
        *error = why;
    return false;
}

// Stops at the first failure and leaves what was made so far to the destructor of Egl. On success
// the new context is current.
bool MakeContext(OffscreenView::Egl& egl, std::string* error) {
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        return Fail(error, "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)");
    egl.display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (egl.display == EGL_NO_DISPLAY)
        return Fail(error, "no surfaceless EGL display");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(egl.display, &major, &minor)) {
        // Back to no display, so that the destructor does not go on to use one that was never
        // initialised.
        egl.display = EGL_NO_DISPLAY;
        return Fail(error, "eglInitialize failed");
    }
    if (!eglBindAPI(EGL_OPENGL_API))
        return Fail(error, "EGL cannot bind desktop OpenGL");
    // The default surface type asks for window surfaces, which a surfaceless display has none of.
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Asks for pbuffer support first, then with 0 for no kind of surface at all. Either will do,
    // as drawing goes to a framebuffer object.
    for (EGLint surfaceType : {EGL_PBUFFER_BIT, 0}) {
        const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE,
                                        EGL_OPENGL_BIT,
                                        EGL_SURFACE_TYPE,
                                        surfaceType,
                                        EGL_RED_SIZE,
                                        8,
                                        EGL_GREEN_SIZE,
                                        8,
                                        EGL_BLUE_SIZE,
                                        8,
                                        EGL_NONE};
        if (eglChooseConfig(egl.display, configAttribs, &config, 1, &count) && count > 0)
            break;
    }
    if (count == 0)
        return Fail(error, "no EGL config for desktop OpenGL");
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     3,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
    egl.context = eglCreateContext(egl.display, config, EGL_NO_CONTEXT, contextAttribs);
    if (egl.context == EGL_NO_CONTEXT)
        return Fail(error, "no OpenGL 3.3 core context through EGL");
    if (!eglMakeCurrent(egl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl.context))
        return Fail(error, "cannot make the EGL context current without a surface");
    return true;
}
}  // namespace

std::unique_ptr<OffscreenView> OffscreenView::Create(int width, int height, std::string* error) {
    if (width <= 0 || height <= 0) {
        Fail(error, "the view needs a positive size");
        return nullptr;
    }
    std::unique_ptr<OffscreenView> view(new OffscreenView());
    view->_egl = std::make_unique<Egl>();
    if (!MakeContext(*view->_egl, error))
        return nullptr;
    // Only modules already in memory get marked, so this has to follow the creation of the
    // context.
    KeepGlDriverLoaded();
    if (!view->_renderer.Init(error))
        return nullptr;
    view->_width = width;
    view->_height = height;
    GLuint fbo = 0, rb[2] = {0, 0};
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(2, rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
    // Stored before the check below, so that the destructor also deletes these names when the
    // framebuffer is incomplete.
    view->_fbo = fbo;
    view->_color = rb[0];
    view->_depth = rb[1];
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Fail(error, "the offscreen framebuffer is incomplete");
        return nullptr;
    }
    return view;
}

// Another context may be current by now, and the names would then be deleted there, so this view's
// own is made current first. Without a context there is nothing to delete.
OffscreenView::~OffscreenView() {
    if (_egl && _egl->context != EGL_NO_CONTEXT) {
        eglMakeCurrent(_egl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, _egl->context);
        GLuint rb[2] = {_color, _depth};
        glDeleteRenderbuffers(2, rb);
        glDeleteFramebuffers(1, &_fbo);
    }
    // The renderer's GL objects go next, while the context is still current; the context last.
}

// Makes this view's context current each time, so several views can take turns. Screen gets the
// size before DrawFrame builds the camera and interface lists.
FrameStats OffscreenView::Render(const Engine& engine) {
    eglMakeCurrent(_egl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, _egl->context);
    Screen::SetSize(_width, _height);
    return _renderer.DrawFrame(engine, _width, _height, _fbo);
}

// Binds the framebuffer but not the context, which has to be this view's, as it is after Render.
std::vector<std::uint8_t> OffscreenView::ReadPixels() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    return GlRenderer::ReadPixels(_width, _height);
}

// SavePng gets the rows as ReadPixels gives them, bottom row first.
bool OffscreenView::SaveScreenshot(const std::string& path) {
    return SavePng(path, _width, _height, ReadPixels());
}

void OffscreenView::Finish() {
    glFinish();
}

}  // namespace platform
