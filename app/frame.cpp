/*
 * Collects what one frame needs into the shared frameInput and hands it to the renderer.
 * gatherFrameInput settles the plan, the camera and the window size, then gatherObjects fills the
 * draw and shadow lists from them. The HUD and the screens are gathered afterwards into the same
 * frameInput. drawFrame runs this in one go, and framePhases offers it as named steps, of which
 * "light" has to come first because it fills the input the others read. While the track browser is
 * open, only the overlay is gathered and drawn.
 */
#include "app/frame.h"

#include "app/autosave.h"
#include "app/catch_log.h"
#include "app/game_sound.h"
#include "app/ghosts.h"
#include "app/keys.h"
#include "app/race_session.h"
#include "app/settings_screen.h"
#include "app/shell.h"
#include "app/track_browser.h"
#include "overlay/hud.h"
#include "overlay/status_line.h"
#include "platform/input.h"
#include "render/frustum.h"
#include "render/light_space.h"
#include "render/renderer.h"
#include "render/texture.h"
#include "scene/camera.h"
#include "scene/car.h"
#include "scene/car_select_camera.h"
#include "scene/chopstick.h"
#include "scene/quad.h"
#include "scene/race.h"
#include "track/editor_status.h"
#include "track/track.h"

// Kept from frame to frame for the storage of its lists.
static FrameInput frameInput;
// Lent to a DrawList while heatItems fills it and then taken back, so its storage is reused.
// WorldObjects points at it while the frame is gathered.
static std::vector<DrawItem> catchHeat;

// The still casters' revision: the placed tiles' own, and whether they cast at all.
static uint64_t stillRevision(const Track& track, bool trackCasts)
{
    // Doubling leaves the lowest bit free for the flag: revision 7 gives 15 when the track casts
    // and 14 when it does not, so switching its shadows counts as a change.
    return track.revision * 2 + (trackCasts ? 1 : 0);
}

// A marker on each of the track check's open ends that can show in view
// (every one the plain way), drawn but not counted: the statistics are the track's.
static void markOpenEnds(const Track& track, const Model& marker, const Frustum& view, bool everyEnd, DrawList& scene)
{
    for (const RoadEnd& end : track.check().openEnds) {
        const glm::mat4 placed = roadEndTransform(end);
        // A marker without bounds cannot be tested against the view, so it is drawn.
        if (!everyEnd && marker.bounds && marker.outside(placed, view, static_cast<int>(end.edge)))
            continue;
        // The list may already hold the track's items, so the flag is cleared from the marker's
        // first item on.
        const size_t first = scene.items.size();
        marker.appendItems(placed, scene.items);
        for (size_t i = first; i < scene.items.size(); ++i)
            scene.items[i].counted = false;
    }
}

void gatherObjects(const SceneContent& content, const WorldObjects& world, const Frustum& view, FrameInput& frame)
{
    DrawList& scene = frame.scene;
    DrawList& overScene = frame.overScene;
    ShadowCasters& casters = frame.casters;
    scene.clear();
    overScene.clear();
    casters.moving.clear();
    const bool everyTile = frame.plan.plainWay;

    // The track: the placed tiles stand still, the preview tile moves.
    const Track& track = world.track;
    if (content.trackInScene != TrackDraw::None)
        track.drawItems(scene, view, content.trackInScene == TrackDraw::Culled, !everyTile);
    if (content.trackCastsShadows)
        track.previewCasters(casters.moving.emplace_back());
    if (content.openEndsMarked && world.openEndMarker)
        markOpenEnds(track, *world.openEndMarker, view, everyTile, scene);

    // The still casters are gathered again only when the shadow they cast may
    // differ: the placed tiles, the light or the way of drawing changed.
    const StillGathering still{true, stillRevision(track, content.trackCastsShadows), frame.plan.lightPosition,
                               everyTile};
    // An input that changes the still casters has to be part of StillGathering, or the old list
    // would stay in use.
    if (frame.stillGatheredFor != still) {
        casters.still.clear();
        if (content.trackCastsShadows) {
            // Culling is against the light's frustum, not the camera's, since a tile out of sight
            // can still throw its shadow into view. The frustum follows from the light's position,
            // which is why that position is part of the comparison above.
            Frustum light;
            light.update(lightSpaceFor(frame.plan.lightPosition));
            track.placedCasters(casters.still, everyTile ? nullptr : &light);
        }
        casters.still.push_back(world.ground);
        casters.stillRevision = still.revision;
        frame.stillGatheredFor = still;
    }
    // The ground.
    scene.items.push_back(world.ground);
    frame.ground = world.groundSquare;

    // The cart and its sushi.
    world.car.cartItems(scene);
    world.car.cargoItems(overScene);
    world.car.casterItems(casters.moving.emplace_back());

    // The chopsticks, during a race.
    if (content.chopsticksDrawn) {
        world.chopsticks.drawItems(overScene);
        world.chopsticks.casterItems(casters.moving.emplace_back());
    }

    // The see-through overlays, after everything they show through.
    if (content.ghostDrawn)
        vondo::scene::ghostItems(world.car, world.ghost, overScene);
    if (content.catchHeatDrawn && world.catchHeat)
        overScene.items.insert(overScene.items.end(), world.catchHeat->begin(), world.catchHeat->end());
}

