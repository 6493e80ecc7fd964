#pragma once

namespace levelgen {

// Levels the aiming bot found much harder or easier than their place on the curve (a lost level, a
// margin far off its band's), moved along it: the offset adds to the level's difficulty (0 to 1000).
// Found by playing the generated levels with the difficulty tests. An offset changes the lives, and
// where it crosses a step of the empty rows at the bottom, the rows the bricks start in; each level
// draws from its own generator, so no other level moves.
struct PlaytestTuning {
    int level;
    int offset;
};

inline constexpr PlaytestTuning kPlaytestTuning[] = {
    {21, -60},   {22, -105},  {23, -60},   {24, 100},   {25, -60},   {28, 100},   {29, -60},   {36, -60},
    {37, -60},   {40, -45},   {41, -60},   {43, -60},   {49, -60},   {51, -60},   {60, -60},   {61, -60},
    {64, -60},   {67, -60},   {70, -60},   {71, -60},   {85, 200},   {90, -120},  {94, -60},   {97, -60},
    {99, -60},   {100, -60},  {109, 140},  {117, -120}, {119, -60},  {121, -180}, {133, -180}, {134, 40},
    {135, -180}, {136, -60},  {137, -120}, {138, -120}, {139, -120}, {140, -60},  {143, -120}, {145, 40},
    {149, -20},  {154, -200}, {156, -120}, {158, -125}, {161, 196},  {162, -180}, {163, -120}, {164, -120},
    {165, 70},   {166, 171},  {168, 70},   {170, -60},  {171, 146},  {172, 141},  {174, -360}, {175, -180},
    {177, -120}, {178, 111},  {179, -80},  {181, -335}, {182, -360}, {183, 30},   {184, -100}, {185, -60},
    {186, -60},  {187, -79},  {188, -240}, {189, -285}, {190, -420}, {191, -190}, {192, -60},  {193, -142},
    {194, -160}, {195, -74},  {196, -74},  {197, -60},  {198, -220}, {199, 6},    {200, -440},
};

}  // namespace levelgen
