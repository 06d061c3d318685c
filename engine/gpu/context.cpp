/*
 * Opens one OpenGL ES 3 context, through SDL for a window or surfaceless EGL for headless drawing,
 * and decides where frames land. Drawing goes to `_scaled` if it exists, else to `_offscreen`,
 * else to the window's framebuffer 0. `Stretch` copies a scaled frame onward before it is shown or
 * read back. A failed construction and the destructor share `Close`, which copes with a partly
 * built context.
 */
#include "engine/gpu/context.h"

#include "engine/base/error.h"
#include "engine/gpu/render_target.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL2/SDL.h>

#include <cstring>

namespace Engine::Gpu {
namespace {

Context* current = nullptr;
// Incremented before use, so the first serial is 1; a constructor that throws still uses one up.
uint32_t lastSerial = 0;

// Matches whole space-separated words, because one extension name can be the beginning of another:
// "EGL_foo" must not be found in "EGL_foo_bar". A null list contains nothing.
bool HasWord(const char* list, const char* word) {
    if (!list) return false;
    size_t length = std::strlen(word);
    for (const char* at = std::strstr(list, word); at; at = std::strstr(at + 1, word))
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == 0)) return true;
    return false;
}

}  // namespace

// Owns the headless context but not the display, which is shared by later contexts.
struct Context::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;

    ~Egl() {
        if (display == EGL_NO_DISPLAY) return;
        // EGL defers destroying a context that is still current, so it is released from the thread
        // first.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        eglReleaseThread();
    }
};

namespace {

// The display stays initialised for the life of the process. Terminating it unloads the driver, which then has to
// be loaded again for the next context (after a restart of the client); the driver frees its own memory at exit.
EGLDisplay SurfacelessDisplay() {
    static EGLDisplay display = EGL_NO_DISPLAY;
    if (display != EGL_NO_DISPLAY) return display;
    // Asking without a display gives the client extensions, or null where EGL cannot answer that;
    // `HasWord` then reports the platform as absent.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!HasWord(clientExtensions, "EGL_MESA_platform_surfaceless") || !getPlatformDisplay)
        throw Error("no usable GL: EGL offers no surfaceless platform for headless drawing");
    EGLDisplay candidate = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (candidate == EGL_NO_DISPLAY || !eglInitialize(candidate, &major, &minor))
        throw Error("no usable GL: the surfaceless EGL display does not start (error 0x{:x})", eglGetError());
    // Stored only once initialisation has succeeded, so after a failure the next context tries
    // again.
    display = candidate;
    return display;
}

}  // namespace

Context* Context::Current() { return current; }

Context& Context::Require() {
    if (!current) throw Error("no GL context is open");
    return *current;
}

Context::Context(const ContextOptions& options)
    : _width(options.width),
      _height(options.height),
      _windowWidth(options.width),
      _windowHeight(options.height),
      _serial(++lastSerial) {
    if (current) throw Error("a GL context is open already");
    if (_width < 1 || _height < 1) throw Error("a back buffer of {}x{} pixels", _width, _height);
    try {
        if (options.window)
            CreateWindow(options);
        else
            CreateHeadless();
        // Must precede `Finish`: the GL objects of the offscreen target look up their context
        // through `Require`.
        current = this;
        Finish();
    } catch (...) {
        // The destructor does not run for a constructor that throws, so whatever was made so far
        // is released here.
        Close();
        throw;
    }
}

void Context::CreateHeadless() {
    _egl = std::make_unique<Egl>();
    _egl->display = SurfacelessDisplay();
    const char* extensions = eglQueryString(_egl->display, EGL_EXTENSIONS);
    if (!HasWord(extensions, "EGL_KHR_surfaceless_context"))
        throw Error("no usable GL: EGL cannot make a context current without a surface");
    if (!eglBindAPI(EGL_OPENGL_ES_API)) throw Error("no usable GL: EGL has no OpenGL ES");

    EGLConfig config = EGL_NO_CONFIG_KHR;
    if (!HasWord(extensions, "EGL_KHR_no_config_context")) {
        // A surface type of 0 asks for no surface support; left out, EGL's default would demand
        // configurations that can draw to windows.
        const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
        EGLint found = 0;
        if (!eglChooseConfig(_egl->display, wanted, &config, 1, &found) || found == 0)
            throw Error("no usable GL: EGL has no configuration for OpenGL ES 3");
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    _egl->context = eglCreateContext(_egl->display, config, EGL_NO_CONTEXT, attributes);
    if (_egl->context == EGL_NO_CONTEXT)
        throw Error("no usable GL: EGL cannot make an OpenGL ES 3.0 context (error 0x{:x})", eglGetError());
    if (!eglMakeCurrent(_egl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, _egl->context))
        throw Error("no usable GL: the OpenGL ES context cannot be made current (error 0x{:x})", eglGetError());
}

void Context::CreateWindow(const ContextOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw Error("no usable GL: no window can be opened ({})", SDL_GetError());
    // SDL reads these attributes when it creates the window and the context, so they are set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, _width, _height,
                               SDL_WINDOW_OPENGL);
    if (!_window) {
        // The text is copied before the cleanup, which may change SDL's error. `Close` quits the
        // video subsystem only when a window exists, so this path does it itself.
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Error("no usable GL: no window can be opened ({})", reason);
    }
    _sdlContext = SDL_GL_CreateContext(_window);
    // Here the window does exist, and the constructor's call to `Close` destroys it.
    if (!_sdlContext) {
        std::string reason = SDL_GetError();
        throw Error("no usable GL: the window has no OpenGL ES 3.0 context ({})", reason);
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
}

void Context::Finish() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // The 11 characters compared end at the major version, so "OpenGL ES 3.0" and "OpenGL ES 3.2"
    // both pass. A null version means that GL gave no answer.
    if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0)
        throw Error("no usable GL: the context is {}, not OpenGL ES 3", version ? version : "unknown");
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    _renderer = renderer ? renderer : "";
    // Rows are tightly packed in memory. GL's default alignment of 4 would expect a row of three
    // one-byte pixels to take 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glFrontFace(GL_CW);
    if (headless()) _offscreen = std::make_unique<RenderTarget>(RenderTargetDesc{_width, _height});
}

