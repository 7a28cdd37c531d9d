#pragma once
// The five train looks. Each re-colours the locomotive and the cars and has a
// background of its own; the train's material list and the background list
// are built from this one table so they stay in step.
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene3d/material.h"

namespace rf::look {

struct TrainTheme {
    std::string name;
    Color primary;           // every second car, and the locomotive's roof trim
    Color secondary;         // the first, third, ... car
    Color engine;            // the locomotive's body: unlike both car colours, so the head stands out
    Color accent;            // trim of the icon pictures and effects
    Color sky;               // the camera's clear colour behind the background
    std::string background;  // picture name of the backdrop
};

inline constexpr int kThemeCount = 5;

// The looks in the order the train progress unlocks them.
const std::vector<TrainTheme>& Themes();
// The look with index i, clamped into range.
const TrainTheme& Theme(int i);

// Two per look, as the train and its cars index them: 2t the locomotive's trim and
// the second, fourth, ... car; 2t + 1 the first, third, ... car.
const std::vector<MaterialPtr>& TrainSkinMaterials();
// One per look: the locomotive's body.
const std::vector<MaterialPtr>& EngineMaterials();
// One backdrop material per look (its picture is the look's background).
const std::vector<MaterialPtr>& BackgroundMaterials();

}  // namespace rf::look
