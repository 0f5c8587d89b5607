#include "platform/render/Presenter.hpp"

#include <SDL.h>

#include <iostream>

namespace drovix {

Presenter::Presenter(SDL_Window* window, void* context, bool es, bool ownThread)
    : window_(window), context_(context), es_(es) {
    glGenRenderbuffers(1, &depth_);
    for (Picture& p : pictures_) {
        glGenTextures(1, &p.texture);
        glGenFramebuffers(1, &p.framebuffer);
    }
    if (!ownThread) return;
    // Created with the attributes of the drawing context, and made current here by its creation.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    sharing_ = SDL_GL_CreateContext(window_);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    SDL_GL_MakeCurrent(window_, context_);
    if (sharing_) thread_ = std::thread([this] { run(); });
}

Presenter::~Presenter() {
    if (thread_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            quit_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    if (sharing_) SDL_GL_DeleteContext(sharing_);
    for (Picture& p : pictures_) {
        for (GLsync sync : {p.drawn, p.shown})
            if (sync) glDeleteSync(sync);
        glDeleteFramebuffers(1, &p.framebuffer);
        glDeleteTextures(1, &p.texture);
    }
    glDeleteRenderbuffers(1, &depth_);
}

bool Presenter::begin(int w, int h) {
    Picture& p = pictures_[static_cast<std::size_t>(current_)];
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !p.showing; });
    }
    if (p.shown) {
        glWaitSync(p.shown, 0, GL_TIMEOUT_IGNORED);
        glDeleteSync(p.shown);
        p.shown = nullptr;
    }
    if ((p.w != w || p.h != h) && !make(p, w, h)) {
        if (!refused_)
            std::cerr << "drovix: the driver cannot draw a " << w << " x " << h
                      << " picture; drawing pauses until the window is smaller\n";
        refused_ = true;
        bound_ = false;
        return false;
    }
    refused_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, p.framebuffer);
    bound_ = true;
    return true;
}

void Presenter::present() {
    if (!bound_) return;
    bound_ = false;
    Picture& p = pictures_[static_cast<std::size_t>(current_)];
    if (!threaded()) {
        copy(p, p.framebuffer);
        swap();
        return;
    }
    p.drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush(); // a fence waited for in another context must have been sent
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return queued_ < 0; });
        p.showing = true;
        queued_ = current_;
    }
    changed_.notify_all();
    current_ = 1 - current_;
}

void Presenter::setVSync(bool on) {
    const std::lock_guard lock(mutex_);
    vsyncWanted_ = on ? 1 : 0;
}

bool Presenter::make(Picture& p, int w, int h) {
    glBindTexture(GL_TEXTURE_2D, p.texture);
    // Laid out as the window's pixels where the driver allows: a software renderer then copies a picture
    // to the window as one block of memory, without drawing it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, es_ ? GL_RGBA : GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (depthW_ != w || depthH_ != h) {
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        depthW_ = w;
        depthH_ = h;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, p.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    p.w = complete ? w : 0;
    p.h = complete ? h : 0;
    return complete;
}

void Presenter::run() {
    SDL_GL_MakeCurrent(window_, sharing_);
    GLuint read = 0; // framebuffers belong to one context: this one's reads the picture being shown
    glGenFramebuffers(1, &read);
    for (;;) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return queued_ >= 0 || quit_; });
        if (queued_ < 0) break;
        Picture& p = pictures_[static_cast<std::size_t>(queued_)];
        queued_ = -1;
        lock.unlock();
        changed_.notify_all();

        glWaitSync(p.drawn, 0, GL_TIMEOUT_IGNORED);
        glDeleteSync(p.drawn);
        p.drawn = nullptr;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p.texture, 0);
        copy(p, read);
        GLsync shown = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush();
        lock.lock();
        p.shown = shown;
        p.showing = false; // the picture may be drawn into again while the window shows the copy
        lock.unlock();
        changed_.notify_all();
        swap();
    }
    glDeleteFramebuffers(1, &read);
    SDL_GL_MakeCurrent(window_, nullptr);
}

void Presenter::copy(const Picture& p, GLuint readFramebuffer) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    // The picture's first row is its top, the window's first row (in GL's terms) its bottom.
    glBlitFramebuffer(0, 0, p.w, p.h, 0, p.h, p.w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void Presenter::swap() {
    int wanted = 0;
    {
        const std::lock_guard lock(mutex_);
        wanted = vsyncWanted_;
    }
    if (wanted >= 0 && wanted != vsyncApplied_) {
        vsyncApplied_ = wanted;
        // May be refused (some GLX servers): then frames are paced by the game's loop alone.
        SDL_GL_SetSwapInterval(wanted);
    }
    SDL_GL_SwapWindow(window_);
}

} // namespace drovix
