/*
 * Defines the shell's globals and the object table's constructor and destructor.
 */
#include "app/shell.h"

#include "audio/audio.h"
#include "overlay/hud.h"
#include "render/model.h"
#include "render/renderer.h"
#include "render/texture.h"
#include "scene/camera.h"
#include "scene/car.h"
#include "scene/car_select_camera.h"
#include "scene/chopstick.h"
#include "scene/quad.h"
#include "track/track.h"

int32_t GameMode = 0;
int32_t windowWidth = 1280;
int32_t windowHeight = 768;
vondo::scene::Camera* currentCamera = nullptr;
float timeScale = 1.0f;

GameObjects objects;
// Defaulted here because the header only declares the types its unique_ptr members own, and
// destroying them needs the complete types.
GameObjects::GameObjects() = default;
GameObjects::~GameObjects() = default;
