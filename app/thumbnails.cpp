#include "app/thumbnails.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <IL/il.h>
#include <IL/ilu.h>
#include <glm/gtc/matrix_transform.hpp>
#include <sys/stat.h>

#include "app/frame_plan.h"
#include "app/keys.h"
#include "app/shell.h"
#include "platform/data_folders.h"
#include "platform/player_file.h"
#include "platform/read_file.h"
#include "render/renderer.h"
#include "render/scene_constants.h"
#include "render/texture.h"
#include "scene/quad.h"
#include "track/track.h"
#include "track/track_list.h"
#include "track/track_names.h"

static constexpr size_t thumbnailFileLimit = pictureFileKind.limit;
// Room beyond the raw pixels for a PNG that does not compress: its headers and chunks.
static constexpr size_t pngRoom = 64u << 10;

static std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string thumbnailFile(const TrackEntry& entry)
{
    const std::string folder = folderOf(entry.path);
    if (!entry.shipped || folder == playerDataFolder())
        return folder + trackNameOf(entry.path) + ".png";
    return playerDataFolder() + "thumbnails/" + trackNameOf(entry.path) + ".png";
}

static bool modified(const std::string& path, timespec& when)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return false;
    when = info.st_mtim;
    return true;
}

bool thumbnailFresh(const std::string& png, const std::string& level)
{
    timespec picture{}, track{};
    if (!modified(png, picture) || !isRegularFile(png))
        return false;
    if (!modified(level, track))
        return true;
    return picture.tv_sec != track.tv_sec ? picture.tv_sec > track.tv_sec : picture.tv_nsec >= track.tv_nsec;
}

// The tiles' extent in x and z, metres, one cell of margin; the grid's centre cells without tiles.
static void extent(const Placements& placements, glm::vec2& low, glm::vec2& high)
{
    low = glm::vec2(std::numeric_limits<float>::max());
    high = glm::vec2(std::numeric_limits<float>::lowest());
    for (const auto& [tileIndex, tiles] : placements)
        for (const TilePlacement& tile : tiles) {
            low = glm::min(low, glm::vec2(tile.x, tile.z));
            high = glm::max(high, glm::vec2(tile.x + cellSize, tile.z + cellSize));
        }
    if (low.x > high.x) {
        low = glm::vec2(-2.0f * cellSize);
        high = glm::vec2(2.0f * cellSize);
    }
    low -= glm::vec2(cellSize);
    high += glm::vec2(cellSize);
}

// The window-sized picture's centre that the thumbnail is cut from: its
// aspect, as wide as the window allows.
struct Cut {
    int x = 0, y = 0, width = 0, height = 0; // pixels of the drawn picture
};

static Cut centreCut(int width, int height)
{
    const float aspect = static_cast<float>(thumbnailWidth) / thumbnailHeight;
    Cut cut{0, 0, width, height};
    if (static_cast<float>(width) > static_cast<float>(height) * aspect)
        cut.width = static_cast<int>(static_cast<float>(height) * aspect);
    else
        cut.height = static_cast<int>(static_cast<float>(width) / aspect);
    cut.x = (width - cut.width) / 2;
    cut.y = (height - cut.height) / 2;
    return cut;
}

// Straight down onto the track, +z up and -x to the right as the editor
// first shows it (or turned, see below), through a lens narrow enough to look like a plan; the
// track fills the cut. The camera stays inside the game's far plane, which
// the edge pass reads the depth by.
static CameraView cameraAbove(const Placements& placements, int width, int height)
{
    glm::vec2 low, high;
    extent(placements, low, high);
    const glm::vec2 centre = (low + high) * 0.5f;
    const Cut cut = centreCut(width, height);
    const float aspect = static_cast<float>(thumbnailWidth) / thumbnailHeight;
    // A track longer in z than in x is turned a quarter, +x up, so that it fills the wide picture.
    const glm::vec2 size = high - low;
    const bool turned = size.y > size.x;
    const glm::vec2 across = turned ? glm::vec2(size.y, size.x) : size; // metres along the picture's width, height
    const float halfHeight = std::max(across.y * 0.5f, across.x * 0.5f / aspect); // of the cut, metres
    const float distance = std::clamp(halfHeight / std::tan(0.25f), 20.0f, sceneConstants::farPlane * 0.8f);
    // The whole picture reaches beyond the cut by the window's proportions.
    const float halfView = halfHeight * static_cast<float>(height) / static_cast<float>(cut.height);
    const float lens = 2.0f * std::atan(halfView / distance);
    const glm::vec3 eye(centre.x, distance, centre.y);
    const glm::mat4 view = glm::lookAt(eye, glm::vec3(centre.x, 0.0f, centre.y),
                                       turned ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 0.0f, 1.0f));
    const glm::mat4 projection = glm::perspective(lens, static_cast<float>(width) / static_cast<float>(height),
                                                  sceneConstants::nearPlane, sceneConstants::farPlane);
    return {projection * view, eye};
}

