#include "platform/render/Presenter.hpp"

#include <SDL.h>

#include <iostream>

namespace drovix {

Presenter::Presenter(SDL_Window* window, bool es) : window_(window), es_(es) {
    glGenTextures(1, &texture_);
    glGenRenderbuffers(1, &depth_);
    glGenFramebuffers(1, &framebuffer_);
}

Presenter::~Presenter() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &texture_);
}

bool Presenter::begin(int w, int h) {
    show();
    if ((w_ != w || h_ != h) && !make(w, h)) {
        if (!refused_)
            std::cerr << "drovix: the driver cannot draw a " << w << " x " << h
                      << " picture; drawing pauses until the window is smaller\n";
        refused_ = true;
        bound_ = false;
        return false;
    }
    refused_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    bound_ = true;
    return true;
}

void Presenter::present() {
    if (!bound_) return;
    bound_ = false;
    waiting_ = true;
    // Sends the frame to the driver now, so that it is drawn while the game works out the next one.
    glFlush();
}

void Presenter::setVSync(bool on) { vsyncWanted_ = on ? 1 : 0; }

bool Presenter::make(int w, int h) {
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Laid out as the window's pixels where the driver allows: a software renderer then copies a picture
    // to the window as one block of memory, without drawing it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, es_ ? GL_RGBA : GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    w_ = complete ? w : 0;
    h_ = complete ? h : 0;
    return complete;
}

void Presenter::show() {
    if (!waiting_) return;
    waiting_ = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    // The picture's first row is its top, the window's first row (in GL's terms) its bottom.
    glBlitFramebuffer(0, 0, w_, h_, 0, h_, w_, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (vsyncWanted_ >= 0 && vsyncWanted_ != vsyncApplied_) {
        vsyncApplied_ = vsyncWanted_;
        // May be refused (some GLX servers): then frames are paced by the game's loop alone.
        SDL_GL_SetSwapInterval(vsyncWanted_);
    }
    SDL_GL_SwapWindow(window_);
}

} // namespace drovix