// Per-channel divisor of the composite: the reciprocals of the HUD's colour
// sliders where the mode says so (on the car-selection screen they paint the
// cart instead).
static glm::vec3 colourDivisor(const SceneContent& content)
{
    if (!content.colourFromSliders)
        return glm::vec3(1.0f);
    const Hud& hud = *objects.hud;
    // A slider at 0.5 gives a divisor of 2, which halves that channel.
    return glm::vec3(1.0f / hud.redSlider->value, 1.0f / hud.greenSlider->value, 1.0f / hud.blueSlider->value);
}

// The plan has to be settled before gatherObjects, which reads its light position and plainWay.
// The result is the one static frameInput, which the next call overwrites.
const FrameInput& gatherFrameInput()
{
    const SceneContent content = sceneContent(GameMode, RenderSettings);
    frameInput.plan = planFrame(GameMode, RenderSettings, textureMipmaps, objects.renderer->capabilities,
                                 graphicsQuality);
    // Set after planFrame, whose result replaces the whole plan.
    frameInput.plan.colourDivisor = colourDivisor(content);
    frameInput.camera.viewProjection = currentCamera->viewProjection();
    frameInput.camera.position = currentCamera->position();
    frameInput.width = windowWidth;
    frameInput.height = windowHeight;
    const vondo::scene::Quad& ground = *objects.groundQuad;
    WorldObjects world{*objects.track, ground.drawItem(content.groundGrid ? objects.gridTexture.get() : nullptr),
                       ground.square(), *objects.car, *objects.chopstick, objects.openEndModel.get()};
    if (content.ghostDrawn)
        world.ghost = ghostView(vondo::scene::score(raceSession.race));
    if (content.catchHeatDrawn) {
        DrawList heat;
        // The swap brings the last squares along with the storage, so the list is cleared before
        // it is filled.
        heat.items.swap(catchHeat);
        heat.clear();
        heatItems(*objects.track, *objects.heatCell, heat);
        catchHeat.swap(heat.items);
        world.catchHeat = &catchHeat;
    }
    Frustum view;
    view.update(frameInput.camera.viewProjection);
    gatherObjects(content, world, view, frameInput);
    return frameInput;
}