// The frame the renderer draws: the tiles and the grid, every pass the plain way.
static FrameInput thumbnailFrame(const Track& track, const Placements& placements)
{
    FrameInput frame;
    frame.plan = planFrame(Editor, 0, MipmapMode::Linear, objects.renderer->capabilities);
    frame.plan.plainWay = true;
    frame.plan.bloom = false;
    frame.width = windowWidth;
    frame.height = windowHeight;
    frame.camera = cameraAbove(placements, frame.width, frame.height);
    for (const auto& [tileIndex, tiles] : placements)
        for (const TilePlacement& tile : tiles)
            track.tileModels[tileIndex].appendItems(tileTransform(tile), frame.scene);
    frame.casters.still = frame.scene.items;
    const DrawItem ground = objects.groundQuad->drawItem(objects.gridTexture.get());
    frame.scene.items.push_back(ground);
    frame.casters.still.push_back(ground);
    frame.ground = objects.groundQuad->square();
    return frame;
}

// The cut of the drawn picture (RGBA rows bottom-up, width pixels a row)
// brought down to the thumbnail's size, each pixel the mean of the drawn
// pixels it covers; alpha made opaque.
static std::vector<uint8_t> thumbnailPixels(const std::vector<uint8_t>& drawn, int width, const Cut& cut)
{
    std::vector<uint8_t> out(static_cast<size_t>(thumbnailWidth) * thumbnailHeight * 4);
    for (int y = 0; y < thumbnailHeight; ++y) {
        const int y0 = cut.y + y * cut.height / thumbnailHeight;
        const int y1 = std::max(y0 + 1, cut.y + (y + 1) * cut.height / thumbnailHeight);
        for (int x = 0; x < thumbnailWidth; ++x) {
            const int x0 = cut.x + x * cut.width / thumbnailWidth;
            const int x1 = std::max(x0 + 1, cut.x + (x + 1) * cut.width / thumbnailWidth);
            int sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 3; ++c)
                        sum[c] += drawn[(static_cast<size_t>(sy) * width + sx) * 4 + c];
            const int count = (y1 - y0) * (x1 - x0);
            uint8_t* pixel = &out[(static_cast<size_t>(y) * thumbnailWidth + x) * 4];
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<uint8_t>(sum[c] / count);
            pixel[3] = 255;
        }
    }
    return out;
}

bool writePicture(const std::string& png, std::vector<uint8_t>& rgba, int width, int height, std::string& cause)
{
    // The PNG is made in memory and written as every player file is: never through a link at a fixed name.
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    ilTexImage(width, height, 1, 4, IL_RGBA, IL_UNSIGNED_BYTE, rgba.data());
    std::string bytes(rgba.size() + pngRoom, '\0');
    const ILuint size = ilSaveL(IL_PNG, bytes.data(), static_cast<ILuint>(bytes.size()));
    ilDeleteImages(1, &image);
    if (size == 0 || size > bytes.size()) {
        cause = "cannot write " + png;
        return false;
    }
    bytes.resize(size);
    std::string writeCause;
    if (!replacePlayerFile(png, bytes, writeCause)) {
        cause = "cannot write " + png + ": " + writeCause;
        return false;
    }
    return true;
}

bool drawThumbnail(const Track& track, const TrackEntry& entry, const std::string& png, std::string& cause)
{
    Placements placements;
    if (!readLevelFile(entry.path, track.tileNames(), placements, cause))
        return false;
    // Drawn at the window's size: the renderer's targets and its composite's exact reads are made for it.
    const int width = windowWidth, height = windowHeight;
    if (width < thumbnailWidth || height < thumbnailHeight) {
        cause = "the window is smaller than a picture";
        return false;
    }
    const std::vector<uint8_t> drawn = objects.renderer->drawOffscreen(thumbnailFrame(track, placements));
    std::vector<uint8_t> picture = thumbnailPixels(drawn, width, centreCut(width, height));
    return writePicture(png, picture, thumbnailWidth, thumbnailHeight, cause);
}

Picture loadThumbnail(const std::string& png)
{
    std::string content, cause;
    if (readWholeFile(png, thumbnailFileLimit, content, cause) != ReadResult::Read)
        return {};
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    Picture picture;
    if (ilLoadL(IL_PNG, content.data(), static_cast<ILuint>(content.size())) &&
        ilGetInteger(IL_IMAGE_WIDTH) == thumbnailWidth && ilGetInteger(IL_IMAGE_HEIGHT) == thumbnailHeight &&
        ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE)) {
        // The renderer's rows run bottom-up; a PNG read with its first row on top is turned over.
        if (ilGetInteger(IL_IMAGE_ORIGIN) == IL_ORIGIN_UPPER_LEFT)
            iluFlipImage();
        const ILubyte* pixels = ilGetData();
        picture.width = thumbnailWidth;
        picture.height = thumbnailHeight;
        picture.rgba.assign(pixels, pixels + static_cast<size_t>(thumbnailWidth) * thumbnailHeight * 4);
    }
    ilDeleteImages(1, &image);
    return picture;
}
