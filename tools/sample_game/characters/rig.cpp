/*
 * Defines the skeleton and the clips that move it. The clip functions build on one another: idle
 * sets a base pose, drive adds rolling wheels, and steer and land start from drive, while the
 * others start from idle. A later assignment replaces a joint's matrix and a product keeps the
 * earlier movement, so the base call must come first. Looping clips multiply the phase by whole
 * numbers, which makes the last frame match the first.
 */
#include "sample_game/characters/rig.h"

#include <cmath>

namespace vantorel::sample {
namespace {

/// The race holds a model this far above the road; the shapes are drawn standing on y = 0.
constexpr float rideHeight = 3;

/// The game keeps its clock when it changes clips, so all loops are equally long.
constexpr int32_t loopFrames = 60;

// Signs for the angles of a turn, not for x: left is -1 here although the driver's left is +x.
constexpr float left = -1, right = 1;

void rollWheels(Pose& pose, float angle) {
    // Models face -z, so a negative turn about x rolls the top of the wheel forwards.
    for (Joint wheel : {LeftFrontWheel, RightFrontWheel, RearAxle})
        pose[wheel] = rotationX(-angle);
}

void idle(Pose& pose, float phase) {
    pose[Root] = translationMatrix(0, -rideHeight, 0);
    pose[Chassis] = translationMatrix(0, 0.12f * std::sin(12 * phase), 0);
    pose[Spine] = rotationX(0.02f * std::sin(phase));
    pose[Head] = rotationZ(0.07f * std::sin(phase)) * rotationY(0.1f * std::cos(phase));
    pose[Tail] = rotationZ(0.3f * std::sin(2 * phase));
}

void drive(Pose& pose, float phase) {
    idle(pose, phase);
    // Six whole turns per loop; a fraction would make the wheels jump where the loop restarts.
    rollWheels(pose, 6 * phase);
    pose[Spine] = rotationX(-0.08f);
    // The 0.08 cancels the forward lean of the Spine, which the head inherits, so the driver looks
    // level apart from a slight nod.
    pose[Head] = rotationX(0.08f + 0.025f * std::sin(4 * phase));
    pose[Tail] = rotationZ(0.2f * std::sin(5 * phase)) * rotationX(0.35f);
}

void steer(Pose& pose, float phase, float side) {
    drive(pose, phase);
    pose[LeftKnuckle] = pose[RightKnuckle] = rotationY(0.42f * side);
    pose[SteeringWheel] = rotationZ(0.6f * side);
    // Multiplies to keep the engine's shake from the base pose. The kart rolls out of the turn
    // while the Spine, with the opposite sign, leans into it.
    pose[Chassis] = rotationZ(-0.04f * side) * pose[Chassis];
    pose[Spine] = rotationZ(0.2f * side) * pose[Spine];
    pose[Head] = rotationY(0.35f * side) * rotationZ(0.08f * side);
    pose[LeftArm] = rotationX(0.18f * side);
    pose[RightArm] = rotationX(-0.18f * side);
    pose[Tail] = rotationZ(-0.6f * side);
}

void land(Pose& pose, float phase) {
    drive(pose, phase);
    pose[Chassis] = translationMatrix(0, -1.5f, 0);
    // The Spine hangs on the chassis, so the driver sinks by both drops, 3 in all.
    pose[Spine] = rotationX(-0.25f) * translationMatrix(0, -1.5f, 0);
    pose[Head] = rotationX(0.2f);
    pose[Tail] = rotationX(0.8f);
}

void reverse(Pose& pose, float phase) {
    idle(pose, phase);
    rollWheels(pose, -3 * phase);
    pose[Spine] = rotationY(0.3f);
    // Adds to the Spine's 0.3: the head is turned 1.8 radians, about 103 degrees, to look behind.
    pose[Head] = rotationY(1.5f);
}

void bump(Pose& pose, float phase) {
    idle(pose, phase);
    // Half a sine wave: 0 at the start, 1 in the middle and 0 at the end. Root thus rises from -3
    // to -0.5 and comes back down.
    const float jolt = std::sin(phase / 2);
    pose[Root] =
        rotationZ(0.08f * jolt * std::sin(3 * phase)) * translationMatrix(0, 2.5f * jolt - rideHeight, 0);
    pose[Spine] = rotationX(0.25f * jolt);
    pose[Head] = rotationZ(0.35f * jolt * std::sin(3 * phase));
    pose[LeftArm] = rotationX(1.1f * jolt) * rotationZ(-0.7f * jolt);
    pose[RightArm] = rotationX(1.1f * jolt) * rotationZ(0.7f * jolt);
}

void cheer(Pose& pose, float phase) {
    idle(pose, phase);
    const float wave = 0.25f * std::sin(4 * phase);
    // The absolute value makes four hops per loop, none of them below the seat.
    pose[Spine] = translationMatrix(0, 2.5f * std::abs(std::sin(2 * phase)), 0);
    pose[Head] = rotationX(0.15f) * rotationZ(0.5f * wave);
    pose[LeftArm] = rotationX(1.5f) * rotationZ(wave - 1);
    pose[RightArm] = rotationX(1.5f) * rotationZ(wave + 1);
    pose[Tail] = rotationZ(2 * wave);
}

void sulk(Pose& pose, float phase) {
    idle(pose, phase);
    pose[Spine] = rotationX(-0.2f);
    pose[Head] = rotationX(-0.35f) * rotationY(0.3f * std::sin(2 * phase));
    pose[LeftArm] = pose[RightArm] = rotationX(-0.4f);
    pose[Tail] = rotationX(1.0f);
}

}  // namespace

const Rig& driverRig() {
    // Rows must stand in the order of `Joint`, since pivots and poses are looked up by its values.
    // Parents come before their children, and -1 marks the root.
    static const Rig rig{
        {"Character01", -1, {0, 0, 0}},
        {"Bone01", Root, {0, 6, 0}},
        {"Bone02", Chassis, {0, 11, 24}},
        {"Bone06", Chassis, {6, 9, 27}},
        {"Bone04", Chassis, {-6, 9, 27}},
        {"Bone12", Root, {15, 5.5f, -16}},
        {"Bone09", Root, {-15, 5.5f, -16}},
        {"Wheel L", LeftKnuckle, {15, 5.5f, -16}},
        {"Wheel R", RightKnuckle, {-15, 5.5f, -16}},
        {"Rear Axle", Root, {0, 6.5f, 14}},
        {"Steering", Chassis, {0, 17, -7}},
        {"Bip01 Spine", Chassis, {0, 10, 5}},
        {"Bip01 Neck", Spine, {0, 23, 5}},
        {"Bip01 Head", Neck, {0, 24, 4}},
        {"Bip01 L UpperArm", Spine, {6, 20.5f, 4}},
        {"Bip01 R UpperArm", Spine, {-6, 20.5f, 4}},
        {"Bip01 Tail", Spine, {0, 15, 11}},
    };
    return rig;
}

std::vector<Clip> driverClips() {
    using enum Playback;
    // The second value is the slot written to the file; slots have gaps and are independent of the
    // order here.
    return {
        {"drive", 0, loopFrames, Loop, drive},
        {"left", 1, loopFrames, Loop, [](Pose& pose, float phase) { steer(pose, phase, left); }},
        {"right", 2, loopFrames, Loop, [](Pose& pose, float phase) { steer(pose, phase, right); }},
        {"bump", 4, 20, Once, bump},
        {"land", 7, loopFrames, Loop, land},
        {"idle", 8, loopFrames, Loop, idle},
        {"reverse", 11, loopFrames, Loop, reverse},
        {"sulk", 14, loopFrames, FinishLoop, sulk},
        {"cheer", 15, loopFrames, FinishLoop, cheer},
    };
}

}  // namespace vantorel::sample
