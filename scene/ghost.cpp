/*
 * Records a cart's run as evenly spaced poses and plays it back as a tinted cart. The recorder
 * blends the poses it is given onto a fixed time grid, so a sample's index alone gives its time;
 * ghostAt relies on this to find the two samples around a race time. ghostItems then draws that
 * view with the car's current models.
 */
#include "scene/ghost.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "render/model.h"
#include "scene/car.h"

namespace vondo::scene {

static const glm::vec3 xAxis(1.0f, 0.0f, 0.0f);
static const glm::vec3 yAxis(0.0f, 1.0f, 0.0f);

GhostPose poseOf(const Car& car)
{
    return {car.position, std::atan2(car.direction.x, car.direction.z), car.wheelSteer, car.cargoOffset.y};
}

GhostPose blendPoses(const GhostPose& a, const GhostPose& b, float t)
{
    const float pi = glm::pi<float>();
    // Both headings lie within ±pi, so one correction is enough. From 3.0 to -3.0 the turn is
    // -6.0, corrected to about 0.283; at t = 0.75 the heading 3.212 wraps to about -3.071.
    float turn = b.heading - a.heading;
    if (turn > pi)
        turn -= 2.0f * pi;
    else if (turn < -pi)
        turn += 2.0f * pi;
    float heading = a.heading + turn * t;
    if (heading > pi)
        heading -= 2.0f * pi;
    else if (heading < -pi)
        heading += 2.0f * pi;
    return {glm::mix(a.position, b.position, t), heading, a.steer + (b.steer - a.steer) * t,
            a.lift + (b.lift - a.lift) * t};
}

float GhostRun::duration() const
{
    // The first sample is at time 0, so 21 samples last 1 second.
    return samples.empty() ? 0.0f : static_cast<float>(samples.size() - 1) * ghostSamplePeriod;
}

void GhostRecorder::record(float raceTime, const GhostPose& pose)
{
    if (run.samples.empty()) {
        run.samples.push_back(pose);
        lastTime = raceTime;
        lastPose = pose;
        return;
    }
    // Also keeps the divisor below above zero.
    if (!(raceTime > lastTime))
        return;
    // Each sample's time from its index, so that rounding never piles up over a long run.
    while (run.samples.size() < maxGhostSamples) {
        // A step from 0.04 to 0.11 with one sample stored adds those due at 0.05 and 0.10, at
        // blends of about 0.14 and 0.86.
        const float due = static_cast<float>(run.samples.size()) * ghostSamplePeriod;
        if (due > raceTime)
            break;
        run.samples.push_back(blendPoses(lastPose, pose, (due - lastTime) / (raceTime - lastTime)));
    }
    // Updated even when no sample was due, so the next blend starts from the newest pose.
    lastTime = raceTime;
    lastPose = pose;
}

GhostView ghostAt(const GhostRun& run, float raceTime)
{
    const std::vector<GhostPose>& samples = run.samples;
    if (samples.empty() || !std::isfinite(raceTime))
        return {};
    const float end = run.duration();
    // A single sample has an end of 0, so it is answered here or by the next test; the indexing
    // below always has two samples.
    if (raceTime >= end) {
        return {samples.back(), std::max(0.0f, 1.0f - (raceTime - end) / ghostFadeTime)};
    }
    if (raceTime <= 0.0f)
        return {samples.front(), 1.0f};
    const float at = raceTime / ghostSamplePeriod;
    // At 0.12 s, at is 2.4: samples 2 and 3, blended by 0.4. The min keeps before + 1 in range
    // should rounding reach the last index.
    const size_t before = std::min(static_cast<size_t>(at), samples.size() - 2);
    return {blendPoses(samples[before], samples[before + 1], at - static_cast<float>(before)), 1.0f};
}

void ghostItems(const Car& car, const GhostView& ghost, DrawList& list)
{
    if (!ghost.shown())
        return;
    const GhostPose& pose = ghost.pose;
    const glm::mat4 place = glm::translate(glm::mat4(1.0f), pose.position) * glm::rotate(glm::mat4(1.0f), pose.heading, yAxis);
    const glm::mat4 steer = glm::rotate(glm::mat4(1.0f), pose.steer, xAxis);
    const size_t first = list.items.size();
    if (car.cartModel) {
        car.cartModel->appendItems(place, list);
        // Runs before the sushi is appended, so only cart parts are compared. The recorded steer
        // replaces the live one, and no wheel spin is applied.
        for (size_t i = first; i < list.items.size(); ++i) {
            DrawItem& item = list.items[i];
            if (item.mesh == car.frontLeftWheel)
                item.model = place * car.frontLeftRest * steer;
            else if (item.mesh == car.frontRightWheel)
                item.model = place * car.frontRightRest * steer;
        }
    }
    if (car.cargoModel)
        car.cargoModel->appendItems(place * glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, pose.lift, 0.0f)) *
                                        car.cargoMount,
                                    list);
    // Starts at first again to cover cart and sushi, leaving earlier items in the list alone. Half
    // faded, the alpha is 0.45 × 0.5 = 0.225.
    for (size_t i = first; i < list.items.size(); ++i) {
        DrawItem& item = list.items[i];
        item.colour = glm::vec4(glm::vec3(ghostTint), ghostTint.a * ghost.opacity);
        item.texture = 0;
        item.emission = 0.0f;
        item.opaque = false;
        item.colourOnly = true;
    }
}

} // namespace vondo::scene
