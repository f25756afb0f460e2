#pragma once
// The warning look of the editor's preview tile: while it would stand on a
// cell that a placed tile already uses, or off the grid, it is drawn reddened.
#include <vector>

#include <glm/glm.hpp>

class Model;

// Pulls every mesh colour of model toward red for as long as it lives, when
// on; puts the colours back when it goes. The model is shared with the placed
// tiles of its kind, so it must go before they are drawn. A textured model
// takes its colour from the texture and shows no tint (the tiles have none).
class PreviewTint {
public:
    PreviewTint(Model& model, bool on);
    ~PreviewTint();
    PreviewTint(const PreviewTint&) = delete;
    PreviewTint& operator=(const PreviewTint&) = delete;

private:
    Model* model = nullptr; // null when off
    std::vector<glm::vec4> colours; // as they were, one per mesh
};

// The colour a mesh of colour shows in the warning: mostly red, its alpha kept.
glm::vec4 warningTint(const glm::vec4& colour);
