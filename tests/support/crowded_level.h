#pragma once
// Crowded levels made in memory, for the benchmarks and for the tests that
// must show the frame unchanged however many tiles a level holds.
class Track;

// Fills every cell of the grid that the track leaves empty with a tile of
// its own (the kinds and the four turns in turn), each placed copies times on
// the same spot, as holding the place key would. The cursor and the selected
// tile are kept; the "placing: " lines go to standard output.
void fillFreeCells(Track& track, int copies);

// Tiles the track holds, every copy counted.
int placedTiles(const Track& track);
