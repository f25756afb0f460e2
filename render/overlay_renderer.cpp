/*
 * Draws a list of 2D items with one shader program, whose mode uniform chooses between coverage,
 * flat colour and picture. draw sets up the state that the items share (program, projection,
 * forgotten mode), then hands each item to the drawItem overload for its type, so these overloads
 * rely on draw having run first. Glyph and mask textures are made when first needed and kept in
 * maps, while pictures are uploaded beforehand through addPicture and found by handle. A glyph's
 * texture lasts until the font changes, and a mask's is refilled when its revision does.
 */
#include "render/overlay_renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "render/font.h"
#include "render/gl_names.h"
#include "render/screen_quad.h"
#include "render/shader.h"
#include "render/shader_locations.h"

// Has to match the vertices array that the text overload writes: glBufferSubData cannot enlarge
// the storage.
static constexpr GLsizeiptr glyphQuadBytes = 6 * 4 * sizeof(float);

// The text program's modes (text.frag).
static constexpr float glyphMode = 0.0f, rectangleMode = 1.0f, pictureMode = 2.0f;

// Scales each axis to a span of 2 and shifts it by -1: at width 800, x = 400 becomes 400 × 2/800 -
// 1 = 0, the centre. Both sizes are divisors, so neither may be 0.
glm::mat4 overlayProjection(int width, int height)
{
    glm::mat4 projection(0.0f);
    projection[0][0] = 2.0f / width;
    projection[1][1] = 2.0f / height;
    projection[2][2] = -1.0f;
    projection[3][0] = -1.0f;
    projection[3][1] = -1.0f;
    projection[3][3] = 1.0f;
    return projection;
}

