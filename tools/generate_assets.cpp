// Regenerates every model, texture, the catalogue and the default level.
// Usage: generate_assets <asset folder>
#include "assetgen/generator.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <asset folder>\n", argv[0]);
        return 2;
    }
    std::vector<assetgen::GeneratedFile> written;
    std::string error;
    if (!assetgen::generateAssets(argv[1], written, error)) {
        std::fprintf(stderr, "generate_assets: %s\n", error.c_str());
        return 1;
    }
    for (const assetgen::GeneratedFile& file : written) {
        if (file.triangles > 0) std::printf("%-40s %6zu triangles\n", file.path.c_str(), file.triangles);
        else std::printf("%s\n", file.path.c_str());
    }
    return 0;
}
