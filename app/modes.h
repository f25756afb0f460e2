#pragma once
// The game's mode changes: Editor, then CarSelection, then Race, then Editor
// again; each sets the current camera, the cursor, whether the editor steps,
// the sliders' colours, and begins or finishes the race.
struct GLFWwindow;

// Mode transitions, triggered by Space or a lost race.
void enterCarSelection();            // from Editor
void startRace(GLFWwindow* window);  // from CarSelection, or a test drive (see app/test_drive.h)
void endRace(GLFWwindow* window);    // from Race
