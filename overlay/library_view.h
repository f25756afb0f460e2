#pragma once
// The track browser and the save-as prompt as the player sees them, over the
// whole window, as a 2D list for the renderer: a grid of cards (a picture of
// the track from above, its name, its tiles, closed or open, its best score),
// a heading, a line of keys at the bottom, and a box in the middle for a
// question or a name being typed. Positions are window pixels, origin
// bottom-left.
#include <string>
#include <vector>

#include "render/overlay_list.h"

struct LibraryCard {
    std::string name;
    std::vector<std::string> lines; // under the name: tiles, the check, the record, or why it does not read
    PictureHandle picture = 0;      // the thumbnail, as the renderer holds it; 0 shows an empty frame
    bool readable = true;
    bool shipped = false;
};

struct LibraryView {
    int width = 0, height = 0; // window, pixels
    bool browserShown = false;
    std::string heading;
    std::vector<LibraryCard> cards;
    int chosen = -1;
    std::string footer;
    // The box in the middle: a question or a prompt, its lines in order; none when empty.
    std::vector<std::string> box;
};

struct CardRect {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f; // the card's bottom-left corner and size
};

// How many cards a row holds in a window width pixels wide (at least one).
int libraryColumns(int width);
// The first row drawn so that the chosen card shows, in a window height pixels high.
int libraryFirstRow(int chosen, int cardCount, int width, int height);
// Where card index lands with firstRow at the top; h = 0 when it is out of sight.
CardRect libraryCardRect(int index, int firstRow, int width, int height);
// The card under the window pixel (x, y) (origin bottom-left), or -1.
int libraryCardAt(float x, float y, int cardCount, int chosen, int width, int height);

// Adds the view to list: the browser's backdrop, heading, cards and footer
// where it is shown, then the box over them.
void addLibrary(OverlayList& list, const LibraryView& view);
