#pragma once
// Draws the 2D list (render/overlay_list.h) over a finished frame with the
// text program: rectangles in its rectangle mode, glyphs and masks in its
// glyph mode (a texture's red channel is the coverage), pictures in its
// picture mode. Owns the program, the rectangles' quad, the glyphs' quad
// buffer, the glyph textures (made from render/font.h's bitmaps as glyphs are
// first drawn, made again after the font is loaded again), the mask textures
// and the picture textures, and deletes each kind in one place. Needs the GL
// context for its whole life; made and deleted by the renderer.
#include <map>
#include <memory>

#include <glm/glm.hpp>

#include "render/gl.h"
#include "render/overlay_list.h"

class ScreenQuad;
class Shader;

class OverlayRenderer {
public:
    OverlayRenderer();
    // The pictures, the masks and the glyphs' textures, then the quads and the program.
    ~OverlayRenderer();
    OverlayRenderer(const OverlayRenderer&) = delete;
    OverlayRenderer& operator=(const OverlayRenderer&) = delete;

    // Draws list's items in order into the bound framebuffer, whose viewport
    // the caller has set to the list's window, blending as it finds the GL
    // state (the post passes leave it on unless the frame turns it off).
    // Glyphs and pictures read through the sampler bound to unit 0 (the
    // post passes' one, so the HUD follows F4); masks through their own
    // nearest filtering. Leaves the text program current, face culling off,
    // depth testing on and texture 0 bound on unit 0; an upload leaves the
    // unpack alignment at 1.
    void draw(const OverlayList& list);

    // Uploads picture (RGBA, linear, clamped) and returns its handle, never 0;
    // 0 for a picture without pixels.
    PictureHandle addPicture(const Picture& picture);
    // Deletes the picture's texture; its handle draws nothing after. 0 or an unknown handle does nothing.
    void releasePicture(PictureHandle picture);
    // The texture behind a handle, or 0: for tests.
    GLuint pictureTexture(PictureHandle picture) const;
    // The texture of the glyph key of the font as now loaded, made at its first use; 0 for a glyph without area.
    GLuint glyphTexture(char key);

private:
    struct MaskTexture {
        GLuint texture = 0;
        uint64_t revision = 0;
        bool filled = false; // revision's pixels are uploaded
    };

    std::unique_ptr<Shader> textShader;
    std::unique_ptr<ScreenQuad> quad; // rectangles, masks and pictures
    GLuint glyphVertexArray = 0;      // one quad of 6 vertices × (x, y, u, v)
    GLuint glyphBuffer = 0;           // 96 bytes, rewritten for every glyph
    std::map<char, GLuint> glyphTextures;
    uint64_t glyphsOfFont = 0;        // the fontRevision glyphTextures were made from
    std::map<uint32_t, MaskTexture> maskTextures;
    std::map<PictureHandle, GLuint> pictures;
    PictureHandle lastPicture = 0;
    glm::mat4 projection{1.0f};       // of the list being drawn
    float mode = -1.0f;               // the program's rectangle mode as last set in this draw

    void setMode(float rectangleMode);
    void drawItem(const OverlayRect& rect);
    void drawItem(const OverlayTurnedRect& rect);
    void drawItem(const OverlayText& text);
    void drawItem(const OverlayMask& mask);
    void drawItem(const OverlayPicture& picture);
    GLuint maskTexture(const OverlayMask& mask);
    void releaseGlyphs();
};
