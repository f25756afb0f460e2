/*
 * Builds the asset set from one list of model jobs, each a path paired with the function that
 * makes its scene. The name lists, the single-model lookup and the full run all rebuild that list,
 * so a new model or tile shows up in each of them at once. Textures, JSON texts and sounds are
 * outside the job list: the run and the list of generated files name them separately, in the same
 * order, and the two must be kept in step.
 */
#include "assetgen/generator.h"

#include "assetgen/exits.h"
#include "assetgen/level.h"
#include "assetgen/sounds.h"
#include "assetgen/tiles.h"
#include "assetgen/vehicles.h"

#include "track/tile_exits.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace assetgen {

namespace {

// Holds the builder as a callable, so listing paths builds no geometry; a scene is made when build
// is called.
struct ModelJob {
    std::string path;
    std::function<ModelScene()> build;
};

// Paths relative to Assets/Models/.
std::vector<ModelJob> modelJobs() {
    std::vector<ModelJob> jobs = {
        {"cart1.dae", buildKart},
        {"cart2.dae", buildRacer},
        {"salmon_maki.dae", buildSalmonMaki},
        {"shrimp_sushi.dae", buildShrimpSushi},
        {"chopstick.dae", buildChopstick},
        {openEndModelName, buildOpenEndMarker},
    };
    // The lambda keeps its own copy of the name, because the job is called after this loop has
    // ended.
    for (const std::string& name : tileNames())
        jobs.push_back({tileFolder + name + ".dae", [name] { return buildTile(name); }});
    return jobs;
}

// Editor ground, one repeat per cell: soft green with a lighter border line that
// joins its neighbours into the grid.
Image paintGrid() {
    const int size = 256, line = 2;
    Image image(size, size, {0.36f, 0.48f, 0.34f, 1.0f});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance to the nearest border: x = 0 and x = 255 both give 0, so each side gets a 2
            // pixel line and neighbouring cells show 4 pixels together.
            int dx = std::min(x, size - 1 - x), dy = std::min(y, size - 1 - y);
            // The remainder test darkens about one inner pixel in 29 as a fixed speckle, the same
            // on each run: at (3, 14) the sum is 21 + 182 = 203 = 7 * 29.
            if (dx < line || dy < line) image.set(x, y, {0.62f, 0.72f, 0.58f, 1.0f});
            else if ((x * 7 + y * 13) % 29 == 0) image.set(x, y, {0.33f, 0.45f, 0.31f, 1.0f});
        }
    return image;
}

// Binary mode keeps the line ends as given on every platform. A failed open is caught too, since
// the stream is then still in a failed state after the insertion.
bool writeText(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) error = "cannot write " + path;
    return static_cast<bool>(out);
}

}  // namespace

std::vector<std::string> modelFiles() {
    std::vector<std::string> files;
    for (const ModelJob& job : modelJobs()) files.push_back(job.path);
    return files;
}

// Matches the whole relative path, tile folder included; an unknown name gives a default scene,
// not an error.
ModelScene buildModel(const std::string& modelFile) {
    for (const ModelJob& job : modelJobs())
        if (job.path == modelFile) return job.build();
    return {};
}

std::vector<std::string> generatedFiles() {
    std::vector<std::string> files;
    for (const ModelJob& job : modelJobs()) files.push_back("Models/" + job.path);
    files.push_back(std::string("Textures/") + sushiTextureName);
    files.push_back("Textures/grid.png");
    files.push_back("tracks.json");
    files.push_back(defaultLevelName);
    files.push_back(tileExitsFile);
    for (const std::string& sound : soundFiles()) files.push_back(soundSubfolder + sound);
    return files;
}

// Appends to written without clearing it, and adds an entry after its file has been written. On a
// failure the earlier files stay on disk and written tells which they are.
bool generateAssets(const std::string& assetRoot, std::vector<GeneratedFile>& written, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path root(assetRoot);
    std::error_code ec;
    // Folders that already exist are no error here, so a rerun goes through. ec is not looked at:
    // a folder that could not be made shows up as a failed write below.
    fs::create_directories(root / "Models" / tileFolder, ec);
    fs::create_directories(root / "Textures", ec);
    fs::create_directories(root / soundSubfolder, ec);
    for (const ModelJob& job : modelJobs()) {
        // Built once and kept, as both the export and the triangle count need it.
        ModelScene scene = job.build();
        const std::string path = "Models/" + job.path;
        if (!writeCollada(scene, (root / path).string(), error)) return false;
        written.push_back({path, scene.triangleCount()});
    }
    const std::pair<std::string, Image> images[] = {
        {std::string("Textures/") + sushiTextureName, paintSushiTexture()},
        {"Textures/grid.png", paintGrid()},
    };
    for (const auto& [path, image] : images) {
        if (!writePng(image, (root / path).string(), error)) return false;
        written.push_back({path, 0});
    }
    if (!writeText((root / "tracks.json").string(), catalogueJson(), error)) return false;
    written.push_back({"tracks.json", 0});
    if (!writeText((root / defaultLevelName).string(), levelJson(defaultLevel()), error)) return false;
    written.push_back({defaultLevelName, 0});
    if (!writeText((root / tileExitsFile).string(), tileExitsJson(), error)) return false;
    written.push_back({tileExitsFile, 0});
    for (const std::string& file : soundFiles()) {
        const std::string path = soundSubfolder + file;
        if (!writeWav(buildSound(file), (root / path).string(), error)) return false;
        written.push_back({path, 0});
    }
    return true;
}

}  // namespace assetgen