// Copies the state of the race, the cart and the renderer into one snapshot for the HUD. The race
// clock from score is the common base for the ghost, the lap time and the time since the best lap.
HudState hudState()
{
    const Hud& hud = *objects.hud;
    const Renderer& renderer = *objects.renderer;
    const vondo::scene::Car& car = *objects.car;
    const vondo::scene::RaceState& race = raceSession.race;
    HudState s;
    s.width = hud.width;
    s.height = hud.height;
    s.mode = GameMode;
    s.showHelp = renderSetting(RenderSwitch::showHelp);
    s.showFps = renderSetting(RenderSwitch::showFps);
    s.cartRowSelected = objects.carSelectCamera->cartRowSelected;
    s.fps = hud.fps;
    s.renderedModels = renderer.renderedModels;
    s.renderedTriangles = renderer.renderedTriangles;
    s.speed = car.speed;
    s.raceClock = vondo::scene::score(race);
    s.chopsticksActive = race.active;
    s.carryingAway = race.grab.carryingAway;
    s.carryTimer = race.grab.carryTimer;
    s.carryDuration = vondo::scene::carryDuration;
    s.best = bestTime();
    // A negative best time means there is none.
    s.hasBest = s.best >= 0.0f;
    s.newBest = race.settled && race.newBest;
    s.cartPosition = car.position;
    s.cartHeading = car.direction;
    s.chopsticksAt = race.chase.chaseTarget;
    const vondo::scene::GhostView ghost = ghostView(vondo::scene::score(race));
    s.ghostShown = GameMode == Race && ghost.shown();
    s.ghostAt = ghost.pose.position;
    s.struggling = race.grab.holding;
    s.lapsCounted = !race.course.empty();
    s.lapsCompleted = race.laps.completed;
    // A difference on the race clock: at 75 seconds, with the lap begun at 48, the lap time is 27.
    s.lapTime = vondo::scene::score(race) - race.laps.lapStart;
    s.lastLap = race.laps.lastLap;
    s.bestLap = race.laps.bestLap;
    // A negative bestLapSetAt means no best lap was set, and sinceBestLap then keeps its default.
    if (raceSession.bestLapSetAt >= 0.0f)
        s.sinceBestLap = vondo::scene::score(race) - raceSession.bestLapSetAt;
    s.countdownNumber = vondo::scene::countdownNumber(race);
    s.countdownLength = race.countdownLength;
    for (const RoadEnd& end : objects.track->check().openEnds) {
        const glm::vec3 point = roadEndPoint(end);
        s.openEnds.emplace_back(point.x, point.z);
    }
    return s;
}

std::string editorStatusLine()
{
    std::string text = editorStatusText(*objects.track, input::time());
    // The heat text joins the line in the editor alone, and an empty one adds no bar.
    if (const std::string heat = heatStatusText(*objects.track); !heat.empty() && GameMode == Editor)
        text += " | " + heat;
    return text;
}

// What shows over the world, in drawing order: the HUD, the status line (or
// the volume's notice), the settings screen, the track library's screens.
static void gatherOverlay()
{
    const HudState state = hudState();
    OverlayList& list = frameInput.overlay;
    list.start(objects.hud->width, objects.hud->height);
    objects.hud->add(list, state);
    // quitWarningShown forces the line in modes that have none, so the warning about the failed
    // autosave is seen. The volume's notice is left out while the status line is drawn.
    if (sceneContent(GameMode, RenderSettings).statusLineDrawn || quitWarningShown())
        addStatusLine(list, editorStatusLine(), state);
    else if (const std::string volume = soundNoticeText(input::time()); !volume.empty())
        addStatusLine(list, volume, state);
    addSettingsScreen(list);
    addLibraryScreens(list);
}

static void drawHud()
{
    gatherOverlay();
    objects.renderer->drawOverlay(frameInput);
}

static void beginFrame()
{
    gatherFrameInput();
    objects.renderer->beginFrame(frameInput);
}

static void drawShadowPass() { objects.renderer->drawShadowPass(frameInput); }
static void drawScenePass() { objects.renderer->drawScenePass(frameInput); }
static void drawEdge() { objects.renderer->drawEdge(frameInput); }
static void drawBloom() { objects.renderer->drawBloom(frameInput); }
static void drawComposite() { objects.renderer->drawComposite(frameInput); }

// Listed in the order they have to run; the entries after the first work on the input beginFrame
// gathered. drawFrame does not go through this table.
const FramePhase framePhases[7] = {
    {"light", beginFrame}, {"shadow", drawShadowPass}, {"scene", drawScenePass}, {"edge", drawEdge},
    {"bloom", drawBloom},  {"composite", drawComposite}, {"hud", drawHud},
};

void drawFrame()
{
    // The track browser covers the whole window: the world under it is not drawn.
    if (trackLibrary.browsing) {
        // gatherFrameInput is not called on this path, so the window size is set here. The scene
        // lists in frameInput stay as the last gathered world left them.
        frameInput.width = windowWidth;
        frameInput.height = windowHeight;
        frameInput.overlay.start(objects.hud->width, objects.hud->height);
        addLibraryScreens(frameInput.overlay);
        objects.renderer->drawOverlayAlone(frameInput);
        return;
    }
    // The HUD is gathered after the world is rendered, so hudState copies the renderer's model and
    // triangle counts at that point.
    objects.renderer->renderFrame(gatherFrameInput());
    drawHud();
}