OverlayRenderer::OverlayRenderer()
{
    textShader = std::make_unique<Shader>("../Shader/text.vert", "../Shader/text.frag");
    quad = std::make_unique<ScreenQuad>();
    glyphVertexArray = glNames::makeVertexArray();
    glyphBuffer = glNames::makeBuffer();
    glBindVertexArray(glyphVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, glyphBuffer);
    // Storage only, without data: each glyph's corners are written just before its draw.
    glBufferData(GL_ARRAY_BUFFER, glyphQuadBytes, nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(attribute::position);
    // Position and texture coordinates travel together in one four-float attribute. The vertex
    // array records the buffer bound at this call, so the buffer must be bound before it and may
    // be unbound after.
    glVertexAttribPointer(attribute::position, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

OverlayRenderer::~OverlayRenderer()
{
    // The maps hold bare GL names, which no destructor frees, so each has to be deleted by hand.
    for (auto& [handle, texture] : pictures)
        glNames::deleteTexture(texture);
    for (auto& [id, mask] : maskTextures)
        glNames::deleteTexture(mask.texture);
    releaseGlyphs();
    glNames::deleteBuffer(glyphBuffer);
    glNames::deleteVertexArray(glyphVertexArray);
    quad.reset();
    textShader.reset();
}

void OverlayRenderer::releaseGlyphs()
{
    for (auto& [key, texture] : glyphTextures)
        glNames::deleteTexture(texture);
    glyphTextures.clear();
}

// Binds the glyph's texture on the active unit when it has to make it, so callers choose the unit
// first.
GLuint OverlayRenderer::glyphTexture(char key)
{
    // Checked before the lookup, or a key already in the map would return the previous font's
    // shape.
    if (glyphsOfFont != fontRevision) {
        releaseGlyphs();
        glyphsOfFont = fontRevision;
    }
    if (const auto made = glyphTextures.find(key); made != glyphTextures.end())
        return made->second;
    const Glyph& glyph = glyphs[key];
    // A glyph without pixels gets no map entry, so the map holds only real textures.
    if (glyph.bitmap.empty())
        return 0;
    GLuint& texture = glyphTextures[key];
    texture = glNames::makeTexture();
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1); // rows of single bytes, any width
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, glyph.size.x, glyph.size.y, 0, GL_RED, GL_UNSIGNED_BYTE,
                 glyph.bitmap.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

PictureHandle OverlayRenderer::addPicture(const Picture& picture)
{
    if (picture.rgba.empty())
        return 0;
    const GLuint texture = glNames::makeTexture();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows of four-byte pixels are multiples of 4 bytes, so they read correctly under GL's default
    // unpack alignment and under the 1 that glyph and mask uploads leave.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Counting up before use makes the first handle 1 and keeps 0 for no picture. Releasing does
    // not lower the counter, so an old handle does not come to mean the next picture added.
    pictures[++lastPicture] = texture;
    return lastPicture;
}

void OverlayRenderer::releasePicture(PictureHandle picture)
{
    const auto held = pictures.find(picture);
    if (held == pictures.end())
        return;
    glNames::deleteTexture(held->second);
    pictures.erase(held);
}

GLuint OverlayRenderer::pictureTexture(PictureHandle picture) const
{
    const auto held = pictures.find(picture);
    return held == pictures.end() ? 0 : held->second;
}

// The mask's texture with its current pixels: each texel a sharp square, whatever the size drawn.
GLuint OverlayRenderer::maskTexture(const OverlayMask& mask)
{
    // An id not met before gets an entry here with texture 0, which the next test takes as the
    // sign to make one.
    MaskTexture& made = maskTextures[mask.id];
    if (made.texture == 0) {
        made.texture = glNames::makeTexture();
        glBindTexture(GL_TEXTURE_2D, made.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // The revision alone is not enough: a new entry starts at revision 0, so a mask whose first
    // revision is 0 would look already uploaded. A change of size also counts only when the
    // revision changes with it.
    if (!made.filled || made.revision != mask.revision) {
        glBindTexture(GL_TEXTURE_2D, made.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1); // rows of single bytes, any width
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, mask.width, mask.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     mask.coverage ? mask.coverage->data() : nullptr);
        made.revision = mask.revision;
        made.filled = true;
    }
    return made.texture;
}

// Skips the uniform write when the mode is already set, so a run of rectangles sets it once. The
// text program must be current, as glUniform1f writes to whichever program is.
void OverlayRenderer::setMode(float rectangleModeNow)
{
    if (mode != rectangleModeNow)
        glUniform1f(uniform::rectangleMode, rectangleModeNow);
    mode = rectangleModeNow;
}

void OverlayRenderer::drawItem(const OverlayRect& rect)
{
    setMode(rectangleMode);
    quad->drawRect(rect.x, rect.y, rect.w, rect.h, rect.colour);
}

void OverlayRenderer::drawItem(const OverlayTurnedRect& rect)
{
    setMode(rectangleMode);
    // The steps apply to the quad in reverse order: scale to w × h, move to (x, y), turn, then
    // move to the pivot. With pivot (100, 100) and a quarter turn, the corner (10, 0) turns to (0,
    // 10) and lands at (100, 110).
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(rect.pivot, 0.0f));
    m = glm::rotate(m, rect.angle, glm::vec3(0.0f, 0.0f, 1.0f));
    m = glm::translate(m, glm::vec3(rect.x, rect.y, 0.0f));
    m = glm::scale(m, glm::vec3(rect.w, rect.h, 1.0f));
    const glm::mat4 toClip = projection * m;
    glUniformMatrix4fv(uniform::pixelProjection, 1, GL_FALSE, glm::value_ptr(toClip));
    glUniform4fv(uniform::colour, 1, glm::value_ptr(rect.colour));
    quad->draw();
}

void OverlayRenderer::drawItem(const OverlayText& text)
{
    const float o = outlinePixels(text.scale);
    // Set again for each text, because a turned rectangle drawn earlier leaves its own matrix in
    // this uniform.
    glUniformMatrix4fv(uniform::pixelProjection, 1, GL_FALSE, glm::value_ptr(projection));
    setMode(glyphMode);
    glUniform4fv(uniform::colour, 1, glm::value_ptr(text.colour));
    // Converts the outline from window pixels to pixels of the glyph bitmap: 1 pixel at scale 0.5
    // spans 2 of the bitmap's. A scale of 0 or less gives no reach instead of a division by zero.
    glUniform1f(uniform::outlineReach, text.scale > 0.0f ? o / text.scale : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(glyphVertexArray);
    for (const PlacedGlyph& p : placeText(text.text, text.x, text.y, text.scale)) {
        // Glyphs without area, such as a space, draw nothing and would be divisors of 0 below.
        if (p.w <= 0.0f || p.h <= 0.0f)
            continue;
        // Two triangles, grown by the outline on every side; v = 0 is the bitmap's top row.
        const float du = o / p.w, dv = o / p.h;
        // The texture coordinates grow in step with the corners, so the glyph keeps its size
        // inside the larger quad. For a glyph 20 wide with an outline of 2, du is 0.1: the quad is
        // 24 wide and u runs from -0.1 to 1.1.
        const float left = p.x - o, right = p.x + p.w + o, bottom = p.y - o, top = p.y + p.h + o;
        const float vertices[6][4] = {
            {left, top, -du, -dv},
            {left, bottom, -du, 1.0f + dv},
            {right, bottom, 1.0f + du, 1.0f + dv},
            {left, top, -du, -dv},
            {right, bottom, 1.0f + du, 1.0f + dv},
            {right, top, 1.0f + du, -dv},
        };
        glBindTexture(GL_TEXTURE_2D, glyphTexture(p.key));
        glBindBuffer(GL_ARRAY_BUFFER, glyphBuffer);
        // One buffer serves all glyphs, since GL carries out writes and draws in order: each draw
        // sees the corners written just before it.
        glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof vertices, vertices);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void OverlayRenderer::drawItem(const OverlayMask& mask)
{
    // Comes before maskTexture, whose upload binds on the active unit, and before the sampler
    // query, which also reads the active unit.
    glActiveTexture(GL_TEXTURE0);
    const GLuint texture = maskTexture(mask);
    // The mask's own nearest filtering, not the sampler that F4 chooses for the HUD.
    GLint sampler = 0;
    glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
    // A bound sampler object overrides a texture's own filtering, so it is taken off unit 0 for
    // this draw and put back at the end for the glyphs and pictures that follow.
    glBindSampler(0, 0);
    setMode(glyphMode);
    glUniform1f(uniform::outlineReach, 0.0f); // the texels meet edge to edge: no outline
    glBindTexture(GL_TEXTURE_2D, texture);
    quad->drawRect(mask.x, mask.y, mask.w, mask.h, mask.colour);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindSampler(0, static_cast<GLuint>(sampler));
}

void OverlayRenderer::drawItem(const OverlayPicture& picture)
{
    const GLuint texture = pictureTexture(picture.picture);
    // A handle of 0 or a released one has no texture, and the item is skipped before any state
    // changes.
    if (texture == 0)
        return;
    setMode(pictureMode);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    quad->drawRect(picture.x, picture.y, picture.w, picture.h, glm::vec4(1.0f));
    glBindTexture(GL_TEXTURE_2D, 0);
}

void OverlayRenderer::draw(const OverlayList& list)
{
    // The quads face either way; a window drawn before any frame's passes still culls.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(textShader->program);
    // Matches none of the three modes, so the first item always writes the uniform, whatever the
    // last draw left in the program.
    mode = -1.0f;
    projection = overlayProjection(list.width, list.height);
    quad->projection = projection;
    // The overload is chosen by the item's type at compile time: a new type in the variant needs
    // its own drawItem before this builds.
    for (const OverlayItem& item : list.items)
        std::visit([this](const auto& drawn) { drawItem(drawn); }, item);
    glEnable(GL_DEPTH_TEST);
}