Context::~Context() { Close(); }

// The render targets go while `current` still points here, because `GlObject::Reset` deletes GL
// names only while their context is the live one. The GL context follows, and the window after it.
// Null members are skipped, so this works from any stage of construction.
void Context::Close() {
    _scaled.reset();
    _offscreen.reset();
    if (current == this) current = nullptr;
    if (_sdlContext) SDL_GL_DeleteContext(std::exchange(_sdlContext, nullptr));
    if (_window) {
        SDL_DestroyWindow(std::exchange(_window, nullptr));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    _egl.reset();
}

GLuint Context::backBuffer() const {
    if (_scaled) return _scaled->framebuffer();
    return _offscreen ? _offscreen->framebuffer() : 0;
}

void Context::BindBackBuffer() {
    _state.BindFramebuffer(backBuffer());
    _state.Viewport({0, 0, _width, _height});
}

void Context::Resize(int width, int height) {
    if (width < 1 || height < 1) throw Error("a back buffer of {}x{} pixels", width, height);
    if (width == _windowWidth && height == _windowHeight) return;
    const bool stretched = bool(_scaled);
    _windowWidth = width;
    _windowHeight = height;
    if (headless()) {
        _state.BindFramebuffer(0);  // The old buffer is deleted below; nothing may stay bound to it.
        _offscreen = std::make_unique<RenderTarget>(RenderTargetDesc{width, height});
    }
    // With a stretch in force the frame size is kept, and `SetResolution` compares it with the new
    // window size; otherwise frames take the window's size.
    if (stretched)
        SetResolution(_width, _height);
    else
        _width = width, _height = height;
}

void Context::SetResolution(int width, int height) {
    if (width < 1 || height < 1) throw Error("a resolution of {}x{} pixels", width, height);
    _width = width;
    _height = height;
    const bool stretch = width != _windowWidth || height != _windowHeight;
    // Asking again for 180x320 in a 360x640 window keeps the existing buffer. Asking for 360x640
    // releases it, and frames then go straight to the window or the offscreen buffer.
    if (!stretch || !_scaled || _scaled->width() != width || _scaled->height() != height) {
        _state.BindFramebuffer(0);  // The old buffer may be deleted below; nothing may stay bound to it.
        _scaled = stretch ? std::make_unique<RenderTarget>(RenderTargetDesc{width, height}) : nullptr;
    }
}

void Context::Stretch() {
    if (!_scaled) return;
    // The read and draw bindings below bypass the state cache, so the cached binding is noted here
    // and put back at the end.
    const GLuint bound = _state.framebuffer();
    _state.Scissor({});  // A blit is clipped by the scissor like a draw.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _scaled->framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _offscreen ? _offscreen->framebuffer() : 0);
    // Only colour is copied, with linear filtering: a 180x320 frame in a 360x640 window doubles in
    // both directions.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _windowWidth, _windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // `~0u` is treated as a binding the cache does not know, which cannot be put back, so the
    // cache is invalidated instead. Otherwise binding `GL_FRAMEBUFFER` resets the read and draw
    // targets together.
    if (bound != ~0u)
        glBindFramebuffer(GL_FRAMEBUFFER, bound);
    else
        _state.Invalidate();
}

void Context::Present() {
    Stretch();
    if (_window)
        SDL_GL_SwapWindow(_window);
    else
        glFlush();
}

bool Context::CanRender(TextureFormat format) {
    // Negative is not asked yet, 0 is no and 1 is yes. `at` throws for a format beyond the array.
    int8_t& known = _renderable.at(size_t(format));
    if (known < 0) {
        GLuint previous = _state.framebuffer();
        // Attaches a small throwaway texture and asks the driver whether the framebuffer is
        // complete, the direct way to learn if the format can be drawn into.
        Texture probe({.format = format});
        GlFramebuffer framebuffer = GlFramebuffer::Create();
        _state.BindFramebuffer(framebuffer.id());
        const GLenum attachment = format == TextureFormat::Depth ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0;
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, probe.id(), 0);
        known = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // Restored before the block ends, so the probe framebuffer is no longer bound when its
        // owner deletes it.
        if (previous != ~0u) _state.BindFramebuffer(previous);
    }
    return known;
}

Image Context::ReadBackBuffer() {
    // Brings a scaled frame to the window's size before the read. With a window, read before
    // `Present`, since a swap can leave the back buffer's content undefined.
    Stretch();
    return Image::Read(_offscreen ? _offscreen->framebuffer() : 0, {0, 0, _windowWidth, _windowHeight});
}

}  // namespace Engine::Gpu
